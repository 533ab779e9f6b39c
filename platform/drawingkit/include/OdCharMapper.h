#pragma once
// Conversion between the kit's code pages and Unicode, from the code-page
// tables of a character-map data block (the character-map module's file).
#include "OdString.h"
#include "OdResult.h"
#include <string>

class ODKIT_API OdCharMapper {
public:
  // Reads the character-map data block from the file: the marker
  // "CHARMAP_BEGIN" anywhere in it, followed by a consistent offset table
  // and 38 code-page tables. eOk; eFileNotFound or eCantOpenFile when the
  // file cannot be read; eInvalidInput when it holds no valid block;
  // eOutOfMemory. On failure the tables loaded before stay in use.
  static OdResult initialize(const OdString& filePath);
  static bool isInitialized();
  // The path given to the last successful initialize, as given.
  static OdString initializedPath();

  // Decodes bytes of a code page (length -1: up to the terminating zero).
  // Codes the page leaves undefined become U+FFFD; a double-byte lead byte
  // whose pair is undefined becomes U+FFFD and an ASCII trail byte after it
  // is decoded on its own. Bytes below 0x80 always decode; any other byte
  // raises OdError(eNotInitializedYet) before initialize, and
  // OdError(eCodepageNotFound) for a page without table (ANSI_1200,
  // ANSI_1258 and ids out of range).
  static OdString toUnicode(OdCodePageId cp, const char* bytes, int length = -1);
  // Encodes text in a code page. Where a character has several codes the
  // usual one is written. A character the page lacks becomes "\U+XXXX" (as
  // drawings store it; the two UTF-16 halves beyond U+FFFF) when
  // escapeMissing, else "?"; one below U+0080 (Johab's backslash) is written
  // as its own byte. Characters from U+0080 up raise the errors of toUnicode
  // before initialize and for pages without table.
  static std::string fromUnicode(OdCodePageId cp, const OdString& text, bool escapeMissing = true);

  // The index of the code page's table in the data block; eCodepageNotFound
  // for pages without table.
  static OdResult codepageIdToCodepage(OdCodePageId id, int& tableIndex);
  // Windows code page number of a kit code page (0 for CP_UNDEFINED), and
  // back (CP_UNDEFINED for 0 and unknown numbers).
  static int acadCpToAnsiCp(OdCodePageId id);
  static OdCodePageId ansiCpToAcadCp(int ansiCp);
  // The names drawings store in $DWGCODEPAGE ("ANSI_1252", "ISO8859-1",
  // "DOS437", "MACINTOSH"...), and back, ignoring case; unknown names give
  // CP_UNDEFINED.
  static OdString codepageIdToName(OdCodePageId id);
  static OdCodePageId nameToCodepageId(const OdString& name);
};
