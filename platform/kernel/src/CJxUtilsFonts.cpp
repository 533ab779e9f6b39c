// Font files: which type of font a file is, and font names as the TrueType
// catalogue knows them.
#include "CJxTTFDatabase.h"
#include "CJxUtils.h"
#include <QFile>
#include <QFileInfo>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Lets FreeType judge the content by opening the first face (index 0), whatever the suffix says.
// The library exists for this one call, and the face is released before the library that owns it.
bool opensAsFace(const QString& path)
{
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0)
    return false;
  FT_Face face = nullptr;
  const QByteArray file = QFile::encodeName(path);
  const bool opened = FT_New_Face(library, file.constData(), 0, &face) == 0;
  if (opened)
    FT_Done_Face(face);
  FT_Done_FreeType(library);
  return opened;
}

} // namespace

CJxUtils::ErrorType::Type CJxUtils::ValidateFontType(OdFontType type, const CJxString& path)
{
  // The type is checked before the path, so an unsupported type gives kWrongType even when the
  // file is missing.
  if (type != kFontTypeShx && type != kFontTypeTrueType && type != kFontTypeShape && type != kFontTypeBig)
    return ErrorType::kWrongType;
  const QFileInfo info(path.toQString());
  if (path.empty() || !info.exists() || !info.isFile())
    return ErrorType::kNotFound;
  if (type == kFontTypeTrueType)
    return opensAsFace(info.absoluteFilePath()) ? ErrorType::kOk : ErrorType::kNotAFont;
  // The other types share one test: a suffix of shx in any case and a size above zero. The content
  // is not read.
  if (info.suffix().compare(QLatin1String("shx"), Qt::CaseInsensitive) != 0 || info.size() == 0)
    return ErrorType::kNotAFont;
  return ErrorType::kOk;
}

bool CJxUtils::ResolveFontName(const CJxString& name, const CJxTTFStyle*& style, CJxString& resolved,
                               const OdRxObject*)
{
  style = nullptr;
  CJxTTFDatabase* catalogue = name.empty() ? nullptr : CJxTTFDatabase::instance();
  if (!catalogue)
    return false;
  style = catalogue->getFamily(name);
  if (!style) {
    // Not a family name, so it is tried as a file: "fonts/arial.ttf" is looked up as "arial.ttf".
    const QString bare = QFileInfo(name.toQString()).fileName();
    // The first face from the file serves as a fallback, and a face neither bold nor italic
    // replaces it. Of several such faces the last one wins.
    for (const CJxTTFStyle& face : catalogue->styles())
      if (face.isFromFile(CJxString(bare)) && (!style || (!face.isBold() && !face.isItalic())))
        style = &face;
  }
  if (!style)
    return false;
  resolved = style->typefaceName();
  return true;
}
