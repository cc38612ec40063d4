#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace kb {

class MacroStore;

// Tells the user, in a message over the main window, when macro.xml could not be saved: the
// latest macro changes then live only in the running program. Shown once per run of failed
// saves; the store keeps trying with every further change.
class MacroSaveWarning : public QObject {
 public:
  MacroSaveWarning(MacroStore& store, QWidget* window);
  // Stops listening; a message already on its way to the UI thread is dropped.
  ~MacroSaveWarning() override;

 private:
  void show(const QString& path, const QString& detail);

  MacroStore& store_;
  QPointer<QWidget> window_;
};

}  // namespace kb
