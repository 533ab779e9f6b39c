/*
 * Fills a group from a text menu file in one of two forms, told apart by the first line that opens
 * with "***" or with the word MENU. LoadFile goes through a file of either form three times, for
 * the form, the nesting depth and the content, and rewinds in between. In the sectioned form a
 * loop hands each section to its reader, which pushes the next "***" head back for the loop to
 * find. In the script form one recursive reader follows POPUP and END. Entries look for an
 * existing command definition by id or macro before making one, except buttons.
 */
#include "CJxMNUFileParser.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIButtonImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImageItemImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "JxMenuLabel.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <QFileInfo>
#include <QKeySequence>
#include <QStringList>
#include <algorithm>

namespace {

// The cascading sub-menus open while a menu section is read.
int s_menuStartCount = 0;

// Items are made through the manager, which tells its reactors.
CJxUIMenuItemImpl* newMenuItem()
{
  CJxUI* ui = JxGetUI();
  CJxUIMenuItem* made = ui ? ui->CreateMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString())
                           : new CJxUIMenuItemImpl(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
  // The static cast relies on the manager making its menu items as this very class.
  return static_cast<CJxUIMenuItemImpl*>(made);
}

void destroy(CJxUIMenuItemImpl* item)
{
  // The counterpart of newMenuItem: an item goes back through the manager when there is one, and a
  // plain delete serves only where there is none.
  if (CJxUI* ui = JxGetUI())
    ui->DestroyMenuItem(item);
  else
    delete item;
}

CJxUIToolbarItemImpl* newToolbarItem()
{
  CJxUI* ui = JxGetUI();
  CJxUIToolbarItem* made = ui ? ui->CreateToolbarItem(CJxUI::kToolbarButton, CJxString())
                              : new CJxUIToolbarItemImpl(CJxUI::kToolbarButton, CJxString());
  return static_cast<CJxUIToolbarItemImpl*>(made);
}

CJxUIAcceleratorImpl* newKey(CJxUIItemDefinition* definition, const CJxString& uid)
{
  CJxUI* ui = JxGetUI();
  CJxUIAccelerator* made = ui ? ui->CreateAccelerator(definition, uid) : nullptr;
  // A null from the manager is treated like no manager at all: the key is made here, and its
  // definition, which the manager would have been handed, is set separately.
  if (made)
    return static_cast<CJxUIAcceleratorImpl*>(made);
  auto* key = new CJxUIAcceleratorImpl(uid);
  key->SetDefinition(definition);
  return key;
}

void destroy(CJxUIToolbarItemImpl* item)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyToolbarItem(item);
  else
    delete item;
}

QString tripleQuotes(QString text) { return text.replace(QLatin1Char('"'), QStringLiteral("\"\"\"")); }

bool startsNoCase(const QString& text, const char* keyword)
{
  return text.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

} // namespace

bool CJxMNUFileParser::LoadFile(const CJxString& path, bool)
{
  const QString file = path.toQString();
  if (!Open(file))
    return false;
  m_baseName = QFileInfo(file).baseName();
  const int type = CheckFileType();
  Rewind();
  // Nesting is bounded before anything is made: a file beyond the bound is
  // refused whole, as one that cannot be read.
  if (type != 3) {
    const bool tooDeep = MenuDepth(type) > kMaxMenuDepth;
    // Counting the depth uses up the stream, so the content pass needs a fresh start.
    Rewind();
    if (tooDeep) {
      Close();
      return false;
    }
  }
  bool result = false;
  if (type == 1) {
    result = ParseAcadMNU();
  } else if (type == 2) {
    // The script form names no group: it is the file's, as a sectioned
    // file without a head is, so that each such file is a group of its own.
    if (m_group->GetName().empty()) {
      m_group->SetName(CJxString(m_baseName));
      if (IsNameTaken(m_baseName)) {
        Close();
        return false;
      }
    }
    const QString first = GetLine();
    ProcessLine(m_group->GetMenusImpl(), first, QString(), m_baseName);
    result = true;
  }
  Close();
  // The nested readers report a level beyond the bound through the flag and not through their
  // result; ProcessLine returns true even then.
  return result && !m_tooDeep;
}

int CJxMNUFileParser::MenuDepth(int type)
{
  int depth = 0, deepest = 0;
  if (type == 2) {
    // POPUP opens a level, END closes one; the END of the outermost level
    // ends the reading.
    while (HasMore()) {
      const QString text = GetLine().trimmed();
      if (startsNoCase(text, "POPUP"))
        deepest = std::max(deepest, ++depth);
      else if (startsNoCase(text, "END") && depth-- == 0)
        break;
    }
    return deepest;
  }
  // Every head ends a section; after the title line of a "POP" section, a
  // "->" label opens a cascade and "<-" markers close as many levels, but
  // never the menu itself: a "<-" at its own level ends it, and the rest of
  // the section is passed over.
  enum { kElsewhere, kTitle, kItems } state = kElsewhere;
  while (HasMore()) {
    const QString line = GetLine().trimmed();
    if (line.startsWith(QLatin1String("***"))) {
      const QStringList pieces = line.mid(3).split(QLatin1Char('='));
      int number = 0;
      state = pieces.size() == 1 && GetSectionType(pieces[0], number) == 2 ? kTitle : kElsewhere;
      continue;
    }
    if (state == kElsewhere || line.isEmpty() || line.startsWith(QLatin1Char('/')))
      continue;
    if (state == kTitle) {
      if (!line.startsWith(QLatin1String("**"))) {
        state = kItems;
        depth = 1;
        deepest = std::max(deepest, depth);
      }
      continue;
    }
    QString uid, label, macro;
    SplitLine(line, uid, label, macro);
    // These tests come in the same order as in LoadMenuChilds, so that the depth counted here is
    // the depth built there. A separator neither opens nor closes a level.
    if (label == QLatin1String("--") || label == QLatin1String("~--"))
      continue;
    if (label.startsWith(QLatin1String("->"))) {
      // The title is level 1, so "[->Recent]" makes 2 and "[->Older]" inside it 3; "[<-<-Last]"
      // then takes 3 back to 1.
      deepest = std::max(deepest, ++depth);
      continue;
    }
    const int closers = label.count(QLatin1String("<-"));
    if (closers > 0 && depth == 1)
      state = kElsewhere;
    else if (closers > 0)
      depth = std::max(1, depth - closers);
  }
  return deepest;
}

int CJxMNUFileParser::CheckFileType()
{
  while (HasMore()) {
    const QString line = TrimLeft(GetLine());
    if (line.startsWith(QLatin1Char('/')))
      continue;
    const QString first = line.section(QLatin1Char(' '), 0, 0);
    // The first line of either kind decides. MENU must be the whole first word and in capitals,
    // while "***" need only begin it.
    if (first.startsWith(QLatin1String("***")))
      return 1;
    if (first == QLatin1String("MENU"))
      return 2;
  }
  return 3;
}

bool CJxMNUFileParser::ParseAcadMNU()
{
  m_buttonCounter = 1;
  bool noHead = true;
  while (HasMore()) {
    const QString line = TrimLeft(GetLine());
    if (line.isEmpty() || line.startsWith(QLatin1Char('/')) || !line.startsWith(QLatin1String("***")))
      continue;
    // "***MENUGROUP=TOOLS" splits into two pieces and names the group; "***POP1" stays one piece
    // and opens a section. A two-piece head with another keyword is passed over.
    const QStringList pieces = line.mid(3).split(QLatin1Char('='));
    if (pieces.size() == 2) {
      if (pieces[0] == QLatin1String("MENUGROUP")) {
        m_group->SetName(CJxString(pieces[1]));
        if (IsNameTaken(pieces[1]))
          return false;
        noHead = false;
      }
      continue;
    }
    if (pieces.size() > 2)
      continue;
    if (noHead) {
      // No group name before the first section: the file's.
      m_group->SetName(CJxString(m_baseName));
      if (IsNameTaken(m_baseName))
        return false;
      // The head just read belongs to a section, so it is pushed back and read again now that the
      // group has a name. The name must stand before any section is loaded, as isImageMenuCommand
      // writes it into commands.
      SkipReadLine(true);
      noHead = false;
      continue;
    }
    int number = 0;
    switch (GetSectionType(pieces[0], number)) {
    // Heads count from 1 and variants from 0, so "AUX1" fills variant 0. A head without a number
    // gives -1, which LoadButtons turns away.
    case 0: LoadButtons(true, number - 1); break;
    case 1: LoadButtons(false, number - 1); break;
    case 2:
      LoadMenu(number);
      if (m_tooDeep)
        return false;
      break;
    case 3: LoadImageMenus(); break;
    case 6: LoadToolbars(); break;
    // Sections without a reader need no skipping of their own: their lines do not begin with
    // "***", so the loop passes over them up to the next head.
    default: break;
    }
  }
  return true;
}

int CJxMNUFileParser::GetSectionType(QString head, int& number)
{
  head = head.toUpper();
  static const struct {
    const char* keyword;
    int kind;
    int length;
  } kKinds[] = {{"BUTTONS", 1, 7}, {"AUX", 0, 3},         {"POP", 2, 3},      {"TABLET", 4, 6},
                {"HELPSTRINGS", 5, 11}, {"TOOLBARS", 6, 8}, {"IMAGE", 3, 5}, {"ICON", 3, 5}};
  for (const auto& kind : kKinds)
    if (head.contains(QLatin1String(kind.keyword))) {
      bool ok = false;
      // The number is taken from right behind the keyword's length: "POP12" gives mid(3), "12",
      // and so kind 2 with number 12. A head with no number, or with other text there, counts as
      // 0.
      const int value = head.mid(kind.length).toInt(&ok);
      number = ok ? value : 0;
      return kind.kind;
    }
  return 7;
}

// Menus

void CJxMNUFileParser::LoadMenu(int number)
{
  // POP1 to POP499 go to the group's menus; 0, which also stands for a missing number, and 500
  // upwards go to its context menus.
  CJxUIMenuItemCollectionImpl* target =
    number >= 1 && number <= 499 ? m_group->GetMenusImpl() : m_group->GetContextMenusImpl();
  QString alias;
  while (HasMore()) {
    const QString line = TrimLeft(GetLine());
    if (line.isEmpty() || line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1String("***"))) {
      SkipReadLine(true);
      return;
    }
    if (line.startsWith(QLatin1String("**"))) {
      // Alias lines stand before the title. The last one read is kept and goes to the menu
      // together with its "POPn" name.
      alias = TrimRight(line.mid(2));
      continue;
    }
    QString uid, label, macro;
    SplitLine(line, uid, label, macro);
    CJxUIMenuItemImpl* menu = newMenuItem();
    menu->SetUID(CJxString(uid.isEmpty() ? UniqueId() : uid));
    menu->SetName(CJxString(label));
    menu->AddAlias(CJxString(QStringLiteral("POP%1").arg(number)));
    menu->AddAlias(CJxString(alias));
    if (!target->Add(menu)) {
      destroy(menu);
      return;
    }
    // The first line that is no comment, head or alias was the title. One call reads its entries,
    // and whatever it leaves of the section is passed over by ParseAcadMNU.
    LoadMenuChilds(menu->GetChildrenImpl());
    return;
  }
}

int CJxMNUFileParser::LoadMenuChilds(CJxUIMenuItemCollectionImpl* collection)
{
  // The levels above this one that a run of "<-" markers still has to close; the caller takes one
  // off for its own level and hands on the rest.
  int owed = 0;
  while (HasMore()) {
    const QString line = GetLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1String("***"))) {
      SkipReadLine(true);
      return owed;
    }
    QString uid, label, macro;
    SplitLine(line, uid, label, macro);
    CJxUIMenuItemImpl* item = newMenuItem();
    if (label == QLatin1String("--") || label == QLatin1String("~--")) {
      item->SetToSeparator();
      collection->Add(item);
      continue;
    }
    if (label.startsWith(QLatin1String("->"))) {
      // Never deeper than the bound, whatever the file holds (LoadFile
      // refused such a file before).
      if (s_menuStartCount + 2 > kMaxMenuDepth) {
        destroy(item);
        m_tooDeep = true;
        return owed;
      }
      item->SetName(CJxString(tripleQuotes(label.mid(2))));
      ++s_menuStartCount;
      // The count goes up only around the recursive call, so it is back at its old value whichever
      // way the inner level ends.
      const int inner = LoadMenuChilds(item->GetChildrenImpl());
      --s_menuStartCount;
      collection->Add(item);
      if (m_tooDeep)
        return owed;
      // With cascade B inside cascade A, "[<-<-Last]" in B returns 1. The level of A turns that
      // into 0 and, as a cascade is still open, returns too; the menu's own level receives 0 and
      // reads on. A single "<-" returns 0 at once, so only B ends.
      if (inner <= 0) {
        owed = inner;
      } else {
        owed = inner - 1;
        if (s_menuStartCount > 0)
          return owed;
        s_menuStartCount = 0;
      }
      continue;
    }
    // Each "<-" closes a level; the last item of the level follows them.
    const int closers = label.count(QLatin1String("<-"));
    if (closers > 0) {
      // Only the text behind the last marker is the label: in "<-<-Last" that marker is at 2, so
      // mid(4) leaves "Last".
      label = label.mid(label.lastIndexOf(QLatin1String("<-")) + 2);
      owed += closers - 1;
    }
    if (uid.isEmpty())
      uid = UniqueId();
    QString shortcut;
    bool hasShortcut = false;
    // A backslash and the letter t, two characters in the file and no tab: "Save\tCtrl+S" splits
    // into the label "Save" and the shortcut "Ctrl+S".
    const int tab = label.indexOf(QLatin1String("\\t"));
    if (tab >= 0) {
      shortcut = label.mid(tab + 2);
      label.truncate(tab);
      hasShortcut = true;
    }
    bool made = false;
    CJxUIItemDefinitionImpl* definition = DefinitionOf(uid, &made);
    // A definition that is already in the group keeps its command and texts, so entries with the
    // same uid run the same command and the first one read sets it.
    if (made) {
      QString command;
      definition->SetCommand(CJxString(isImageMenuCommand(macro, command) ? command : macro));
      definition->SetName(CJxString(label));
      definition->SetDescription(CJxString(label));
    }
    if (hasShortcut) {
      CJxUIAcceleratorImpl* key = newKey(definition, NewKeyUid());
      key->SetKeySequence(QKeySequence(shortcut, QKeySequence::NativeText));
      // The key is named by the evaluated label, while the menu item below keeps the label's
      // DIESEL text as it is.
      key->SetName(CJxString(Evaluate(label)));
      if (!m_group->GetAcceleratorsImpl()->Add(key))
        delete key;
    }
    item->SetDefinition(definition);
    QString name = label;
    if (name.startsWith(QLatin1Char('/'))) {
      // "/F" names the mnemonic: "/FFile" reads "&File".
      name.replace(QLatin1Char('/'), QLatin1Char('&'));
      name.remove(name.indexOf(QLatin1Char('&')) + 1, 1);
    }
    item->SetName(CJxString(tripleQuotes(name)));
    collection->Add(item);
    if (closers > 0)
      return owed;
  }
  return owed;
}

CJxString CJxMNUFileParser::NewKeyUid()
{
  // The group's counter alone gives this file's keys their uids: they are
  // all made here, so none is given twice, and no key is compared with all
  // the others each time.
  return CJxString(QStringLiteral("MA_%1").arg(m_group->GetNextUIDIndex(CJxUIGroupImpl::kAccelerators)++));
}

QString CJxMNUFileParser::Evaluate(const QString& label) { return JxEvaluateMenuLabel(CJxString(label)).toQString(); }

// Buttons

void CJxMNUFileParser::LoadButtons(bool mouse, int variant)
{
  if (variant < 0 || variant > 3)
    return;
  CJxUIButtonsCollectionImpl* buttons =
    mouse ? m_group->GetMouseClicksImpl(variant) : m_group->GetTabletClicksImpl(variant);
  int number = 1;
  while (HasMore()) {
    const QString raw = GetLine();
    // An entirely empty line ends the section. A "/" line is skipped without using up a button
    // number, and a "*" line is pushed back for the caller.
    if (raw.isEmpty())
      return;
    QString line = TrimLeft(raw);
    if (line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1Char('*'))) {
      SkipReadLine(true);
      return;
    }
    line = TrimRight(line);
    // A fresh id for each button means that two buttons with the same macro still get separate
    // definitions.
    CJxUIItemDefinitionImpl* definition = CreateDefinition(UniqueId());
    definition->SetName(CJxString(QStringLiteral("Button Macro %1").arg(m_buttonCounter)));
    definition->SetCommand(CJxString(line));
    auto* button = new CJxUIButtonImpl(definition, number, CJxString());
    button->SetName(definition->GetName());
    if (!buttons->Add(button))
      delete button;
    // This counter runs on through all button sections of the file and numbers the names; the
    // other starts at 1 in each section and gives the button its place. Both advance even when Add
    // refuses the button, so later lines keep their numbers.
    ++m_buttonCounter;
    ++number;
  }
}

// Toolbars

void CJxMNUFileParser::LoadToolbars()
{
  CJxUIToolbarItemImpl* current = nullptr;
  // A toolbar is held here while its buttons are read and reaches the group only when it is
  // complete: at a "**" line, the next section, the next "_Toolbar" or the end of the file. After
  // that the pointer is cleared, so nothing is added twice.
  auto finish = [this, &current]() {
    if (current && !m_group->GetToolbarsImpl()->Add(current))
      destroy(current);
    current = nullptr;
  };
  while (HasMore()) {
    const QString line = TrimRight(TrimLeft(GetLine()));
    if (line.isEmpty() || line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1String("***"))) {
      SkipReadLine(true);
      finish();
      return;
    }
    if (line.startsWith(QLatin1String("**"))) {
      finish();
      continue;
    }
    if (line == QLatin1String("[--]")) {
      if (current) {
        CJxUIToolbarItemImpl* separator = newToolbarItem();
        separator->SetToSeparator();
        if (!current->GetChildrenImpl()->Add(separator))
          destroy(separator);
      }
      continue;
    }
    QString uid, label, macro;
    SplitLine(line, uid, label, macro);
    if (uid.isEmpty())
      uid = UniqueId();
    QString command;
    if (isImageMenuCommand(macro, command))
      macro = command;
    // The label is read as a call: _Button("Line", ICON_S, ICON_L) gives the call "_Button" and,
    // once the ")" at the end is chopped, the arguments "Line", "ICON_S" and "ICON_L". Without a
    // "(" or a ")" the line does not reach the branches below.
    const int open = label.indexOf(QLatin1Char('('));
    const QString call = open < 0 ? QString() : label.left(open);
    QString argumentText = open < 0 ? label : label.mid(open + 1);
    if (argumentText.contains(QLatin1Char(')')))
      argumentText.chop(1);
    else
      argumentText.clear();
    if (argumentText.isEmpty())
      continue;
    QStringList arguments = argumentText.split(QLatin1Char(','));
    arguments[0].remove(QLatin1Char('"'));
    if (call == QLatin1String("_Toolbar")) {
      finish();
      current = newToolbarItem();
      current->SetUID(CJxString(uid));
      current->SetName(CJxString(arguments[0]));
      current->SetObjectName(m_group->GetId() + CJxString(L"_") + CJxString(uid));
    } else if (call == QLatin1String("_Button")) {
      CJxUIItemDefinitionImpl* definition = DefinitionOf(uid);
      // Only what is still blank is filled in. A definition a menu made earlier under this uid
      // keeps its command and name and gains just its icons from the button.
      if (definition->GetCommand().empty())
        definition->SetCommand(CJxString(macro));
      if (definition->GetName().empty())
        definition->SetName(CJxString(arguments[0]));
      auto icon = [](QString name) { return name.remove(QLatin1Char('"')).trimmed(); };
      const QString small = arguments.size() >= 2 ? icon(arguments[1]) : QString();
      // The large icon needs exactly three arguments; otherwise the small one serves for both
      // sizes.
      const QString large = arguments.size() == 3 ? icon(arguments[2]) : small;
      CJxString resource;
      if (definition->GetSmallIconInfo(resource).empty())
        definition->SetSmallIconInfo(CJxString(small), CJxString());
      if (definition->GetLargeIconInfo(resource).empty())
        definition->SetLargeIconInfo(CJxString(large), CJxString());
      CJxUIToolbarItemImpl* button = newToolbarItem();
      button->SetName(CJxString(arguments[0]));
      button->SetDefinition(definition);
      // A button that stands before any "_Toolbar" line has no toolbar to go to and is destroyed
      // again; its definition stays in the group.
      if (!current || !current->GetChildrenImpl()->Add(button))
        destroy(button);
    }
  }
  finish();
}

// Image menus

bool CJxMNUFileParser::LoadImageMenus()
{
  CJxUIImageItemImpl* current = nullptr;
  auto separator = [&current]() {
    if (!current)
      return;
    auto* item = new CJxUIImageItemImpl(CJxString(), CJxString());
    item->SetToSeparator();
    if (!current->GetChildrenImpl()->Add(item))
      delete item;
  };
  while (HasMore()) {
    const QString raw = GetLine();
    if (raw.isEmpty())
      continue;
    const QString line = TrimLeft(raw);
    if (line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1String("***"))) {
      SkipReadLine(true);
      return true;
    }
    if (line.startsWith(QLatin1String("**"))) {
      // Added to the group while still empty and filled afterwards, so the pointer is only
      // borrowed from then on. If the group refuses it, it is cleared and the lines up to the next
      // "**" are passed over.
      current = new CJxUIImageItemImpl(CJxString(TrimRight(line.mid(2))), CJxString());
      if (!m_group->GetImageItemsImpl()->Add(current)) {
        delete current;
        current = nullptr;
      }
      continue;
    }
    // A line without an image menu to go to is passed over.
    if (!current)
      continue;
    const int lastClose = line.lastIndexOf(QLatin1Char(']'));
    const QString after = (lastClose < 0 ? line : line.mid(lastClose + 1)).trimmed();
    // Nothing behind the last "]" means there is no macro. "[Doors]" then sets the title, while
    // "[--]", "[blank]" and "[]" become separators.
    if (after.isEmpty()) {
      const int open = line.indexOf(QLatin1Char('['));
      const int close = line.indexOf(QLatin1Char(']'));
      const QString title = open >= 0 && close > open ? line.mid(open + 1, close - open - 1).trimmed() : QString();
      if (!title.isEmpty() && !title.contains(QLatin1String("--")) &&
          title.compare(QLatin1String("blank"), Qt::CaseInsensitive) != 0)
        current->SetUITitleName(CJxString(title));
      else
        separator();
      continue;
    }
    QString rest = line.mid(line.indexOf(QLatin1Char('[')) + 1);
    const int close = rest.lastIndexOf(QLatin1Char(']'));
    QString macro = close < 0 ? rest : rest.mid(close + 1);
    macro.replace(QStringLiteral("^^"), QStringLiteral("^C^C"));
    const QString body = close < 0 ? QString() : rest.left(close);
    if (body.contains(QLatin1String("--"))) {
      separator();
      continue;
    }
    QString library, image, label;
    const int paren = body.indexOf(QLatin1Char('('));
    // Without parentheses, "door1,Front door" is an image and a label, a body that begins with a
    // space is a label alone, and a bare "door1" serves as both. This test must come before the
    // parts are trimmed, or the leading space would be gone.
    if (paren < 0 && !body.contains(QLatin1Char(')'))) {
      const int comma = body.indexOf(QLatin1Char(','));
      if (comma >= 0) {
        image = body.left(comma);
        label = body.mid(comma + 1);
      } else if (body.startsWith(QLatin1Char(' '))) {
        label = body;
      } else {
        image = label = body;
      }
    } else {
      // "lib(door1,Front door)" gives the library "lib", the image "door1" and the label "Front
      // door"; "lib(door1)" uses "door1" for image and label.
      library = paren < 0 ? QString() : body.left(paren);
      QString inner = paren < 0 ? body : body.mid(paren + 1);
      const int end = inner.indexOf(QLatin1Char(')'));
      if (end >= 0)
        inner.truncate(end);
      const int comma = inner.indexOf(QLatin1Char(','));
      if (comma >= 0) {
        image = inner.left(comma);
        label = inner.mid(comma + 1);
      } else {
        image = label = inner;
      }
    }
    library = library.trimmed();
    image = image.trimmed();
    label = label.trimmed();
    // The label names the item and goes into its command's id, so a line without one makes no
    // item.
    if (label.isEmpty())
      continue;
    auto* item = new CJxUIImageItemImpl(CJxString(label), CJxString());
    if (!library.isEmpty() && !library.endsWith(QLatin1String(".slb"), Qt::CaseInsensitive))
      library += QStringLiteral(".slb");
    item->SetImageLibFile(CJxString(library));
    item->SetImageName(CJxString(image));
    bool made = false;
    CJxUIItemDefinitionImpl* definition = DefinitionOf(CreateImageMenuItemId(label, macro), &made);
    if (made) {
      QString command;
      definition->SetCommand(CJxString(isImageMenuCommand(macro, command) ? command : macro));
      definition->SetName(CJxString(label));
      definition->SetDescription(CJxString(label));
    }
    item->SetDefinition(definition);
    if (!current->GetChildrenImpl()->Add(item))
      delete item;
  }
  return true;
}

bool CJxMNUFileParser::isImageMenuCommand(const QString& macro, QString& command) const
{
  const int call = macro.indexOf(QLatin1String("$I="));
  if (call < 0)
    return false;
  // In "$I=lib.doors $I=*" the rest is "lib.doors $I=*": the dot at 3 parts off the library "lib",
  // and "doors" is what stands before "$I=*". The command becomes "^C^CIMAGEMENU;lib;doors;".
  // Without a dot the group's own name stands for the library.
  QString rest = macro.mid(call + 3);
  QString library;
  const int dot = rest.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    library = rest.left(dot);
    rest = rest.mid(dot + 1);
  } else {
    library = m_group->GetName().toQString();
  }
  const int show = rest.indexOf(QLatin1String("$I=*"));
  // A "$I=" with no "$I=*" after it still counts as an image-menu call, but its command is empty.
  command = show < 0 ? QString()
                     : QStringLiteral("^C^CIMAGEMENU;%1;%2;").arg(library, TrimRight(rest.left(show)));
  return true;
}

// The script form

bool CJxMNUFileParser::ProcessLine(CJxUIMenuItemCollectionImpl* collection, QString line, const QString& parentName,
                                   const QString& baseName)
{
  // One call reads one level: END returns to the level above, and at the outermost level it ends
  // the whole reading. Lines that begin with none of the three keywords, such as the MENU head,
  // are passed over.
  for (;;) {
    const QString text = line.trimmed();
    if (!text.isEmpty()) {
      const QChar first = text.at(0).toUpper();
      // The keyword, the white space after it, the character after that
      // (the condition's "(") and the white space after it go.
      auto rest = [&text](int length) { return TrimLeft(TrimLeft(text.mid(length)).mid(1)); };
      if (first == QLatin1Char('E') && startsNoCase(text, "END")) {
        return true;
      } else if (first == QLatin1Char('M') && startsNoCase(text, "MENUITEM")) {
        CJxUIMenuItemImpl* item = newMenuItem();
        SetMenuItem(item, rest(8), parentName, baseName);
        if (!collection->Add(item))
          destroy(item);
      } else if (first == QLatin1Char('P') && startsNoCase(text, "POPUP")) {
        if (m_popupDepth >= kMaxMenuDepth) {
          // The result stays true; the flag is what makes the outer levels return and LoadFile
          // fail.
          m_tooDeep = true;
          return true;
        }
        CJxUIMenuItemImpl* popup = newMenuItem();
        SetMenuItem(popup, rest(5), QString(), baseName);
        if (!collection->Add(popup)) {
          destroy(popup);
          popup = nullptr;
        }
        const QString next = GetLine();
        // A popup the collection refused still has lines in the file. They are read into this
        // throwaway collection, so that its END closes the popup and not the level above.
        CJxUIMenuItemCollectionImpl scratch;
        ++m_popupDepth;
        // Only the outermost popup's name is handed down: commands in a popup within "&File" still
        // get "File" in their ids.
        ProcessLine(popup ? popup->GetChildrenImpl() : &scratch, next,
                    parentName.isEmpty() && popup ? popup->GetName().toQString() : parentName, baseName);
        --m_popupDepth;
        scratch.Clear(true);
        if (m_tooDeep)
          return true;
      }
    }
    if (!HasMore())
      return true;
    line = GetLine();
  }
}

bool CJxMNUFileParser::SetMenuItem(CJxUIMenuItemImpl* item, QString text, const QString& parentName,
                                   const QString& baseName)
{
  // The parts are taken from left to right, each search starting behind the mark found before: the
  // condition up to ")", the label between double quotes, the help text between braces and the
  // macro behind the first "]". A missing part stays empty.
  const int open = text.indexOf(QLatin1Char('('));
  if (open >= 0)
    text = text.mid(open + 1);
  const int close = text.indexOf(QLatin1Char(')'));
  QString condition = close < 0 ? QString() : text.left(close);
  condition.remove(QLatin1Char(' '));
  if (condition.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) {
    item->SetToSeparator();
    return true;
  }
  QString prefix;
  static const QStringList kPlain{QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("V"), QStringLiteral("T"),
                                  QStringLiteral("W")};
  // The five plain letters put nothing before the label; any other condition becomes a prefix of
  // the item's name.
  if (!condition.isEmpty() && !kPlain.contains(condition, Qt::CaseInsensitive))
    ConvertToDIESEL(condition, prefix);
  const int quote = text.indexOf(QLatin1Char('"'));
  if (quote >= 0)
    text = text.mid(quote + 1);
  const int endQuote = text.indexOf(QLatin1Char('"'));
  QString label = endQuote < 0 ? QString() : text.left(endQuote);
  const int brace = text.indexOf(QLatin1Char('{'));
  if (brace >= 0)
    text = text.mid(brace + 1);
  const int braceEnd = text.indexOf(QLatin1Char('}'));
  const QStringList help = (braceEnd < 0 ? QString() : text.left(braceEnd)).split(QLatin1Char('|'));
  QString macro;
  if (text.contains(QLatin1Char('[')))
    macro = text.mid(text.indexOf(QLatin1Char(']')) + 1);
  // An entry without a macro, such as the head of a popup, gets a name but no definition.
  if (!macro.isEmpty()) {
    macro.replace(QStringLiteral("^^"), QStringLiteral("^C^C"));
    // The search is by macro, not by id, so entries with the same macro share one definition. The
    // "^^" must be widened first, since the macros are stored in that form.
    auto* definition =
      dynamic_cast<CJxUIItemDefinitionImpl*>(m_group->GetUIItemDefinitionsImpl()->FindByCommandName(CJxString(macro)));
    if (!definition) {
      QString id;
      CreateItemId(parentName, macro, id, baseName);
      definition = CreateDefinition(id);
      definition->SetName(CJxString(label));
      definition->SetCommand(CJxString(macro));
      definition->SetDescription(CJxString(help.value(0)));
    }
    const int tab = label.indexOf(QLatin1String("\\t"));
    if (tab >= 0) {
      const QString shortcut = label.mid(tab + 2);
      // The shortcut is cut off before the label goes to the definition, the key and the item, so
      // none of their names holds it.
      label.truncate(tab);
      definition->SetName(CJxString(label));
      CJxUIAcceleratorImpl* key = newKey(definition, NewKeyUid());
      key->SetName(CJxString(label));
      key->SetKeySequence(QKeySequence(shortcut, QKeySequence::NativeText));
      if (!m_group->GetAcceleratorsImpl()->Add(key))
        delete key;
    }
    item->SetDefinition(definition);
  }
  item->SetName(CJxString(prefix + label));
  return true;
}

bool CJxMNUFileParser::ConvertToDIESEL(const QString& condition, QString& prefix)
{
  const QStringList parts = condition.split(QLatin1Char('|'));
  QString flag = parts.value(0);
  if (flag.startsWith(QLatin1Char('#')))
    flag = QStringLiteral("~");
  else if (flag.startsWith(QLatin1Char('?')))
    flag = QStringLiteral("!.");
  // A flag without a variable and a comparison holds at all times, so it is the prefix itself: "#"
  // gives "~".
  if (parts.size() != 3) {
    prefix = flag;
    return true;
  }
  QString op, value;
  // The third part is sorted character by character: "<=5" gives the operator "<=" and the value
  // "5".
  for (const QChar c : parts[2])
    (QStringLiteral("!<=>").contains(c) ? op : value) += c;
  if (op == QLatin1String("!"))
    op = QStringLiteral("!=");
  else if (op == QLatin1String("=") || op.isEmpty())
    op = QStringLiteral("eq");
  // "?|X|=1" becomes "$(if, $(eq,$(getvar,X),1),!.,)": the prefix is "!." while X is 1 and empty
  // otherwise.
  prefix = QStringLiteral("$(if, $(%1,$(getvar,%2),%3),%4,)").arg(op, parts[1], value, flag);
  return true;
}

void CJxMNUFileParser::CreateItemId(const QString& parentName, const QString& macro, QString& id,
                                    const QString& baseName)
{
  id = QStringLiteral("ID_MNU_") + baseName + QLatin1Char('_') + parentName;
  // The "&" goes before the macro is appended, so one in the macro would stay. File "main", popup
  // "&File" and macro "^C^Copen" give "ID_MNU_main_File_open". Ids that still come out alike are
  // told apart by CreateDefinition.
  id.remove(QLatin1Char('&'));
  QString command = macro;
  command.remove(QStringLiteral("^P")).remove(QStringLiteral("^C"));
  id += QLatin1Char('_') + command;
}
