#include "app/AccessHelpBox.h"

#include "doctor/Doctor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sstream>

namespace kb {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("kbconf", text); }

// The doctor reads sysfs, udev's files and /proc and tries an open of the node, closed at once: it
// sends nothing to the keyboard.
QString doctorText() {
  std::ostringstream out;
  DoctorOptions options;
  options.qtVersion = qVersion();
  runDoctor(out, out, options);
  return QString::fromStdString(out.str());
}

}  // namespace

void openAccessHelpBox(QWidget* window) {
  auto* box = new QDialog(window);
  box->setObjectName(QStringLiteral("access_help"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(tr("How to grant access"));
  auto* layout = new QVBoxLayout(box);
  auto* intro =
      new QLabel(tr("kbconf doctor looked at what stands between you and the keyboard (the same as "
                    "running \"kbconf doctor\" in a terminal):"),
                 box);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* text = new QPlainTextEdit(doctorText(), box);
  text->setObjectName(QStringLiteral("access_help_text"));
  text->setReadOnly(true);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setMinimumSize(720, 280);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, box);
  // The program's own word: Qt's translation of its standard buttons is not loaded.
  buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
  QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::close);
  layout->addWidget(buttons);
  box->open();
}

}  // namespace kb
