#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;

namespace kb {

// Edits a cell in a line edit that hands every keystroke to the model at once (so each one
// is saved), and keeps what the user typed while the model reads it as what it stores. When
// the model refuses a text and reports the cell changed, the cell's stored value is put back.
class LiveEditDelegate : public QStyledItemDelegate {
 public:
  // Whether the editor's text stands for the cell's value (and so is left as typed).
  using KeepsText = std::function<bool(const QString& text, const QModelIndex& index)>;

  // Called on each new editor before it is shown (a validator, say).
  using PrepareEditor = std::function<void(QLineEdit* edit)>;

  explicit LiveEditDelegate(KeepsText keepsText = {}, QObject* parent = nullptr,
                            PrepareEditor prepare = {});

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  KeepsText keepsText_;
  PrepareEditor prepare_;
};

}  // namespace kb
