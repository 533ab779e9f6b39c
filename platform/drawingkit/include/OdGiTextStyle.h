#pragma once
// The kit's view of a text style as text is drawn with it: the font and
// big-font files, size, width, obliquing and generation flags, and the font
// files found for them. loadStyleRec asks the drawing's host services where
// the files are (findFile: a shape file with kCompiledShapeFile, a TrueType
// font with kTrueTypeFontFile) and keeps the paths. A TrueType font is also
// asked of the database-root extension (CJxDbRootExtension): by its
// typeface first when the style names one, by its file name when the host
// services found no such file, and for the face inside a collection file.
// A font still not found is asked of the host services' getSubstituteFont
// (with its type: SHX, shape file, big font or TrueType), and the file of
// the substitute it names is kept.
// The kit draws no glyphs itself, so a font it cannot find only stays
// unresolved.
#include "OdString.h"
#include "OdTtfDescriptor.h"
#include "OdTypes.h"

class OdDbDatabase;
class OdDbObjectId;
class OdDbTextStyleTableRecord;

class ODKIT_API OdGiTextStyle {
public:
  OdGiTextStyle() = default;

  void set(const OdString& fontName, const OdString& bigFontName, double textSize = 0, double xScale = 1,
           double obliquingAngle = 0, bool isBackward = false, bool isUpsideDown = false, bool isVertical = false);

  OdString fileName() const { return m_fontName; }
  OdString bigFontFileName() const { return m_bigFontName; }
  void setFileName(const OdString& name) { m_fontName = name; m_ttf.setFileName(name); resetLoaded(); }
  void setBigFontFileName(const OdString& name) { m_bigFontName = name; resetLoaded(); }
  double textSize() const { return m_textSize; }
  double xScale() const { return m_xScale; }
  double obliquingAngle() const { return m_obliquingAngle; }
  bool isBackward() const { return m_backward; }
  bool isUpsideDown() const { return m_upsideDown; }
  bool isVertical() const { return m_vertical; }
  // A shape file's record (its file holds shapes, not a font).
  bool isShape() const { return m_shape; }
  void setShape(bool shape) { m_shape = shape; }
  // Whether the font is a TrueType (or OpenType) font: by the extension of
  // its file, or named by a typeface; every other font is a compiled shape
  // file.
  bool isTtfFont() const;
  // The TrueType font the style names (typeface and flags from its record;
  // the file name is the font's). After a load that found the font, the
  // descriptor of the face found.
  const OdTtfDescriptor& ttfDescriptor() const { return m_ttfFound ? m_ttfLoaded : m_ttf; }
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  // The face inside a TrueType collection file (0 for any other file).
  int ttcFontIndex() const { return m_ttcIndex; }

  // Looks the font and the big font up through the host services of the
  // drawing (nothing without a drawing or services); an empty name is not
  // asked for. Loading again asks again.
  void loadStyleRec(OdDbDatabase* pDb) const;
  bool isLoaded() const { return m_loaded; }
  // The files found by the last load; empty when not found or not loaded.
  const OdString& fontFilePath() const { return m_fontPath; }
  const OdString& bigFontFilePath() const { return m_bigFontPath; }

private:
  void resetLoaded()
  {
    m_loaded = m_ttfFound = false;
    m_fontPath.empty();
    m_bigFontPath.empty();
    m_ttcIndex = 0;
  }
  void loadTrueType(OdDbDatabase* pDb) const;

  OdString m_fontName;
  OdString m_bigFontName;
  double m_textSize = 0;
  double m_xScale = 1;
  double m_obliquingAngle = 0;
  bool m_backward = false;
  bool m_upsideDown = false;
  bool m_vertical = false;
  bool m_shape = false;
  mutable bool m_loaded = false;
  mutable OdString m_fontPath;
  mutable OdString m_bigFontPath;
  OdTtfDescriptor m_ttf;
  mutable bool m_ttfFound = false;
  mutable OdTtfDescriptor m_ttfLoaded;
  mutable int m_ttcIndex = 0;
};

// The kit's text style of a text style record (or of the record with the id;
// a style left as it was when the id opens no text style record).
ODKIT_API void giFromDbTextStyle(const OdDbTextStyleTableRecord* pRecord, OdGiTextStyle& style);
ODKIT_API void giFromDbTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style);
