#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace kb {

class CoordButtonImage;

// What a screen reader finds in a keyboard picture: a list whose items are its keys. Each
// key tells its name, its assignment (the key's tool tip) and, in selection mode, whether
// it is selected; its default action does what Space on the key does.
class KeyPictureAccessible : public QAccessibleWidget {
 public:
  explicit KeyPictureAccessible(CoordButtonImage* picture);
  ~KeyPictureAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  CoordButtonImage* picture() const;

 private:
  // The keys' interfaces, made when first asked for and owned by the accessibility registry.
  mutable std::vector<QAccessible::Id> children_;
};

// Installs the accessibility factory of the program's own controls (once).
void installControlAccessibility();

}  // namespace kb
