// The yardstick of the start-up benchmark: a minimal Qt Widgets window, a label and a combo box.

#include "StartupProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kb::bench::probeFirstWindow();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Profile")));
  auto* combo = new QComboBox;
  combo->addItems({QStringLiteral("Profile 1"), QStringLiteral("Profile 2")});
  layout->addWidget(combo);
  window.show();
  return app.exec();
}
