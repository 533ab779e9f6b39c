#include "CJxImages.h"
#include <CJxReplacingFile.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
// An image name is a plain file name: no folder part, no "." or "..".
bool plainName(const QString& image)
{
  return !image.isEmpty() && !image.contains(QLatin1Char('/')) && !image.contains(QLatin1Char('\\')) &&
         image != QLatin1String(".") && image != QLatin1String("..");
}
} // namespace

unsigned short CJxImages::TypeOfFile(const QString& file)
{
  QImageReader reader(file);
  const QByteArray format = reader.canRead() ? reader.format().toLower() : QByteArray();
  static const struct {
    const char* format;
    ImageType type;
  } types[] = {{"bmp", kBmp}, {"png", kPng}, {"jpeg", kJpeg}, {"jpg", kJpeg}, {"gif", kGif}, {"xpm", kXpm},
               {"svg", kSvg}};
  for (const auto& t : types)
    if (format == t.format)
      return t.type;
  return kUnknown;
}

QString CJxImages::FileOf(const QString& library, const QString& image)
{
  if (!plainName(image) || library.isEmpty())
    return QString();
  const QDir dir(library);
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files))
    if (f.completeBaseName().compare(image, Qt::CaseInsensitive) == 0)
      return f.absoluteFilePath();
  return QString();
}

bool CJxImages::ZEVO_AddImageLib(const QString& library, const QString& image, const QString& file,
                                 unsigned short type)
{
  if (!plainName(image) || library.isEmpty() || !QFileInfo(file).isFile())
    return false;
  const unsigned short actual = TypeOfFile(file);
  if (actual == kUnknown || (type != kUnknown && type != actual))
    return false;
  if (!QDir().mkpath(library))
    return false;
  const QString target = QDir(library).filePath(image + QLatin1Char('.') + QFileInfo(file).suffix().toLower());
  if (QFileInfo(target) == QFileInfo(file))
    return true;
  const QString old = FileOf(library, image);
  const QString staged = target + QStringLiteral(".new");
  QFile::remove(staged);
  if (!CJxReplacingFile::CopyNew(file, staged))
    return false;
  if (!old.isEmpty())
    QFile::remove(old);
  QFile::remove(target);
  return QFile::rename(staged, target);
}

bool CJxImages::ZEVO_DelImageLib(const QString& library, const QString& image)
{
  const QString file = FileOf(library, image);
  return !file.isEmpty() && QFile::remove(file);
}

unsigned short CJxImages::ZEVO_GetImageType(const QString& library, const QString& image)
{
  const QString file = FileOf(library, image);
  return file.isEmpty() ? kUnknown : TypeOfFile(file);
}
