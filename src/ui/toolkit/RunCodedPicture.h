#pragma once

#include "files/PixelRunsImage.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace kb {

// A picture kept in its pixel-runs form and drawn from it a band of rows at a time: only one
// band is decoded at once, where a decoded picture would hold four bytes a pixel for as long
// as it is kept. The reader's state is kept where each band starts, so that a part further
// down is decoded from the band it lies in, not from the top.
class RunCodedPicture {
 public:
  // The picture of a pixel-runs file; null when the file is missing or of another form.
  static std::shared_ptr<RunCodedPicture> open(const QString& path);

  explicit RunCodedPicture(QByteArray bytes);

  // The size in pixels; empty when the header is not taken.
  QSize size() const;

  // Draws the rows of `source` (in pixels of the picture) over `target`, one picture pixel on
  // one device pixel (the caller makes sure: nothing is scaled here). False when the coded
  // pixels end before the rows drawn: the bands before are drawn, nothing below them.
  bool draw(QPainter& painter, const QRectF& target, const QRect& source);

 private:
  // The reader at the start of band `band`, reading the bands before (into `pixels`) when
  // they have not been read yet; null when the coded pixels end first.
  const PixelRunsReader* bandStart(int band, std::vector<std::uint32_t>& pixels);
  // Reads band `band` into `pixels` with `reader`, which stands at its start.
  bool readBand(PixelRunsReader reader, int band, std::vector<std::uint32_t>& pixels);

  QByteArray bytes_;
  PixelRunsReader reader_;
  std::vector<PixelRunsReader> bandStarts_;
};

}  // namespace kb
