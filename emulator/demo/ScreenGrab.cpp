// Saves the whole screen of the current X display as a PNG (for the README's pictures):
//   kbconf-screengrab <file.png> [x y width height]

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: kbconf-screengrab <file.png> [x y width height]\n");
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  const QPixmap shot = argc == 6 ? screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]),
                                                      std::atoi(argv[4]), std::atoi(argv[5]))
                                 : screen->grabWindow(0);
  if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "kbconf-screengrab: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
