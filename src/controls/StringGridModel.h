#pragma once

#include <QAbstractTableModel>

#include <string>
#include <string_view>
#include <vector>

// The cells of a string grid as plain data: code page 1252 texts addressed by (column, row).
// A cell that was never written reads as empty; a write beyond the row count is kept and can be read
// back; lowering the row count keeps the cells beyond it. The first `fixedRows` grid rows are shown as
// the horizontal header, so the model's rows are the grid rows below them.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(int columnCount, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    [[nodiscard]] int gridRowCount() const { return m_gridRowCount; }
    [[nodiscard]] int fixedRows() const { return m_fixedRows; }
    [[nodiscard]] std::string_view cell(int column, int row) const;

    // Outside an update these tell the views what changed; inside one the reset at its end does.
    void setCell(int column, int row, std::string_view text);
    void setGridRowCount(int rows);
    void setFixedRows(int rows);
    void clearColumn(int column);

    // Any number of changes between these reach the views as one model reset.
    void beginUpdate();
    void endUpdate();
    [[nodiscard]] bool isUpdating() const { return m_updateDepth > 0; }

private:
    void changeLayout(auto&& change);

    std::vector<std::vector<std::string>> m_columns;
    int m_gridRowCount = 1;
    int m_fixedRows = 0;
    int m_updateDepth = 0;
};
