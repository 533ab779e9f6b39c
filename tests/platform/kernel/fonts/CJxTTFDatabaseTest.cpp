// The TrueType catalogue over the machine's own fonts: lookups by typeface
// and flags, the pitch and family bits, every family fontconfig's fc-list
// names, and the faces of a collection file made of two DejaVu fonts.
// Cases whose font the machine lacks are skipped and say which.
#include <CJxTTFDatabase.h>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// fontconfig's cache of the added folder goes into a folder of the test's.
class FontEnvironment : public ::testing::Environment {
public:
  // googletest calls this after main starts and before the first test, so the variable is in place
  // when run() starts fc-list, which inherits the environment, and before a test first asks for
  // the catalogue.
  void SetUp() override
  {
    cache = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/fonts-cache-XXXXXX"));
    ::setenv("XDG_CACHE_HOME", QFile::encodeName(cache->path()).constData(), 1);
  }
  // Deleting the QTemporaryDir also removes its folder from disk, so it has to wait until the last
  // test has finished.
  void TearDown() override { delete cache; }
  QTemporaryDir* cache = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

// Returns whatever the program printed, even after a failure, so a caller that cares has to look
// at ok. A program that cannot start, runs past 30 seconds, crashes or exits with a code other
// than 0 sets ok to false.
QString run(const QString& program, const QStringList& args, bool* ok = nullptr)
{
  QProcess p;
  p.start(program, args);
  const bool done = p.waitForFinished(30000);
  if (ok)
    *ok = done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The machine's TrueType and OpenType files by fc-list: path -> families.
QMap<QString, QStringList> fcList()
{
  QMap<QString, QStringList> files;
  bool ok = false;
  // The doubled backslash hands fc-list the two characters \n, which its format language turns
  // into a line feed after each face.
  const QString out =
      run(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{file}|%{family}\\n")}, &ok);
  if (!ok)
    return files;
  // A line "/f/x.ttf|A,B" adds A and B under the key "/f/x.ttf". A file with several faces has
  // several lines, so families are appended to the entry and may repeat there.
  for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString file = line.section(QLatin1Char('|'), 0, 0);
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("ttf") || suffix == QLatin1String("ttc") || suffix == QLatin1String("otf"))
      files[file] += line.section(QLatin1Char('|'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
  }
  return files;
}

// Gives the full path of a font file by its bare name, compared with case, or a null string when
// fc-list fails or lists none. The map is ordered by path, so of two folders with the same file
// name the first in that order wins. Each call runs fc-list again.
QString systemFont(const QString& fileName)
{
  const QMap<QString, QStringList> files = fcList();
  for (auto it = files.begin(); it != files.end(); ++it)
    if (QFileInfo(it.key()).fileName() == fileName)
      return it.key();
  return QString();
}

// One row of the lookup table: typeface, file, bold and italic form the descriptor, inFile is the
// second argument of findByDescriptor, and the rest is the face expected back. With a null
// foundFile the last two fields are not read.
struct LookupCase {
  const char* name;
  const char* typeface;
  const char* file;
  bool bold, italic, inFile;
  const char* foundFile;  // null: none found
  const char* foundTypeface;
  int pitchAndFamily;
};
// googletest finds this overload by argument-dependent lookup and shows the row's name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class TTFLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TTFLookup, FindsTheFaceOfTheDescriptor)
{
  const LookupCase& c = GetParam();
  // Rows that expect nothing still need DejaVuSans.ttf, the file they name. Without it the lookup
  // would come back empty for lack of the font, and the row would prove nothing.
  const char* needed = c.foundFile ? c.foundFile : "DejaVuSans.ttf";
  if (systemFont(QString::fromLatin1(needed)).isEmpty())
    GTEST_SKIP() << "fontconfig lists no " << needed << " on this machine (Debian's fonts-dejavu-core has it)";
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  ASSERT_NE(catalogue, nullptr);
  const OdTtfDescriptor wanted(OdString(c.typeface), OdString(c.file), c.bold, c.italic);
  // With inFile false the file name does not help: an empty typeface with DejaVuSans.ttf finds
  // nothing. With true the same descriptor finds that file's face, while "DejaVu Serif" in
  // DejaVuSans.ttf still finds nothing.
  const CJxTTFStyle* style = catalogue->findByDescriptor(wanted, c.inFile);
  if (!c.foundFile) {
    // The streamed message is evaluated only when the check fails, that is when style is not null,
    // so the dereference never meets a null pointer.
    EXPECT_EQ(style, nullptr) << style->filePath().toQString().toStdString();
    return;
  }
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->fileName().toQString(), QString::fromLatin1(c.foundFile));
  EXPECT_EQ(style->filePath().toQString(), systemFont(QString::fromLatin1(c.foundFile)));
  // The face reports its own spelling and not the one asked for: "dejavusans" has to come back as
  // "DejaVu Sans".
  EXPECT_EQ(style->typefaceName().toQString(), QString::fromLatin1(c.foundTypeface));
  EXPECT_EQ(style->isBold(), c.bold);
  EXPECT_EQ(style->isItalic(), c.italic);
  EXPECT_EQ(style->pitchAndFamily(), c.pitchAndFamily);
  EXPECT_EQ(style->ttcIndex(), 0);
  // A bare file name matches in any case, here "DEJAVUSANS.TTF". A name with a folder has to match
  // the folder too, so the right file name under /nowhere/ is refused below.
  EXPECT_TRUE(style->isFromFile(CJxString(QString::fromLatin1(c.foundFile).toUpper())));
  EXPECT_TRUE(style->isFromFile(style->filePath()));
  EXPECT_FALSE(style->isFromFile(CJxString(L"/nowhere/") + style->fileName()));
}

INSTANTIATE_TEST_SUITE_P(DejaVu, TTFLookup, ::testing::Values(
  LookupCase{"Regular", "DejaVu Sans", "", false, false, false, "DejaVuSans.ttf", "DejaVu Sans", 0x22},
  LookupCase{"NameWithoutSpacesAnyCase", "dejavusans", "", true, false, false, "DejaVuSans-Bold.ttf", "DejaVu Sans",
             0x22},
  LookupCase{"BoldItalic", "DejaVu Sans", "", true, true, false, "DejaVuSans-BoldOblique.ttf", "DejaVu Sans", 0x22},
  LookupCase{"Monospaced", "DejaVu Sans Mono", "", false, false, false, "DejaVuSansMono.ttf", "DejaVu Sans Mono",
             0x31},
  LookupCase{"Serif", "DejaVu Serif", "", false, false, false, "DejaVuSerif.ttf", "DejaVu Serif", 0x12},
  LookupCase{"FaceOfALargerFamily", "DejaVu Sans Condensed", "", false, false, false, "DejaVuSansCondensed.ttf",
             "DejaVu Sans Condensed", 0x22},
  LookupCase{"UnknownTypeface", "No Such Face", "DejaVuSans.ttf", false, false, false, nullptr, nullptr, 0},
  LookupCase{"FileWithoutTypeface", "", "DejaVuSans.ttf", false, false, false, nullptr, nullptr, 0},
  LookupCase{"FileWithoutTypefaceInFile", "", "DejaVuSans.ttf", false, false, true, "DejaVuSans.ttf", "DejaVu Sans",
             0x22},
  LookupCase{"TypefaceNotInThatFile", "DejaVu Serif", "DejaVuSans.ttf", false, false, true, nullptr, nullptr, 0}));

TEST(TTFCatalogue, FamilyNamesAreFcListsSortedOnce)
{
  const QMap<QString, QStringList> files = fcList();
  if (files.isEmpty())
    GTEST_SKIP() << "fc-list lists no TrueType or OpenType font on this machine";
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  ASSERT_NE(catalogue, nullptr);
  // The set drops repeats: the regular and the bold file both list "DejaVu Sans", which the
  // catalogue should name once.
  QSet<QString> expected;
  for (const QStringList& families : files)
    for (const QString& f : families)
      expected.insert(f);
  QStringList wanted(expected.begin(), expected.end());
  // Orders by wchar_t value, as QString's own operator compares UTF-16 units. With a 32-bit
  // wchar_t the two differ beyond U+FFFF: U+1F600 begins with the unit 0xD83D and would sort
  // before U+FB01, but as a whole value it comes after.
  std::sort(wanted.begin(), wanted.end(), [](const QString& a, const QString& b) {
    return a.toStdWString() < b.toStdWString();
  });
  QStringList got;
  for (const CJxString& name : catalogue->getFamilyNames())
    got += name.toQString();
  EXPECT_EQ(got, wanted);
  // Every face of fc-list's files, and none of other files but those of
  // the collection another test adds.
  QSet<QString> seen;
  // The paths are compared in both directions: each face must come from a listed file, and the
  // loop after this one requires each listed file to have given at least one face.
  for (const CJxTTFStyle& style : catalogue->styles()) {
    const QString path = style.filePath().toQString();
    seen.insert(path);
    EXPECT_TRUE(files.contains(path) || path.startsWith(QDir::tempPath() + QStringLiteral("/ttc-")))
        << path.toStdString();
  }
  for (auto it = files.begin(); it != files.end(); ++it)
    EXPECT_TRUE(seen.contains(it.key())) << it.key().toStdString();
}

// A collection of DejaVu Sans and DejaVu Sans Bold: each face with its
// index, found in the file by flags, and the file by any case of its name.
TEST(TTFCatalogue, FacesOfACollectionHaveTheirIndex)
{
  const QString regular = systemFont(QStringLiteral("DejaVuSans.ttf"));
  const QString bold = systemFont(QStringLiteral("DejaVuSans-Bold.ttf"));
  if (regular.isEmpty() || bold.isEmpty())
    GTEST_SKIP() << "fontconfig lists no DejaVuSans.ttf and DejaVuSans-Bold.ttf on this machine";
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  ASSERT_NE(catalogue, nullptr);
  // The "ttc-" prefix is the one the family names test lets through, since both tests use the same
  // catalogue and may run in either order. Change it in both places.
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ttc-XXXXXX"));
  const QString ttc = dir.filePath(QStringLiteral("Pair.ttc"));
  bool ok = false;
  // The order of the arguments matters: the output file, then the regular font, then the bold one,
  // which the checks below expect at index 0 and index 1.
  run(QStringLiteral("/usr/bin/python3"),
      {QStringLiteral(TS_SOURCE_DIR "/tests/platform/kernel/fonts/make_collection.py"), ttc, regular, bold}, &ok);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(catalogue->addFontFolder(CJxString(dir.path())));

  // Counted because the index check inside the loop would pass unnoticed if the catalogue held no
  // face of the new file.
  int faces = 0;
  for (const CJxTTFStyle& style : catalogue->styles())
    if (style.filePath().toQString() == ttc) {
      ++faces;
      EXPECT_EQ(style.ttcIndex(), style.isBold() ? 1 : 0);
    }
  EXPECT_EQ(faces, 2);
  for (bool wantBold : {false, true}) {
    // DejaVuSans.ttf offers the same typeface, so only the file name, together with the true
    // passed below, ties the lookup to the collection. Its case differs from Pair.ttc on purpose.
    const OdTtfDescriptor inPair(L"DejaVu Sans", L"pair.TTC", wantBold, false);
    const CJxTTFStyle* style = catalogue->findByDescriptor(inPair, true);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->filePath().toQString(), ttc);
    EXPECT_EQ(style->ttcIndex(), wantBold ? 1 : 0);
    EXPECT_TRUE(style->isFromFile(CJxString(ttc)));
  }
}

} // namespace
