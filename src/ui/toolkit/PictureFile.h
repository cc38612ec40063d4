#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace kb {

// The picture files of the resource folder: PNG, and the pixel-runs form of the large
// pictures. A PNG's or a pixel-runs file's size is read from its first bytes by this code,
// so that learning the sizes of many pictures loads no image format plugin; other formats go
// through Qt's image reader.

// The size in pixels; an invalid size when the file is missing or no picture.
QSize pictureFileSize(const QString& path);

// The whole picture, premultiplied (the form it is drawn from); a null image when the file
// is missing or no picture.
QImage readPictureFile(const QString& path);

}  // namespace kb
