/*
 * Draws a keyboard picture whose keys are rectangles read from a positions file, and turns the
 * host window's mouse events and the control's own key presses into hover, mark, check and click
 * changes on those keys. After onLayoutCreated has run on a host that isn't translucent, a filter
 * on the host's window feeds hostMouseEvent, which dispatches to the press, release, move and
 * leave handlers; these convert host points to key coordinates through clientOriginInHost. The
 * mouse and keyboard paths share keys_ and the tracking fields, and they report through listener_.
 * paintPicture then draws the picture in layers from that state.
 */
#include "ui/controls/CoordButtonImage.h"

#include "files/KeyPositionsFile.h"
#include "ui/toolkit/AttributeParse.h"
#include "ui/toolkit/FocusRing.h"
#include "ui/toolkit/Trace.h"
#include "ui/toolkit/UiResources.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kb {

namespace {

// The frame drawn around checked keys: dashed, 2 pixels, opaque white, corner radius 1.
constexpr int kFrameWidth = 2;
constexpr qreal kFrameRadius = 1.0;
const QColor kFrameColour(0xFF, 0xFF, 0xFF, 0xFF);

// A key's second label: small bold text along the key's lower edge on a dark plate.
constexpr int kLabelPixelSize = 9;
constexpr int kLabelMargin = 1;
const QColor kLabelColour(0xF5, 0xD0, 0xFE);
const QColor kLabelPlate(0x0B, 0x0D, 0x12, 0xD8);
// The key the keyboard works on.
const QColor kFocusColour(0xFF, 0xE0, 0x70);

// Colours are stored red in the lowest byte, then green, blue and alpha.
QColor colourOf(std::uint32_t v) {
  // Example: 0x80FF0000 gives red 0, green 0, blue 0xFF and alpha 0x80.
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF);
}

QRect toQRect(const KeyRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// For a key 40 pixels wide starting at x 0, the area is 38 wide, starting at 1. The text is elided
// to 36, and a 20-pixel advance gives a plate 22 wide, placed at 1 + (38 - 22) / 2 = 9. The
// plate's bottom sits on the area's bottom, one pixel above the key's lower edge.
void drawLabel(QPainter& painter, const QFontMetrics& metrics, const CoordButtonInfo& key) {
  const QRect area = toQRect(key.rect).adjusted(kLabelMargin, 0, -kLabelMargin, -kLabelMargin);
  const QString text = metrics.elidedText(QString::fromStdString(key.label), Qt::ElideRight,
                                          area.width() - 2 * kLabelMargin);
  const int width = std::min(metrics.horizontalAdvance(text) + 2 * kLabelMargin, area.width());
  const QRect plate(area.left() + (area.width() - width) / 2, area.bottom() - metrics.height() + 1,
                    width, metrics.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLabelPlate);
  painter.drawRoundedRect(plate, 2, 2);
  painter.setPen(kLabelColour);
  painter.drawText(plate, Qt::AlignCenter, text);
}

// Point-in-rectangle as the band uses it: left and top inclusive, right and bottom
// exclusive, and a band whose right or bottom lies before its left or top holds nothing.
bool bandContains(QPoint from, QPoint to, QPoint p) {
  return p.x() >= from.x() && p.x() < to.x() && p.y() >= from.y() && p.y() < to.y();
}

// The step an arrow key makes; none for other keys.
std::optional<KeyStep> arrowStep(int key) {
  switch (key) {
    case Qt::Key_Left:
      return KeyStep::Left;
    case Qt::Key_Right:
      return KeyStep::Right;
    case Qt::Key_Up:
      return KeyStep::Up;
    case Qt::Key_Down:
      return KeyStep::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

CoordButtonImage::CoordButtonImage(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

CoordButtonImage::~CoordButtonImage() {
  if (filteredWindow_) filteredWindow_->removeEventFilter(this);
}

// Only "0" and "false" (in any case) turn selection off; "no" or "1" turn it on.
void CoordButtonImage::setSelectText(const QString& text) {
  setSelectMode(!(text == QLatin1String("0") ||
                  text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0));
}

// Only kClickSingle and kClickMultiple have an effect, in applyClickType; any other number leaves
// clicks without mark changes.
void CoordButtonImage::setTypeText(const QString& text) { clickType_ = parseIntAttribute(text); }

void CoordButtonImage::setSkinName(const QString& name) {
  skinName_ = name;
  setSkin(skinNamed(name));
}

void CoordButtonImage::setSkin(const Skin& skin) {
  skin_ = skin;
  update();
}

void CoordButtonImage::setSelectMode(bool on) {
  selectMode_ = on;
  update();
}

void CoordButtonImage::setDrawBackgrounds(bool on) {
  drawBackgrounds_ = on;
  update();
}

void CoordButtonImage::setDrawForegrounds(bool on) {
  drawForegrounds_ = on;
  update();
}

void CoordButtonImage::setListener(std::unique_ptr<IListenerProxy> listener) {
  listener_ = std::move(listener);
}

// A value starting with two backslashes or with '/' is appended as it is, and any other value gets
// a '/' inserted. With an application directory of /opt/kb, both "keys.dat" and "/keys.dat" give
// /opt/kb/keys.dat, so the result always lies under the application directory.
QString CoordButtonImage::positionsPath() const {
  const QString value = resolveNamedString(coords_);
  const bool rooted = value.startsWith(QLatin1String("\\\\")) || value.startsWith(QLatin1Char('/'));
  return QCoreApplication::applicationDirPath() + (rooted ? QString() : QStringLiteral("/")) +
         value;
}

void CoordButtonImage::loadKeys(const QString& path) {
  // focusKey_ is kept, but focusedKey() drops it if the new list is shorter.
  keys_ = readKeyPositions(path.toStdString());
  // Setting keysRead_ stops onLayoutCreated from reading the file again over keys loaded here.
  keysRead_ = true;
  update();
}

void CoordButtonImage::onLayoutCreated() {
  if (!keysRead_ && !coords_.isEmpty()) loadKeys(positionsPath());
  // The keys are read before this check, so a translucent host still has keys, but created_ stays
  // false. Because of that, joinHostEvents, including the one in showEvent, never installs the
  // filter.
  if (window()->testAttribute(Qt::WA_TranslucentBackground)) {
    trace(QStringLiteral("warning!!! create iectrl failed bacause of host is translucent!"));
    created_ = false;
    return;
  }
  created_ = true;
  joinHostEvents();
}

void CoordButtonImage::showEvent(QShowEvent* event) {
  // The window handle may only exist, or may change, once the widget is shown. joinHostEvents
  // re-checks it and moves the filter if needed.
  joinHostEvents();
  QWidget::showEvent(event);
}

void CoordButtonImage::joinHostEvents() {
  if (!created_) return;
  QWindow* host = window()->windowHandle();
  // The same handle means the filter is already installed; installing it twice is avoided.
  // filteredWindow_ is a QPointer, so a destroyed window reads as null here.
  if (host == filteredWindow_) return;
  if (filteredWindow_) filteredWindow_->removeEventFilter(this);
  filteredWindow_ = host;
  if (host) host->installEventFilter(this);
}

bool CoordButtonImage::eventFilter(QObject* watched, QEvent* event) {
  // Hidden controls ignore the host. Returning false lets every event reach its own widget as
  // well.
  if (watched == filteredWindow_ && isVisible()) {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        hostMouseEvent(event->type(), me->position().toPoint(), me->button());
        break;
      }
      case QEvent::Leave:
        // Leave carries no position, so an empty point is passed and onLeave ignores it.
        hostMouseEvent(QEvent::Leave, {}, Qt::NoButton);
        break;
      default:
        break;
    }
  }
  return false;  // the host's events always go on to their widgets
}

void CoordButtonImage::hostMouseEvent(QEvent::Type type, QPoint p, Qt::MouseButton button) {
  // Middle and other buttons fall through without effect. The right release needs no point because
  // it ends the band without hit testing.
  switch (type) {
    case QEvent::MouseMove:
      onMove(p);
      break;
    case QEvent::MouseButtonPress:
      if (button == Qt::LeftButton)
        onLeftDown(p);
      else if (button == Qt::RightButton)
        onRightDown(p);
      break;
    case QEvent::MouseButtonRelease:
      if (button == Qt::LeftButton)
        onLeftUp(p);
      else if (button == Qt::RightButton)
        onRightUp();
      break;
    case QEvent::Leave:
      onLeave();
      break;
    default:
      break;
  }
}

QPoint CoordButtonImage::clientOriginInHost() const {
  // The filter's points are in the top-level window's coordinates. Subtracting this origin gives
  // coordinates relative to the contents rectangle, which is the space the key rectangles use.
  return mapTo(window(), contentsRect().topLeft());
}

QPoint CoordButtonImage::toRelative(QPoint hostPoint) const {
  return hostPoint - clientOriginInHost();
}

int CoordButtonImage::keyAt(QPoint rel) const {
  // Overlapping keys resolve to the first one in list order. The result is an index, not an id.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].rect.contains(rel.x(), rel.y())) return static_cast<int>(i);
  }
  return -1;
}

int CoordButtonImage::keyWithId(int id) const {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

bool CoordButtonImage::bandCovers(QPoint from, QPoint to, const KeyRect& key) const {
  // The key's two corners are moved into host coordinates, and both must fall inside the band.
  // Example: a band from (10,10) to (100,60) at origin (0,0) covers a key from (20,20) to (50,40).
  // A key whose right edge is 100 is not covered, because 100 is not less than 100.
  const QPoint origin = clientOriginInHost();
  return bandContains(from, to, QPoint(key.left, key.top) + origin) &&
         bandContains(from, to, QPoint(key.right, key.bottom) + origin);
}

void CoordButtonImage::toggleMarked(int id) {
  // kAllKeys flips each key's mark. An id that no key has changes nothing.
  if (id == kAllKeys) {
    for (CoordButtonInfo& k : keys_) k.marked = !k.marked;
    return;
  }
  const int i = keyWithId(id);
  if (i >= 0) keys_[i].marked = !keys_[i].marked;
}

void CoordButtonImage::applyClickType(int id) {
  // In single mode every mark is cleared before the toggle, so the clicked key always ends marked
  // and no other key stays marked. In multiple mode only the clicked key flips. Any other type
  // leaves marks alone.
  if (clickType_ == kClickSingle) {
    for (CoordButtonInfo& k : keys_) k.marked = false;
    toggleMarked(id);
  } else if (clickType_ == kClickMultiple) {
    toggleMarked(id);
  }
}

void CoordButtonImage::clearHover() {
  if (hoverId_ == -1) return;
  const int i = keyWithId(hoverId_);
  if (i >= 0) keys_[i].hover = false;
  hoverId_ = -1;
}

void CoordButtonImage::reportSelection() {
  // Nothing is reported, and no repaint is requested here, without a listener or when the widget
  // was explicitly disabled. The listener receives a copy of the checked keys, so changes it makes
  // to them don't reach keys_.
  if (!listener_ || testAttribute(Qt::WA_ForceDisabled)) return;
  std::vector<CoordButtonInfo> checked;
  for (const CoordButtonInfo& k : keys_) {
    if (k.checked) checked.push_back(k);
  }
  listener_->selectionChanged(std::move(checked));
  update();
}

void CoordButtonImage::onLeftDown(QPoint p) {
  leftPress_ = p;
  leftDown_ = true;
  current_ = p;  // a new band starts empty, not at the last drag's end
  if (contentsRect().isEmpty()) {
    update();
    return;
  }
  const QPoint rel = toRelative(p);
  const int i = keyAt(rel);
  if (i < 0) {
    // A press outside every key clears pressedId_, so a later release doesn't send a release
    // click.
    pressedId_ = -1;
  } else {
    setFocusedKey(i);  // the keyboard goes on from the key the mouse pressed
    const int id = keys_[i].id;
    // The listener gets the press (released 0) with the point relative to the contents. A non-zero
    // answer means it handled the press itself, and no mark change is applied.
    const int handled =
        listener_ ? listener_->click(id, keys_[i].position, &keys_[i], 0, 0, rel.x(), rel.y()) : 0;
    if (handled == 0) applyClickType(id);
    // pressedId_ remembers the key so onLeftUp can send the release only if it happens over that
    // same key.
    pressedId_ = id;
  }
  update();
}

void CoordButtonImage::onLeftUp(QPoint p) {
  if (!contentsRect().isEmpty()) {
    const QPoint rel = toRelative(p);
    // In selection mode, a click flips the first key that holds both the press and the release
    // point, so a press and release on different keys flips nothing. The selection is reported
    // either way.
    if (selectMode_) {
      const QPoint pressRel = toRelative(leftPress_);
      for (CoordButtonInfo& k : keys_) {
        if (k.rect.contains(rel.x(), rel.y()) && k.rect.contains(pressRel.x(), pressRel.y())) {
          k.checked = !k.checked;
          break;
        }
      }
      reportSelection();
    } else {
      for (CoordButtonInfo& k : keys_) {
        // The release click goes only to the pressed key, and only if the pointer is still inside
        // it. A release elsewhere leaves pressedId_ set.
        if (k.id != pressedId_ || !k.rect.contains(rel.x(), rel.y())) continue;
        if (listener_) listener_->click(k.id, k.position, &k, 1, 0, rel.x(), rel.y());
        pressedId_ = -1;
        break;
      }
    }
  }
  leftDown_ = false;
  leftPress_ = QPoint(-1, -1);
  update();
}

void CoordButtonImage::onMove(QPoint p) {
  // A right drag unchecks every key its band covers, whether or not selection mode is on. The
  // change is not reported here; in selection mode onLeave reports it.
  if (rightDown_) {
    current_ = p;
    for (CoordButtonInfo& k : keys_) {
      if (bandCovers(rightPress_, p, k.rect)) k.checked = false;
    }
  } else if (leftDown_) {
    // A left drag checks covered keys only in selection mode, but it ends hover in any mode.
    if (selectMode_) {
      current_ = p;
      for (CoordButtonInfo& k : keys_) {
        if (bandCovers(leftPress_, p, k.rect)) k.checked = true;
      }
    }
    clearHover();
  } else {
    const int hoverBefore = hoverId_;
    const QPoint currentBefore = current_;
    const QPoint rel = toRelative(p);
    const int i = keyAt(rel);
    int hitId = -1;
    if (i >= 0) {
      CoordButtonInfo& k = keys_[i];
      // The tool tip is the key's tip, or its name when the tip is empty.
      setToolTip(QString::fromStdString(k.tip.empty() ? k.name : k.tip));
      k.hover = true;
      hitId = k.id;
    }
    // When the pointer moves from one key to another, for example from key 5 to key 7, the old
    // key's hover is cleared. hoverId_ becomes 7, which differs from the 5 it was before, so a
    // repaint follows.
    if (hoverId_ != hitId && hoverId_ != -1) {
      const int old = keyWithId(hoverId_);
      if (old >= 0) keys_[old].hover = false;
    }
    hoverId_ = hitId;
    if (i < 0) {
      current_ = QPoint(-1, -1);
      setToolTip(QString());
    }
    // A move within the same key, or over no key, changes nothing drawn.
    if (hoverId_ == hoverBefore && current_ == currentBefore) return;
  }
  update();
}

void CoordButtonImage::onRightDown(QPoint p) {
  rightPress_ = p;
  rightDown_ = true;
  current_ = p;
  update();
}

void CoordButtonImage::onRightUp() {
  rightDown_ = false;
  rightPress_ = QPoint(-1, -1);
  update();
}

void CoordButtonImage::onLeave() {
  // Leaving the host abandons both drags and any hover. This is where a drag's band changes reach
  // the listener in selection mode.
  leftDown_ = false;
  rightDown_ = false;
  leftPress_ = QPoint(-1, -1);
  rightPress_ = QPoint(-1, -1);
  setToolTip(QString());
  clearHover();
  if (selectMode_) reportSelection();
  current_ = QPoint(-1, -1);
  update();
}

QImage CoordButtonImage::render() const {
  // The canvas is transparent and the size of the widget, because paintPicture draws into rect().
  QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  paintPicture(painter);
  return canvas;
}

void CoordButtonImage::paintPicture(QPainter& painter) const {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect whole = rect();
  // The whole picture uses state 3 only when the widget is disabled and the skin has more than
  // three states; otherwise it uses state 0.
  const int states = skin_.isNull() ? 0 : skin_.states();
  if (!skin_.isNull()) skin_.draw(painter, whole, !isEnabled() && states > 3 ? 3 : 0);

  // Layers are drawn in this order: picture, background colours, state overlays, foreground
  // colours, labels, focus frame, checked frames and band. A later layer covers an earlier one,
  // and a colour of 0 is skipped.
  if (drawBackgrounds_) {
    for (const CoordButtonInfo& k : keys_) {
      if (k.background != 0) painter.fillRect(toQRect(k.rect), colourOf(k.background));
    }
  }
  // Hover, marked and disabled keys: their rectangles come from the picture's state 1, 2
  // and 3, combined with what is already drawn by a bitwise OR.
  if (!skin_.isNull() && !testAttribute(Qt::WA_ForceDisabled)) {
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    // Each state is drawn only if the skin has it. A three-state skin gives hover (1) and marked
    // (2) overlays, but no disabled overlay, because that needs a fourth state.
    for (int s = 1; s <= 3 && states > s; ++s) {
      for (const CoordButtonInfo& k : keys_) {
        const bool qualifies = s == 1   ? k.hover && !k.disabled
                               : s == 2 ? k.marked && !k.disabled
                                        : k.disabled;
        if (qualifies) skin_.drawPart(painter, whole, toQRect(k.rect), s);
      }
    }
    // The composition mode is restored so that the foreground colours and the frames blend
    // normally.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (drawForegrounds_) {
    for (const CoordButtonInfo& k : keys_) {
      if (k.foreground != 0) painter.fillRect(toQRect(k.rect), colourOf(k.foreground));
    }
  }
  paintLabels(painter);
  paintFocus(painter);
  if (selectMode_) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen framePen(kFrameColour, kFrameWidth, Qt::DashLine);
    painter.setPen(framePen);
    painter.setBrush(Qt::NoBrush);
    // Growing the key by half the pen width (1 pixel) places the 2-pixel dashed frame just outside
    // the key rather than over its edge.
    const int grow = kFrameWidth / 2;
    for (const CoordButtonInfo& k : keys_) {
      if (k.checked)
        painter.drawRoundedRect(toQRect(k.rect).adjusted(-grow, -grow, grow, grow), kFrameRadius,
                                kFrameRadius);
    }
    // Presses and the current point are in host coordinates. Subtracting the widget's origin in
    // the window brings them into the widget's own space.
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    if (rightDown_ || leftDown_) {
      // Example: a press at (30,40) and a current point of (10,20), with origin (0,0), give a band
      // at (10,20) of size 20 by 20, clipped to the widget.
      const QPoint from = (rightDown_ ? rightPress_ : leftPress_) - origin;
      const QPoint to = current_ - origin;
      // Corners as given, the far one excluded: a band of no extent draws nothing.
      const QRect band = QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                               QSize(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())))
                             .intersected(whole);
      painter.setPen(rightDown_ ? QPen(kFrameColour, kFrameWidth, Qt::DotLine) : framePen);
      // current_ at (-1,-1) means no band is live, for example after onLeave.
      if (!band.isEmpty() && current_ != QPoint(-1, -1))
        painter.drawRoundedRect(band, kFrameRadius, kFrameRadius);
    }
  }
}

void CoordButtonImage::paintLabels(QPainter& painter) const {
  QFont small = font();
  small.setPixelSize(kLabelPixelSize);
  small.setBold(true);
  const QFontMetrics metrics(small);
  // save and restore keep the small font and antialiasing from reaching the focus and selection
  // drawing that follow.
  painter.save();
  painter.setFont(small);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const CoordButtonInfo& k : keys_) {
    if (!k.label.empty()) drawLabel(painter, metrics, k);
  }
  painter.restore();
}

void CoordButtonImage::paintFocus(QPainter& painter) const {
  const int i = focusedKey();
  // The frame shows only while the widget has focus, the focus ring property is set, and a valid
  // key is focused.
  if (!hasFocus() || !property(kFocusRingProperty).toBool() || i < 0) return;
  // A solid light frame on a dark one inside the key, apart from the dashed checked frame.
  const QRect r = toQRect(keys_[i].rect).adjusted(1, 1, -2, -2);
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // The same rectangle is drawn with a 3-pixel dark pen and then a 1-pixel light pen, which leaves
  // a light line edged by dark on both sides.
  painter.setPen(QPen(kLabelPlate, 3));
  painter.drawRect(r);
  painter.setPen(QPen(kFocusColour, 1));
  painter.drawRect(r);
  painter.restore();
}

int CoordButtonImage::focusedKey() const {
  // focusKey_ is always -1 or an index stored in range. This check only guards against the list
  // having shrunk since it was stored.
  return focusKey_ < static_cast<int>(keys_.size()) ? focusKey_ : -1;
}

void CoordButtonImage::setFocusedKey(int index) {
  // Out-of-range indices, including -1 from a failed search, clear the focused key.
  focusKey_ = index >= 0 && index < static_cast<int>(keys_.size()) ? index : -1;
  if (focusKey_ >= 0 && hasFocus()) {
    // The child number is the key's index, matching the order of the keys as list items in the
    // accessible interface.
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(focusKey_);
    QAccessible::updateAccessibility(&event);
  }
  update();
}

void CoordButtonImage::actOnKey(int index) {
  setFocusedKey(index);
  if (selectMode_)
    toggleFocused();
  else
    clickFocused();
}

void CoordButtonImage::focusInEvent(QFocusEvent* event) {
  // Focus arriving with no valid key starts at the key firstReachableKey picks from the list.
  if (focusedKey() < 0) setFocusedKey(firstReachableKey(keys_));
  QWidget::focusInEvent(event);
  update();
}

void CoordButtonImage::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void CoordButtonImage::keyPressEvent(QKeyEvent* event) {
  // Shift extends the selection only in selection mode; elsewhere it just moves the focus.
  const bool extend = selectMode_ && event->modifiers().testFlag(Qt::ShiftModifier);
  if (const std::optional<KeyStep> step = arrowStep(event->key())) {
    moveFocus(*step, extend);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Space:
      actOnKey(focusedKey());
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!selectMode_) {
        clickFocused();
        return;
      }
      break;
    case Qt::Key_A:
      // Only Ctrl by itself selects all. Ctrl+Shift+A, Enter in selection mode and unhandled keys
      // go to the base handler.
      if (selectMode_ && event->modifiers() == Qt::ControlModifier) {
        checkAll();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void CoordButtonImage::moveFocus(KeyStep step, bool extend) {
  const int from = focusedKey();
  const int to = stepKey(keys_, from, step);
  // When extending, both the key left and the key reached are checked, and the selection is
  // reported. A step that doesn't move changes nothing.
  if (extend && from >= 0 && to != from) {
    keys_[from].checked = true;
    keys_[to].checked = true;
    reportSelection();
  }
  setFocusedKey(to);
}

// The same press and release a mouse click on the key makes.
void CoordButtonImage::clickFocused() {
  const int i = focusedKey();
  if (i < 0) return;
  const int id = keys_[i].id;
  // Like a mouse press, the key's centre is given in contents coordinates. Unlike a mouse press,
  // pressedId_ is not set, and the release is sent whether or not the press was handled.
  const QPoint centre = toQRect(keys_[i].rect).center();
  const int handled =
      listener_ ? listener_->click(id, keys_[i].position, &keys_[i], 0, 0, centre.x(), centre.y())
                : 0;
  if (handled == 0) applyClickType(id);
  // The listener may have changed the keys while it ran (a dialog opened on the click).
  const int again = keyWithId(id);
  if (listener_ && again >= 0)
    listener_->click(id, keys_[again].position, &keys_[again], 1, 0, centre.x(), centre.y());
  update();
}

void CoordButtonImage::toggleFocused() {
  const int i = focusedKey();
  if (i < 0) return;
  keys_[i].checked = !keys_[i].checked;
  reportSelection();
}

void CoordButtonImage::checkAll() {
  for (CoordButtonInfo& k : keys_) {
    // Keys with an id of 0 or less and disabled keys are left as they are. Keys already checked
    // stay checked, and nothing is unchecked.
    if (k.id > 0 && !k.disabled) k.checked = true;
  }
  reportSelection();
}

void CoordButtonImage::paintEvent(QPaintEvent*) {
  // Straight onto the window's surface, at the screen's density.
  QPainter painter(this);
  paintPicture(painter);
}

}  // namespace kb
