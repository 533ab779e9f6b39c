#include "JxImageFile.h"
#include <CJxFile.h>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>

namespace {

enum class Kind { Missing, Png, Other };

// Whether the name may be opened: a resource, or a regular file (an image
// named by a customisation file may be a pipe, which would stop the reader).
bool openable(const QString& path) { return path.startsWith(QLatin1Char(':')) || CJxFile::IsRegularFile(CJxString(path)); }

Kind kindOf(const QString& path)
{
  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  QFile file(path);
  if (!openable(path) || !file.open(QIODevice::ReadOnly))
    return Kind::Missing;
  char head[8];
  return file.read(head, 8) == 8 && std::equal(head, head + 8, kSignature) ? Kind::Png : Kind::Other;
}

// The PNG reader alone: with the format given and its guessing off, Qt asks
// no plug-in.
QImage readPng(const QString& path)
{
  QImageReader reader(path, QByteArrayLiteral("png"));
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

} // namespace

namespace JxImageFile {

QImage Read(const QString& path)
{
  const Kind kind = kindOf(path);
  if (kind == Kind::Missing)
    return QImage();
  if (kind == Kind::Png) {
    QImage image = readPng(path);
    if (!image.isNull())
      return image;
  }
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

QIcon Icon(const QString& path)
{
  // On a screen of more than one device pixel a point, QIcon adds the
  // file's "@2x" companion as well: that is left to it.
  const QGuiApplication* app = qGuiApp;
  if (app && app->devicePixelRatio() > 1.0)
    return openable(path) ? QIcon(path) : QIcon();
  // A file that cannot be opened makes an icon without pictures.
  const Kind kind = kindOf(path);
  if (kind == Kind::Missing)
    return QIcon();
  if (kind == Kind::Png) {
    const QImage image = readPng(path);
    if (!image.isNull())
      return QIcon(QPixmap::fromImage(image));
  }
  return QIcon(path);
}

} // namespace JxImageFile
