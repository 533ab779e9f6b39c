#pragma once
// The older text menu file ("mnu", "mns") in either of its forms: the
// sectioned one, whose heads begin with "***" (menus, context menus,
// mouse and tablet buttons, toolbars, image menus), and the script of
// "MENU", "POPUP" and "MENUITEM" lines. Everything read goes into the group
// given; nothing is reported but the result of LoadFile. A file whose menus
// nest deeper than kMaxMenuDepth is refused as one that cannot be read.
#include "CJxLegacyMenuReader.h"
#include <CJxString.h>

class CJxUIMenuItemCollectionImpl;
class CJxUIMenuItemImpl;

class CJxMNUFileParser : public CJxLegacyMenuReader {
public:
  // Menus nested deeper than this are refused: a menu of a "POP" section or
  // a popup of the outermost level is level 1, each sub-menu in it one more.
  static const int kMaxMenuDepth = 64;

  explicit CJxMNUFileParser(CJxUIGroupImpl* group) : CJxLegacyMenuReader(group) {}

  // True when a file of either form was read to its end; false for a file
  // that cannot be read, one of neither form, one nested too deep (nothing
  // is read of these), or a sectioned file whose group name another group
  // bears (what was read before stays).
  bool LoadFile(const CJxString& path, bool);
  // 1 for the sectioned form, 2 for the script form, 3 for neither.
  int CheckFileType();
  bool ParseAcadMNU();
  // The kind of a section head (0 "AUX", 1 "BUTTONS", 2 "POP", 3 "IMAGE"
  // or "ICON", 4 "TABLET", 5 "HELPSTRINGS", 6 "TOOLBARS", 7 other) and the
  // number after the keyword; a head of kind 7 leaves the number.
  static int GetSectionType(QString head, int& number);
  void LoadMenu(int number);
  // The items of a menu level; the number of further levels to close.
  int LoadMenuChilds(CJxUIMenuItemCollectionImpl* collection);
  void LoadButtons(bool mouse, int variant);
  void LoadToolbars();
  bool LoadImageMenus();
  // A macro calling an image menu ("$I="): the command that shows it, empty
  // without "$I=*".
  bool isImageMenuCommand(const QString& macro, QString& command) const;

  // The script form: a level of items up to its "END".
  bool ProcessLine(CJxUIMenuItemCollectionImpl* collection, QString line, const QString& parentName,
                   const QString& baseName);
  bool SetMenuItem(CJxUIMenuItemImpl* item, QString text, const QString& parentName, const QString& baseName);
  // A condition "flag|variable|operator value" as a DIESEL name prefix.
  static bool ConvertToDIESEL(const QString& condition, QString& prefix);
  static void CreateItemId(const QString& parentName, const QString& macro, QString& id, const QString& baseName);

private:
  // The deepest level of menus in the file of that form (1 or 2), read from
  // the start by the rules of the readers without making anything.
  int MenuDepth(int type);
  // The group's own text-label evaluation for the name of a shortcut key.
  static QString Evaluate(const QString& label);
  // A uid for a shortcut key of this file.
  CJxString NewKeyUid();

  QString m_baseName;
  int m_buttonCounter = 1;
  // The popups open while the script form is read, and whether a level
  // beyond the bound was met (the reading then stops).
  int m_popupDepth = 0;
  bool m_tooDeep = false;
};
