#include "ui/toolkit/ReportBox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <memory>

namespace kb {

namespace {

// The text's share of the screen's height at most.
constexpr double kTextHeightShare = 0.5;
// Room beside a title in a window manager's title bar (its buttons and margins).
constexpr int kTitleRoom = 160;
constexpr int kMinimumWidth = 380;

// Shows the text in a wrapped label inside a scroll area that grows with the text up to
// `maxHeight`, in place of the box's own label (which keeps the text, hidden: the box's own
// sizing would keep it on one line).
void scrollText(QMessageBox& box, const QString& text, int width, int maxHeight) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!label || !grid) return;
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
  label->hide();
  auto* shown = new QLabel(text);
  shown->setObjectName(QStringLiteral("report_text"));
  shown->setWordWrap(true);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* scroll = new QScrollArea(&box);
  scroll->setObjectName(QStringLiteral("report_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(shown);
  scroll->setMinimumWidth(width);
  scroll->setMinimumHeight(std::min(shown->heightForWidth(width) + 4, maxHeight));
  scroll->setMaximumHeight(maxHeight);
  grid->addWidget(scroll, row, column, rows, columns);
}

}  // namespace

QMessageBox* makeReportBox(QWidget* parent, const QString& title, const QString& text,
                           bool failed) {
  auto* box = new QMessageBox(failed ? QMessageBox::Warning : QMessageBox::Information, title, text,
                              QMessageBox::Ok, parent);
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const int screenHeight = screen ? screen->availableGeometry().height() : 768;
  const int width =
      std::max(kMinimumWidth, box->fontMetrics().horizontalAdvance(title) * 3 / 2 + kTitleRoom);
  scrollText(*box, text, width, static_cast<int>(screenHeight * kTextHeightShare));
  return box;
}

void showReport(QWidget* parent, const QString& title, const QString& text, bool failed) {
  std::unique_ptr<QMessageBox> box(makeReportBox(parent, title, text, failed));
  box->exec();
}

}  // namespace kb
