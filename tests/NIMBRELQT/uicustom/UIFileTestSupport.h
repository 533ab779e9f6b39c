#pragma once
// Helpers of the tests of the user-interface files: files written from
// text, read back whole, and groups read from text.
#include "CJxUIGroupImpl.h"
#include "CJxUIXmlDocument.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace UIFiles {

inline QByteArray Read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// The shipped files beside the program.
inline QString Shipped(const char* relative)
{
  return QDir::cleanPath(QStringLiteral(TS_BIN_DIR "/../Default Files/") + QLatin1String(relative));
}

// A group file holding the group element's content given (its collections
// in any order; missing ones stand for empty ones).
inline QByteArray GroupFile(const QString& content, const QString& partials = QString())
{
  return (QStringLiteral("<ui><partial_file_list>") + partials +
          QStringLiteral("</partial_file_list><group name=\"G\" id=\"{0b3f0e4e-0000-4000-8000-000000000001}\">") + content +
          QStringLiteral("</group></ui>"))
    .toUtf8();
}

// A group read from a file holding that text.
inline std::unique_ptr<CJxUIGroupImpl> Load(const QTemporaryDir& dir, const QByteArray& text,
                                            const QString& name = QStringLiteral("group.xml"))
{
  const QString path = dir.filePath(name);
  Write(path, text);
  std::unique_ptr<CJxUIGroupImpl> group(new CJxUIGroupImpl(CJxString(), CJxString(path)));
  EXPECT_TRUE(group->LoadXML(CJxString(path)));
  return group;
}

// The group as its file holds it.
inline QByteArray Saved(CJxUIGroupImpl& group)
{
  CJxUIXmlDocument document;
  group.SaveXML(*document.CreateRoot(QStringLiteral("ui")));
  return document.ToByteArray();
}

} // namespace UIFiles
