/*
 * Keeps a picture library as a folder of image files, where a picture's name is its file name
 * without the last suffix, compared without regard to case. Lookup, deletion and type queries find
 * the file through one shared search, and adding uses it to find the picture being replaced. No
 * state is held between calls; the folder is the library.
 */
#include "CJxImages.h"
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
// The largest picture a library takes.
const qint64 kMaxImageBytes = qint64(64) << 20;

// An image name is a plain file name: no folder part, no "." or "..".
bool plainName(const QString& image)
{
  return !image.isEmpty() && !image.contains(QLatin1Char('/')) && !image.contains(QLatin1Char('\\')) &&
         image != QLatin1String(".") && image != QLatin1String("..");
}
} // namespace

unsigned short CJxImages::TypeOfFile(const QString& file)
{
  // The type comes from what Qt's reader recognises, so a file it cannot read is kUnknown whatever
  // its suffix.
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
  // Passing kUnknown accepts any recognised type; any other value must match the file's actual
  // type.
  if (actual == kUnknown || (type != kUnknown && type != actual))
    return false;
  if (!QDir().mkpath(library))
    return false;
  const QString target = QDir(library).filePath(image + QLatin1Char('.') + QFileInfo(file).suffix().toLower());
  // The source may already be the library's own file; there is then nothing to copy.
  if (QFileInfo(target) == QFileInfo(file))
    return true;
  // Looked up before writing, since afterwards the search could find the new file instead.
  const QString old = FileOf(library, image);
  // The picture takes the target's place whole, written beside it first;
  // a link at the name is replaced, never written through.
  QByteArray bytes;
  if (!CJxRegularFile::Read(file, kMaxImageBytes, bytes) || !CJxReplacingFile::Write(target, bytes))
    return false;
  // Adding a PNG as "door" over door.bmp writes door.png and then removes door.bmp. A failed write
  // returns earlier, so the old picture survives.
  if (!old.isEmpty() && QFileInfo(old) != QFileInfo(target))
    QFile::remove(old);
  return true;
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
