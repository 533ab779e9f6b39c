// The drags under way: each gets a token of its own that names its file
// until it ends; no other text, however close, names a drag. A drag's file
// outlives the drag and goes with the process.
#include <JxActiveDrags.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <QSet>
#include <gtest/gtest.h>

TEST(ActiveDrags, ATokenNamesItsDragUntilItEnds)
{
  const QString token = JxBeginActiveDrag(QStringLiteral("/tmp/dragged.dxf"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch()) << token.toStdString();
  QString file;
  ASSERT_TRUE(JxFindActiveDrag(token, &file));
  EXPECT_EQ(file, QStringLiteral("/tmp/dragged.dxf"));

  // Nothing but the token itself names the drag.
  const QStringList others = {QString(), token.toUpper(), token.left(31), token + QLatin1Char('0'),
                              QLatin1Char(' ') + token, QStringLiteral("0x7ffd5e8c1a20"), QStringLiteral("0")};
  for (const QString& other : others)
    EXPECT_FALSE(JxFindActiveDrag(other)) << '"' << other.toStdString() << '"';

  JxEndActiveDrag(token);
  EXPECT_FALSE(JxFindActiveDrag(token, &file));
  JxEndActiveDrag(token); // ending twice is harmless
}

TEST(ActiveDrags, EveryDragHasItsOwnToken)
{
  QSet<QString> tokens;
  QStringList begun;
  for (int i = 0; i < 1000; ++i) {
    begun << JxBeginActiveDrag(QStringLiteral("/tmp/%1.dxf").arg(i));
    tokens.insert(begun.last());
  }
  EXPECT_EQ(tokens.size(), 1000);
  // Ending one leaves the others under way, each with its own file.
  JxEndActiveDrag(begun[500]);
  QString file;
  EXPECT_FALSE(JxFindActiveDrag(begun[500]));
  ASSERT_TRUE(JxFindActiveDrag(begun[501], &file));
  EXPECT_EQ(file, QStringLiteral("/tmp/501.dxf"));
  for (const QString& token : begun)
    JxEndActiveDrag(token);
  EXPECT_FALSE(JxFindActiveDrag(begun[0]));
}

// The file of a drag stays after the drag ends, for a drop side that reads
// it late, and goes when the process ends: a child process of this test
// (the same program, run for the case below alone) ends its drag and exits.
TEST(ActiveDrags, AnEndedDragsFileStaysUntilTheProcessEnds)
{
  if (const char* child = std::getenv("JX_DRAG_CHILD_FILE")) {
    const QString file = QString::fromLocal8Bit(child);
    const QString token = JxBeginActiveDrag(file);
    JxSetActiveDragSource(token, nullptr, {}, true);
    JxEndActiveDrag(token);
    std::printf("AFTER THE DRAG %s\n", QFile::exists(file) ? "kept" : "gone");
    std::fflush(stdout);
    return;
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("ABCDEF.dxf"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nEOF\n");
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("JX_DRAG_CHILD_FILE"), file);
  child.setProcessEnvironment(env);
  child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
              {QStringLiteral("--gtest_filter=ActiveDrags.AnEndedDragsFileStaysUntilTheProcessEnds")});
  ASSERT_TRUE(child.waitForFinished(60000)) << "the child did not end";
  const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("AFTER THE DRAG kept"))) << out.toStdString();
  EXPECT_FALSE(QFile::exists(file)) << "the file outlived the process";
}
