#pragma once
// The program's image plug-in for PNG files, built into the program (a
// static plug-in, imported by the program's entry). Qt asks first the plug-in
// named by a file's suffix; when none is named "png" it loads every image
// plug-in it finds, and the libraries they need, to ask each in turn, before
// it settles on the PNG reader built into QtGui. This plug-in claims the
// suffix and hands the reading to that same built-in reader, so a PNG file
// (the styles' own images among them) is read as before without a plug-in
// loaded. It only reads, and only by the format's name: a file's content
// is still recognised by Qt's own round.
#include <QImageIOPlugin>

class JxPngImagePlugin : public QImageIOPlugin {
  Q_OBJECT
  // The interface named as QImageIOHandlerFactoryInterface_iid names it (moc
  // runs here without the include folders that would expand the macro).
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "JxPngImagePlugin.json")

public:
  Capabilities capabilities(QIODevice* device, const QByteArray& format) const override;
  QImageIOHandler* create(QIODevice* device, const QByteArray& format = QByteArray()) const override;
};
