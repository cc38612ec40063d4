#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace kb {

class RunCodedPicture;

// A named image of one or more states: frames laid side by side (or stacked when vertical)
// in one picture, or one picture per state. Drawing a state stretches that frame over the
// target rectangle; with margins the frame is drawn as a nine-grid so that corners keep
// their size.
//
// A skin read from files is decoded when a state is first drawn, once for all the skin's
// copies; until then only the files' headers have been read, and a state kept in a picture
// of its own is never decoded when it is never drawn. A picture in the pixel-runs form that
// `draw` draws pixel for pixel is never decoded whole: it is drawn from its coded form a band
// of rows at a time (one whose coded pixels break off draws the rows before the break);
// `drawPart`, called part by part, decodes the picture once and keeps it. On a high-density
// screen a file's "@2x" variant is taken when there is one.
class Skin {
 public:
  Skin() = default;
  Skin(QPixmap image, int states, bool vertical = false, QMargins margins = {});
  // One file of all the states, or one file per state. A null skin when a file is not a
  // readable image, or when several files do not match the number of states.
  static Skin fromFiles(const QStringList& paths, qreal devicePixelRatio, int states,
                        bool vertical = false, QMargins margins = {});

  bool isNull() const { return frames_.empty(); }
  int states() const { return states_; }
  // The size of one state (the skin's own size).
  QSize size() const;
  // Where `state` lies in image(state), in device pixels.
  QRect stateRect(int state) const;
  // The picture that holds `state`, decoded on first use.
  const QPixmap& image(int state = 0) const;

  // Draws `state` (clamped to the available states) over `target`.
  void draw(QPainter& painter, const QRect& target, int state) const;
  // Draws only the `part` of what draw(painter, target, state) would draw (margins are not
  // taken into account).
  void drawPart(QPainter& painter, const QRect& target, const QRect& part, int state) const;

 private:
  struct Frame {
    QString path;  // empty for an image given decoded
    QSize pixelSize;
    qreal devicePixelRatio = 1;
    QPixmap pixmap;
    std::shared_ptr<RunCodedPicture> runCoded;  // a pixel-runs file, once opened
    bool runCodedOpened = false;
  };
  static std::shared_ptr<Frame> frameOfFile(const QString& path, qreal devicePixelRatio);
  bool framePerState() const { return frames_.size() > 1; }
  // The frame of `state`; its decoded and coded forms are filled in when first drawn.
  Frame& frameOf(int state) const;
  // The frame of `state` in its coded form, opened on first use; null for other pictures.
  RunCodedPicture* runCoded(int state) const;
  // Draws `source` of the picture of `state` over `target`.
  void drawFrame(QPainter& painter, const QRectF& target, const QRectF& source, int state) const;
  // The same from the decoded picture, which is kept once made.
  void drawDecoded(QPainter& painter, const QRectF& target, const QRectF& source, int state) const;
  int clamped(int state) const;

  std::vector<std::shared_ptr<Frame>> frames_;  // one picture, or one per state
  int states_ = 1;
  bool vertical_ = false;
  QMargins margins_;
};

}  // namespace kb
