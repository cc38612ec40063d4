// The reader of the keyboard pictures' positions files: keys with their defaults, rect text of
// any numbers, and files that give no keys.

#include "files/KeyPositionsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "support/TempFolder.h"

namespace kb {
namespace {

// A missing attribute gives -1 for id, value and index, but one that is not a number gives 0;
// position counts key elements in order, and the comment is skipped.
TEST(KeyPositions, ReadsKeysWithDefaultsAndRejectsBadFiles) {
  test::TempFolder dir;
  const std::string good = dir.write("good.xml",
                                     "<positions>"
                                     "<key id='5' value='7' index='3' name='Esc' rect='55, 96, 38, "
                                     "38' bground='255' fground='4278190335'/>"
                                     "<!-- a comment is no key -->"
                                     "<key name='plain'/>"
                                     "<key id='x' rect='1,2'/>"
                                     "</positions>")
                               .string();
  const auto keys = readKeyPositions(good);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].id, 5);
  EXPECT_EQ(keys[0].value, 7);
  EXPECT_EQ(keys[0].index, 3);
  EXPECT_EQ(keys[0].position, 0);
  EXPECT_EQ(keys[0].name, "Esc");
  // rect is x, y, width, height turned into edges: 55+38=93 and 96+38=134, and contains excludes
  // the right edge 93.
  EXPECT_EQ(keys[0].rect, (KeyRect{55, 96, 93, 134}));
  EXPECT_TRUE(keys[0].rect.contains(92, 133));
  EXPECT_FALSE(keys[0].rect.contains(93, 100));
  EXPECT_EQ(keys[0].background, 255u);
  // fground is decimal text for an unsigned 32-bit value, 4278190335 being 0xFF0000FF.
  EXPECT_EQ(keys[0].foreground, 0xFF0000FFu);
  EXPECT_EQ(keys[1].id, -1);
  EXPECT_EQ(keys[1].value, -1);
  EXPECT_EQ(keys[1].index, -1);
  EXPECT_EQ(keys[1].position, 1);
  EXPECT_EQ(keys[1].rect, KeyRect{});
  EXPECT_EQ(keys[1].background, 0u);
  EXPECT_EQ(keys[2].id, 0);  // not a number
  // With only x and y given, width and height are 0, so right and bottom equal left and top.
  EXPECT_EQ(keys[2].rect, (KeyRect{1, 2, 1, 2}));

  EXPECT_TRUE(readKeyPositions(dir.write("bad.xml", "<positions><key").string()).empty());
  // A well-formed file with another root element gives no keys, as do malformed and missing files.
  EXPECT_TRUE(
      readKeyPositions(dir.write("other.xml", "<keys><key id='1'/></keys>").string()).empty());
  EXPECT_TRUE(readKeyPositions((dir / "missing.xml").string()).empty());
}

TEST(KeyPositions, RectTextGivesAWellFormedRectForAnyNumbers) {
  struct Case {
    const char* text;
    KeyRect rect;
  };
  constexpr int kMax = 2147483647;
  // Written as -kMax - 1 because the literal 2147483648 does not fit in int.
  constexpr int kMin = -kMax - 1;
  for (const Case& c :
       {Case{" 55, 96 ,38,38", {55, 96, 93, 134}}, Case{"-5,-6,10,12", {-5, -6, 5, 6}},
        Case{"1,2,3", {1, 2, 4, 2}}, Case{"7;8,9,9", {7, 0, 7, 0}}, Case{"", {}},
        // Sizes that reach past the int range stop at its end instead of wrapping.
        Case{"2147483000,0,1000,10", {2147483000, 0, kMax, 10}},
        Case{"0,-2147483000,5,-1000", {0, -2147483000, 5, kMin}},
        Case{"99999999999,0,1,1", {kMax, 0, kMax, 1}}}) {
    // The ';' in "7;8,9,9" ends the parse after 7, leaving the other fields 0; "1,2,3" lacks only
    // the height.
    EXPECT_EQ(parseKeyRect(c.text), c.rect) << c.text;
  }
}

TEST(KeyPositions, OnlyRegularFilesAreRead) {
  test::TempFolder dir;
  EXPECT_TRUE(readKeyPositions(dir.path().string()).empty());
  // A named pipe with no writer would block the reader for good.
  const std::string pipe = (dir / "pipe.xml").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Read on another thread so that a reader blocked on the pipe fails the test after five seconds
  // instead of hanging it.
  auto reading = std::async(std::launch::async, [&] { return readKeyPositions(pipe); });
  const bool finished = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  // Opening the pipe for writing and closing it lets a blocked open return, so get() below can
  // finish.
  if (!finished) ::close(::open(pipe.c_str(), O_WRONLY));  // release the blocked reader
  EXPECT_TRUE(finished);
  EXPECT_TRUE(reading.get().empty());
}
}  // namespace
}  // namespace kb
