/*
 * Turns a link state into the words of the status line, translated in the "kbconf" context.
 * linkStateLabel gives the same words as rich text: it escapes them and, for a keyboard that may
 * not be opened, wraps the access advice in a link to kAccessHelpLink.
 */
#include "ui/panel/LinkStateText.h"

#include <QCoreApplication>

#include <algorithm>

namespace kb {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("kbconf", text); }

QString accessAdvice() { return tr("see how to grant access"); }

// The words of a keyboard that may not be opened, with the advice given.
QString noPermissionText(const QString& advice) {
  return tr("The keyboard is there but kbconf may not open it — %1").arg(advice);
}

}  // namespace

QString linkStateText(LinkState state, int progress) {
  switch (state) {
    case LinkState::Absent:
      break;
    case LinkState::Connecting:
      // Progress is capped at 100, so 140 shows as 100%; 0 or less shows no percentage.
      if (progress > 0) return tr("Connecting… %1%").arg(std::min(progress, 100));
      return tr("Connecting…");
    case LinkState::Connected:
      return tr("Connected");
    case LinkState::NoPermission:
      return noPermissionText(accessAdvice());
    case LinkState::NotAnswering:
      return tr("The keyboard does not answer — retrying");
  }
  // Absent, and any value outside the enum, end here.
  return tr("No keyboard found — plug it in");
}

QString linkStateLabel(LinkState state, int progress) {
  if (state != LinkState::NoPermission) return linkStateText(state, progress).toHtmlEscaped();
  const QString link =
      QStringLiteral("<a href=\"%1\">%2</a>")
          .arg(QString::fromLatin1(kAccessHelpLink), accessAdvice().toHtmlEscaped());
  return noPermissionText(link);
}

QString connectToApplyText() { return tr("Connect the keyboard to apply"); }

}  // namespace kb
