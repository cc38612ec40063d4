// The dialog in a real Wayland window, recording what is typed. Weston's headless backend has
// no seat, so no keyboard: here Weston runs nested in Xvfb (run under tests/support/with-xvfb), and
// xdotool types into Weston's X window; Weston passes the keys on to the focused dialog as it does
// a real keyboard's, by their evdev codes.

#include "macro/MacroDialogFixture.h"
#include "macro/TypedKeys.h"
#include "support/Weston.h"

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

TEST_F(MacroDialogTest, KeysTypedUnderWaylandBecomeItemsWithTheirCodes) {
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  open(macroXml("gpsel=\"0\" dlmode=\"2\"", "<group id=\"0\" repeat=\"1\" name=\"g\"/>"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));  // Weston gives it the keyboard
  click("chk_macro_record");
  ASSERT_TRUE(child<QAbstractButton>("chk_macro_record")->isChecked());

  // Into Weston's window, which takes the keys with the pointer over it.
  ASSERT_TRUE(xdotool({"mousemove", "500", "350"}));
  ASSERT_TRUE(xdotool(dialogKeys()));

  const std::vector<MacroRecordGpItem> expected = dialogKeyItems();
  const MacroFileContents file = saved();
  ASSERT_EQ(file.groups.size(), 1u);
  EXPECT_EQ(file.groups[0].items, expected);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 0);
}

}  // namespace
}  // namespace kb::test
