// Which paths name a regular file: a script or a file of ours is read only
// from one, never from a device, a named pipe or a folder.
#include <CJxFile.h>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(CJxFile, IsRegularFileOnlyForRegularFiles)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("plain.scr"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString fifo = dir.filePath(QStringLiteral("pipe.scr"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir.filePath(QStringLiteral("link.scr"));
  ASSERT_TRUE(QFile::link(file, link));
  const QString dangling = dir.filePath(QStringLiteral("dangling.scr"));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), dangling));

  EXPECT_TRUE(CJxFile::IsRegularFile(CJxString(file)));
  EXPECT_TRUE(CJxFile::IsRegularFile(CJxString(link))) << "a link to a regular file is followed";
  EXPECT_FALSE(CJxFile::IsRegularFile(CJxString(fifo)));
  EXPECT_FALSE(CJxFile::IsRegularFile(CJxString(dir.path())));
  EXPECT_FALSE(CJxFile::IsRegularFile(CJxString(QStringLiteral("/dev/null"))));
  EXPECT_FALSE(CJxFile::IsRegularFile(CJxString(dangling)));
  EXPECT_FALSE(CJxFile::IsRegularFile(CJxString(dir.filePath(QStringLiteral("missing")))));
  EXPECT_FALSE(CJxFile::IsRegularFile(CJxString(QString())));
}
