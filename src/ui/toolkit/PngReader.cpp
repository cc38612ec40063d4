// The plugin is linked into the program: its entry points are those of a static plugin.
#define QT_STATICPLUGIN

#include "ui/toolkit/PngReader.h"

#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QtPlugin>

namespace kb {

namespace {

const QByteArray kPngFormat = QByteArrayLiteral("png");

bool startsAsPng(QIODevice* device) {
  static const QByteArray signature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
  return device && device->peek(signature.size()) == signature;
}

// Set while a handler reads: the reader it starts then finds no plugin for "png", this one
// included, and takes its built-in handler.
thread_local bool tReading = false;

// Reads through Qt's built-in PNG handler.
class BuiltInPngHandler : public QImageIOHandler {
 public:
  bool canRead() const override { return startsAsPng(device()); }

  bool read(QImage* image) override {
    QImageReader reader(device(), kPngFormat);
    reader.setAutoDetectImageFormat(false);
    tReading = true;
    const bool read = reader.read(image);
    tReading = false;
    return read;
  }
};

}  // namespace

class PngReaderPlugin : public QImageIOPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PngReader.json")

 public:
  Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
    if (tReading || format != kPngFormat || (device && !startsAsPng(device))) return {};
    return CanRead;
  }

  QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
    auto* handler = new BuiltInPngHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
  }
};

}  // namespace kb

// Defined by the plugin's meta-object code, below.
extern const QStaticPlugin qt_static_plugin_PngReaderPlugin();

void kb::installPngReader() {
  static const bool installed = [] {
    qRegisterStaticPluginFunction(qt_static_plugin_PngReaderPlugin());
    return true;
  }();
  (void)installed;
}

#include "PngReader.moc"
