/*
 * Listens for failed saves on the macro store and turns each reported failure into a warning box
 * on the UI thread. The destructor removes the listener.
 */
#include "app/MacroSaveWarning.h"

#include "app/WarningBox.h"
#include "files/MacroStore.h"

#include <QCoreApplication>
#include <QWidget>

namespace kb {

namespace {

QString text(const char* source) { return QCoreApplication::translate("kbconf", source); }

}  // namespace

MacroSaveWarning::MacroSaveWarning(MacroStore& store, QWidget* window)
    : store_(store), window_(window) {
  // The path is captured as text once, so the listener reads nothing from the store when a failure
  // comes in.
  const QString path = QString::fromStdString(store.path().string());
  // Runs on the dispatcher thread: only hands the message to the UI thread, where this object
  // may be gone by then.
  store.setSaveFailureListener(
      [self = QPointer<MacroSaveWarning>(this), path](const FileResult& failure) {
        const QString detail = QString::fromStdString(failure.detail);
        // qApp is the receiver because it outlives this object. The QPointer check then decides on
        // arrival whether the box still opens.
        QMetaObject::invokeMethod(
            qApp,
            [self, path, detail] {
              if (self) self->show(path, detail);
            },
            Qt::QueuedConnection);
      });
}

MacroSaveWarning::~MacroSaveWarning() { store_.setSaveFailureListener(nullptr); }

void MacroSaveWarning::show(const QString& path, const QString& detail) {
  // window_ is a QPointer, so it reads as null if the main window was destroyed before the queued
  // message arrived.
  openWarningBox(
      window_, QStringLiteral("macro_save_warning"), text("Macros not saved"),
      text("Your macros could not be saved to %1.").arg(path),
      text("They are kept while kbconf runs, and each further change tries to save them again."),
      detail);
}

}  // namespace kb
