#pragma once

#include "files/PixelRunsImage.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace kb {

// The picture files of the resource folder: PNG, and the pixel-runs form of the large
// pictures. A PNG's or a pixel-runs file's size is read from its first bytes by this code,
// so that learning the sizes of many pictures loads no image format plugin; other formats go
// through Qt's image reader.

// The size in pixels; an invalid size when the file is missing or no picture.
QSize pictureFileSize(const QString& path);

// A file's contents as the pixel-runs reader takes them.
inline const std::uint8_t* pictureBytes(const QByteArray& bytes) {
  return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

// The size a pixel-runs file's first bytes give; nullopt when they are no pixel-runs header.
std::optional<PixelRunsSize> pixelRunsSize(const QByteArray& start);

// The whole picture, premultiplied (the form it is drawn from); a null image when the file
// is missing or no picture.
QImage readPictureFile(const QString& path);

}  // namespace kb
