// The case-insensitive look-up of names in folders: what a listing holds,
// and when a kept listing is read again.
#include "CJxFolderListings.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string bytes(const QString& s) { return QFile::encodeName(s).toStdString(); }

void touch(const QString& path)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

struct LookupCase { const char* asked; const char* answer; };
class FolderLookup : public ::testing::TestWithParam<LookupCase> {
protected:
  static void SetUpTestSuite()
  {
    s_dir = new QTemporaryDir;
    const QString d = s_dir->path();
    for (const char* name : {"Arial.TTF", "romans.shx", "Twice.shx", "twice.SHX", ".Hidden.SHX", "\xc3\x89t\xc3\xa9.shx"})
      touch(d + QLatin1Char('/') + QString::fromUtf8(name));
    QDir().mkpath(d + QStringLiteral("/Folder.shx"));
    QFile::link(d + QStringLiteral("/romans.shx"), d + QStringLiteral("/Linked.shx"));
  }
  static void TearDownTestSuite()
  {
    delete s_dir;
    s_dir = nullptr;
  }
  static QTemporaryDir* s_dir;
};
QTemporaryDir* FolderLookup::s_dir = nullptr;

TEST_P(FolderLookup, FindsRegularFilesIgnoringCase)
{
  CJxFolderListings listings;
  const LookupCase& c = GetParam();
  EXPECT_EQ(listings.Find(bytes(s_dir->path()), c.asked), std::string(c.answer)) << c.asked;
}

INSTANTIATE_TEST_SUITE_P(Names, FolderLookup, ::testing::Values(
  LookupCase{"arial.ttf", "Arial.TTF"},
  LookupCase{"ROMANS.SHX", "romans.shx"},
  LookupCase{"TWICE.shx", "Twice.shx"},      // the first in byte order of those that differ in case
  LookupCase{".hidden.shx", ".Hidden.SHX"},  // hidden files count
  LookupCase{"\xc3\xa9T\xc3\x89.SHX", "\xc3\x89t\xc3\xa9.shx"},
  LookupCase{"folder.shx", ""},              // folders do not
  LookupCase{"linked.shx", ""},              // nor links
  LookupCase{"arial", ""},
  LookupCase{"", ""}));

TEST(FolderListings, AKeptListingIsReadAgainWhenItsFolderChanges)
{
  QTemporaryDir dir;
  const QString d = dir.path();
  touch(d + QStringLiteral("/First.shx"));
  QDir().mkpath(d + QStringLiteral("/Sub"));
  CJxFolderListings listings;

  // Just changed: read, but not kept, so a change in the same tick is seen.
  EXPECT_EQ(listings.Find(bytes(d), "first.shx"), std::string("First.shx"));
  EXPECT_EQ(listings.KeptCount(), 0u);
  touch(d + QStringLiteral("/Second.shx"));
  EXPECT_EQ(listings.Find(bytes(d), "second.shx"), std::string("Second.shx"));

  // Settled: kept and answered from memory.
  ::sleep(unsigned(CJxFolderListings::kSettledSeconds) + 1);
  EXPECT_EQ(listings.Find(bytes(d), "FIRST.SHX"), std::string("First.shx"));
  EXPECT_EQ(listings.KeptCount(), 1u);
  EXPECT_EQ(listings.Find(bytes(d), "second.SHX"), std::string("Second.shx"));
  EXPECT_EQ(listings.KeptCount(), 1u);

  // Exact names: a kept listing answers that a name is not there at all.
  EXPECT_TRUE(listings.MayExist(bytes(d), "First.shx"));
  EXPECT_TRUE(listings.MayExist(bytes(d), "FIRST.shx")) << "the file system decides about other cases";
  EXPECT_FALSE(listings.MayExist(bytes(d + QStringLiteral("/none")), "First.shx")) << "a missing folder";
  EXPECT_TRUE(listings.MayExist(bytes(d + QStringLiteral("/Sub")), "x.shx")) << "no listing kept: ask the disk";

  // Within one search the folder's times are looked at once.
  listings.BeginSearch();
  EXPECT_FALSE(listings.MayExist(bytes(d), "Late.shx"));
  touch(d + QStringLiteral("/Late.shx"));
  EXPECT_EQ(listings.Find(bytes(d), "late.shx"), std::string());
  EXPECT_FALSE(listings.MayExist(bytes(d + QStringLiteral("/later")), "x.shx"));
  QDir().mkpath(d + QStringLiteral("/later"));
  EXPECT_FALSE(listings.MayExist(bytes(d + QStringLiteral("/later")), "x.shx")) << "missing for the whole search";
  listings.EndSearch();
  EXPECT_EQ(listings.Find(bytes(d), "late.shx"), std::string("Late.shx"));
  EXPECT_TRUE(listings.MayExist(bytes(d + QStringLiteral("/later")), "x.shx"));

  // A new file or one removed changes the folder: read again.
  ::sleep(unsigned(CJxFolderListings::kSettledSeconds) + 1);
  EXPECT_EQ(listings.Find(bytes(d), "late.shx"), std::string("Late.shx"));
  EXPECT_EQ(listings.KeptCount(), 1u);
  touch(d + QStringLiteral("/Third.shx"));
  EXPECT_EQ(listings.Find(bytes(d), "third.shx"), std::string("Third.shx"));
  EXPECT_EQ(listings.KeptCount(), 0u) << "read again, and just changed";
  ASSERT_TRUE(QFile::remove(d + QStringLiteral("/First.shx")));
  EXPECT_EQ(listings.Find(bytes(d), "first.shx"), std::string());
  EXPECT_EQ(listings.Find(bytes(d + QStringLiteral("/missing")), "first.shx"), std::string());
}

TEST(FolderListings, FoldingIsQtsCaseFoldingFastForASCII)
{
  for (const char* name : {"ABC.shx", "abc.SHX", "Stra\xc3\x9f" "e", "\xc3\x89T\xc3\x89", "\xe2\x84\xaa" "elvin", "x"})
    EXPECT_EQ(CJxFolderListings::Fold(name), QString::fromUtf8(name).toCaseFolded().toStdString()) << name;
}

} // namespace
