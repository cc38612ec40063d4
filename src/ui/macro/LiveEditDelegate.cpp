/*
 * Edits cells in a frameless line edit that sends each keystroke to the model. textEdited emits
 * commitData, and the view then calls setModelData. When the model reports the cell changed,
 * setEditorData leaves the editor alone if its text already equals the stored value or keepsText
 * accepts it.
 */
#include "ui/macro/LiveEditDelegate.h"

#include <QLineEdit>

namespace kb {

LiveEditDelegate::LiveEditDelegate(KeepsText keepsText, QObject* parent, PrepareEditor prepare)
    : QStyledItemDelegate(parent), keepsText_(std::move(keepsText)), prepare_(std::move(prepare)) {}

QWidget* LiveEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  if (prepare_) prepare_(edit);
  // commitData is a signal of the delegate, so this const method needs a non-const pointer to emit
  // it from the lambda.
  auto* self = const_cast<LiveEditDelegate*>(this);
  connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
  return edit;
}

void LiveEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit) return;
  const QString value = index.data(Qt::EditRole).toString();
  // Only a text that differs and is not kept is replaced, so the stored value comes back only
  // after a refusal.
  if (edit->text() == value || (keepsText_ && keepsText_(edit->text(), index))) return;
  edit->setText(value);
}

void LiveEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) model->setData(index, edit->text());
}

}  // namespace kb
