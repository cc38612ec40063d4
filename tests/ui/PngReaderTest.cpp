// In a process of its own: which image format plugins are loaded is the whole process's state.

#include "gui/QtTestApp.h"
#include "ui/toolkit/PngReader.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kb {
namespace {

// Two pixels: opaque red, half-transparent blue.
constexpr char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
    "\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf"
    "\xc0\x00\x42\x0d\x00\x0f\x7a\x03\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
    "\x60\x82";

bool anyImagePluginLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("/imageformats/") != std::string::npos;
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Icons, pictures and pixmaps made from a PNG file by its name read its pixels without loading
// any image format plugin; a file named ".png" that is none still reads as no picture.
TEST(PngReader, ReadsPngFilesWithoutImageFormatPlugins) {
  test::qtApp();
  installPngReader();
  QTemporaryDir dir;
  const QString png = dir.filePath("two.png");
  write(png, QByteArray(kPng, sizeof kPng - 1));

  const struct {
    const char* how;
    QImage read;
  } cases[] = {
      {"QImage", QImage(png)},
      {"QPixmap", QPixmap(png).toImage()},
      {"QIcon", QIcon(png).pixmap(QSize(2, 1)).toImage()},
  };
  for (const auto& c : cases) {
    const QImage straight = c.read.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(straight.size(), QSize(2, 1)) << c.how;
    EXPECT_EQ(straight.pixel(0, 0), qRgba(255, 0, 0, 255)) << c.how;
    EXPECT_EQ(straight.pixel(1, 0), qRgba(0, 0, 255, 128)) << c.how;
  }
  EXPECT_FALSE(anyImagePluginLoaded());

  const QString text = dir.filePath("text.png");
  write(text, "not a picture, but longer than a header");
  EXPECT_TRUE(QImage(text).isNull());
  EXPECT_TRUE(QPixmap(text).isNull());
}

}  // namespace
}  // namespace kb
