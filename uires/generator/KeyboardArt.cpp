/*
 * Draws the keyboard pictures and writes their positions file from the parsed key shapes.
 * KeyboardMetrics maps key units to pixels. drawState uses it to paint the chassis and then one
 * cap per key for one state. capColours picks each cap's colours from the state, the look and the
 * key's horizontal position. writePositionsFile also goes through keyRect, so the written
 * rectangles match the painted caps.
 */
#include "KeyboardArt.h"

#include "Canvas.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamWriter>

#include <cmath>

namespace kb {

namespace {

// The values follow the order of the states in the picture series, because drawKeyboardState casts
// its int straight to State.
enum State { kNormal = 0, kHover = 1, kPushed = 2, kDisabled = 3 };

// Legend colours run from cyan over violet to pink across the keyboard.
QColor glow(double t) { return QColor::fromHsvF(std::fmod(0.52 + 0.44 * t, 1.0), 0.78, 1.0); }

// One cap's palette: the base fill under the outline, the top and bottom of its face gradient, the
// outline, and the legend text.
struct CapColours {
  QColor base, faceTop, faceBottom, outline, legend;
};

// Normal caps stay below 0x20 a channel, so that the hover and pushed states, which the
// picture combines with the normal one by a bitwise OR, keep their own colours.
CapColours capColours(State s, KeyboardLook look, double t) {
  // Hover, pushed and disabled use fixed colours in both looks. Only the normal state depends on
  // the look and, in the assignment look, on t.
  switch (s) {
    case kHover:
      return {QColor(0x2c, 0x3a, 0x4c), QColor(0x40, 0x56, 0x70), QColor(0x34, 0x48, 0x60),
              QColor(0x7d, 0xf0, 0xff), Qt::white};
    case kPushed:
      return {QColor(0x48, 0x18, 0x5c), QColor(0x7a, 0x2a, 0x9c), QColor(0x62, 0x20, 0x80),
              QColor(0xf0, 0x8c, 0xff), QColor(0xff, 0xf0, 0xff)};
    case kDisabled:
      return {QColor(0x14, 0x14, 0x16), QColor(0x1c, 0x1c, 0x1e), QColor(0x18, 0x18, 0x1a),
              QColor(0x26, 0x26, 0x28), QColor(0x48, 0x48, 0x4c)};
    case kNormal:
      break;
  }
  if (look == KeyboardLook::Lighting)
    return {QColor(0x10, 0x12, 0x16), QColor(0x1a, 0x1c, 0x1f), QColor(0x14, 0x16, 0x1a),
            QColor(0x1e, 0x1e, 0x1e), QColor(0xb8, 0xc2, 0xd6)};
  // In the assignment look the legend follows the glow ramp: t 0 at the left edge gives hue 0.52
  // and t 1 at the right edge gives 0.96.
  return {QColor(0x12, 0x14, 0x18), QColor(0x1e, 0x1e, 0x1e), QColor(0x16, 0x18, 0x1c),
          QColor(0x1e, 0x1e, 0x1e), glow(t)};
}

QFont legendFont(const QString& legend) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  // One character gets 13 pixels, two or three characters get 10, and longer legends such as
  // "Shift" get 8.
  f.setPixelSize(legend.size() <= 1 ? 13 : legend.size() <= 3 ? 10 : 8);
  return f;
}

void drawChassis(QPainter& p, QSize size, State s) {
  // The body is inset by one pixel on each side, so the 1-pixel outline stays inside the image.
  const QRectF body = QRectF(QPointF(1, 1), QSizeF(size) - QSizeF(2, 2));
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  fill.setColorAt(0, s == kDisabled ? QColor(0x16, 0x16, 0x18) : QColor(0x17, 0x1a, 0x23));
  fill.setColorAt(1, QColor(0x0a, 0x0b, 0x0e));
  p.setPen(QPen(QColor(0x2c, 0x31, 0x3e), 1));
  p.setBrush(fill);
  p.drawRoundedRect(body, 16, 16);
  if (s == kDisabled) return;
  // The light strip along the front edge.
  QLinearGradient strip(body.left(), 0, body.right(), 0);
  // Eleven stops at steps of 0.1 sample the same glow ramp as the legends, at alpha 200. The line
  // stops 24 pixels short of each end of the body.
  for (int i = 0; i <= 10; ++i) {
    QColor c = glow(i / 10.0);
    c.setAlpha(200);
    strip.setColorAt(i / 10.0, c);
  }
  p.setPen(QPen(QBrush(strip), 2));
  p.drawLine(QPointF(body.left() + 24, body.bottom() - 1.5),
             QPointF(body.right() - 24, body.bottom() - 1.5));
}

void drawCap(QPainter& p, const QRect& area, const KeyShape& key, State s, KeyboardLook look,
             double t) {
  const CapColours c = capColours(s, look, t);
  // The cap sits one pixel inside the key's area. A translucent black copy two pixels lower forms
  // its shadow. The outlined base comes next, then the face gradient, inset 3 pixels at the sides
  // and 5 at the bottom so a rim of base shows below it.
  const QRectF cap = QRectF(area).adjusted(1, 1, -1, -1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 140));
  p.drawRoundedRect(cap.translated(0, 2), 6, 6);
  p.setBrush(c.base);
  // Hover and pushed caps get a 1.6-pixel outline; the other states get 1 pixel.
  p.setPen(QPen(c.outline, s == kHover || s == kPushed ? 1.6 : 1.0));
  p.drawRoundedRect(cap, 6, 6);
  QLinearGradient face(cap.topLeft(), cap.bottomLeft());
  face.setColorAt(0, c.faceTop);
  face.setColorAt(1, c.faceBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawRoundedRect(cap.adjusted(3, 2, -3, -5), 5, 5);
  if (key.legend.isEmpty()) return;
  p.setFont(legendFont(key.legend));
  // Legends of four or more characters get a wider box. A single character is centred; longer
  // legends sit at the top left.
  const QRectF text =
      key.legend.size() > 3 ? cap.adjusted(4, 3, -3, -7) : cap.adjusted(6, 3, -6, -7);
  const int flags = key.legend.size() <= 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
  // Only normal caps in the assignment look get a halo. The legend is drawn four times, one pixel
  // off to the left, right, up and down, at alpha 70, under the full-colour text.
  if (s == kNormal && look == KeyboardLook::Assignment) {
    QColor halo = c.legend;
    halo.setAlpha(70);
    p.setPen(halo);
    for (QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
      p.drawText(text.translated(d), flags, key.legend);
  }
  p.setPen(c.legend);
  p.drawText(text, flags, key.legend);
}

QImage drawState(const std::vector<KeyShape>& keys, const KeyboardMetrics& m, KeyboardLook look,
                 State s) {
  const QSize size = m.pictureSize(keys);
  QImage image = canvas(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawChassis(p, size, s);
  for (const KeyShape& key : keys) {
    const QRect area = m.keyRect(key);
    // t is the cap centre's share of the picture width, so a cap centred at 333 of 666 pixels gets
    // t 0.5.
    drawCap(p, area, key, s, look, double(area.center().x()) / size.width());
  }
  return image;
}

}  // namespace

QSize KeyboardMetrics::pictureSize(const std::vector<KeyShape>& keys) const {
  QRectF all;
  // The picture spans from key unit 0 to the union's right and bottom edges. With unit 42 and
  // margin 18, keys reaching 15 by 6 units give 666 by 288 pixels.
  for (const KeyShape& k : keys) all = all.united(k.units);
  return QSize(qRound(all.right() * unit) + 2 * margin, qRound(all.bottom() * unit) + 2 * margin);
}

QRect KeyboardMetrics::keyRect(const KeyShape& key) const {
  const QRectF& u = key.units;
  // Each unit edge is rounded separately, so neighbouring cells share their edges with no gap or
  // overlap. QRect's right and bottom are inclusive, hence the -1.
  const QRect cell(
      QPoint(margin + qRound(u.left() * unit), margin + qRound(u.top() * unit)),
      QPoint(margin + qRound(u.right() * unit) - 1, margin + qRound(u.bottom() * unit) - 1));
  // A 2-pixel inset on each side leaves 4 pixels between neighbouring caps. A 1-unit key at x 1
  // spans pixels 60 to 101 as a cell, and 62 to 99 (38 wide) as a hit area.
  return cell.adjusted(2, 2, -2, -2);
}

QImage drawKeyboardState(const std::vector<KeyShape>& keys, const KeyboardMetrics& metrics,
                         KeyboardLook look, int state) {
  // state must lie from 0 to 3; the cast does not check it.
  return drawState(keys, metrics, look, static_cast<State>(state));
}

bool writePositionsFile(const QString& path, const std::vector<KeyShape>& keys,
                        const KeyboardMetrics& metrics) {
  QFile file(path);
  // Returns false when the file cannot be opened. The final check reports errors met while
  // writing.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(-1);  // tabs
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("positions"));
  for (size_t i = 0; i < keys.size(); ++i) {
    const QRect r = metrics.keyRect(keys[i]);
    xml.writeStartElement(QStringLiteral("key"));
    // id counts from 1 and index from 0 over the same key order. value is the key's usage, and
    // rect is keyRect given as x, y, width, height.
    xml.writeAttribute(QStringLiteral("id"), QString::number(i + 1));
    xml.writeAttribute(QStringLiteral("value"), QString::number(keys[i].usage));
    xml.writeAttribute(QStringLiteral("index"), QString::number(i));
    xml.writeAttribute(QStringLiteral("name"), keys[i].name);
    xml.writeAttribute(
        QStringLiteral("rect"),
        QStringLiteral("%1, %2, %3, %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return file.error() == QFileDevice::NoError;
}

}  // namespace kb
