#pragma once

#include <QAbstractListModel>

namespace kb {

class MacroEditor;

// The macro groups as the group list shows them: one row per group, its name editable in
// place. Each change of a name is stored in the group and saved at once.
class MacroGroupModel final : public QAbstractListModel {
 public:
  explicit MacroGroupModel(MacroEditor& editor, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The groups changed as a whole.
  void reload();

 private:
  MacroEditor& editor_;
};

}  // namespace kb
