#pragma once
// The database-root extension: where the host finds TrueType fonts for the
// kit's text styles (by typeface and flags, and the face inside a font
// collection), and the text hooks of drawing. The kit asks the installed
// extension, or its own base behaviour (nothing found, nothing drawn) when
// none is installed.
#include "OdGePoint3d.h"
#include "OdString.h"
#include "OdTtfDescriptor.h"

class OdGiCommonDraw;
class OdGiConveyorGeometry;
class OdGiTextStyle;
class OdTrueTypeFont;
class OdFont;
class CJxTextEngine;

class ODKIT_API CJxDbRootExtension {
public:
  CJxDbRootExtension() = default;
  virtual ~CJxDbRootExtension();

  // The index of the face the descriptor names inside the collection file
  // (.ttc); 0 for another file or a face not found.
  virtual int getTTCFontIndex(const OdString& fileName, const OdTtfDescriptor& descriptor);
  // The font the wanted descriptor names: true with the descriptor of the
  // face found and the full path of its file.
  virtual bool findTrueTypeFont(const OdTtfDescriptor& wanted, OdTtfDescriptor& found, OdString& path);
  // True when the host drew the text itself.
  virtual bool drawText(OdGiCommonDraw* draw, OdGePoint3d& position, const wchar_t* text, int length,
                        const OdGiTextStyle* style, unsigned int flags);
  virtual bool drawText(OdGiConveyorGeometry* geometry, const OdGePoint3d& position, const OdGeVector3d& u,
                        const OdGeVector3d& v, const wchar_t* text, int length, bool raw, const OdGiTextStyle* style,
                        const OdGeVector3d* extrusion);
  virtual CJxTextEngine* GetJxTextEngine();
  // A font to draw characters the font lacks: none by default.
  virtual OdTrueTypeFont* GetFallbackFont(OdTrueTypeFont* font, const wchar_t* text, int length);
  virtual OdTtfDescriptor GetFallbackFont(OdFont* font, OdFont* bigFont, const wchar_t* text, int length,
                                          bool vertical);

private:
  CJxDbRootExtension(const CJxDbRootExtension&) = delete;
  CJxDbRootExtension& operator=(const CJxDbRootExtension&) = delete;
};

// Installed at the start of the kit, removed (null) at its end.
ODKIT_API void SetJxDbRootExtension(CJxDbRootExtension* extension);
ODKIT_API CJxDbRootExtension* GetJxDbRootExtension();
// The installed extension or the kit's base one: never null.
ODKIT_API CJxDbRootExtension& oddbRootExtension();
