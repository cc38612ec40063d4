// Renders the main window (each of its pages) and the macro dialog to PNG images, in
// English and in Chinese, with a little sample content so that they can be looked at:
//   kb_render_screens [output folder]      (default: screens/ next to the program)

#include "files/MacroStore.h"
#include "records/LinkState.h"
#include "state/ShapeDispatcher.h"
#include "state/SharedKeys.h"
#include "ui/controls/ControlRegistration.h"
#include "ui/controls/CoordButtonImage.h"
#include "ui/macro/MacroRecordDlg.h"
#include "ui/toolkit/ControlRegistry.h"
#include "ui/toolkit/LayoutLoader.h"
#include "ui/toolkit/Translation.h"
#include "ui/toolkit/UiResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>

#include <cmath>
#include <cstdio>
#include <memory>

namespace kb {
namespace {

// Looks through all descendants of root, not only direct children, and returns the first whose
// type is T and whose object name matches; it gives null when there is none.
template <class T>
T* child(QWidget* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

// A name with no matching button is passed over without any message, so the sample still renders.
void check(QWidget* root, const char* name) {
  if (auto* b = child<QAbstractButton>(root, name)) b->setChecked(true);
}

// A colour in the pictures' layout: red in the lowest byte, then green, blue and alpha.
std::uint32_t packed(const QColor& c, int alpha) {
  // For example, pure red (255, 0, 0) with alpha 0x70 packs to 0x700000FF: red sits in the lowest
  // byte and alpha in the highest.
  return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16 |
         std::uint32_t(alpha) << 24;
}

// Uses the object names from the main window layout and dereferences each lookup directly, so
// every name must exist in the loaded layout.
void fillMainSample(QWidget* main) {
  child<QLabel>(main, "statever")->setText(QCoreApplication::translate("kbconf", "Connected"));
  child<QLabel>(main, "conn_dot")->setStyleSheet(QStringLiteral("color: #34d399;"));
  child<QComboBox>(main, "kb_cmb_profile")
      ->addItems(
          {QStringLiteral("Profile 1"), QStringLiteral("Profile 2"), QStringLiteral("Profile 3")});
  auto* modes = child<QComboBox>(main, "cmb_mainled_light_mode_normal");
  modes->addItems({QStringLiteral("Static"), QStringLiteral("Breathing"), QStringLiteral("Wave"),
                   QStringLiteral("Ripple"), QStringLiteral("Custom")});
  // Index 4 selects "Custom", the last of the five modes just added.
  modes->setCurrentIndex(4);

  // Keys that carry another function are marked on the key-assignment picture.
  auto* keys = child<CoordButtonImage>(main, "cbimg_macro_record");
  for (auto& k : keys->keys()) {
    if (k.name == "Q" || k.name == "E" || k.name == "R" || k.name == "F1" || k.name == "F2" ||
        k.name == "Caps Lock" || k.name == "Num 5")
      k.marked = true;
  }
  // keys() is changed through a reference here, so the flag shows the hover look on that key in
  // the picture.
  keys->keys()[20].hover = true;

  // A rainbow of per-key colours on the lighting picture, a few keys selected.
  auto* led = child<CoordButtonImage>(main, "cbimg_led_effect");
  // The picture's minimum width is used to scale each key's horizontal centre to a value from 0 to
  // 1.
  const double width = led->minimumWidth();
  for (auto& k : led->keys()) {
    // A key centred at half the width gets 0.52 + 0.7 × 0.5 = 0.87. One at the right edge gets
    // 1.22, which wraps to 0.22, so the keys cover seven tenths of the hue circle.
    const double hue = std::fmod(0.52 + 0.7 * (k.rect.left + k.rect.right) / (2 * width), 1.0);
    k.foreground = packed(QColor::fromHsvF(hue, 0.9, 1.0), 0x70);
    if (k.name == "W" || k.name == "A" || k.name == "S" || k.name == "D") k.checked = true;
  }
  for (const char* name : {"win_color_panel_foreground", "win_color_panel_background"}) {
    QWidget* panel = child<QWidget>(main, name);
    // The foreground panel shows cyan (0, 255, 255) with defcol6 and the background panel shows
    // magenta (255, 0, 255) with defcol5. The R, G and B fields set below match the preview
    // colour.
    const bool fg = QByteArray(name).contains("fore");
    check(panel, fg ? "radio_color_panel_defcol6" : "radio_color_panel_defcol5");
    child<QWidget>(panel, "color_panel_preview")
        ->setStyleSheet(fg ? QStringLiteral("background: #00ffff;")
                           : QStringLiteral("background: #ff00ff;"));
    child<QLineEdit>(panel, "color_panel_r")
        ->setText(fg ? QStringLiteral("0") : QStringLiteral("255"));
    child<QLineEdit>(panel, "color_panel_g")
        ->setText(fg ? QStringLiteral("255") : QStringLiteral("0"));
    child<QLineEdit>(panel, "color_panel_b")->setText(QStringLiteral("255"));
  }
}

// Polishing, showing and processing events let style, layout and painting settle before the grab.
// The result is printed either way, and false is returned when the PNG cannot be written.
bool save(QWidget* w, const QString& path) {
  w->ensurePolished();
  w->show();
  QCoreApplication::processEvents();
  const bool ok = w->grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
  return ok;
}

// The macro dialog itself, on a macro.xml with a recorded group, while it records and on its
// single-key page.
bool renderMacroDialog(const QDir& out, const QString& suffix) {
  // The folder and the macro file inside it are deleted when this function returns.
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("macro.xml")));
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Three groups are written. Only "Paste" holds items: CtrlLeft and V, each first with state 1
  // and then with state 0.
  file.write(
      "<record gpsel=\"1\" dlmode=\"0\" playmode=\"1\"><group id=\"0\" repeat=\"1\" "
      "name=\"Copy\"/><group id=\"1\" repeat=\"2\" name=\"Paste\">"
      "<item name=\"CtrlLeft\" code=\"29\" delay=\"42\" state=\"1\"/>"
      "<item name=\"V\" code=\"47\" delay=\"85\" state=\"1\"/>"
      "<item name=\"V\" code=\"47\" delay=\"12\" state=\"0\"/>"
      "<item name=\"CtrlLeft\" code=\"29\" delay=\"0\" state=\"0\"/></group>"
      "<group id=\"2\" repeat=\"1\" name=\"Group 2\"/></record>");
  file.close();
  bool ok = true;
  {
    // The braces end the store, link and dialog before the temporary folder is destroyed at the
    // function's end.
    MacroStore store(QFile::encodeName(file.fileName()).toStdString());
    // As with the keyboard connected.
    SharedKeys::LinkStateValue link{SharedKeys::kLinkState, static_cast<int>(LinkState::Connected),
                                    true};
    CoordButtonInfo key;
    key.name = "F1";
    MacroRecordDlg dialog(QStringLiteral("F1"), key);
    // The first click shows the dialog while it records. The second click, below, stops recording
    // before the tab is switched.
    if (auto* record = child<QAbstractButton>(&dialog, "chk_macro_record")) record->click();
    ok &= save(&dialog, out.filePath(QStringLiteral("macro") + suffix));
    if (auto* record = child<QAbstractButton>(&dialog, "chk_macro_record")) record->click();
    child<QTabWidget>(&dialog, "tab_macro_mode_selection")->setCurrentIndex(1);
    ok &= save(&dialog, out.filePath(QStringLiteral("macro_single") + suffix));
    // The dialog is closed with the cancel result. Then the dispatcher is waited on until idle,
    // before the block's objects go away.
    dialog.done(MacroRecordDlg::kResultCancel);
    ShapeDispatcher::instance().waitIdle();
  }
  return ok;
}

bool renderLanguage(const UiResources& resources, const ControlRegistry& registry,
                    const char* language, const QDir& out) {
  // The translator is parented to owner, so it is deleted when this function returns. It is
  // removed from the application first, just before that.
  QObject owner;
  QTranslator* translator = installTranslator(resources, translatorDocumentFor(language), &owner);
  // Screens in the wrong language would pass unnoticed: a missing translator fails the run.
  if (!translator) {
    std::fprintf(stderr, "the translator for language \"%s\" did not load\n", language);
    return false;
  }
  // For example, "cn" gives "_cn.png"; any other language name gives "_en.png".
  const QString suffix = QLatin1Char('_') +
                         QLatin1String(language == std::string("cn") ? "cn" : "en") +
                         QStringLiteral(".png");
  LayoutLoader loader(resources, registry);
  bool ok = true;

  std::unique_ptr<QWidget> main(loader.loadLayout(QStringLiteral("LAYOUT:XML_MAINWND")));
  if (!main) return false;
  // This runs before fillMainSample, so the deferred parts are present when the sample content is
  // looked up.
  loader.loadDeferred(main.get());
  fillMainSample(main.get());
  auto* tabs = child<QTabWidget>(main.get(), "tab_func_selection");
  // These names follow the tab order and name each page's image file.
  const char* pages[] = {"keys", "lighting", "side", "device"};
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    ok &=
        save(main.get(), out.filePath(QStringLiteral("main_") + QLatin1String(pages[i]) + suffix));
  }

  ok &= renderMacroDialog(out, suffix);

  QCoreApplication::removeTranslator(translator);
  return ok;
}

}  // namespace
}  // namespace kb

// Exits with 0 only when both languages render without any failure.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Fusion is used so the images do not depend on the platform's native style.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QString base = QCoreApplication::applicationDirPath();
  // The optional argument is read in the local 8-bit encoding. mkpath also creates any missing
  // parent folders.
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : base + QStringLiteral("/screens"));
  QDir().mkpath(out.path());

  kb::UiResources resources;
  if (!resources.load(base + QStringLiteral("/uires"))) {
    std::fprintf(stderr, "no resource folder next to the program\n");
    return 1;
  }
  // The resources are installed for program-wide lookup, then uninstalled with nullptr before they
  // go out of scope.
  kb::UiResources::install(&resources);
  kb::ControlRegistry registry;
  kb::registerProgramControls(registry);
  // Because of &&, the Chinese screens are not rendered when the English ones fail.
  const bool ok = kb::renderLanguage(resources, registry, "en", out) &&
                  kb::renderLanguage(resources, registry, "cn", out);
  kb::UiResources::install(nullptr);
  return ok ? 0 : 1;
}
