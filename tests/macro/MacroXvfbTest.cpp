// The dialog in a real X window (run under tests/support/with-xvfb): xdotool types while it
// records. The keys come through the X server with their real key codes, and the keyboard grab
// makes them reach the dialog; keys that would press its buttons or close it are recorded instead.
// Under a window manager, the dialog is never minimised without its owner window.

#include "macro/MacroDialogFixture.h"
#include "macro/TypedKeys.h"

#include <functional>

#include <QProcess>
#include <QWidget>
#include <QWindow>

namespace kb::test {
namespace {

TEST_F(MacroDialogTest, KeysTypedIntoTheRecordingDialogBecomeItemsAndActOnNothing) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  open(macroXml("gpsel=\"0\" dlmode=\"2\"", "<group id=\"0\" repeat=\"1\" name=\"g\"/>"));
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  click("chk_macro_record");
  ASSERT_TRUE(child<QAbstractButton>("chk_macro_record")->isChecked());

  ASSERT_TRUE(xdotool(dialogKeys()));
  ASSERT_TRUE(xdotool({"key", "alt+F4"}));

  std::vector<MacroRecordGpItem> expected = dialogKeyItems();
  expected.push_back({0x38, 1, 0, "AltLeft"});
  expected.push_back({0x3E, 1, 0, "F4"});
  expected.push_back({0x38, 0, 0, "AltLeft"});  // xdotool lets go in the order it pressed
  expected.push_back({0x3E, 0, 0, "F4"});
  const MacroFileContents file = saved();
  ASSERT_EQ(file.groups.size(), 1u);
  EXPECT_EQ(file.groups[0].items, expected);
  EXPECT_EQ(dialog->itemModel().rowCount(), static_cast<int>(expected.size()));

  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_TRUE(requests->received().empty());
  EXPECT_EQ(child<QAbstractButton>("chk_macro_record")->text(), "Stop record");
}

// A window manager that runs as long as the value lives.
class WindowManager {
 public:
  WindowManager() {
    process_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    started_ = process_.waitForStarted(5000);
    QTest::qWait(500);  // it takes over the screen
  }
  ~WindowManager() {
    process_.terminate();
    process_.waitForFinished(5000);
  }
  bool started() const { return started_; }

 private:
  QProcess process_;
  bool started_ = false;
};

bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 150 && !condition(); ++i) QTest::qWait(20);
  return condition();
}

// An owner window as the main window is with a tray icon: minimised, it hides; the tray icon
// brings it forward again.
class TrayOwner : public QWidget {
 public:
  void bringForward() {
    if (isMinimized()) showNormal();
    if (!isVisible()) show();
    raise();
    activateWindow();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && isMinimized())
      QMetaObject::invokeMethod(
          this, [this] { hide(); }, Qt::QueuedConnection);
    QWidget::changeEvent(event);
  }
};

TEST_F(MacroDialogTest, MinimisedByTheWindowManagerTheDialogTakesItsOwnerAlongAndComesBackWithIt) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  WindowManager manager;
  ASSERT_TRUE(manager.started());
  TrayOwner owner;
  owner.resize(400, 300);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  open();
  dialog.reset();
  openDialog(CoordButtonInfo{}, &owner);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

  ASSERT_TRUE(xdotool({"windowminimize", QString::number(dialog->winId())}));
  EXPECT_TRUE(waitFor([&] { return !owner.isVisible(); }));

  owner.bringForward();
  EXPECT_TRUE(waitFor([&] { return owner.isVisible(); }));
  EXPECT_TRUE(waitFor([&] { return !dialog->isMinimized() && dialog->isVisible(); }));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  dialog.reset();  // before its owner, which would delete it too
}

}  // namespace
}  // namespace kb::test
