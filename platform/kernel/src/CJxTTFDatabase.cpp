/*
 * Lists the system's TrueType and OpenType faces through fontconfig and finds the best one for a
 * name, file and style. instance builds the single database; load fills m_styles in a fixed order,
 * and addFontFolder runs it again. findByDescriptor scores the styles and getFamily goes through
 * it. The family bits of a style are read with FreeType only when pitchAndFamily first asks.
 */
#include "CJxTTFDatabase.h"
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <algorithm>
#include <memory>

namespace {

// Typefaces compare without case, spaces, hyphens and underscores.
QString typefaceKey(const QString& name)
{
  // "DejaVu Sans-Mono" and "dejavu_sans mono" both give "dejavusansmono".
  QString key;
  for (QChar c : name)
    if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('_'))
      key += c.toLower();
  return key;
}

bool hasFontExtension(const QString& path)
{
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("ttf") || suffix == QLatin1String("ttc") || suffix == QLatin1String("otf");
}

// The family bits from the face's OS/2 table (its PANOSE numbers, else its
// family class); 0 when it has none.
int familyBits(FT_Library library, const QByteArray& file, int index, bool fixed)
{
  if (fixed)
    return 0x30;
  FT_Face face = nullptr;
  // A face that can't be opened gives 0, the same as one without an OS/2 table.
  if (!library || FT_New_Face(library, file.constData(), index, &face) != 0)
    return 0;
  int bits = 0;
  if (const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    const FT_Byte* panose = os2->panose;
    // Tested before the serif style ranges, because a monospaced text face may have a serif style
    // in panose[1] as well and would be caught there.
    if (panose[0] == 2 && panose[3] == 9)
      bits = 0x30;  // monospaced text
    else if (panose[0] == 2 && panose[1] >= 11 && panose[1] <= 13)
      bits = 0x20;  // sans serif
    else if (panose[0] == 2 && panose[1] >= 2 && panose[1] <= 10)
      bits = 0x10;  // serif
    else if (panose[0] == 3)
      bits = 0x40;
    else if (panose[0] == 4 || panose[0] == 5)
      bits = 0x50;
    else {
      // The class is the high byte: 0x0805 gives 8, so 0x20. The mask removes the sign bits that
      // shifting a negative value brings in.
      const int familyClass = (os2->sFamilyClass >> 8) & 0xFF;
      if ((familyClass >= 1 && familyClass <= 5) || familyClass == 7)
        bits = 0x10;
      else if (familyClass == 8)
        bits = 0x20;
      else if (familyClass == 10)
        bits = 0x40;
      else if (familyClass == 9 || familyClass == 12)
        bits = 0x50;
    }
  }
  FT_Done_Face(face);
  return bits;
}

QString fcString(FcPattern* pattern, const char* object, int n)
{
  FcChar8* value = nullptr;
  // A missing value gives an empty string; the loop over family names in load ends on that.
  if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value)
    return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

int fcInt(FcPattern* pattern, const char* object, int fallback)
{
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

} // namespace

int CJxTTFStyle::pitchAndFamily() const
{
  if (m_familyPending) {
    // Cleared before the attempt, so a font file that fails is not opened again on later calls;
    // the pitch bits set by load then stand alone. For a sans serif face the result is 2 | 0x20 =
    // 0x22.
    m_familyPending = false;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
      m_pitchAndFamily |= familyBits(library, QFile::encodeName(m_filePath.toQString()), m_index, false);
      FT_Done_FreeType(library);
    }
  }
  return m_pitchAndFamily;
}

bool CJxTTFStyle::isFromFile(const CJxString& file) const
{
  const QString name = file.toQString();
  if (name.isEmpty())
    return false;
  // A bare name is compared with the file name alone, without regard to case, so files of that
  // name in different folders all match.
  if (!name.contains(QLatin1Char('/')))
    return name.compare(m_fileName.toQString(), Qt::CaseInsensitive) == 0;
  const QFileInfo given(name), own(m_filePath.toQString());
  // When the given file does not exist, only the absolute paths can be compared.
  return given.exists() ? given == own : given.absoluteFilePath() == own.absoluteFilePath();
}

CJxTTFDatabase* CJxTTFDatabase::instance()
{
  // Built once, on the first call. If that load finds no usable font, null is kept and later calls
  // return it too, so callers must test the result.
  static std::unique_ptr<CJxTTFDatabase> s_database = [] {
    std::unique_ptr<CJxTTFDatabase> db(new CJxTTFDatabase);
    if (!db->load())
      db.reset();
    return db;
  }();
  return s_database.get();
}

CJxTTFDatabase::CJxTTFDatabase() = default;

CJxTTFDatabase::~CJxTTFDatabase()
{
  if (m_config)
    FcConfigDestroy(static_cast<FcConfig*>(m_config));
}

bool CJxTTFDatabase::addFontFolder(const CJxString& folder)
{
  if (!m_config)
    return false;
  const QByteArray path = QFile::encodeName(folder.toQString());
  if (!FcConfigAppFontAddDir(static_cast<FcConfig*>(m_config), reinterpret_cast<const FcChar8*>(path.constData())))
    return false;
  return load();
}

bool CJxTTFDatabase::load()
{
  // The configuration is made once and kept, so folders added by addFontFolder are still in it
  // when the list is read again.
  if (!m_config) {
    m_config = FcInitLoadConfigAndFonts();
    if (!m_config)
      return false;
  }
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_SPACING,
                                          FC_WIDTH, static_cast<char*>(nullptr));
  // The empty pattern matches every font; the object set names the properties wanted back.
  FcFontSet* set = FcFontList(static_cast<FcConfig*>(m_config), pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // Leaves the styles of an earlier load in place.
  if (!set)
    return false;
  std::vector<CJxTTFStyle> styles;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    const QString path = fcString(font, FC_FILE, 0);
    if (path.isEmpty() || !hasFontExtension(path))
      continue;
    CJxTTFStyle style;
    for (int n = 0;; ++n) {
      const QString family = fcString(font, FC_FAMILY, n);
      if (family.isEmpty())
        break;
      style.m_families.push_back(CJxString(family));
    }
    if (style.m_families.empty())
      continue;
    // The last family name is the face's own (fontconfig lists the name of
    // the larger family first).
    style.m_typeface = style.m_families.back();
    style.m_style = CJxString(fcString(font, FC_STYLE, 0));
    style.m_filePath = CJxString(path);
    style.m_fileName = CJxString(QFileInfo(path).fileName());
    // The upper 16 bits can name an instance of a variable font; only the face's index in the file
    // is kept, so 0x00010002 gives 2.
    style.m_index = fcInt(font, FC_INDEX, 0) & 0xFFFF;
    // Heavier weights than bold count as bold too, and a font without a weight counts as regular.
    style.m_bold = fcInt(font, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD;
    style.m_italic = fcInt(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    style.m_normalWidth = fcInt(font, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_NORMAL;
    // Covers monospaced and character-cell fonts but not dual-width ones. A fixed face gets 0x31
    // at once and is never opened for its family; the others start with 2 and wait for
    // pitchAndFamily.
    const bool fixed = fcInt(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    // A face's file is opened for its family only when it is asked for: a
    // start opened every font file of the system for it.
    style.m_pitchAndFamily = fixed ? (1 | 0x30) : 2;
    style.m_familyPending = !fixed;
    styles.push_back(style);
  }
  FcFontSetDestroy(set);
  // One order whatever order fontconfig lists them in.
  std::sort(styles.begin(), styles.end(), [](const CJxTTFStyle& a, const CJxTTFStyle& b) {
    // The faces of a collection share a path, so the index settles their order. The order matters
    // beyond looks: findByDescriptor takes the first of equally good styles.
    if (a.filePath() != b.filePath())
      return a.filePath().str() < b.filePath().str();
    return a.ttcIndex() < b.ttcIndex();
  });
  // Replaces the whole list, so pointers handed out earlier by findByDescriptor or getFamily must
  // not be used after a reload.
  m_styles = std::move(styles);
  return !m_styles.empty();
}

// Returns the style with the highest score, or null when none qualifies. With inFile, styles of
// other files are left out; without it, a matching file only adds a little to the score. The
// pointer leads into m_styles.
const CJxTTFStyle* CJxTTFDatabase::findByDescriptor(const OdTtfDescriptor& descriptor, bool inFile) const
{
  const CJxString file(descriptor.fileName());
  const QString wanted = typefaceKey(QString::fromStdWString(descriptor.typeface().str()));
  // Without a typeface name there is something to look for only if the search is confined to a
  // named file.
  if (wanted.isEmpty() && (!inFile || file.empty()))
    return nullptr;
  const CJxTTFStyle* best = nullptr;
  // Below the lowest possible score, so a style that matches in nothing but its name or file can
  // still win with 0.
  int bestScore = -1;
  for (const CJxTTFStyle& style : m_styles) {
    if (inFile && !style.isFromFile(file))
      continue;
    int score = 0;
    if (!wanted.isEmpty()) {
      bool answers = false;
      for (const CJxString& family : style.familyNames())
        answers = answers || typefaceKey(family.toQString()) == wanted;
      if (!answers)
        continue;
      // The face's own name weighs 32, more than all the other points together (8 + 8 + 4 + 2 + 1
      // = 23), so a style known by the name only through its larger family can't beat it.
      if (typefaceKey(style.typefaceName().toQString()) == wanted)
        score += 32;
    }
    // Bold and italic are preferences and exclude nothing: if only a regular face exists, a
    // request for bold still gets it.
    if (style.isBold() == descriptor.isBold())
      score += 8;
    if (style.isItalic() == descriptor.isItalic())
      score += 8;
    if (style.isNormalWidth())
      score += 4;
    if (!inFile && style.isFromFile(file))
      score += 2;
    // The same face in a file of its own and inside a collection: its own.
    if (!style.fileName().toQString().endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive))
      score += 1;
    // Strictly greater, so the earlier style in path and index order wins a tie.
    if (score > bestScore) {
      bestScore = score;
      best = &style;
    }
  }
  return best;
}

const CJxTTFStyle* CJxTTFDatabase::getFamily(const CJxString& name) const
{
  if (name.empty())
    return nullptr;
  return findByDescriptor(OdTtfDescriptor(name.toOdString(), OdString()), false);
}

OdArray<CJxString> CJxTTFDatabase::getFamilyNames() const
{
  std::vector<std::wstring> names;
  for (const CJxTTFStyle& style : m_styles)
    for (const CJxString& family : style.familyNames())
      names.push_back(family.str());
  // Sorted first because unique removes only neighbours that are equal. The comparison is exact,
  // so names that differ in case both stay.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  OdArray<CJxString> result;
  for (const std::wstring& n : names)
    result.push_back(CJxString(n));
  return result;
}
