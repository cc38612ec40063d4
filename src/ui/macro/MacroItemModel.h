#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <array>

namespace kb {

class MacroEditor;

// The selected group's items as the item list shows them, in four columns: code, key name,
// action ("key down", "key up", "replace" for any other state) and delay, the delay editable
// in place. Headers and cells are left-aligned so that each header stands over its column.
//
// Sorting only marks the column (flags 1 and 2 in turn, the others 0); the items keep their
// recorded order, which is the macro.
class MacroItemModel final : public QAbstractTableModel {
 public:
  enum Column { CodeColumn = 0, NameColumn, StateColumn, DelayColumn, ColumnCount };

  explicit MacroItemModel(MacroEditor& editor, QObject* parent = nullptr);

  // The header texts, in column order.
  void setHeaders(const QStringList& headers);
  // "col1" to "col4": the layout names of the columns' header texts.
  static QString columnName(int column);
  static QString stateLabel(int state);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The delay: the number the text starts with is stored; a text that starts with none is
  // refused and the cell shows the stored delay again.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  const std::array<int, ColumnCount>& sortFlags() const { return sortFlags_; }
  // The items changed as a whole.
  void reload();

 private:
  MacroEditor& editor_;
  QStringList headers_;
  std::array<int, ColumnCount> sortFlags_{};
};

}  // namespace kb
