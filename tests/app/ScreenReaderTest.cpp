// The real kbconf program on an X display, read through the AT-SPI bus by a client that is not
// kbconf (tests/app/atspi_tree.py, on libatspi as screen readers use it), on the emulated
// keyboard behind a faked hidraw node.

#include "app/ProgramCopy.h"
#include "emulator/KeyboardEmulator.h"
#include "emulator/testbed/HidTestbed.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kb::test {
namespace {

// One object of a dump: "depth<TAB>role<TAB>name<TAB>description<TAB>states".
struct Node {
  int depth = 0;
  QString role, name, description;
  QStringList states;
};
using Tree = std::vector<Node>;

std::vector<Tree> dumps(const QString& output) {
  std::vector<Tree> trees;
  for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("== dump"))) {
      trees.emplace_back();
      continue;
    }
    const QStringList f = line.split(QLatin1Char('\t'));
    if (trees.empty() || f.size() != 5) continue;
    trees.back().push_back({f[0].toInt(), f[1], f[2], f[3], f[4].split(QLatin1Char(','))});
  }
  return trees;
}

const Node* find(const Tree& tree, const QString& role, const QString& name) {
  const auto it = std::find_if(tree.begin(), tree.end(),
                               [&](const Node& n) { return n.role == role && n.name == name; });
  return it == tree.end() ? nullptr : &*it;
}

// The objects directly below the first one with `role` and `name`.
Tree childrenOf(const Tree& tree, const QString& role, const QString& name) {
  const Node* parent = find(tree, role, name);
  Tree below;
  if (!parent) return below;
  for (auto it = tree.begin() + (parent - tree.data()) + 1;
       it != tree.end() && it->depth > parent->depth; ++it) {
    if (it->depth == parent->depth + 1) below.push_back(*it);
  }
  return below;
}

std::string show(const Tree& tree) {
  std::string s;
  for (const Node& n : tree) {
    s += std::string(static_cast<std::size_t>(n.depth) * 2, ' ') + n.role.toStdString() + " '" +
         n.name.toStdString() + "' '" + n.description.toStdString() + "' " +
         n.states.join(QLatin1Char(',')).toStdString() + "\n";
  }
  return s;
}

// Runs `program` with `arguments` to its end (at most `ms`); its standard output, or a
// failure naming what went wrong and its standard error.
::testing::AssertionResult run(const QString& program, const QStringList& arguments, int ms,
                               QString& output) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(ms)) {
    process.kill();
    process.waitForFinished();
    return ::testing::AssertionFailure()
           << program.toStdString() << " did not end within " << ms << " ms:\n"
           << process.readAllStandardError().toStdString();
  }
  output = QString::fromUtf8(process.readAllStandardOutput());
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return ::testing::AssertionFailure()
           << program.toStdString() << " " << arguments.join(' ').toStdString() << " ended with "
           << process.exitCode() << ":\n"
           << process.readAllStandardError().toStdString();
  }
  return ::testing::AssertionSuccess();
}

// The keyboard with Caps Lock reassigned to Esc and the first profile in the custom mode.
void reassignAndCustomise(KeyboardModel& model) {
  constexpr std::size_t kCapsLock = 62;
  constexpr std::uint8_t kCustomMode = 7;
  model.keyCodes[kCapsLock] = macro_code_t::make(MacroCodeKey, 0x29);
  model.currentModes[0] = kCustomMode;
}

// A screen reader finds kbconf's window, its pages and buttons with names and roles, and the
// keys of the keyboard picture as children with their names, assignments and selection; it
// turns pages and selects a key through the actions offered.
TEST(ScreenReader, ReadsTheWindowThePagesAndTheKeysOverTheBus) {
  ASSERT_TRUE(HidTestbed::available()) << "run under umockdev-wrapper";
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under tests/support/with-xvfb";
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
      << "run under dbus-run-session";
  // A desktop with a screen reader running says so on the session bus; this also starts the
  // accessibility bus.
  QString ignored;
  ASSERT_TRUE(run(
      "gdbus",
      {"call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
       "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "ScreenReaderEnabled", "<true>"},
      10000, ignored));

  HidTestbed testbed;
  KeyboardEmulator emulator;
  emulator.updateModel(reassignAndCustomise);
  const std::string node = testbed.plug({.emulator = &emulator}).node;
  QTemporaryDir temporary;
  const QDir folder(temporary.path());
  const QString program = copyProgram(folder);
  QProcessEnvironment env = copyEnvironment(folder);
  env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess kbconf;
  kbconf.setProcessEnvironment(env);
  kbconf.start(program, {});
  ASSERT_TRUE(kbconf.waitForStarted());

  QString output;
  const bool read = run(
      KBCONF_ATSPI_CLIENT,
      {"kbconf", "30", "wait:push button:Caps Lock", "dump", "press:page tab:Lighting",
       "wait:list item:Esc", "dump", "press:list item:Esc", "wait:list item:Esc:selected", "dump"},
      120000, output);
  kbconf.kill();
  kbconf.waitForFinished();
  testbed.unplug(node);
  ASSERT_TRUE(read) << "kbconf said:\n" << kbconf.readAllStandardError().right(3000).toStdString();

  const std::vector<Tree> trees = dumps(output);
  ASSERT_EQ(trees.size(), 3u) << output.toStdString();
  const Tree& keysPage = trees[0];
  ASSERT_FALSE(keysPage.empty());
  EXPECT_EQ(keysPage[0].depth, 0);
  EXPECT_EQ(keysPage[0].role.toStdString(), "frame") << show(keysPage);
  EXPECT_EQ(keysPage[0].name.toStdString(), "kbconf");

  struct Named {
    const char* role;
    const char* name;
  };
  for (const Named& n : std::initializer_list<Named>{{"page tab", "Keys"},
                                                     {"page tab", "Lighting"},
                                                     {"page tab", "Side light"},
                                                     {"page tab", "Device"},
                                                     {"combo box", "P0"},
                                                     {"push button", "More"},
                                                     {"push button", "Minimise"},
                                                     {"push button", "Close"},
                                                     {"panel", "Keys"},
                                                     {"list", "Key assignment"}}) {
    EXPECT_NE(find(keysPage, n.role, n.name), nullptr) << n.role << " " << n.name;
  }

  // The keys: each a child of the picture with its name; a reassigned key says what it does.
  const Tree keys = childrenOf(keysPage, "list", "Key assignment");
  EXPECT_GT(keys.size(), 80u) << show(keysPage);
  for (const Node& key : keys) {
    EXPECT_EQ(key.role.toStdString(), "push button") << key.name.toStdString();
    EXPECT_FALSE(key.name.isEmpty());
  }
  const Node* caps = find(keys, "push button", "Caps Lock");
  ASSERT_NE(caps, nullptr) << show(keys);
  EXPECT_EQ(caps->description.toStdString(), "Caps Lock → Esc");
  const Node* a = find(keys, "push button", "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->description.toStdString(), "A");

  // The custom mode's picture: keys to select, none selected until the reader presses one.
  const auto selected = [](const Tree& tree) {
    std::vector<std::string> names;
    for (const Node& key : childrenOf(tree, "list", "Key colours")) {
      EXPECT_EQ(key.role.toStdString(), "list item") << key.name.toStdString();
      EXPECT_TRUE(key.states.contains("selectable")) << key.name.toStdString();
      if (key.states.contains("selected")) names.push_back(key.name.toStdString());
    }
    return names;
  };
  EXPECT_NE(find(trees[1], "panel", "Lighting"), nullptr) << show(trees[1]);
  EXPECT_GT(childrenOf(trees[1], "list", "Key colours").size(), 80u) << show(trees[1]);
  EXPECT_EQ(selected(trees[1]), std::vector<std::string>{});
  EXPECT_EQ(selected(trees[2]), std::vector<std::string>{"Esc"});
}

}  // namespace
}  // namespace kb::test
