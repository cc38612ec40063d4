/*
 * Runs the animation as a three-state machine (idle, playing "in", playing "out"). Entering starts
 * "in", frame ticks step the frames, leaving lets "in" hand over to "out", and a single-shot timer
 * starts "in" again under autorun. Each handler ends with updateTick, so the widget stays
 * registered with the frame tick only while animating() says a later tick changes something. The
 * autorun countdown is armed only from onLayoutCreated and again after each autorun play, so the
 * autorun text must be set before the layout is created.
 */
#include "ui/controls/SAnimImg.h"

#include "ui/toolkit/AttributeParse.h"
#include "ui/toolkit/UiResources.h"

#include <QPainter>

namespace kb {

SAnimImg::SAnimImg(QWidget* parent) : QWidget(parent) {
  // The autorun countdown is a timer of its own: waiting is not animating, so it keeps no
  // frame tick running.
  autorunTimer_.setSingleShot(true);
  connect(&autorunTimer_, &QTimer::timeout, this, &SAnimImg::onAutorunDue);
}

SAnimImg::~SAnimImg() = default;

void SAnimImg::setIntervalText(const QString& text) { interval_ = parseIntAttribute(text); }
void SAnimImg::setAutorunText(const QString& text) { autorun_ = parseIntAttribute(text); }

void SAnimImg::setAniInName(const QString& name) {
  aniInName_ = name;
  setAniIn(skinNamed(name));
}

void SAnimImg::setAniOutName(const QString& name) {
  aniOutName_ = name;
  setAniOut(skinNamed(name));
}

void SAnimImg::onLayoutCreated() {
  if (autorun_ >= 0) {
    // The autorun value is in seconds: 3 arms a 3000 ms countdown. Any negative value leaves
    // autorun off.
    autorunDelay_ = autorun_ * 1000;
    armAutorun();
  }
  updateTick();
}

void SAnimImg::armAutorun() {
  autorunPending_ = true;
  autorunTimer_.start(autorunDelay_);
}

void SAnimImg::onAutorunDue() {
  // Stopping first matters when this is called directly while the countdown still runs, so the
  // timer cannot fire a second time.
  autorunTimer_.stop();
  autorunPending_ = false;
  frame_ = 0;
  elapsed_ = 0;
  state_ = kPlayingIn;
  update();
  updateTick();
}

bool SAnimImg::heldOnLastFrame() const {
  // Holding only happens without autorun, which lets the tick stop while the last frame stays on
  // screen.
  return autorun_ < 0 && frame_ >= aniIn_.states() - 1 && (hoverCount_ > 0 || aniOut_.isNull());
}

// Without its skin a state shows nothing and never moves on.
bool SAnimImg::animating() const {
  if (state_ == kPlayingIn) return !aniIn_.isNull() && !heldOnLastFrame();
  if (state_ == kPlayingOut) return !aniOut_.isNull();
  return false;
}

void SAnimImg::updateTick() { tick_.setActive(this, animating()); }

QSize SAnimImg::sizeHint() const { return aniIn_.isNull() ? QSize(0, 0) : aniIn_.size(); }

void SAnimImg::onNextFrame() {
  if (state_ > kIdle) {
    // Time is counted in whole ticks. With a 20 ms tick and an interval of 50, the step runs on
    // the third tick (60 ≥ 50).
    elapsed_ += FrameTick::kIntervalMs;
    if (elapsed_ >= interval_) {
      step();
      elapsed_ = 0;
    }
  }
  updateTick();
}

// Past the last "in" frame without autorun, the frame is clamped to the last one and "out" starts
// once nobody hovers. With autorun, the widget goes idle, rewinds to frame 0 only when autorun is
// 0, and re-arms the countdown. "Out" advances to its last frame, then goes idle.
void SAnimImg::step() {
  if (state_ == kPlayingIn) {
    if (aniIn_.isNull()) return;
    ++frame_;
    if (frame_ >= aniIn_.states()) {
      if (autorun_ == -1) {
        frame_ = aniIn_.states() - 1;
        if (hoverCount_ <= 0 && !aniOut_.isNull()) {
          state_ = kPlayingOut;
          frame_ = 0;
          elapsed_ = 0;
        }
      } else if (autorun_ >= 0) {
        if (autorun_ == 0) frame_ = 0;
        state_ = kIdle;
        armAutorun();
      }
    }
    update();
  } else if (state_ == kPlayingOut) {
    if (aniOut_.isNull()) return;
    if (frame_ < aniOut_.states() - 1) {
      ++frame_;
      update();
    } else {
      state_ = kIdle;
    }
  }
}

void SAnimImg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect client = contentsRect();
  // When idle, or while a state's skin is missing, the first "in" frame is drawn.
  if (state_ == kPlayingIn && !aniIn_.isNull())
    aniIn_.draw(painter, client, frame_);
  else if (state_ == kPlayingOut && !aniOut_.isNull())
    aniOut_.draw(painter, client, frame_);
  else if (!aniIn_.isNull())
    aniIn_.draw(painter, client, 0);
}

void SAnimImg::enterEvent(QEnterEvent* event) {
  // Each entry restarts "in" from frame 0, even in the middle of "out".
  ++hoverCount_;
  state_ = kPlayingIn;
  frame_ = 0;
  elapsed_ = 0;
  if (autorunPending_) armAutorun();  // the countdown starts again after a hover
  update();
  updateTick();
  QWidget::enterEvent(event);
}

void SAnimImg::leaveEvent(QEvent* event) {
  // Leaving changes no state. Re-evaluating the tick lets a held last frame move on, so the next
  // step switches to "out".
  --hoverCount_;
  updateTick();
  QWidget::leaveEvent(event);
}

}  // namespace kb
