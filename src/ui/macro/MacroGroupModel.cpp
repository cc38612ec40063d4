/*
 * Shows the editor's groups as a flat list model. Rows and names are read from the editor on each
 * call, and renames go through MacroEditor::renameGroup. reload resets the model so that views
 * read everything again.
 */
#include "ui/macro/MacroGroupModel.h"

#include <iterator>

#include "ui/macro/MacroEditor.h"

namespace kb {

MacroGroupModel::MacroGroupModel(MacroEditor& editor, QObject* parent)
    : QAbstractListModel(parent), editor_(editor) {}

int MacroGroupModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(editor_.groupCount());
}

QVariant MacroGroupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // The groups are a std::list, so the row is reached by walking from its start; the row was
  // checked against rowCount above.
  const auto& group = *std::next(editor_.groups().begin(), index.row());
  return QString::fromStdString(group.name());
}

Qt::ItemFlags MacroGroupModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool MacroGroupModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
  editor_.renameGroup(index.row(), value.toString().toStdString());
  emit dataChanged(index, index);
  return true;
}

void MacroGroupModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace kb
