#pragma once
// Conversion between the kit's code pages and Unicode, from the code-page
// tables of a character-map data block.
#include "OdString.h"
#include "OdResult.h"
#include <string>

class ODKIT_API OdCharMapper {
public:
  // Reads the character-map data block from the file (the block starts at
  // the marker "CHARMAP_BEGIN" anywhere in it). eOk, or the reason it failed;
  // on failure the tables loaded before stay in use.
  static OdResult initialize(const OdString& filePath);
  static bool isInitialized();
  static OdString initializedPath();

  // Decodes bytes of a code page; undefined codes become U+FFFD.
  static OdString toUnicode(OdCodePageId cp, const char* bytes, int length = -1);
  // Encodes text in a code page; characters the page lacks become "?"
  // unless escaped (then "\U+XXXX", as drawings store them).
  static std::string fromUnicode(OdCodePageId cp, const OdString& text, bool escapeMissing = true);

  static OdResult codepageIdToCodepage(OdCodePageId id, int& tableIndex);
  // Windows ANSI code page number of a kit code page, and back.
  static int acadCpToAnsiCp(OdCodePageId id);
  static OdCodePageId ansiCpToAcadCp(int ansiCp);
  // DXF names such as "ANSI_1252", and back.
  static OdString codepageIdToName(OdCodePageId id);
  static OdCodePageId nameToCodepageId(const OdString& name);
};
