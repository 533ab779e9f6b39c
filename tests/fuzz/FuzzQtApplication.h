#pragma once
// The least of the application a reader of the interface and settings files
// needs: a Qt application on the offscreen platform, made once, with the
// program's organisation and application names (the folders of its files).
// It stays to the end of the run: the offscreen platform leaves its screen
// behind when the application goes, which is no fault of the reader.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>

inline void fuzzStartApplication()
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  QCoreApplication::setOrganizationName(QStringLiteral("TessarineFuzz"));
  QCoreApplication::setApplicationName(QStringLiteral("Tessarine"));
}

inline QByteArray fuzzReadFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where two texts first differ, for the report of a fault: the line's
// number and the line of each.
inline QString fuzzFirstDifference(const QByteArray& a, const QByteArray& b)
{
  const QList<QByteArray> left = a.split('\n'), right = b.split('\n');
  for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
    const QByteArray l = left.value(i), r = right.value(i);
    if (l != r)
      return QStringLiteral("line %1:\n< %2\n> %3").arg(i + 1).arg(QString::fromUtf8(l), QString::fromUtf8(r));
  }
  return QString();
}
