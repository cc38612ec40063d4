// The dialog in a real Wayland window, recording what is typed. Weston's headless backend has
// no seat, so no keyboard: here Weston runs nested in Xvfb (run under xvfb-run), and xdotool
// types into Weston's X window; Weston passes the keys on to the focused dialog as it does a
// real keyboard's, by their evdev codes.

#include "macro/MacroDialogFixture.h"
#include "support/Weston.h"

#include <QProcess>

#include <cstdlib>
#include <filesystem>

namespace kb::test {
namespace {

// Weston in Xvfb, started before the test's QApplication connects to it, with its runtime
// folder in the working folder, made afresh. It lives until the process ends: the
// application's Wayland connection must not see its compositor go first.
class NestedWeston : public testing::Environment {
 public:
  void SetUp() override {
    const std::filesystem::path runtime = std::filesystem::current_path() / "wayland-runtime";
    std::filesystem::remove_all(runtime);
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    static const Weston* weston = new Weston(
        runtime, {"--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=700"});
    ASSERT_TRUE(weston->listening()) << "weston did not start:\n" << weston->log();
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", Weston::socket().c_str(), 1);
  }
};

const testing::Environment* const kWeston = testing::AddGlobalTestEnvironment(new NestedWeston);

// Runs xdotool with the arguments and keeps the event loop turning until it has finished and
// the keys it sent have arrived.
bool xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  if (!process.waitForStarted(5000)) return false;
  for (int i = 0; i < 500 && process.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
  QTest::qWait(300);
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST_F(MacroDialogTest, KeysTypedUnderWaylandBecomeItemsWithTheirCodes) {
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  open(macroXml("gpsel=\"0\" dlmode=\"2\"", "<group id=\"0\" repeat=\"1\" name=\"g\"/>"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));  // Weston gives it the keyboard
  click("chk_macro_record");
  ASSERT_TRUE(child<QAbstractButton>("chk_macro_record")->isChecked());

  // Into Weston's window, which takes the keys with the pointer over it.
  ASSERT_TRUE(xdotool({"mousemove", "500", "350"}));
  // Right Ctrl by its X key code (evdev 97 + 8), then keys that would act on the dialog.
  ASSERT_TRUE(xdotool({"key", "--delay", "60", "105", "a", "Return", "Escape", "Tab", "space"}));

  struct Expected {
    std::int32_t code;
    const char* name;
  };
  const Expected keys[] = {{0x11D, "CtrlRight"}, {0x1E, "A"},   {0x1C, "Enter"},
                           {0x01, "Esc"},        {0x0F, "Tab"}, {0x39, "SpaceBar"}};
  std::vector<MacroRecordGpItem> expected;
  for (const Expected& key : keys) {
    expected.push_back({key.code, 1, 0, key.name});
    expected.push_back({key.code, 0, 0, key.name});
  }
  const MacroFileContents file = saved();
  ASSERT_EQ(file.groups.size(), 1u);
  EXPECT_EQ(file.groups[0].items, expected);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 0);
}

}  // namespace
}  // namespace kb::test
