// The splash composition, the progress dialog and the configuration check.
#include "CJxAppDataManager.h"
#include "JxStartupChecks.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "JxRunAsUser.h"
#include <functional>
#include <sys/stat.h>

namespace {

// Each column of the one-row images is a case of its own: alpha 0 keeps the screen, 255 takes the
// picture, and 128 mixes the two. White over black gives (255 * 128 + 0 * 127) / 255 = 128 in each
// channel. The result has to be opaque whatever alpha the picture had.
TEST(SplashComposition, AlphaBlendsOverTheScreenAndIsOpaque)
{
  QImage background(3, 1, QImage::Format_RGB32);
  background.setPixel(0, 0, qRgb(10, 20, 30));
  background.setPixel(1, 0, qRgb(10, 20, 30));
  background.setPixel(2, 0, qRgb(0, 0, 0));
  QImage picture(3, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(200, 100, 50, 0));     // fully transparent
  picture.setPixel(1, 0, qRgba(200, 100, 50, 255));   // fully opaque
  picture.setPixel(2, 0, qRgba(255, 255, 255, 128));  // half
  const QImage out = composeSplash(background, picture);
  EXPECT_EQ(out.pixel(0, 0), qRgba(10, 20, 30, 255));
  EXPECT_EQ(out.pixel(1, 0), qRgba(200, 100, 50, 255));
  EXPECT_EQ(out.pixel(2, 0), qRgba(128, 128, 128, 255));
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(qAlpha(out.pixel(x, 0)), 255);
}

struct ProgressCase { int steps; int calls; int expectedValue; };
class ProgressDialog : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressDialog, ValueIsWholePercentPerStep)
{
  // The manager is one object shared by all tests of the process, so a case must finish it: the
  // values left behind are what the next test starts from.
  CJxAppDataManager* m = CJxAppDataManager::get();
  m->setShowProgressbar(true);
  m->setSteps(GetParam().steps);
  m->startManager();
  for (int i = 0; i < GetParam().calls; ++i)
    m->updateProgressbar();
  EXPECT_EQ(m->progressValue(), GetParam().expectedValue);
  m->finishManager();
  EXPECT_EQ(m->steps(), 1);
  EXPECT_EQ(m->step(), 1);
  EXPECT_FALSE(m->showProgressbar());
}

// The percent per step is cut to a whole number before it is added up: 100 / 28 gives 3, so 28
// calls end at 84 and not at 100, and 29 calls of 3 end at 87. More calls than steps stay at 100.
INSTANTIATE_TEST_SUITE_P(Steps, ProgressDialog, ::testing::Values(
  ProgressCase{28, 28, 84}, ProgressCase{29, 29, 87}, ProgressCase{1, 1, 100}, ProgressCase{1, 3, 100},
  ProgressCase{28, 1, 3}));

// The bar is not switched on here, which relies on finishManager() having switched it off after
// the cases above.
TEST(ProgressDialogOff, ShowsNothingAndStillResets)
{
  CJxAppDataManager* m = CJxAppDataManager::get();
  m->setSteps(5);
  m->startManager();
  m->updateProgressbar();
  EXPECT_FALSE(m->isVisible());
  EXPECT_EQ(m->step(), 1);
  m->finishManager();
  EXPECT_EQ(m->steps(), 1);
}

// Root may write anything, so the walk is checked as an ordinary user in a
// child process over a tree that user owns.
class WriteProtectedTree : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + QStringLiteral("/user");
    QString path = root;
    // Eleven nested folders, one more than the walk goes down, so that both sides of its depth
    // limit can be tested.
    for (int level = 1; level <= 11; ++level) {
      path += QStringLiteral("/level%1").arg(level);
      ASSERT_TRUE(QDir().mkpath(path));
    }
    QFile(root + QStringLiteral("/plain.txt")).open(QIODevice::WriteOnly);
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
  }
  // Runs f as the test user over the tree, which that user owns.
  int runAsUser(const std::function<int()>& f)
  {
    // The walk also looks at ".." of the top folder, its parent.
    JxTest::GiveToTestUser(dir.path());
    // Only the int of f comes back from the child, so the lambdas compare there and answer 0 for
    // success. Files must be made before this call, since the tree changes owner just above.
    return JxTest::RunAsTestUser(f);
  }
  QString levelPath(int levels) const
  {
    QString path = root;
    for (int level = 1; level <= levels; ++level)
      path += QStringLiteral("/level%1").arg(level);
    return path;
  }
  JxTest::TestUserTempDir dir;
  QString root;
};

TEST_F(WriteProtectedTree, WritableTreePasses)
{
  EXPECT_EQ(runAsUser([this]() { return WriteProtected(QDir(root), 0).isEmpty() ? 0 : 1; }), 0);
}

TEST_F(WriteProtectedTree, ReadOnlyFileTenLevelsDownIsFound)
{
  // The folder is level 9, so its entries lie on the tenth level below root, the last one
  // examined.
  const QString file = levelPath(9) + QStringLiteral("/locked.txt");
  QFile(file).open(QIODevice::WriteOnly);
  QFile::setPermissions(file, QFile::ReadOwner);
  EXPECT_EQ(runAsUser([this, file]() { return WriteProtected(QDir(root), 0) == file ? 0 : 1; }), 0);
}

TEST_F(WriteProtectedTree, ReadOnlyFileElevenLevelsDownIsNotExamined)
{
  // One folder deeper than the test before: the same kind of read-only file now lies on level
  // eleven, and the walk reports nothing.
  const QString file = levelPath(10) + QStringLiteral("/locked.txt");
  QFile(file).open(QIODevice::WriteOnly);
  QFile::setPermissions(file, QFile::ReadOwner);
  EXPECT_EQ(runAsUser([this]() { return WriteProtected(QDir(root), 0).isEmpty() ? 0 : 1; }), 0);
}

TEST_F(WriteProtectedTree, HiddenEntriesAreNotExamined)
{
  const QString file = root + QStringLiteral("/.hidden");
  QFile(file).open(QIODevice::WriteOnly);
  QFile::setPermissions(file, QFile::ReadOwner);
  EXPECT_EQ(runAsUser([this]() { return WriteProtected(QDir(root), 0).isEmpty() ? 0 : 1; }), 0);
}

} // namespace
