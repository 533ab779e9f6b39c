#pragma once
// The least of the application a reader of the interface and settings files
// needs: a Qt application on the offscreen platform, made once, with the
// program's organisation and application names (the folders of its files).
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
  static QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("TessarineFuzz"));
  QCoreApplication::setApplicationName(QStringLiteral("Tessarine"));
}

inline QByteArray fuzzReadFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
