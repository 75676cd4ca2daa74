#pragma once

#include <QAbstractTableModel>

class WordStore;

// A read-only table over the word store, so the store can sit in the window as a grid without a copy
// of its rows: column 0 the English terms, column 1 the Sesotho terms, row 0 the heading line.
class WordStoreModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The store has room for this many rows even before they are written; unwritten rows read empty.
    static constexpr int nominalRowCount = 5000;

    explicit WordStoreModel(const WordStore& store, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Call after the store has been filled.
    void storeChanged();

private:
    const WordStore& m_store;
};
