#pragma once

#include <QImage>
#include <QString>

namespace kb {

// Writes an image as a PNG file of 8-bit RGBA rows, each filtered by "none", "sub" or "up",
// whichever leaves the smallest differences. The reader undoes those with an addition per
// byte, where the "paeth" filter a general encoder also picks costs tens of instructions per
// byte: some of these pictures are decoded while the window first shows.
bool writePng(const QImage& image, const QString& path);

// Writes an image in the pixel-runs form the program decodes itself (see
// files/PixelRunsImage.h).
bool writePixelRuns(const QImage& image, const QString& path);

}  // namespace kb
