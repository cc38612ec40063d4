/*
 * Exercises the skinned controls one at a time: which skin state and rectangles they pick, how
 * Enter and clicks reach an edit, and how animations step. Every control is created with new as a
 * child of the fixture's host widget, so it is deleted along with the host. hover() sends enter
 * and move events to the host's window, so Qt's own under-mouse tracking follows. enter() and
 * leave() send their events straight to one widget. The Animation tests advance the host's
 * FrameTick by hand through run(), so frame timing depends only on the number of ticks.
 */
#include "gui/QtTestApp.h"
#include "gui/TestSkins.h"
#include "ui/controls/SAnimImg.h"
#include "ui/controls/SCheckBoxEx.h"
#include "ui/controls/SEditEx.h"
#include "ui/controls/SRadioBoxEx.h"
#include "ui/controls/STabCtrl2.h"
#include "ui/controls/STabPage2.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/FrameTick.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWindow>

#include <gtest/gtest.h>

namespace kb {
namespace {

class Controls : public ::testing::Test {
 protected:
  // Moves the mouse onto w in the shown host window, as a real move arrives: Qt marks w as
  // under the mouse.
  void hover(QWidget* w) {
    // Events sent to the window need the host shown and given a native window first.
    showHost();
    // mapTo turns the control's centre into host coordinates, which are the coordinates the window
    // event uses.
    moveMouse(w->mapTo(&host, w->rect().center()));
    EXPECT_TRUE(w->underMouse());
  }
  // Moves the mouse onto the host's last pixel, away from the controls.
  void unhover(QWidget* w) {
    // Assumes no control covers the host's bottom-right pixel.
    moveMouse(QPoint(host.width() - 1, host.height() - 1));
    EXPECT_FALSE(w->underMouse());
  }

  QApplication& app = test::qtApp();
  QWidget host;

 private:
  // Showing the host sizes its unsized controls to their size hints.
  void showHost() {
    // Returning early keeps the size and layout from the first hover unchanged for later hovers.
    if (host.isVisible()) return;
    host.resize(400, 300);
    host.show();
  }
  // The mouse enters the window first, then moves in it.
  void moveMouse(QPoint at) {
    // The first call sends only an enter event at the point, with no move; every later call sends
    // a plain move. entered_ makes sure there is only one enter per fixture.
    if (!entered_) {
      entered_ = true;
      QEnterEvent enter(at, at, host.mapToGlobal(at));
      // Sent to the QWindow, not the widget, so Qt's own dispatch picks the child under the point,
      // as it does for a real pointer.
      QCoreApplication::sendEvent(host.windowHandle(), &enter);
      return;
    }
    QMouseEvent move(QEvent::MouseMove, at, host.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(host.windowHandle(), &move);
  }

  bool entered_ = false;
};

void enter(QWidget* w) {
  // All three positions are (1,1), inside any control, and the event goes only to w.
  QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(w, &e);
}
void leave(QWidget* w) {
  QEvent e(QEvent::Leave);
  QCoreApplication::sendEvent(w, &e);
}

TEST_F(Controls, RadioTwoStateSkinShowsStateOneForHoverCheckedAndDisabled) {
  auto* radio = new SRadioBoxEx(&host);
  // The expected states come from statesSkin(n)'s state count. With two states, hovered, checked
  // and disabled all share state 1.
  radio->setCheckSkin(test::statesSkin(2));
  EXPECT_EQ(radio->checkSkinState(), 0);
  hover(radio);
  EXPECT_EQ(radio->checkSkinState(), 1);
  unhover(radio);
  radio->setChecked(true);
  EXPECT_EQ(radio->checkSkinState(), 1);
  radio->setChecked(false);
  // The control goes by whether it is effectively enabled, so a disabled ancestor gives the
  // disabled state too.
  host.setEnabled(false);  // a disabled parent counts
  EXPECT_EQ(radio->checkSkinState(), 1);
  host.setEnabled(true);

  // States by the skin's number of states: disabled, checked, hovered.
  radio->setCheckSkin(test::statesSkin(4));
  radio->setEnabled(false);
  // Four states keep a slot for each: disabled is the last one, 3.
  EXPECT_EQ(radio->checkSkinState(), 3);
  radio->setCheckSkin(test::statesSkin(3));
  // With three states, disabled takes the last slot, 2, and checked below shares it.
  EXPECT_EQ(radio->checkSkinState(), 2);
  radio->setEnabled(true);
  radio->setChecked(true);
  EXPECT_EQ(radio->checkSkinState(), 2);
  radio->setCheckSkin(test::statesSkin(1));
  // A skin with a single state always shows 0.
  EXPECT_EQ(radio->checkSkinState(), 0);
}

TEST_F(Controls, RadioPushedStateChangesTheIconNotTheCheckMark) {
  auto* radio = new SRadioBoxEx(&host);
  radio->setCheckSkin(test::statesSkin(4));
  radio->setIconSkin(test::statesSkin(8));
  radio->setDown(true);
  // Pressing leaves the check mark at 0 and moves only the eight-state icon, to 2. Checked and
  // hovered gives 5, and disabled gives the icon's last state, 7.
  EXPECT_EQ(radio->checkSkinState(), 0);
  EXPECT_EQ(radio->iconState(), 2);
  radio->setDown(false);
  radio->setChecked(true);
  hover(radio);
  EXPECT_EQ(radio->iconState(), 5);
  radio->setEnabled(false);
  EXPECT_EQ(radio->iconState(), 7);
}

TEST_F(Controls, RadioIconAndTextOffsets) {
  auto* radio = new SRadioBoxEx(&host);
  radio->setGeometry(0, 0, 100, 30);
  radio->setIconSkin(test::statesSkin(8, QSize(16, 12)));
  radio->setIconPosText(QStringLiteral("4,3"));
  radio->setTextXText(QStringLiteral("0x2"));
  // Worked numbers: the 12-high icon is centred in the 30-high control at (30-12)/2 = 9, plus the
  // y offset 3 gives 12. Its x is the offset 4.
  EXPECT_EQ(radio->iconRect(), QRect(4, (30 - 12) / 2 + 3, 16, 12));
  // The text starts after the icon: 2 from the text x, plus the icon's x 4, plus its width 16,
  // which is 22.
  EXPECT_EQ(radio->textRect().left(), 2 + 4 + 16);
  EXPECT_EQ(radio->textRect().top(), 6);  // twice the icon's y offset

  // No icon skin: the text is not shifted by an icon width.
  auto* plain = new SRadioBoxEx(&host);
  plain->setGeometry(0, 0, 100, 30);
  // A skin name that finds nothing leaves no icon skin, so only the text x of 5 counts.
  plain->setIconSkinName(QStringLiteral("no such skin"));
  plain->setTextXText(QStringLiteral("5"));
  EXPECT_EQ(plain->textRect().left(), 5);
}

TEST_F(Controls, RadioGravity) {
  auto* radio = new SRadioBoxEx(&host);
  radio->setGeometry(0, 0, 41, 31);
  radio->setCheckSkin(test::statesSkin(3, QSize(10, 10)));
  // Without a gravity, the check mark fills the whole control.
  EXPECT_EQ(radio->checkMarkRect(), QRect(0, 0, 41, 31));
  EXPECT_TRUE(radio->setGravity(QStringLiteral("center")));
  // Centred with integer division: (41-10)/2 = 15 and (31-10)/2 = 10.
  EXPECT_EQ(radio->checkMarkRect(), QRect(15, 10, 10, 10));
  // An unknown word returns false and keeps the previous gravity.
  EXPECT_FALSE(radio->setGravity(QStringLiteral("middle")));
  EXPECT_EQ(radio->gravity(), SRadioBoxEx::kGravityCenter);
  EXPECT_TRUE(radio->setGravity(QStringLiteral("bottom")));
  // "bottom" is accepted but gives the full rectangle, the same as having no gravity.
  EXPECT_EQ(radio->checkMarkRect(), QRect(0, 0, 41, 31));
}

TEST_F(Controls, CheckBoxWithoutSkinHasNoGlyphAndShiftsItsText) {
  auto* check = new SCheckBoxEx(&host);
  check->setGeometry(0, 0, 120, 24);
  check->setIconSkin(test::statesSkin(8, QSize(16, 16)));
  check->setIconPosText(QStringLiteral("4,2"));
  check->setTextXText(QStringLiteral("3"));
  // With no check skin, both states read -1.
  EXPECT_EQ(check->checkSkinState(), -1);
  EXPECT_EQ(check->iconState(), -1);
  // 3 from the text x, plus 4, plus 16, gives 23. Unlike the radio, the icon sits at its plain
  // offsets with no vertical centring (top 2, not 4 + 2), and the text top follows the y offset
  // once.
  EXPECT_EQ(check->textRect().left(), 23);
  EXPECT_EQ(check->textRect().top(), 2);
  EXPECT_EQ(check->iconRect(), QRect(4, 2, 16, 16));

  check->setCheckSkin(test::statesSkin(4, QSize(90, 28)));
  // With a check skin set, the size hint is the skin's frame size.
  EXPECT_EQ(check->sizeHint(), QSize(90, 28));
  check->setChecked(true);
  EXPECT_EQ(check->checkSkinState(), 3);  // the skin's last state
  EXPECT_EQ(check->iconState(), 4);
  hover(check);
  EXPECT_EQ(check->checkSkinState(), 1);
  check->setDown(true);
  // Hovered gives 1 and pushed gives 2 even while checked, so hover and push come before checked.
  EXPECT_EQ(check->checkSkinState(), 2);
}

TEST_F(Controls, EditEnterIsAnEventAndNeverReachesTheEdit) {
  auto* edit = new SEditEx(&host);
  edit->setObjectName(QStringLiteral("key_delay"));
  edit->setText(QStringLiteral("10"));
  // The router is attached to the host and hands each event to the host handler, which keeps only
  // Enter events. Their senderName is the edit's object name.
  EventRouter router;
  router.attach(&host);
  std::vector<UiEvent> events;
  router.setHostHandler([&](UiEvent& e) {
    if (e.id == kEvtKeyEnter) events.push_back(e);
  });
  int returnPressed = 0;
  QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returnPressed; });

  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // An auto-repeated keypad Enter is caught as well, so one Return and one repeat give two events.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QString(), true);
  QCoreApplication::sendEvent(edit, &press);
  QCoreApplication::sendEvent(edit, &repeat);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].senderName, QStringLiteral("key_delay"));
  EXPECT_EQ(uiEventName(events[0].id), QStringLiteral("on_key_enter"));
  EXPECT_EQ(edit->text(), QStringLiteral("10"));
  // Neither the text nor returnPressed sees either key, yet an ordinary digit below still reaches
  // the edit.
  EXPECT_EQ(returnPressed, 0);

  QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  QCoreApplication::sendEvent(edit, &digit);
  EXPECT_EQ(edit->text(), QStringLiteral("105"));
}

TEST_F(Controls, ClickOnADisabledEditEnablesItWithoutMovingTheCaret) {
  auto* edit = new SEditEx(&host);
  edit->setGeometry(0, 0, 120, 24);
  edit->setText(QStringLiteral("12345"));
  edit->setCursorPosition(5);
  edit->setEnabled(false);
  // (2,5) is near the left edge. A click that went through to the line edit would move the caret
  // towards 0, so a caret still at 5 shows the click only enabled the edit.
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 5), QPointF(2, 5), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &down);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_EQ(edit->cursorPosition(), 5);

  // The same through the window, as a real click arrives.
  edit->setEnabled(false);
  host.resize(200, 60);
  host.show();
  // The edit sits at the host's origin, so the window-level press at (4,5) lands on it.
  QMouseEvent windowDown(QEvent::MouseButtonPress, QPointF(4, 5), QPointF(4, 5), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(host.windowHandle(), &windowDown);
  EXPECT_TRUE(edit->isEnabled());

  // Disabled through its parent only: the edit's own flag is clear, so nothing changes.
  host.setEnabled(false);
  // This reuses the same direct press as above. Here it leaves the edit disabled, because only the
  // parent's flag is set.
  QCoreApplication::sendEvent(edit, &down);
  EXPECT_FALSE(edit->isEnabled());
  host.setEnabled(true);
}

// Ticks of the frame tick until `ms` milliseconds have passed.
void run(FrameTick* tick, int ms) {
  // One tick() stands for FrameTick::kIntervalMs. The loop rounds up, so an ms that is not a
  // multiple of the interval gets one extra tick.
  for (int t = 0; t < ms; t += FrameTick::kIntervalMs) tick->tick();
}

class Animation : public Controls {
 protected:
  // The in-animation has four frames, the out-animation three (optional), and each frame lasts 50
  // ms. onLayoutCreated comes after every setting; the autorun countdown checked later is already
  // set by then.
  SAnimImg* make(int autorun, bool withOut = true) {
    auto* img = new SAnimImg(&host);
    img->setAniIn(test::statesSkin(4));
    if (withOut) img->setAniOut(test::statesSkin(3));
    img->setIntervalText(QStringLiteral("50"));
    img->setAutorunText(QString::number(autorun));
    img->onLayoutCreated();
    return img;
  }
  FrameTick* tick() { return FrameTick::of(&host); }
};

TEST_F(Animation, HoverPlaysInHoldsTheLastFrameAndPlaysOutAfterLeaving) {
  SAnimImg* img = make(-1);
  EXPECT_EQ(img->sizeHint(), QSize(16, 16));
  enter(img);
  EXPECT_EQ(img->state(), SAnimImg::kPlayingIn);
  run(tick(), 40);
  EXPECT_EQ(img->frame(), 0);  // interval 50: five ticks a frame
  run(tick(), 10);
  EXPECT_EQ(img->frame(), 1);
  run(tick(), 500);
  EXPECT_EQ(img->state(), SAnimImg::kPlayingIn);
  EXPECT_EQ(img->frame(), 3);  // held while hovered
  leave(img);
  // Leaving while held on the last in-frame switches to the out-animation one frame step later, 50
  // ms, and starts at its frame 0.
  run(tick(), 50);
  EXPECT_EQ(img->state(), SAnimImg::kPlayingOut);
  EXPECT_EQ(img->frame(), 0);
  run(tick(), 100);
  EXPECT_EQ(img->frame(), 2);
  run(tick(), 50);
  // The out-frames 0, 1 and 2 take 150 ms in all, then the image is idle.
  EXPECT_EQ(img->state(), SAnimImg::kIdle);
}

TEST_F(Animation, LeavingDuringInWaitsForTheLastInFrame) {
  SAnimImg* img = make(-1);
  enter(img);
  run(tick(), 50);
  leave(img);
  // After leaving at frame 1, the in-animation still plays to frame 3 (two steps, 100 ms), and
  // only the next step starts the out-animation.
  run(tick(), 100);
  EXPECT_EQ(img->state(), SAnimImg::kPlayingIn);
  EXPECT_EQ(img->frame(), 3);
  run(tick(), 50);
  EXPECT_EQ(img->state(), SAnimImg::kPlayingOut);
}

TEST_F(Animation, WithoutOutTheLastInFrameStays) {
  SAnimImg* img = make(-1, false);
  enter(img);
  leave(img);
  // Without an out-animation, leaving changes nothing: the state stays kPlayingIn, held on frame
  // 3.
  run(tick(), 1000);
  EXPECT_EQ(img->state(), SAnimImg::kPlayingIn);
  EXPECT_EQ(img->frame(), 3);
}

TEST_F(Animation, AutorunPlaysAfterItsDelayAndAgainAfterEachRun) {
  SAnimImg* img = make(3);
  EXPECT_TRUE(img->autorunPending());
  // The autorun value 3 becomes a countdown of 3000 ms.
  EXPECT_EQ(img->autorunCountdown(), 3000);
  EXPECT_FALSE(tick()->contains(img));  // waiting needs no frame tick
  // Called directly, as the countdown timer would call it when it runs out. The countdown reads -1
  // while the animation plays.
  img->onAutorunDue();
  EXPECT_EQ(img->state(), SAnimImg::kPlayingIn);
  EXPECT_EQ(img->autorunCountdown(), -1);
  run(tick(), 200);  // four frames
  EXPECT_EQ(img->state(), SAnimImg::kIdle);
  // The countdown starts again when the run ends.
  EXPECT_TRUE(img->autorunPending());
  EXPECT_EQ(img->autorunCountdown(), 3000);
  EXPECT_FALSE(tick()->isRunning());
}

TEST_F(Animation, TabHeaderIconsAnimateOnHoverAndLeave) {
  auto* tabs = new STabCtrl2(&host);
  auto* animated = new STabPage2;
  animated->setAniIn(test::statesSkin(4));
  animated->setAniOut(test::statesSkin(4));
  auto* still = new STabPage2;
  tabs->addTab(animated, QStringLiteral("Macro"));
  tabs->addTab(still, QStringLiteral("Single key"));
  tabs->addTab(new QWidget, QStringLiteral("Plain"));
  tabs->onLayoutCreated();

  EventRouter router;
  router.attach(&host);
  std::vector<int> seen;
  router.setHostHandler([&](UiEvent& e) {
    // Each entry packs the event id and the tab index into one number (id times ten plus index).
    // The expected list is hover of 0, leave of 0, hover of 1 and hover of 2, in the order they
    // were emitted.
    if (e.id == kEvtTabItemHover || e.id == kEvtTabItemLeave) seen.push_back(e.id * 10 + e.value);
  });

  emit tabs->itemHovered(0);
  EXPECT_EQ(animated->state, STabPage2::kIn);
  run(tick(), 40);
  EXPECT_EQ(animated->frame, 0);
  run(tick(), 10);
  EXPECT_EQ(animated->frame, 1);
  run(tick(), 500);
  EXPECT_EQ(animated->frame, 3);  // held
  EXPECT_EQ(animated->state, STabPage2::kIn);

  emit tabs->itemLeft(0);
  EXPECT_EQ(animated->state, STabPage2::kOut);
  // Unlike SAnimImg, leaving starts the out-animation at once, from frame 0.
  EXPECT_EQ(animated->frame, 0);
  run(tick(), 100);
  EXPECT_EQ(animated->frame, 2);
  EXPECT_EQ(animated->state, STabPage2::kOut);
  run(tick(), 50);  // the last "out" frame is not shown
  EXPECT_EQ(animated->state, STabPage2::kStill);

  emit tabs->itemHovered(1);  // a page without frames falls back at its first step
  EXPECT_EQ(still->state, STabPage2::kIn);
  // A page without frames goes back to kStill after one 50 ms step.
  run(tick(), 50);
  EXPECT_EQ(still->state, STabPage2::kStill);
  emit tabs->itemHovered(2);  // not a "page2": nothing to animate
  EXPECT_EQ(seen, (std::vector<int>{110020, 110030, 110021, 110022}));
}

// The controls hold the frame tick only while a later tick would change something.
TEST_F(Animation, ControlsAreRegisteredWithTheTickOnlyWhileTheyAnimate) {
  SAnimImg* img = make(-1);
  FrameTick* t = tick();
  EXPECT_FALSE(t->contains(img));
  enter(img);
  // The control registers when an animation starts, not when it is created.
  EXPECT_TRUE(t->contains(img));
  run(t, 200);
  EXPECT_EQ(img->frame(), 3);  // held on the last frame while hovered: at rest
  // The tick stops once the control is held at rest.
  EXPECT_FALSE(t->isRunning());
  leave(img);
  EXPECT_TRUE(t->contains(img));
  run(t, 200);
  EXPECT_EQ(img->state(), SAnimImg::kIdle);
  EXPECT_FALSE(t->isRunning());

  SAnimImg* autorun = make(3);  // a countdown is a timer of its own, not an animation
  EXPECT_FALSE(t->contains(autorun));
  delete autorun;
  // Deleting a control that never registered leaves the tick stopped.
  EXPECT_FALSE(t->isRunning());

  auto* tabs = new STabCtrl2(&host);
  auto* page = new STabPage2;
  page->setAniIn(test::statesSkin(4));
  page->setAniOut(test::statesSkin(4));
  tabs->addTab(page, QStringLiteral("Macro"));
  tabs->onLayoutCreated();
  // The tab control registers itself with the tick, not its pages.
  EXPECT_FALSE(t->contains(tabs));
  emit tabs->itemHovered(0);
  EXPECT_TRUE(t->contains(tabs));
  run(t, 200);
  EXPECT_EQ(page->frame, 3);  // held while hovered
  EXPECT_FALSE(t->isRunning());
  emit tabs->itemLeft(0);
  EXPECT_TRUE(t->contains(tabs));
  run(t, 150);
  EXPECT_EQ(page->state, STabPage2::kStill);
  EXPECT_FALSE(t->isRunning());
}

TEST_F(Animation, TabHeaderReportsTheItemUnderTheMouse) {
  auto* tabs = new STabCtrl2(&host);
  tabs->addTab(new STabPage2, QStringLiteral("One"));
  tabs->addTab(new STabPage2, QStringLiteral("Two"));
  tabs->resize(300, 200);
  tabs->onLayoutCreated();
  host.show();
  std::vector<std::pair<char, int>> seen;
  QObject::connect(tabs, &STabCtrl2::itemHovered, [&](int i) { seen.emplace_back('h', i); });
  QObject::connect(tabs, &STabCtrl2::itemLeft, [&](int i) { seen.emplace_back('l', i); });
  QTabBar* bar = tabs->tabBar();
  const QPoint second = bar->tabRect(1).center();
  QMouseEvent move(QEvent::MouseMove, second, bar->mapToGlobal(second), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // The move goes straight to the bar, at the centre of tab 1 in bar coordinates.
  QCoreApplication::sendEvent(bar, &move);
  EXPECT_EQ(tabs->hoveredItem(), 1);
  EXPECT_EQ(tabs->itemDrawState(1), 1);
  // Tab 0 is current because it was added first, so it draws as 2 while the hovered tab 1 draws as
  // 1.
  EXPECT_EQ(tabs->itemDrawState(0), 2);  // current
  leave(bar);
  EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{{'h', 1}, {'l', 1}}));
}

TEST_F(Controls, TabInterSkinSitsBetweenItemsAwayFromTheCurrentOne) {
  auto* tabs = new STabCtrl2(&host);
  for (const char* title : {"One", "Two", "Three", "Four"})
    tabs->addTab(new STabPage2, QString::fromLatin1(title));
  tabs->resize(600, 200);
  host.show();
  // With no inter-tab skin, no gap rectangle exists anywhere.
  EXPECT_TRUE(tabs->interRect(2).isEmpty());  // no inter-tab skin
  tabs->setInterSkin(test::statesSkin(1, QSize(6, 20)));
  tabs->setCurrentIndex(1);
  QTabBar* bar = tabs->tabBar();
  EXPECT_TRUE(tabs->interRect(0).isEmpty());
  EXPECT_TRUE(tabs->interRect(1).isEmpty());  // the current item
  EXPECT_TRUE(tabs->interRect(2).isEmpty());  // right after it
  // The 6-wide skin is centred on the left edge of tab 3: left - 3, width 6, full tab height.
  EXPECT_EQ(tabs->interRect(3),
            QRect(bar->tabRect(3).left() - 3, bar->tabRect(3).top(), 6, bar->tabRect(3).height()));
  // The current item grows by the skin's width, 6, on both sides. The others keep their bar
  // rectangles.
  EXPECT_EQ(tabs->itemRect(1), bar->tabRect(1).adjusted(-6, 0, 6, 0));
  EXPECT_EQ(tabs->itemRect(2), bar->tabRect(2));
}

}  // namespace
}  // namespace kb
