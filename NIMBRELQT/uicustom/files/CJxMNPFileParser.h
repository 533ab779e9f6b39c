#pragma once
// Reads a palette file ("mnp") into a UI group: each "SETTINGS" block makes
// a palette, a toolbar of the group named by its "CAPTION"; each "BUTTONS"
// block gives the palette its picture and text buttons, each bound to a
// command definition of the group (found by its macro, else made).
#include <CJxString.h>
#include <QString>
#include <QStringList>
#include <memory>

class CJxUIGroupImpl;
class CJxUIToolbarItemCollectionImpl;
class CJxUIToolbarItemImpl;
class QTextStream;

class CJxMNPFileParser {
public:
  CJxMNPFileParser();
  ~CJxMNPFileParser();
  CJxMNPFileParser(const CJxMNPFileParser&) = delete;
  CJxMNPFileParser& operator=(const CJxMNPFileParser&) = delete;

  // Reads the file into the group, or into a new group named after the
  // file when none is given; false when the file cannot be read or, without
  // a group, a group of that name exists already.
  bool LoadFile(const CJxString& path, CJxUIGroupImpl* group);

  // The id of a new definition: "ID_MNP_", the palette, "_" and the macro
  // without its "^P" and "^C".
  static void CreateItemId(const CJxString& paletteName, const CJxString& macro, CJxString& id);

private:
  bool ProcessLine(CJxUIToolbarItemCollectionImpl* toolbars, CJxString line);
  // A uid of the group's toolbar items for an item without one.
  void GiveUid(CJxUIToolbarItemImpl* item);
  bool SetRootItemParam(CJxUIToolbarItemImpl* palette);
  bool LoadButtons(CJxUIToolbarItemCollectionImpl* children, const CJxString& paletteName);
  bool LoadBitmapButton(CJxUIToolbarItemImpl* button, CJxString& text, const CJxString& paletteName);
  bool LoadTextButton(CJxUIToolbarItemImpl* button, CJxString& text, const CJxString& paletteName);
  // Help parts and macro of a button's text; false without "=".
  bool SplitButton(CJxString& text, QStringList& help, QString& macro, QString& head) const;
  void Bind(CJxUIToolbarItemImpl* button, const QString& macro, const QString& name, const QString& description,
            const QString& largeIcon, bool textButton, const CJxString& paletteName);

  std::unique_ptr<QTextStream> m_stream;
  CJxString m_fileName;
  CJxUIGroupImpl* m_group = nullptr;
};
