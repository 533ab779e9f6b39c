#pragma once
// The application's database-root extension: TrueType fonts of the kit's
// text styles found in the framework's font catalogue (CJxTTFDatabase);
// the kit draws text itself and has no fallback font.
#include <CJxDbRootExtension.h>

class CJxDbRootExtensionImpl : public CJxDbRootExtension {
public:
  // For a collection file (".ttc", any case) the index of the face the
  // descriptor names in it: the face of the descriptor's own file when that
  // is this file, else the face of the descriptor's typeface and flags in
  // this file; 0 otherwise.
  int getTTCFontIndex(const OdString& fileName, const OdTtfDescriptor& descriptor) override;
  // The face of the wanted typeface and flags; a descriptor with a file
  // name only is looked up by the typeface the name gives (the name without
  // ".ttf" or ".ttc", or the name itself when it has no full stop). On
  // success the found descriptor has the face's file name and typeface, and
  // its flags when none was wanted by typeface; the path is the file's.
  bool findTrueTypeFont(const OdTtfDescriptor& wanted, OdTtfDescriptor& found, OdString& path) override;
  bool drawText(OdGiCommonDraw*, OdGePoint3d&, const wchar_t*, int, const OdGiTextStyle*, unsigned int) override
  {
    return false;
  }
  bool drawText(OdGiConveyorGeometry*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const wchar_t*,
                int, bool, const OdGiTextStyle*, const OdGeVector3d*) override
  {
    return false;
  }
  CJxTextEngine* GetJxTextEngine() override { return nullptr; }
  OdTrueTypeFont* GetFallbackFont(OdTrueTypeFont*, const wchar_t*, int) override { return nullptr; }
  OdTtfDescriptor GetFallbackFont(OdFont*, OdFont*, const wchar_t*, int, bool) override { return OdTtfDescriptor(); }
};
