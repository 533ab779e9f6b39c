// File names and temporary names of the host interface, which need no
// document: folder, base and extension parts, the narrow forms' bounded
// copies, temporary names that skip what exists, a file's time in parts
// and folder listings.
#include "CKRTWrapper.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Calls the file-name, temporary-name, file-time and folder-listing functions on a CKRTWrapper and
// compares the returned code and whatever lands in the caller's buffers or pointers. Calls that
// are carried out return 5100, even when the text was cut short or a listing came out empty; -5001
// answers a null name, a missing file or a null out pointer. The W forms take wide strings and the
// A forms local 8-bit ones. Tests that need files on disk work in a QTemporaryDir of their own, so
// they do not depend on each other's order.
TEST(HostFileNames, FolderBaseAndExtensionComeOutAsQtSplitsAName)
{
  CKRTWrapper api;
  typedef int (CKRTWrapper::*Split)(const wchar_t*, wchar_t*, int);
  // The folder form turns backslashes into slashes while the base form keeps them, so "a\b.c" has
  // the base "a\b". The base ends at the first dot of the name and the extension starts after the
  // last: "x.tar.gz" gives "x" and "gz". A dot in a folder's name counts for neither.
  struct Case {
    Split split;
    const wchar_t *name, *result;
  } cases[] = {
    {&CKRTWrapper::krt_filename_directoryW, L"a\\b\\c.txt", L"a/b"},
    {&CKRTWrapper::krt_filename_directoryW, L"c.txt", L"."},
    {&CKRTWrapper::krt_filename_directoryW, L"C:\\c.txt", L"C:/"},
    {&CKRTWrapper::krt_filename_directoryW, L"/x/y/", L"/x/y"},
    {&CKRTWrapper::krt_filename_baseW, L"dir.d/x.tar.gz", L"x"},
    {&CKRTWrapper::krt_filename_baseW, L"a\\b.c", L"a\\b"},
    {&CKRTWrapper::krt_filename_extensionW, L"x.tar.gz", L"gz"},
    {&CKRTWrapper::krt_filename_extensionW, L"dir.d/noext", L""},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that the row with no extension proves an empty string is written, not
    // that the buffer was left alone.
    wchar_t out[64] = L"untouched";
    EXPECT_EQ((api.*c.split)(c.name, out, 64), 5100);
    EXPECT_EQ(QString::fromWCharArray(out), QString::fromWCharArray(c.result)) << QString::fromWCharArray(c.name).toStdString();
  }
  wchar_t out[4];
  EXPECT_EQ(api.krt_filename_directoryW(nullptr, out, 4), -5001);
  // A short buffer holds what fits, terminated.
  char narrow[4] = "xyz";
  // Four chars hold three of "abcdef" and the terminator; the code is still 5100, so the caller is
  // not told of the cut.
  EXPECT_EQ(api.krt_filename_directoryA("abcdef/g", narrow, 4), 5100);
  EXPECT_STREQ(narrow, "abc");
}

TEST(HostFileNames, TemporaryNamesCountUpAndSkipNamesThatExist)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CKRTWrapper api;
  wchar_t out[512];
  ASSERT_EQ(api.krt_filename_mktempW(L"w3", dir.path().toStdWString().c_str(), L".tmp", out, 512), 5100);
  const QString first = QString::fromWCharArray(out);
  // The folder's path is escaped because it may hold characters with a meaning in a pattern.
  const QRegularExpression numbered(QStringLiteral("^%1/w3(\\d{3,})\\.tmp$").arg(QRegularExpression::escape(dir.path())));
  const QRegularExpressionMatch m = numbered.match(first);
  ASSERT_TRUE(m.hasMatch()) << first.toStdString();
  // The starting number is read from the first answer, not assumed: after w3007.tmp the folder
  // made is w3008.tmp and the next name must be w3009.tmp.
  const int n = m.captured(1).toInt();
  // The next name is taken by a folder: it is skipped.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("w3%1.tmp").arg(n + 1, 3, 10, QLatin1Char('0')))));
  ASSERT_EQ(api.krt_filename_mktempW(L"w3", dir.path().toStdWString().c_str(), L".tmp", out, 512), 5100);
  EXPECT_EQ(QString::fromWCharArray(out), dir.filePath(QStringLiteral("w3%1.tmp").arg(n + 2, 3, 10, QLatin1Char('0'))));
  // An absolute pattern keeps its folder and suffix.
  const QString pattern = dir.filePath(QStringLiteral("abs.dxf"));
  // Both the folder and the suffix passed here must lose to those in the pattern.
  ASSERT_EQ(api.krt_filename_mktempW(pattern.toStdWString().c_str(), L"/ignored", L".no", out, 512), 5100);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/abs\\d{3,}\\.dxf$").arg(QRegularExpression::escape(dir.path())))
                .match(QString::fromWCharArray(out))
                .hasMatch())
    << QString::fromWCharArray(out).toStdString();
  char narrow[512];
  // With all three parts null, a default prefix and the system's temporary folder are used.
  ASSERT_EQ(api.krt_filename_mktempA(nullptr, nullptr, nullptr, narrow, 512), 5100);
  EXPECT_TRUE(QFileInfo(QString::fromLocal8Bit(narrow)).fileName().startsWith(QStringLiteral("$VL~~"))) << narrow;
  EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(narrow)).path(), QDir::tempPath());
}

TEST(HostFileNames, AFilesTimeComesInLocalPartsWithSundayAsDayZero)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.txt"));
  QFile f(path);
  // Qt sets a file's time only while the file is open.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 27 December 2026 was a Sunday.
  ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 27), QTime(10, 11, 12, 345)), QFileDevice::FileModificationTime));
  f.close();
  CKRTWrapper api;
  int t[8] = {0};
  const std::wstring name = path.toStdWString();
  ASSERT_EQ(api.krt_file_systimeW(name.c_str(), &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7]), 5100);
  // The order is year, month, weekday, day, hour, minute, second, millisecond. Sunday is 0 here,
  // where QDate::dayOfWeek gives 7.
  const int expected[8] = {2026, 12, 0, 27, 10, 11, 12, 345};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(t[i], expected[i]) << i;
  // Only the parts asked for are written.
  int day = -1, minute = -1;
  ASSERT_EQ(api.krt_file_systimeA(path.toLocal8Bit().constData(), nullptr, nullptr, nullptr, &day, nullptr, &minute,
                                  nullptr, nullptr),
            5100);
  EXPECT_EQ(day, 27);
  EXPECT_EQ(minute, 11);
  EXPECT_EQ(api.krt_file_systimeW(dir.filePath(QStringLiteral("missing")).toStdWString().c_str(), &t[0], &t[1],
                                  &t[2], &t[3], &t[4], &t[5], &t[6], &t[7]),
            -5001);
}

// The listing is handed out through the out pointer: none given is an
// error, nothing listed leaves it as it was.
TEST(HostFileNames, AFolderListingComesThroughTheOutPointer)
{
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("only.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  CKRTWrapper api;
  const std::wstring folder = dir.path().toStdWString();
  EXPECT_EQ(api.krt_directory_filesW(folder.c_str(), nullptr, 1, nullptr), -5001);
  EXPECT_EQ(api.krt_directory_filesA(dir.path().toLocal8Bit().constData(), nullptr, 1, nullptr), -5001);
  // A marker on the stack: a list pointer that still equals its address was not written, which a
  // null start could not tell from one set to null.
  krt_resbufW kept = {};
  krt_resbufW* list = &kept;
  EXPECT_EQ(api.krt_directory_filesW(folder.c_str(), nullptr, 5, &list), 5100);
  EXPECT_EQ(list, &kept);
  EXPECT_EQ(api.krt_directory_filesW(folder.c_str(), L"*.none", 0, &list), 5100);
  EXPECT_EQ(list, &kept);
  ASSERT_EQ(api.krt_directory_filesW(folder.c_str(), nullptr, 1, &list), 5100);
  // Asserted, not just expected, because the list is released below and the marker must never
  // reach krt_relrbW.
  ASSERT_NE(list, &kept);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->restype, 5005);
  EXPECT_STREQ(list->resval.rstring, L"only.txt");
  EXPECT_EQ(list->rbnext, nullptr);
  api.krt_relrbW(list);
  krt_resbufA* narrow = nullptr;
  // Here -1 lists folders only, "." and ".." included, where 1 above listed files only.
  ASSERT_EQ(api.krt_directory_filesA(dir.path().toLocal8Bit().constData(), nullptr, -1, &narrow), 5100);
  // A set, so the order of the entries does not matter.
  std::set<std::string> names;
  for (const krt_resbufA* rb = narrow; rb; rb = rb->rbnext)
    names.insert(rb->resval.rstring);
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "sub"}));
  api.krt_relrbA(narrow);
}

} // namespace
