#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace kb {

// Builds the widget tree that a Qt Designer .ui document describes: widgets with their
// properties, box and grid layouts with spacers, combo box entries and tab pages. Strings are
// translated in the document's class context unless marked notr, as Designer's own loader
// does. Icons are read from the resource folder. It knows the part of the format that
// Designer writes for plain widgets; an element outside it fails the build with a message.
class FormBuilder {
 public:
  // Makes the widget of a class the document names, as a child of parent; nullptr for a class
  // it does not make (the builder then makes Qt's own widget classes).
  using WidgetMaker = std::function<QWidget*(const QString& className, QWidget* parent)>;

  FormBuilder(QString resourceFolder, WidgetMaker maker);

  // The document's root widget, a child of parent; nullptr when the document cannot be read or
  // names what the builder cannot make (error() says what).
  QWidget* build(const QByteArray& document, QWidget* parent);
  const QString& error() const { return error_; }

 private:
  QString folder_;
  WidgetMaker maker_;
  QString error_;
};

}  // namespace kb
