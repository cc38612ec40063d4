#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/PixelRunsImage.h"

namespace kb {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes header(std::uint32_t width, std::uint32_t height, std::uint8_t channels = 4) {
  Bytes out{'q', 'o', 'i', 'f'};
  for (const std::uint32_t side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((side >> shift) & 0xFF);
  out.push_back(channels);
  out.push_back(0);
  return out;
}

Bytes file(std::uint32_t width, std::uint32_t height, std::initializer_list<std::uint8_t> ops) {
  Bytes out = header(width, height);
  out.insert(out.end(), ops);
  return out;
}

struct DecodeCase {
  const char* what;
  Bytes bytes;
  std::vector<std::uint32_t> pixels;  // premultiplied 0xAARRGGBB
};

// Each code, and alpha premultiplied into the colour as drawing rounds it.
TEST(PixelRunsImage, DecodesEachCode) {
  const DecodeCase cases[] = {
      {"colour", file(1, 1, {0xFE, 10, 20, 30}), {0xFF0A141E}},
      {"colour and alpha, premultiplied", file(1, 1, {0xFF, 255, 128, 0, 128}), {0x80804000}},
      {"transparent", file(1, 1, {0xFF, 200, 100, 50, 0}), {0x00000000}},
      {"run of the starting black", file(3, 1, {0xC2}), {0xFF000000, 0xFF000000, 0xFF000000}},
      {"run of the pixel before",
       file(2, 2, {0xFE, 1, 2, 3, 0xC2}),
       {0xFF010203, 0xFF010203, 0xFF010203, 0xFF010203}},
      {"small difference wraps",
       file(2, 1, {0xFE, 0, 255, 1, 0x40 | 3 << 4 | 0 << 2 | 2}),
       {0xFF00FF01, 0xFF01FD01}},
      {"green and red/blue against green",
       file(2, 1, {0xFE, 100, 100, 100, 0x80 | (10 + 32), (3 + 8) << 4 | (-4 + 8)}),
       {0xFF646464, 0xFF716E6A}},
      {"index of a colour seen before",
       file(3, 1, {0xFE, 9, 8, 7, 0xFE, 1, 1, 1, (9 * 3 + 8 * 5 + 7 * 7 + 255 * 11) % 64}),
       {0xFF090807, 0xFF010101, 0xFF090807}},
      {"a run longer than the picture stops at its end",
       file(2, 1, {0xFD}),
       {0xFF000000, 0xFF000000}},
  };
  for (const DecodeCase& c : cases) {
    std::vector<std::uint32_t> pixels(c.pixels.size(), 0x12345678);
    EXPECT_TRUE(decodePixelRuns(c.bytes.data(), c.bytes.size(), pixels.data(), pixels.size()))
        << c.what;
    EXPECT_EQ(pixels, c.pixels) << c.what;
  }
}

struct RefusedCase {
  const char* what;
  Bytes bytes;
  std::size_t pixelCount;
};

// What is not a whole picture is refused; a header that promises a huge picture is refused
// before anything is allocated for it.
TEST(PixelRunsImage, RefusesWhatIsNoWholePicture) {
  Bytes wrongSignature = file(1, 1, {0xFE, 0, 0, 0});
  wrongSignature[0] = 'p';
  Bytes shortHeader = header(1, 1);
  shortHeader.pop_back();
  const RefusedCase cases[] = {
      {"empty", {}, 1},
      {"header cut short", shortHeader, 1},
      {"wrong signature", wrongSignature, 1},
      {"no width", file(0, 1, {}), 0},
      {"no height", file(1, 0, {}), 0},
      {"two channels",
       [] {
         Bytes b = file(1, 1, {0xFE, 0, 0, 0});
         b[12] = 2;
         return b;
       }(),
       1},
      {"too large", file(1u << 14, 1u << 14, {}), std::size_t{1} << 28},
      {"pixels end early", file(2, 1, {0xFE, 1, 2, 3}), 2},
      {"colour cut short", file(1, 1, {0xFE, 1, 2}), 1},
      {"colour and alpha cut short", file(1, 1, {0xFF, 1, 2, 3}), 1},
      {"green difference cut short", file(1, 1, {0x80}), 1},
      {"size other than the header's", file(2, 1, {0xC1}), 3},
  };
  for (const RefusedCase& c : cases) {
    std::vector<std::uint32_t> pixels(c.pixelCount > 16 ? 0 : c.pixelCount);
    EXPECT_FALSE(decodePixelRuns(c.bytes.data(), c.bytes.size(), pixels.data(), c.pixelCount))
        << c.what;
  }
  EXPECT_FALSE(readPixelRunsHeader(wrongSignature.data(), wrongSignature.size()));
  const Bytes fine = header(7, 3, 3);
  const std::optional<PixelRunsSize> size = readPixelRunsHeader(fine.data(), fine.size());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 7u);
  EXPECT_EQ(size->height, 3u);
}

// A picture written and read again: every code the writer picks comes back as the same
// pixels, premultiplied.
TEST(PixelRunsImage, ReadsBackWhatItWrites) {
  std::vector<std::uint32_t> straight;
  for (int i = 0; i < 70; ++i) straight.push_back(0xFF102030);  // a run past the longest code
  for (std::uint32_t a : {0u, 1u, 127u, 128u, 254u, 255u})
    straight.push_back(a << 24 | 0xFF8001);  // alpha changes
  straight.push_back(0xFF102030);            // seen before
  straight.push_back(0xFF112131);            // small difference
  straight.push_back(0xFF203040);            // green-led difference
  straight.push_back(0xFFF00010);            // a new colour
  for (std::uint32_t v = 0; v < 300; ++v) straight.push_back(0xFF000000 | (v * 2654435761u));
  const auto width = static_cast<std::uint32_t>(straight.size() / 4);
  straight.resize(width * 4);

  const Bytes bytes = encodePixelRuns(straight, width, 4);
  std::vector<std::uint32_t> read(straight.size());
  ASSERT_TRUE(decodePixelRuns(bytes.data(), bytes.size(), read.data(), read.size()));
  for (std::size_t i = 0; i < straight.size(); ++i) {
    const std::uint32_t s = straight[i], a = s >> 24;
    const auto times = [a](std::uint32_t v) { return (v * a + (v * a >> 8) + 0x80) >> 8; };
    const std::uint32_t expected =
        a << 24 | times(s >> 16 & 0xFF) << 16 | times(s >> 8 & 0xFF) << 8 | times(s & 0xFF);
    ASSERT_EQ(read[i], expected) << "pixel " << i;
  }
  // Runs are coded as runs: far fewer bytes than pixels for a flat picture.
  const std::vector<std::uint32_t> flat(1000, 0xFF336699);
  EXPECT_LT(encodePixelRuns(flat, 100, 10).size(), 50u);
}

// Read a few pixels at a time, a picture comes out as it does whole, runs and all crossing
// the ends of the pieces; a copy of the reader goes on from where the reader stood, and a
// reader refuses to read past the picture's end.
TEST(PixelRunsImage, ReadsAPictureInPieces) {
  std::vector<std::uint32_t> straight;
  for (int i = 0; i < 70; ++i) straight.push_back(0xFF102030);  // runs of 62 and 8
  for (std::uint32_t v = 0; v < 50; ++v) straight.push_back(0x80000000 | (v * 2654435761u));
  straight.resize(120, 0xFF102030);
  const Bytes bytes = encodePixelRuns(straight, 12, 10);
  std::vector<std::uint32_t> whole(straight.size());
  ASSERT_TRUE(decodePixelRuns(bytes.data(), bytes.size(), whole.data(), whole.size()));

  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{5}, std::size_t{12}, std::size_t{61}, std::size_t{120}}) {
    PixelRunsReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(reader.ok());
    std::vector<std::uint32_t> read(whole.size());
    std::vector<std::uint32_t> fromCopy(whole.size());
    for (std::size_t at = 0; at < read.size(); at += piece) {
      const std::size_t count = std::min(piece, read.size() - at);
      PixelRunsReader copy = reader;
      ASSERT_TRUE(reader.read(read.data() + at, count)) << piece << " at " << at;
      ASSERT_TRUE(copy.read(fromCopy.data() + at, count)) << piece << " at " << at;
    }
    EXPECT_EQ(read, whole) << "pieces of " << piece;
    EXPECT_EQ(fromCopy, whole) << "pieces of " << piece;
    std::uint32_t past = 0;
    EXPECT_FALSE(reader.read(&past, 1)) << "pieces of " << piece;
  }
  const Bytes cut(bytes.begin(), bytes.begin() + 30);
  PixelRunsReader shortReader(cut.data(), cut.size());
  std::vector<std::uint32_t> read(whole.size());
  EXPECT_FALSE(shortReader.read(read.data(), read.size()));
  EXPECT_FALSE(shortReader.read(read.data(), 1));
  EXPECT_FALSE(PixelRunsReader(bytes.data(), 5).ok());
}

}  // namespace
}  // namespace kb
