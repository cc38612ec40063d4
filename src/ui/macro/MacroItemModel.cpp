/*
 * Shows the selected group's working items as a table of code, name, state and delay, read
 * straight from MacroEditor::items on each call. Only the delay column is editable, through
 * setItemDelay. Header texts come from setHeaders, with generated names for the rest. sort only
 * records the requested column and direction flag and leaves the rows in the editor's order, and
 * reload resets the model after the items change as a whole.
 */
#include "ui/macro/MacroItemModel.h"

#include <QCoreApplication>

#include <iterator>

#include "ui/macro/MacroEditor.h"

namespace kb {
namespace {

constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

MacroItemModel::MacroItemModel(MacroEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

void MacroItemModel::setHeaders(const QStringList& headers) {
  headers_ = headers;
  emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

QString MacroItemModel::columnName(int column) { return QStringLiteral("col%1").arg(column + 1); }

QString MacroItemModel::stateLabel(int state) {
  // State 1 shows as a press and 0 as a release; any other value shows as replace.
  if (state == 1) return QCoreApplication::translate("kbconf", "key down");
  if (state == 0) return QCoreApplication::translate("kbconf", "key up");
  return QCoreApplication::translate("kbconf", "replace");
}

int MacroItemModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(editor_.items().size());
}

int MacroItemModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant MacroItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(kAlignment);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const auto& item = *std::next(editor_.items().begin(), index.row());
  switch (index.column()) {
    case CodeColumn:
      return QString::number(item.code);
    case NameColumn:
      return QString::fromStdString(item.name);
    case StateColumn:
      return stateLabel(item.state);
    case DelayColumn:
      return QString::number(item.delay);
    default:
      return {};
  }
}

QVariant MacroItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(kAlignment);
  if (role != Qt::DisplayRole) return {};
  // A section beyond the given headers gets a generated name, e.g. section 2 gives col3.
  return section < headers_.size() ? headers_[section] : columnName(section);
}

Qt::ItemFlags MacroItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == DelayColumn) flags |= Qt::ItemIsEditable;
  return flags;
}

bool MacroItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != DelayColumn || index.row() >= rowCount())
    return false;
  const bool stored = editor_.setItemDelay(index.row(), value.toString().toStdString());
  // dataChanged is emitted even when the text was refused, so the view reads the stored delay back
  // into the cell.
  emit dataChanged(index, index);
  return stored;
}

void MacroItemModel::sort(int column, Qt::SortOrder) {
  if (column < 0 || column >= ColumnCount) return;
  // A request on a column whose flag is 1 sets it to 2, any other request sets 1, and every other
  // column goes back to 0. E.g. three requests on one column give 1, 2, then 1.
  const int flag = sortFlags_[column] == 1 ? 2 : 1;
  sortFlags_.fill(0);
  sortFlags_[column] = flag;
}

void MacroItemModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace kb
