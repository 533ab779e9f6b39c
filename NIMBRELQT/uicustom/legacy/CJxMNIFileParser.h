#pragma once
// The image-menu file ("mni"): an "ICONMENU" head, "MENUNAME" lines that
// start image menus, "CAPTION" lines with their titles and, between
// "BEGIN" and "END", "MENUITEM" lines with a label, an image and a macro.
// The group takes the file's base name and its image menus.
#include "CJxLegacyMenuReader.h"
#include <CJxString.h>

class CJxUIImageItemCollectionImpl;
class CJxUIImageItemImpl;

class CJxMNIFileParser : public CJxLegacyMenuReader {
public:
  explicit CJxMNIFileParser(CJxUIGroupImpl* group) : CJxLegacyMenuReader(group) {}

  // False for a missing or unreadable file, one without "ICONMENU", or one
  // whose base name another group bears; the group is then left alone.
  bool LoadFile(const CJxString& path, bool);
  // 1 for an image-menu file, else 2.
  int CheckFileType();
  bool ProcessLine(CJxUIImageItemImpl* menu, CJxUIImageItemCollectionImpl* collection, QString line);
  // "ICONMENU;library;name" (after its "^C"s) as the command that shows it.
  static bool isImageMenuCommand(const QString& macro, QString& command);

private:
  bool m_inBlock = false;
};
