// Which paths name a regular file: a script or a file of ours is read only
// from one, never from a device, a named pipe or a folder.
#include <CJxUtils.h>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(CJxUtils, IsRegularFileOnlyForRegularFiles)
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

  EXPECT_TRUE(CJxUtils::IsRegularFile(file));
  EXPECT_TRUE(CJxUtils::IsRegularFile(link)) << "a link to a regular file is followed";
  EXPECT_FALSE(CJxUtils::IsRegularFile(fifo));
  EXPECT_FALSE(CJxUtils::IsRegularFile(dir.path()));
  EXPECT_FALSE(CJxUtils::IsRegularFile(QStringLiteral("/dev/null")));
  EXPECT_FALSE(CJxUtils::IsRegularFile(dangling));
  EXPECT_FALSE(CJxUtils::IsRegularFile(dir.filePath(QStringLiteral("missing"))));
  EXPECT_FALSE(CJxUtils::IsRegularFile(QString()));
}
