#include "ui/toolkit/ProgramStyle.h"

#include "ui/toolkit/FocusRing.h"
#include "ui/toolkit/UiResources.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

namespace kb {

QPalette darkPalette() {
  const QColor window(0x0e, 0x10, 0x16);
  const QColor base(0x11, 0x14, 0x1b);
  const QColor text(0xe6, 0xea, 0xf2);
  const QColor muted(0x4b, 0x52, 0x63);
  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, QColor(0x14, 0x18, 0x21));
  p.setColor(QPalette::ToolTipBase, QColor(0x15, 0x18, 0x20));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x6b, 0x74, 0x87));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(0x1d, 0x21, 0x2c));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(0x16, 0x4e, 0x63));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x22, 0xd3, 0xee));
  p.setColor(QPalette::Light, QColor(0x2e, 0x34, 0x44));
  p.setColor(QPalette::Midlight, QColor(0x23, 0x28, 0x34));
  p.setColor(QPalette::Mid, QColor(0x1d, 0x21, 0x2b));
  p.setColor(QPalette::Dark, QColor(0x0b, 0x0d, 0x12));
  p.setColor(QPalette::Shadow, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, muted);
  return p;
}

void applyProgramStyle(QApplication& app, const UiResources& resources) {
  // Tool tips take the program's font as their own: they keep the one they have.
  const QFont tips = QToolTip::font();
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setPalette(darkPalette());
  app.setStyleSheet(resources.styleSheet());
  FocusRing::follow(app);
  // The style sheet's font as the program's own: what measures text before the sheet reaches
  // it (a tab bar filled while its layout loads, a label's rich-text document) then uses the
  // font engine every widget uses, instead of loading one for a font that is never drawn.
  QWidget plain;
  plain.ensurePolished();
  QApplication::setFont(plain.font());
  QApplication::setFont(tips, "QTipLabel");
}

}  // namespace kb
