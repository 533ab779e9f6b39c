/*
 * Paints the splash picture, prints the version and looks for parts of the configuration folder
 * that cannot be written. The splash only imitates transparency: doSplash grabs the screen where
 * the window will stand, and composeSplash blends the picture over that grab.
 * checkConfigPathIsAccessable tests the folder and its parent, then leaves the contents to the
 * recursive WriteProtected.
 */
#include "JxStartupChecks.h"
#include "CJxSystemFilesImpl.h"
#include <QApplication>
#include <QDesktopWidget>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QTextCodec>
#include <cstdio>

const char* const kProductVersion = "2015.0.1.22";
const char* const kFileVersion = "13.0.0.56621";
const char* const kVersionDate = " 2014-10-07 19:05:33 +0200 (Tue, 07 Oct 2014)";

// Divides by 255 with rounding but without a division, for t from 0 to 255 * 255: 127 gives 0, 128
// gives 1 and 65025 gives 255.
static inline int divide255(int t) { return (t + ((t + 128) >> 8) + 128) >> 8; }

QImage composeSplash(const QImage& background, const QImage& picture)
{
  QImage out = background.convertToFormat(QImage::Format_RGB32);
  // Not premultiplied, since the blend below multiplies the colours by alpha itself: red 100 at
  // alpha 128 over red 200 gives 38200 / 255, rounded to 150.
  const QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Beyond the picture's edge alpha is 0, so the background stays as it is.
      const QRgb p = (x < pic.width() && y < pic.height()) ? pic.pixel(x, y) : qRgba(0, 0, 0, 0);
      const int a = qAlpha(p);
      const QRgb b = row[x];
      row[x] = qRgba(divide255(qRed(b) * (255 - a) + qRed(p) * a), divide255(qGreen(b) * (255 - a) + qGreen(p) * a),
                     divide255(qBlue(b) * (255 - a) + qBlue(p) * a), 255);
    }
  }
  return out;
}

void doSplash(QSplashScreen& splash)
{
  const QPixmap picture(QStringLiteral(":/images/splash.png"));
  splash.setPixmap(picture);
  const QRect desktop = QApplication::desktop()->geometry();
  const int left = (desktop.width() - picture.width()) / 2;
  const int top = (desktop.height() - picture.height()) / 2;
  QImage background;
  if (QScreen* screen = QGuiApplication::primaryScreen())
    background = screen->grabWindow(0, left, top, picture.width(), picture.height()).toImage();
  // A grab that failed or has another size cannot lie under the picture pixel for pixel, so white
  // takes its place.
  if (background.size() != picture.size()) {
    background = QImage(picture.size(), QImage::Format_RGB32);
    background.fill(Qt::white);
  }
  splash.setPixmap(QPixmap::fromImage(composeSplash(background, picture.toImage())));
  splash.show();
  QCoreApplication::processEvents();
}

QString VersionInformationText()
{
  return QStringLiteral("Product version: %1\nFile version: %2\nDate: %3")
    .arg(QString::fromLatin1(kProductVersion), QString::fromLatin1(kFileVersion), QString::fromLatin1(kVersionDate));
}

void printfVersionInformation()
{
  QTextCodec* codec = QTextCodec::codecForLocale();
  std::printf("%s\n", codec->fromUnicode(VersionInformationText()).constData());
  std::fflush(stdout);
}

QString WriteProtected(QDir dir, int depth)
{
  if (depth == 10)
    return QString();
  // The filter keeps "." and "..", so the folder itself and its parent are tested too; the name
  // test below stops the search from descending into them.
  dir.setFilter(QDir::Dirs | QDir::Files | QDir::Drives);
  // The listing's own file infos: it looked at each entry already.
  const QFileInfoList entries = dir.entryInfoList(QStringList(), dir.filter(), QDir::NoSort);
  for (const QFileInfo& info : entries) {
    const QString name = info.fileName();
    const QString full = dir.path() + QDir::separator() + name;
    if (!info.isWritable())
      return full;
    if (info.isDir() && name != QLatin1String(".") && name != QLatin1String("..")) {
      const QString found = WriteProtected(QDir(full), depth + 1);
      if (!found.isEmpty())
        return found;
    }
  }
  return QString();
}

bool checkConfigPathIsAccessable(QString& path)
{
  const QString folder = CJxSystemFilesImpl::GetPath(0, false, false, false).toQString();
  QStringList entries;
  if (!folder.isEmpty()) {
    const int sep = folder.lastIndexOf(QDir::separator());
    if (sep > 0)
      entries << folder.left(sep);
  }
  entries << folder;
  for (const QString& entry : entries) {
    const QFileInfo info(entry);
    // An entry that does not exist passes; one that exists must be a writable folder.
    if (info.exists() && !(info.isDir() && info.isWritable())) {
      path = info.absoluteFilePath();
      return false;
    }
  }
  path = WriteProtected(QDir(folder), 0);
  return path.isEmpty();
}
