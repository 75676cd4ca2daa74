#pragma once

#include <QTableView>

#include <initializer_list>
#include <string_view>

class StringGridModel;

// A grid of code page 1252 texts: a read-only table view over a StringGridModel, with fixed-height
// rows, grid lines and an optional fixed header row. Rows are grid rows, counted from 0 with the
// fixed rows included.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    enum class Selection { Cell, WholeRow };

    StringGrid(int columnCount, Selection selection, QWidget* parent = nullptr);

    [[nodiscard]] StringGridModel* gridModel() const { return m_model; }

    [[nodiscard]] std::string_view cell(int column, int row) const;
    void setCell(int column, int row, std::string_view text);
    // Empties the column in every row below the row count; cells beyond it keep their text.
    void clearColumn(int column);

    [[nodiscard]] int rowCount() const;
    // At least one row. The current row stays unless the new count leaves it out: it then becomes
    // the new last row.
    void setRowCount(int rows);
    void setFixedRows(int rows);

    [[nodiscard]] int currentRow() const;
    // With whole-row selection the current cell is always in the first column.
    [[nodiscard]] int currentColumn() const;
    void setCurrentRow(int row);

    void setColumnWidths(std::initializer_list<int> widths);
    void setRowHeight(int height);

    // Changes between these reach the view as one model reset, however many cells they touch.
    void beginUpdate();
    void endUpdate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restoreCurrentRow();

    StringGridModel* m_model;
    Selection m_selection;
    int m_currentRow = 0;
};
