// macro.xml survives the program being killed at any moment of a save: a child process saves
// two macro lists in turn, as the macro store does, and is killed at random moments. After
// each kill the file must load and hold one of the two lists whole.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "files/AtomicFile.h"
#include "files/MacroFile.h"
#include "files/XmlFile.h"
#include "support/TempFolder.h"

namespace kb {
namespace {

MacroFileContents macroList(const std::string& prefix, int groups) {
  MacroFileContents contents;
  contents.settings.page = groups;
  for (int g = 0; g < groups; ++g) {
    MacroGroupContents group;
    group.info = {g, 1, prefix + " group " + std::to_string(g)};
    for (int i = 0; i < 40; ++i) group.items.push_back({4 + i, i % 2, 10 * i, prefix + " key"});
    contents.groups.push_back(group);
  }
  return contents;
}

TEST(MacroFileKill, AKilledSaveLeavesTheOldOrTheNewListNeverAMixOrNothing) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "macro.xml";
  const MacroFileContents lists[] = {macroList("old", 3), macroList("new", 5)};
  const std::string texts[] = {writeMacroDocument(lists[0]), writeMacroDocument(lists[1])};
  ASSERT_TRUE(replaceFileAtomically(file, texts[0]).ok());

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  int sawOld = 0;
  int sawNew = 0;
  for (int round = 0; round < 1000; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 1;; ++i) replaceFileAtomically(file, texts[i % 2]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    pugi::xml_document document;
    const FileResult loaded = loadXmlFile(file, document);
    ASSERT_TRUE(loaded.ok()) << "round " << round << ", seed " << seed << ": " << loaded.detail;
    const MacroFileContents contents = readMacroDocument(document);
    const bool old = contents == lists[0];
    const bool fresh = contents == lists[1];
    ASSERT_TRUE(old || fresh) << "round " << round << ", seed " << seed << ": "
                              << contents.groups.size() << " groups";
    sawOld += old;
    sawNew += fresh;
  }
  // The kills came at different moments of the saves.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}

}  // namespace
}  // namespace kb
