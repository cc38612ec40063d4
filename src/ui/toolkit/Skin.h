#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;

namespace kb {

// A named image of one or more states (frames laid side by side, or stacked when
// vertical). Drawing a state stretches that frame over the target rectangle; with
// margins the frame is drawn as a nine-grid so that corners keep their size.
//
// A skin read from a file is decoded when it is first drawn, once for all its copies; until
// then only the file's header has been read. On a high-density screen the file's "@2x"
// variant is taken when there is one.
class Skin {
 public:
  Skin() = default;
  Skin(QPixmap image, int states, bool vertical = false, QMargins margins = {});
  // A null skin when the file is not a readable image.
  static Skin fromFile(const QString& path, qreal devicePixelRatio, int states,
                       bool vertical = false, QMargins margins = {});

  bool isNull() const { return !source_ || source_->pixelSize.isEmpty(); }
  int states() const { return states_; }
  // The size of one state (the skin's own size).
  QSize size() const;
  QRect stateRect(int state) const;
  // The whole image, decoded on first use.
  const QPixmap& image() const;

  // Draws `state` (clamped to the available states) over `target`.
  void draw(QPainter& painter, const QRect& target, int state) const;

 private:
  struct Source {
    QString path;  // empty for an image given decoded
    QSize pixelSize;
    qreal devicePixelRatio = 1;
    QPixmap pixmap;
  };
  QSize wholeSize() const;  // device-independent size of the whole image

  std::shared_ptr<Source> source_;
  int states_ = 1;
  bool vertical_ = false;
  QMargins margins_;
};

}  // namespace kb
