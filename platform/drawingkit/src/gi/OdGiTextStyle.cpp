/*
 * Keeps a text style's font names and measures, and turns the names into font file paths when
 * loadStyleRec is called. Compiled shape fonts are sought through the host alone, TrueType fonts
 * also through the database-root extension, and the host's substitute comes last. The setters
 * reset the loaded state, so loading follows them. A style is filled from its table record by set
 * first and setFont after it, because set discards the typeface.
 */
#include "OdGiTextStyle.h"
#include "CJxDbRootExtension.h"
#include "OdDbDatabase.h"
#include "OdDbHostAppServices.h"
#include "OdDbObjectId.h"
#include "OdDbTextStyleTableRecord.h"
#include <cwctype>

namespace {
// The extension of a file name (after the last dot of its last part), in
// lower case; empty when it has none.
std::wstring extensionOf(const OdString& name)
{
  const std::wstring& s = name.str();
  const size_t slash = s.find_last_of(L"/\\");
  const size_t dot = s.rfind(L'.');
  // A dot before the last slash belongs to a directory: "fonts.d/txt" has no extension, while
  // "fonts.d/Arial.TTF" gives "ttf".
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
    return std::wstring();
  std::wstring ext = s.substr(dot + 1);
  for (wchar_t& c : ext)
    c = wchar_t(std::towlower(wint_t(c)));
  return ext;
}

OdString found(OdDbHostAppServices* services, const OdString& name, OdDbDatabase* pDb,
               OdDbBaseHostAppServices::FindFileHint hint)
{
  if (name.isEmpty())
    return OdString();
  return services->findFile(name, pDb, hint);
}

// A font file that is not found: the file of the font the host names in its
// place (empty when it names none or that one is not found either).
OdString substituted(OdDbHostAppServices* services, const OdString& name, OdFontType type, OdDbDatabase* pDb,
                     OdDbBaseHostAppServices::FindFileHint hint)
{
  if (name.isEmpty())
    return OdString();
  const OdString substitute = services->getSubstituteFont(name, type);
  return substitute.isEmpty() ? OdString() : services->findFile(substitute, pDb, hint);
}
} // namespace

void OdGiTextStyle::set(const OdString& fontName, const OdString& bigFontName, double textSize, double xScale,
                        double obliquingAngle, bool isBackward, bool isUpsideDown, bool isVertical)
{
  m_fontName = fontName;
  m_bigFontName = bigFontName;
  m_textSize = textSize;
  m_xScale = xScale;
  m_obliquingAngle = obliquingAngle;
  m_backward = isBackward;
  m_upsideDown = isUpsideDown;
  m_vertical = isVertical;
  // The descriptor starts again with the file name only, so a typeface from an earlier setFont
  // does not outlive the change.
  m_ttf = OdTtfDescriptor(OdString(), fontName);
  resetLoaded();
}

void OdGiTextStyle::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily)
{
  // Takes over the current m_fontName, which must therefore be set before.
  m_ttf = OdTtfDescriptor(typeface, m_fontName, bold, italic, charset, pitchAndFamily);
  resetLoaded();
}

// A typeface decides by itself, whatever the file's extension: "txt.shx" counts as TrueType once a
// typeface is given.
bool OdGiTextStyle::isTtfFont() const
{
  if (!m_ttf.typeface().isEmpty())
    return true;
  const std::wstring ext = extensionOf(m_fontName);
  return ext == L"ttf" || ext == L"ttc" || ext == L"otf";
}

void OdGiTextStyle::loadTrueType(OdDbDatabase* pDb) const
{
  OdDbHostAppServices* services = pDb->appServices();
  CJxDbRootExtension& fonts = oddbRootExtension();
  OdTtfDescriptor wanted = m_ttf;
  wanted.setFileName(m_fontName);
  OdTtfDescriptor found;
  OdString path;
  bool viaExtension = false;
  // A typeface names the font better than a file name that may be another
  // system's.
  if (!wanted.typeface().isEmpty())
    viaExtension = fonts.findTrueTypeFont(wanted, found, path) && !path.isEmpty();
  // The qualified name reaches the helper function, which the local descriptor of the same name
  // hides.
  if (!viaExtension)
    path = ::found(services, m_fontName, pDb, OdDbBaseHostAppServices::kTrueTypeFontFile);
  // Only for a style without a typeface; with one, the extension has already been asked above.
  if (path.isEmpty() && !m_fontName.isEmpty() && wanted.typeface().isEmpty())
    viaExtension = fonts.findTrueTypeFont(wanted, found, path) && !path.isEmpty();
  if (path.isEmpty()) {
    // The font the host names in place of the missing one: a file, or a
    // typeface the database-root extension knows.
    const OdString missing = m_fontName.isEmpty() ? wanted.typeface() : m_fontName;
    const OdString substitute = missing.isEmpty() ? OdString() : services->getSubstituteFont(missing, kFontTypeTrueType);
    if (!substitute.isEmpty()) {
      path = services->findFile(substitute, pDb, OdDbBaseHostAppServices::kTrueTypeFontFile);
      viaExtension = false;
      if (path.isEmpty()) {
        // The substitute is now taken as a typeface, keeping the wanted weight and slant so that a
        // bold style does not turn regular.
        const OdTtfDescriptor byName(substitute, OdString(), wanted.isBold(), wanted.isItalic());
        viaExtension = fonts.findTrueTypeFont(byName, found, path) && !path.isEmpty();
      }
    }
  }
  if (path.isEmpty())
    return;
  m_fontPath = path;
  // Only the extension describes the font it found. For a file found by the host m_ttfFound stays
  // false, and m_ttfLoaded is not to be relied on.
  if (viaExtension) {
    m_ttfLoaded = found;
    m_ttfFound = true;
  }
  // A collection file holds several fonts, so the path alone does not say which one is meant.
  if (extensionOf(path) == L"ttc")
    m_ttcIndex = fonts.getTTCFontIndex(path, viaExtension ? found : wanted);
}

void OdGiTextStyle::loadStyleRec(OdDbDatabase* pDb) const
{
  m_fontPath.empty();
  m_bigFontPath.empty();
  OdDbHostAppServices* services = pDb ? pDb->appServices() : nullptr;
  if (!services)
    return;
  // Results of an earlier load must not show through when this one finds no TrueType font.
  m_ttcIndex = 0;
  m_ttfFound = false;
  const OdDbBaseHostAppServices::FindFileHint shx = OdDbBaseHostAppServices::kCompiledShapeFile;
  if (isTtfFont())
    loadTrueType(pDb);
  else {
    m_fontPath = found(services, m_fontName, pDb, shx);
    // The host is told whether a shape file or a text font is missing, as the fitting substitute
    // may differ.
    if (m_fontPath.isEmpty())
      m_fontPath = substituted(services, m_fontName, m_shape ? kFontTypeShape : kFontTypeShx, pDb, shx);
  }
  m_bigFontPath = found(services, m_bigFontName, pDb, shx);
  if (m_bigFontPath.isEmpty())
    m_bigFontPath = substituted(services, m_bigFontName, kFontTypeBig, pDb, shx);
  // Set even when no file was found, which an empty path shows. Without a database or host
  // services the return above leaves the style not loaded.
  m_loaded = true;
}

void giFromDbTextStyle(const OdDbTextStyleTableRecord* pRecord, OdGiTextStyle& style)
{
  if (!pRecord)
    return;
  // Bit 2 of the flags is backward and bit 4 upside down, so flags of 6 set both.
  style.set(pRecord->fileName(), pRecord->bigFontFileName(), pRecord->textSize(), pRecord->xScale(),
            pRecord->obliquingAngle(), (pRecord->flagBits() & 2) != 0, (pRecord->flagBits() & 4) != 0,
            pRecord->isVertical());
  style.setShape(pRecord->isShapeFile());
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  if (pRecord->font(typeface, bold, italic, charset, pitchAndFamily))
    style.setFont(typeface, bold, italic, charset, pitchAndFamily);
}

// An id that opens an object of another class leaves the style unchanged, since the cast gives
// null and the overload above returns at once.
void giFromDbTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style)
{
  OdDbObjectPtr object = styleId.openObject(OdDb::kForRead);
  giFromDbTextStyle(dynamic_cast<const OdDbTextStyleTableRecord*>(object.get()), style);
}
