#include "OdCharMapper.h"
#include "OdError.h"

// Code-page tables are read from the character-map data block (see initialize).
OdResult OdCharMapper::initialize(const OdString&) { return eNotImplementedYet; }
bool OdCharMapper::isInitialized() { return false; }
OdString OdCharMapper::initializedPath() { return OdString(); }
OdString OdCharMapper::toUnicode(OdCodePageId, const char* bytes, int length) { return OdString::fromUtf8(bytes, length); }
std::string OdCharMapper::fromUnicode(OdCodePageId, const OdString& text, bool) { return text.toUtf8(); }
OdResult OdCharMapper::codepageIdToCodepage(OdCodePageId, int&) { return eNotImplementedYet; }
int OdCharMapper::acadCpToAnsiCp(OdCodePageId) { return 0; }
OdCodePageId OdCharMapper::ansiCpToAcadCp(int) { return CP_UNDEFINED; }
OdString OdCharMapper::codepageIdToName(OdCodePageId) { return OdString(); }
OdCodePageId OdCharMapper::nameToCodepageId(const OdString&) { return CP_UNDEFINED; }
