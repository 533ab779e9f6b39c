// Which files are fonts of which type, and font names resolved through the
// TrueType catalogue, over real files in a temporary folder and the
// machine's own TrueType fonts (cases that need one are skipped without).
#include <CJxTTFDatabase.h>
#include <CJxUtils.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Err = CJxUtils::ErrorType;

// A TrueType file of the machine, or empty text.
QString someTrueTypeFile()
{
  // Without a catalogue the result is empty, as it is when no path ends in .ttf, and the callers
  // skip their test in both cases.
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  if (!catalogue)
    return QString();
  for (const CJxTTFStyle& style : catalogue->styles())
    if (style.filePath().toQString().endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive))
      return style.filePath().toQString();
  return QString();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed open
// therefore ends only this helper: the test is marked failed but goes on. The bytes reach the disk
// when file is destroyed on return.
void write(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

} // namespace

TEST(FontValidation, ShapeTypesAreNonEmptyRegularShxFiles)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  write(dir.filePath(QStringLiteral("simplex.shx")), "AutoCAD-86 shapes 1.0\r\n\x1a");
  // A single byte under an upper-case suffix is expected to pass as kFontTypeBig, so neither the
  // contents nor the case of the suffix decide.
  write(dir.filePath(QStringLiteral("UPPER.SHX")), "x");
  write(dir.filePath(QStringLiteral("empty.shx")), QByteArray());
  write(dir.filePath(QStringLiteral("notes.txt")), "text");
  // The suffix fits but it is a folder, and the table expects the same kNotFound as for a missing
  // path, not kNotAFont.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.shx")));

  struct Case { OdFontType type; const char* file; Err::Type expected; };
  // kNotFound stands for no regular file at the path, kNotAFont for a file that does not suit the
  // type asked for. kWrongType depends on the type alone: simplex.shx passes as kFontTypeShx and
  // still gets it for kFontTypeUnknown and kFontTypeRsc.
  const Case cases[] = {
    {kFontTypeShx, "simplex.shx", Err::kOk},
    {kFontTypeShape, "simplex.shx", Err::kOk},
    {kFontTypeBig, "UPPER.SHX", Err::kOk},
    {kFontTypeShx, "empty.shx", Err::kNotAFont},
    {kFontTypeShx, "notes.txt", Err::kNotAFont},
    {kFontTypeShx, "folder.shx", Err::kNotFound},
    {kFontTypeShx, "absent.shx", Err::kNotFound},
    {kFontTypeTrueType, "simplex.shx", Err::kNotAFont},
    {kFontTypeUnknown, "simplex.shx", Err::kWrongType},
    {kFontTypeRsc, "simplex.shx", Err::kWrongType},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CJxUtils::ValidateFontType(c.type, CJxString(dir.filePath(QLatin1String(c.file)))), c.expected)
      << c.file << " as type " << int(c.type);
  EXPECT_EQ(CJxUtils::ValidateFontType(kFontTypeShx, CJxString()), Err::kNotFound);
}

TEST(FontValidation, TrueTypeIsWhatFreeTypeOpens)
{
  const QString ttf = someTrueTypeFile();
  if (ttf.isEmpty())
    GTEST_SKIP() << "the machine has no TrueType file";
  EXPECT_EQ(CJxUtils::ValidateFontType(kFontTypeTrueType, CJxString(ttf)), Err::kOk);
  EXPECT_EQ(CJxUtils::ValidateFontType(kFontTypeShx, CJxString(ttf)), Err::kNotAFont)
    << "a TrueType file is no SHX font";

  QTemporaryDir dir;
  const QString fake = dir.filePath(QStringLiteral("fake.ttf"));
  // The file is not empty and its suffix is right, so only its contents can lead to the refusal.
  write(fake, QByteArray(256, 'x'));
  EXPECT_EQ(CJxUtils::ValidateFontType(kFontTypeTrueType, CJxString(fake)), Err::kNotAFont)
    << "a .ttf name alone makes no font";
}

TEST(FontResolution, FamilyNamesAndFileNamesOfTheCatalogue)
{
  const QString ttf = someTrueTypeFile();
  if (ttf.isEmpty())
    GTEST_SKIP() << "the machine has no TrueType file";
  // Needs no null check: the path in ttf came from this catalogue.
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  const CJxTTFStyle* face = nullptr;
  // The loop does not stop at the first match, so for a file with several faces the last one is
  // kept. The pointer is used after the loop and relies on styles() giving a reference to the
  // catalogue's own list.
  for (const CJxTTFStyle& style : catalogue->styles())
    if (style.filePath().toQString() == ttf)
      face = &style;
  ASSERT_NE(face, nullptr);
  const CJxString family = face->typefaceName();

  // By family, in another case: the family's face and its name.
  const CJxTTFStyle* style = nullptr;
  CJxString resolved;
  ASSERT_TRUE(CJxUtils::ResolveFontName(CJxString(family.toQString().toUpper()), style, resolved, nullptr));
  ASSERT_NE(style, nullptr);
  EXPECT_TRUE(family.equalNoCase(resolved)) << resolved.toQString().toStdString();
  // Both spellings must lead to the same family entry, not merely to equal names.
  EXPECT_EQ(catalogue->getFamily(family), catalogue->getFamily(CJxString(family.toQString().toLower())));

  // By the file's name: a face of that file.
  style = nullptr;
  // Cleared along with style, so that what the lookup by family left behind cannot satisfy the
  // checks below.
  resolved = CJxString();
  ASSERT_TRUE(CJxUtils::ResolveFontName(CJxString(QFileInfo(ttf).fileName()), style, resolved, nullptr));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->filePath().toQString(), ttf);
  EXPECT_FALSE(resolved.empty());

  // Unknown names resolve to nothing and leave the name as it was.
  resolved = CJxString(L"kept");
  // On the first pass style still points to the face found by file name, so the null check shows
  // that a failed lookup resets it, while resolved must stay untouched.
  for (const wchar_t* name : {L"no-such-family-anywhere", L"simplex.shx", L""}) {
    EXPECT_FALSE(CJxUtils::ResolveFontName(CJxString(name), style, resolved, nullptr));
    EXPECT_EQ(style, nullptr);
    EXPECT_EQ(resolved, CJxString(L"kept"));
  }
  EXPECT_EQ(catalogue->getFamily(CJxString()), nullptr);
}
