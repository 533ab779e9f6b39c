// The INI files of QSettings read and written without QSettings at their
// names: the values come back as QSettings reads them; a link, a pipe or a
// folder at the name is not read (a pipe at once); a write replaces a link
// or a pipe there, never writing through it, and fails on a folder; the
// file is its user's alone.
#include "JxPlantedLinks.h"
#include <CJxSettingsFile.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <sys/stat.h>

namespace {

class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    victim = JxTest::PrivateFile(dir.filePath(QStringLiteral("victim")), QStringLiteral("own.ini"),
                                 "[krt]\nsecret=mine\n");
    ASSERT_FALSE(victim.isEmpty());
  }
  QString file(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  QString victim;
};

TEST_F(SettingsFile, ValuesComeBackAsQSettingsReadsThem)
{
  QSettings::SettingsMap values;
  values.insert(QStringLiteral("CopyPlotSettings"), false);
  values.insert(QStringLiteral("Sheets/Layout 1"), QStringLiteral("A3, landscape"));
  values.insert(QStringLiteral("krt/W3/K/N"), QStringLiteral("1"));
  values.insert(QStringLiteral("services/jx/automaticStartup"), 1);
  const QString path = file(QStringLiteral("store.conf"));
  QString error;
  ASSERT_TRUE(CJxSettingsFile::Write(path, values, &error)) << error.toStdString();
  EXPECT_EQ(JxTest::ModeOf(path), mode_t(0600));
  {
    QSettings reader(path, QSettings::IniFormat);
    EXPECT_EQ(reader.value(QStringLiteral("Sheets/Layout 1")).toString(), QStringLiteral("A3, landscape"));
    EXPECT_EQ(reader.value(QStringLiteral("krt/W3/K/N")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(reader.value(QStringLiteral("CopyPlotSettings")).toBool());
  }
  QSettings::SettingsMap read;
  ASSERT_TRUE(CJxSettingsFile::Read(path, read, &error)) << error.toStdString();
  EXPECT_EQ(read.keys(), values.keys());
  EXPECT_EQ(read.value(QStringLiteral("Sheets/Layout 1")).toString(), QStringLiteral("A3, landscape"));
  EXPECT_EQ(read.value(QStringLiteral("services/jx/automaticStartup")).toInt(), 1);
  // A missing file is an empty store.
  ASSERT_TRUE(CJxSettingsFile::Read(file(QStringLiteral("missing.conf")), read, &error));
  EXPECT_TRUE(read.isEmpty());
}

TEST_F(SettingsFile, WhatIsNoRegularFileIsNeitherReadNorWrittenThrough)
{
  const QString pipe = file(QStringLiteral("pipe"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const struct {
    const char* what;
    const char* name;
    QString linkTo;      // empty: the name itself is planted below
    bool folder;
    bool written;        // a write puts a regular file there
  } cases[] = {
    {"a link to the user's own file", "link.conf", victim, false, true},
    {"a link to a pipe", "pipe-link.conf", pipe, false, true},
    {"a pipe", "pipe.conf", QString(), false, true},
    {"a folder", "folder.conf", QString(), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = file(QLatin1String(c.name));
    if (!c.linkTo.isEmpty())
      ASSERT_TRUE(QFile::link(c.linkTo, path));
    else if (c.folder)
      ASSERT_TRUE(QDir().mkpath(path));
    else
      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    auto done = std::async(std::launch::async, [&] {
      QSettings::SettingsMap values;
      QString error;
      EXPECT_FALSE(CJxSettingsFile::Read(path, values, &error));
      EXPECT_FALSE(error.isEmpty());
      EXPECT_TRUE(values.isEmpty());
      values.insert(QStringLiteral("krt/key"), QStringLiteral("new"));
      EXPECT_EQ(CJxSettingsFile::Write(path, values, &error), c.written) << error.toStdString();
    });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the store waited on a pipe";
    done.get();
    EXPECT_EQ(JxTest::Contents(victim), QByteArray("[krt]\nsecret=mine\n"));
    EXPECT_EQ(JxTest::ModeOf(victim), mode_t(0600));
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe a link names stays a pipe";
    const QFileInfo at(path);
    EXPECT_EQ(at.isFile() && !at.isSymLink(), c.written);
    if (c.written)
      EXPECT_TRUE(JxTest::Contents(path).contains("key=new"));
    else
      EXPECT_TRUE(at.isDir());
  }
}

} // namespace
