// The older text menu files as groups: the sectioned menu file (menus,
// cascades, shortcut keys, buttons, toolbars, image menus), its script form
// (conditions as DIESEL, help texts, ids made of file and menu names), the
// image-menu file, and the files that bring nothing.
#include "CJxMNIFileParser.h"
#include "CJxMNUFileParser.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImageItemImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "UIFileTestSupport.h"
#include <CJxUtils.h>
#include <QKeySequence>
#include <QTemporaryDir>

namespace {

using UIFiles::Read;
using UIFiles::Write;

// The cast gives null when nothing usable was found or the item is of another class, so a test
// asserts the first lookup it depends on before it reads through the pointer.
CJxUIItemDefinitionImpl* definition(CJxUIGroupImpl& group, const char* id)
{
  return dynamic_cast<CJxUIItemDefinitionImpl*>(group.GetUIItemDefinitions()->FindItem(CJxString(QString::fromLatin1(id))));
}

// Puts "--" in place of a separator, so one list comparison checks the order, the count and the
// separators together. It looks at the direct items only; what a cascade holds needs a call of its
// own on that cascade's children.
QStringList names(const CJxUIMenuItemCollectionImpl* items)
{
  QStringList list;
  for (unsigned int i = 0; i < items->GetCount(); ++i)
    list << (items->GetItemImpl(i)->IsSeparator() ? QStringLiteral("--") : items->GetItemImpl(i)->GetName().toQString());
  return list;
}

// Loads the text as a file of that name and checks that the group file
// written beside it reads and writes back the same bytes.
std::unique_ptr<CJxUIGroupImpl> imported(const QTemporaryDir& dir, const char* name, const QByteArray& text)
{
  const QString path = dir.filePath(QString::fromLatin1(name));
  Write(path, text);
  // The checks from here on are EXPECT and not ASSERT, because googletest's ASSERT macros return
  // without a value and this function has to hand back the group.
  std::unique_ptr<CJxUIGroupImpl> group(new CJxUIGroupImpl());
  EXPECT_TRUE(group->Load(CJxString(path))) << name;
  // After the load the group's path is the XML file beside the menu file, no longer the menu file
  // itself.
  const QString written = group->GetXMLPath().toQString();
  // The bytes have to be taken before the second group saves, because it saves over this same
  // file.
  const QByteArray bytes = Read(written);
  EXPECT_FALSE(bytes.isEmpty()) << written.toStdString();
  CJxUIGroupImpl again;
  EXPECT_TRUE(again.Load(CJxString(written)));
  EXPECT_TRUE(again.SaveXML(CJxString(written)));
  EXPECT_EQ(Read(written).toStdString(), bytes.toStdString()) << "the group file of " << name << " changes when read and written";
  return group;
}

const char* const kLegacy =
  "//  A sectioned menu file\n"
  "***MENUGROUP=LEGACY\n"
  "***BUTTONS1\n"
  ";\n"
  "***AUX1\n"
  "^C^C\n"
  "^B\n"
  "\n"
  "***AUX2\n"
  "_cancel\n"
  "***POP1\n"
  "**FILE\n"
  "ID_MnFile [&File]\n"
  "ID_New [&New\\tCtrl+N]^C^C_new\n"
  "[--]\n"
  "[->Draw]\n"
  "  [Line]^C^C_line\n"
  "  [<-Arc]^C^C_arc\n"
  "ID_Circle [Circle \"big\"]^C^C_circle +\n"
  "5\n"
  "[/XExit]^C^C_quit\n"
  "***POP500\n"
  "**OBJECTS\n"
  "[Objects]\n"
  "ID_New [Again]^C^C_other\n"
  "***TOOLBARS\n"
  "**TB_DRAW\n"
  "ID_TbDraw [_Toolbar(\"Draw\", _Top, _Show, 0, 0, 1)]\n"
  "ID_TbLine [_Button(\"Line\", \"line16\", \"line32\")]^C^C_line\n"
  "[--]\n"
  "ID_TbShapes [_Button(\"Shapes\", \"shapes16\")]$I=shapes $I=*\n"
  "***IMAGE\n"
  "**shapes\n"
  "[Choose a hole]\n"
  "[ext(hole1,Big hole)]^^_hole\n"
  "[blank]\n"
  "[--]\n"
  "[square, Square]^C^C_square\n"
  "***HELPSTRINGS\n"
  "ID_New [Makes a drawing]\n";

TEST(UILegacyMenuFiles, TheSectionedFormGivesMenusKeysButtonsToolbarsAndImageMenus)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = imported(dir, "legacy.mnu", kLegacy);
  EXPECT_EQ(group->GetName(), L"LEGACY");
  EXPECT_EQ(group->GetXMLPath(), CJxString(dir.filePath(QStringLiteral("legacy.xml"))));

  // POP1 lands among the menus and POP500 among the context menus, so the two POP sections leave
  // one entry in each collection.
  ASSERT_EQ(group->GetMenusImpl()->GetCount(), 1u);
  CJxUIMenuItemImpl* file = group->GetMenusImpl()->GetItemImpl(0);
  EXPECT_EQ(file->GetName(), L"&File");
  EXPECT_EQ(file->GetUID(), L"ID_MnFile");
  // The aliases keep their order: first the section head without its stars, then the name on the
  // "**" line.
  ASSERT_EQ(file->GetAliases().size(), 2u);
  EXPECT_EQ(file->GetAliases()[0], L"POP1");
  EXPECT_EQ(file->GetAliases()[1], L"FILE");
  // Line and Arc are missing here because they sit inside Draw. Each quote in a label comes back
  // as three, and "/X" in front of "Exit" turns into the ampersand of "&Exit".
  EXPECT_EQ(names(file->GetChildrenImpl()),
            (QStringList{QStringLiteral("&New"), QStringLiteral("--"), QStringLiteral("Draw"),
                         QStringLiteral("Circle \"\"\"big\"\"\""), QStringLiteral("&Exit")}));
  EXPECT_EQ(names(file->GetChildrenImpl()->GetItemImpl(2)->GetChildrenImpl()),
            (QStringList{QStringLiteral("Line"), QStringLiteral("Arc")}))
    << "\"<-\" closes the cascade after its item";
  CJxUIItemDefinitionImpl* made = definition(*group, "ID_New");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetCommand(), L"^C^C_new");
  EXPECT_EQ(made->GetName(), L"&New");
  // The plus and the line break go, but the blank in front of the plus stays: "_circle +" and "5"
  // give "_circle 5".
  EXPECT_EQ(definition(*group, "ID_Circle")->GetCommand(), L"^C^C_circle 5") << "a closing \"+\" joins the lines";
  // Only the menu entry's name has the slash form turned into an ampersand; the definition keeps
  // the label as it was written.
  EXPECT_EQ(file->GetChildrenImpl()->GetItemImpl(4)->GetDefinition()->GetName(), L"/XExit");

  // The keys are cut from "&New\tCtrl+N", which is why the entry and its definition are named just
  // "&New". The shortcut points to that same definition, not to a copy.
  ASSERT_EQ(group->GetAcceleratorsImpl()->GetCount(), 1u);
  CJxUIAcceleratorImpl* key = group->GetAcceleratorsImpl()->GetItemImpl(0);
  EXPECT_EQ(key->GetKeySequence(), QKeySequence(QStringLiteral("Ctrl+N")));
  EXPECT_EQ(key->GetDefinition(), made);

  ASSERT_EQ(group->GetContextMenusImpl()->GetCount(), 1u);
  CJxUIMenuItemImpl* objects = group->GetContextMenusImpl()->GetItemImpl(0);
  EXPECT_EQ(objects->GetAliases()[0], L"POP500");
  EXPECT_EQ(objects->GetChildrenImpl()->GetItemImpl(0)->GetDefinition(), made) << "a known id keeps its definition";
  EXPECT_EQ(made->GetCommand(), L"^C^C_new");

  // Buttons: the empty line ends AUX1, numbering goes on across sections.
  CJxUIButtonsCollectionImpl* clicks = group->GetMouseClicksImpl();
  // Two numbers are at work. The button number starts again at 1 in a section, while the number in
  // the macro name runs through the whole file: ";" is 1, "^C^C" is 2, "^B" is 3 and "_cancel" is
  // 4. So the first click of AUX1 is button 1 but "Button Macro 2".
  ASSERT_EQ(clicks->GetCount(), 2u);
  EXPECT_EQ(clicks->GetItem(0)->GetButtonNumber(), 1);
  EXPECT_EQ(clicks->GetItem(0)->GetName(), L"Button Macro 2");
  EXPECT_EQ(clicks->GetItem(1)->GetButtonNumber(), 2);
  EXPECT_EQ(clicks->GetItem(1)->GetDefinition()->GetCommand(), L"^B");
  // BUTTONS1 fills the first set of tablet clicks, AUX1 the mouse clicks and AUX2 the mouse clicks
  // with Shift.
  ASSERT_EQ(group->GetTabletClicksImpl(0)->GetCount(), 1u);
  EXPECT_EQ(group->GetTabletClicksImpl(0)->GetItem(0)->GetName(), L"Button Macro 1");
  ASSERT_EQ(group->GetMouseShiftClicksImpl()->GetCount(), 1u);
  EXPECT_EQ(group->GetMouseShiftClicksImpl()->GetItem(0)->GetName(), L"Button Macro 4");

  ASSERT_EQ(group->GetToolbarsImpl()->GetCount(), 1u);
  CJxUIToolbarItemImpl* toolbar = group->GetToolbarsImpl()->GetItemImpl(0);
  EXPECT_EQ(toolbar->GetName(), L"Draw");
  EXPECT_EQ(toolbar->GetUID(), L"ID_TbDraw");
  // The _Toolbar line describes the toolbar itself and adds no child; the three are the Line
  // button, the separator and the Shapes button.
  ASSERT_EQ(toolbar->GetChildrenImpl()->GetCount(), 3u);
  EXPECT_TRUE(toolbar->GetChildrenImpl()->GetItemImpl(1)->IsSeparator());
  CJxString resource;
  EXPECT_EQ(definition(*group, "ID_TbLine")->GetLargeIconInfo(resource), L"line32");
  // The Shapes button names one image only, and that one serves as the large icon too.
  EXPECT_EQ(definition(*group, "ID_TbShapes")->GetLargeIconInfo(resource), L"shapes16");
  // The call names no menu group, so the group's own name, LEGACY, is put in.
  EXPECT_EQ(definition(*group, "ID_TbShapes")->GetCommand(), L"^C^CIMAGEMENU;LEGACY;shapes;");

  ASSERT_EQ(group->GetImageItemsImpl()->GetCount(), 1u);
  CJxUIImageItemImpl* shapes = group->GetImageItemsImpl()->GetItemImpl(0);
  EXPECT_EQ(shapes->GetName(), L"shapes");
  EXPECT_EQ(shapes->GetUITitleName(), L"Choose a hole");
  CJxUIImageItemCollectionImpl* entries = shapes->GetChildrenImpl();
  // The first label of the section is the title and no entry. Of the other four, "blank" and "--"
  // both become separators.
  ASSERT_EQ(entries->GetCount(), 4u);
  EXPECT_EQ(entries->GetItemImpl(0)->GetName(), L"Big hole");
  // A library written without an extension gets ".slb" in this form; the image-menu file gives it
  // ".ilb" instead.
  EXPECT_EQ(entries->GetItemImpl(0)->GetImageLibFile(), L"ext.slb");
  EXPECT_EQ(entries->GetItemImpl(0)->GetImageName(), L"hole1");
  // The short "^^" is written out as "^C^C".
  EXPECT_EQ(entries->GetItemImpl(0)->GetDefinition()->GetCommand(), L"^C^C_hole");
  EXPECT_TRUE(entries->GetItemImpl(1)->IsSeparator());
  EXPECT_TRUE(entries->GetItemImpl(2)->IsSeparator());
  EXPECT_EQ(entries->GetItemImpl(3)->GetName(), L"Square");
  EXPECT_EQ(entries->GetItemImpl(3)->GetImageName(), L"square");
}

TEST(UILegacyMenuFiles, SectionHeadsAndImageMenuCallsReadAsWritten)
{
  struct Head {
    const char* head;
    int kind, number;
  } heads[] = {{"POP12", 2, 12}, {"aux2", 0, 2}, {"TOOLBARS", 6, 0}, {"BUTTONS5", 1, 5}, {"IMAGE", 3, 0},
               {"HELPSTRINGS", 5, 0}, {"TABLET1", 4, 1}, {"SCREEN", 7, -1}};
  for (const Head& h : heads) {
    // Starts at -1 so that a 0 found afterwards was stored by the call, as for TOOLBARS, which
    // carries no number. The head "aux2" shows that case does not matter.
    int number = -1;
    EXPECT_EQ(CJxMNUFileParser::GetSectionType(QString::fromLatin1(h.head), number), h.kind) << h.head;
    EXPECT_EQ(number, h.number) << h.head;
  }
  // The name MAIN matters: it fills the menu group of a call that gives none, as in the first row
  // below.
  CJxUIGroupImpl group(CJxString(L"MAIN"), CJxString());
  CJxMNUFileParser parser(&group);
  struct Call {
    const char* macro;
    bool call;
    const char* command;
  } calls[] = {{"$I=shapes $I=*", true, "^C^CIMAGEMENU;MAIN;shapes;"},
               {"$I=ext.shapes $I=*", true, "^C^CIMAGEMENU;ext;shapes;"},
               {"$I=ext.shapes", true, ""},
               {"^C^C_line", false, "kept"}};
  for (const Call& c : calls) {
    // Set beforehand so that two outcomes can be told apart: a macro that is no image-menu call
    // leaves the text alone, while "$I=ext.shapes" without the closing "$I=*" counts as a call and
    // empties it.
    QString command = QStringLiteral("kept");
    EXPECT_EQ(parser.isImageMenuCommand(QString::fromLatin1(c.macro), command), c.call) << c.macro;
    EXPECT_EQ(command, QString::fromLatin1(c.command)) << c.macro;
  }
  // The id is put together as "ID_IMI_", the label in capitals with its blank as an underscore,
  // another underscore, and the macro up to the semicolon without "^C^C". The double underscore is
  // that joint followed by the macro's own "_"; the blank in "_CIRCLE 5" stays.
  EXPECT_EQ(CJxLegacyMenuReader::CreateImageMenuItemId(QStringLiteral("Big Hole"), QStringLiteral("^C^C_circle 5;x")),
            QStringLiteral("ID_IMI_BIG_HOLE__CIRCLE 5"));
}

// Nameless menus (separators but for their uid) of two sections share a
// uid: the later one gets another, as when its group file is read, and the
// file reads back the same.
TEST(UILegacyMenuFiles, NamelessMenusSharingAUidGetTheirOwn)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group =
    imported(dir, "nameless.mnu", "***POP0\nID_MnFile [\n***POP0\nID_MnFile [&1\n[Item]^C^C_item\n");
  CJxUIMenuItemCollectionImpl* menus = group->GetContextMenusImpl();
  ASSERT_EQ(menus->GetCount(), 2u);
  EXPECT_EQ(menus->GetItemImpl(0)->GetUID(), L"ID_MnFile");
  EXPECT_NE(menus->GetItemImpl(1)->GetUID(), L"ID_MnFile");
}

// A shortcut whose keys would not read back from the group file (the text
// after "\t" of a damaged line) has no keys, and the file reads back the same.
TEST(UILegacyMenuFiles, KeysThatCannotBeWrittenAreNone)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = imported(dir, "keys.mnu", "***POP1\n**FILE\nID_MnFile [&File]\n"
                                                                     "ID_New [&New\\tCtr,+Shift+]^C^C_new\n");
  // The shortcut itself is kept; only its keys are empty.
  ASSERT_EQ(group->GetAcceleratorsImpl()->GetCount(), 1u);
  EXPECT_TRUE(group->GetAcceleratorsImpl()->GetItemImpl(0)->GetKeySequence().isEmpty());
}

// Keywords appear in capitals and in small letters, since both must be read. "Plain" has a key
// text but no macro, and the help of "Line" has a part after the bar, which must not reach the
// description.
const char* const kShop =
  "MENU\n"
  "BEGIN\n"
  "  POPUP (F) \"&Draw\"\n"
  "  BEGIN\n"
  "    MENUITEM (F) \"Line\" {Draws a line|x} [L]^C^C_line\n"
  "    MENUITEM (#|TILEMODE|1) \"Model\" [M]^C^C_model\n"
  "    MENUITEM (S)\n"
  "    menuitem (?|ORTHOMODE|!0) \"Again\" [A]^C^C_line\n"
  "    Popup (F) \"More\"\n"
  "    begin\n"
  "      MENUITEM (F) \"Arc\" [A]^^_arc\n"
  "    end\n"
  "    MENUITEM (F) \"Save\\tCtrl+S\" [S]^C^C_qsave\n"
  "    MENUITEM (F) \"Plain\\tCtrl+P\"\n"
  "  END\n"
  "END\n";

TEST(UILegacyMenuFiles, TheScriptFormGivesConditionsHelpAndKeys)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = imported(dir, "shop.mnu", kShop);
  ASSERT_EQ(group->GetMenusImpl()->GetCount(), 1u);
  CJxUIMenuItemImpl* draw = group->GetMenusImpl()->GetItemImpl(0);
  EXPECT_EQ(draw->GetName(), L"&Draw");
  // A condition becomes a DIESEL prefix of the label. "#|TILEMODE|1" gives "~", the mark for off,
  // while TILEMODE equals 1. "?|ORTHOMODE|!0" gives "!.", the mark for ticked, and its "!" turns
  // the test into "!=", so it holds while ORTHOMODE is not 0.
  EXPECT_EQ(names(draw->GetChildrenImpl()),
            (QStringList{QStringLiteral("Line"), QStringLiteral("$(if, $(eq,$(getvar,TILEMODE),1),~,)Model"),
                         QStringLiteral("--"), QStringLiteral("$(if, $(!=,$(getvar,ORTHOMODE),0),!.,)Again"),
                         QStringLiteral("More"), QStringLiteral("Save"), QStringLiteral("Plain\\tCtrl+P")}));
  // The id reads as "ID_MNU_", the file's base name "shop", the popup's name without its
  // ampersand, and the macro "_line" without "^C^C". "Line" and "Again" have the same macro in the
  // same popup and so come to one id; the name and the help are those of "Line", which comes
  // first.
  CJxUIItemDefinitionImpl* line = definition(*group, "ID_MNU_shop_Draw__line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetCommand(), L"^C^C_line");
  EXPECT_EQ(line->GetName(), L"Line");
  EXPECT_EQ(line->GetDescription(), L"Draws a line");
  EXPECT_EQ(draw->GetChildrenImpl()->GetItemImpl(3)->GetDefinition(), line) << "one macro, one definition";
  CJxUIMenuItemImpl* more = draw->GetChildrenImpl()->GetItemImpl(4);
  ASSERT_EQ(more->GetChildrenImpl()->GetCount(), 1u);
  EXPECT_EQ(more->GetChildrenImpl()->GetItemImpl(0)->GetDefinition()->GetId(), L"ID_MNU_shop_Draw__arc")
    << "deeper items carry the outermost popup's name";
  // "Plain" adds no shortcut because it has no macro; its key text stays in its label instead.
  ASSERT_EQ(group->GetAcceleratorsImpl()->GetCount(), 1u);
  EXPECT_EQ(group->GetAcceleratorsImpl()->GetItemImpl(0)->GetKeySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(group->GetAcceleratorsImpl()->GetItemImpl(0)->GetDefinition()->GetName(), L"Save");
}

// The text leaves out both the last END and the last line break, so the reader has to finish the
// open block at the end of the file.
const char* const kHoles =
  "ICONMENU\n"
  "MENUITEM \"Stray\", lib(h0), ^C^C_stray\n"
  "MENUNAME \"Holes\"\n"
  "CAPTION \"Pick a hole\"\n"
  "BEGIN\n"
  "  MENUITEM \"Hole\", lib(h1), ^C^C_hole\n"
  "  MENUITEM \"Slide\", LIB.SLB(h2), [FCMD]^^_slide\n"
  "  MENUITEM \"More\", more, ^C^CICONMENU;shapes;holes\n"
  "END\n"
  "MENUITEM \"After\", lib(h3), ^C^C_after\n"
  "MENUNAME \"Last\"\n"
  "BEGIN\n"
  "MENUITEM \"Final\", x.ilb(h4), ^C^C_final";

TEST(UILegacyMenuFiles, AnImageMenuFileGivesImageMenusInItsBlocks)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = imported(dir, "holes.mni", kHoles);
  // With no line that names a group, the name is the file's base name.
  EXPECT_EQ(group->GetName(), L"holes");
  ASSERT_EQ(group->GetImageItemsImpl()->GetCount(), 2u) << "items outside a block add nothing";
  CJxUIImageItemImpl* holes = group->GetImageItemsImpl()->GetItemImpl(0);
  EXPECT_EQ(holes->GetName(), L"Holes");
  EXPECT_EQ(holes->GetUITitleName(), L"Pick a hole");
  CJxUIImageItemCollectionImpl* entries = holes->GetChildrenImpl();
  ASSERT_EQ(entries->GetCount(), 3u);
  EXPECT_EQ(entries->GetItemImpl(0)->GetImageLibFile(), L"lib.ilb");
  EXPECT_EQ(entries->GetItemImpl(0)->GetImageName(), L"h1");
  // Built by the same rule as in CreateImageMenuItemId: "HOLE", the joint, then "_HOLE" from the
  // macro.
  CJxUIItemDefinitionImpl* hole = definition(*group, "ID_IMI_HOLE__HOLE");
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(entries->GetItemImpl(0)->GetDefinition(), hole);
  EXPECT_EQ(hole->GetCommand(), L"^C^C_hole");
  EXPECT_EQ(hole->GetDescription(), L"Hole");
  // An extension that is already there is kept, also in capitals.
  EXPECT_EQ(entries->GetItemImpl(1)->GetImageLibFile(), L"LIB.SLB");
  // The "[FCMD]" in front of the macro is dropped, and "^^" is written out.
  EXPECT_EQ(entries->GetItemImpl(1)->GetDefinition()->GetCommand(), L"^C^C_slide");
  EXPECT_EQ(entries->GetItemImpl(2)->GetImageName(), L"more");
  // An ICONMENU call is rewritten as an IMAGEMENU call and gets a closing semicolon.
  EXPECT_EQ(entries->GetItemImpl(2)->GetDefinition()->GetCommand(), L"^C^CIMAGEMENU;shapes;holes;");
  CJxUIImageItemCollectionImpl* last = group->GetImageItemsImpl()->GetItemImpl(1)->GetChildrenImpl();
  ASSERT_EQ(last->GetCount(), 1u) << "the last line is read without an END after it";
  EXPECT_EQ(last->GetItemImpl(0)->GetImageLibFile(), L"x.ilb");
  QString command = QStringLiteral("kept");
  // Two names have to follow ICONMENU; with one only it is no call, and the command passed in
  // stays untouched.
  EXPECT_FALSE(CJxMNIFileParser::isImageMenuCommand(QStringLiteral("^C^CICONMENU;shapes"), command));
  EXPECT_EQ(command, QStringLiteral("kept"));
}

// A file its reader refuses leaves the group, claims no group file and
// writes none; a file its reader reads to its end answers true and writes
// its group beside it, also when it brought nothing.
TEST(UILegacyMenuFiles, FilesTheirReaderRefusesWriteNothingAndFilesReadWriteTheirGroup)
{
  QTemporaryDir dir;
  // The texts with a zero byte need their lengths, 32 and 106, spelled out, because a QByteArray
  // made from a plain literal ends at the first zero. Change such a text and its length has to
  // change with it.
  struct Case {
    const char* name;
    QByteArray text;
    bool read;
  } cases[] = {
    {"plain.mnu", "just some text\nwithout a head\n", false},
    {"empty.mnu", "", false},
    {"nothing.mnu", "MENU\nBEGIN\nEND\n", true},
    {"noicons.mni", "MENUNAME \"x\"\n", false},
    {"broken.cui", "<CustSection><MenuGroup Name=\"B\"></CustSection>", false},
    {"hollow.cui", "<CustSection><MenuGroup Name=\"Hollow\"/></CustSection>", true},
    // What they bring goes to an XML file, which cannot hold these.
    {"nul.mnu", QByteArray("***POP1\n**FILE\n\0[Line]^C^C_line\n", 32), false},
    {"control.mni", "ICONMENU\nMENUNAME \"x\"\nBEGIN\nMENUITEM \"A\x01\", a(b), ^C^C_a\nEND\n", false},
    {"nul.mnp", QByteArray("PALETTE\nSETTINGS\nBEGIN\nCAPTION \"T\0\"\nEND\nBUTTONS\nBEGIN\n"
                           "TEXTBUTTON = Line, {Draws a line}, [L]^C^C_line\nEND\n", 106), false},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    // Cases share the folder, so two with the same base name expect the same XML file. nul.mnu and
    // nul.mnp do, which works only because both are refused and write nothing.
    const QString beside =
      QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".xml");
    Write(path, c.text);
    CJxUIGroupImpl group;
    // googletest allows one capture of stderr at a time, so this one has to be ended by
    // GetCapturedStderr before the next round begins. A load must print nothing, whether it
    // succeeds or is refused.
    testing::internal::CaptureStderr();
    EXPECT_EQ(group.Load(CJxString(path)), c.read) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string()) << c.name;
    EXPECT_EQ(group.IsLoadFailed(), !c.read) << c.name;
    EXPECT_EQ(group.GetXMLPath(), CJxString(c.read ? beside : path))
      << c.name << (c.read ? ": the group file beside it is the group's" : ": a failed import claims no group file");
    EXPECT_EQ(QFile::exists(beside), c.read) << c.name << (c.read ? ": its group is written" : ": nothing is written");
    if (c.read) {
      CJxUIGroupImpl again;
      EXPECT_TRUE(again.Load(CJxString(beside))) << c.name << ": the group file written reads back";
    }
  }
  // A path with no file behind it fails as well.
  CJxUIGroupImpl group;
  EXPECT_FALSE(group.Load(CJxString(dir.filePath(QStringLiteral("missing.mnu")))));
}

TEST(UILegacyMenuFiles, TheCharacterFormatComesFromTheBytes)
{
  QTemporaryDir dir;
  // The dash U+2013 lies outside Latin-1, so the label comes back whole only if the bytes were
  // decoded in the right format.
  const QString label = QStringLiteral("Fl\u00e4che \u2013 \u00d8");
  const QByteArray script = ("MENU\nPOPUP (F) \"" + label + "\"\nMENUITEM (F) \"x\" [x]^C^C_x\nEND\n").toUtf8();
  // The byte order mark FF FE announces the low byte first, and the loop keeps to that: U+2013 is
  // written as 13 20.
  QByteArray utf16("\xFF\xFE", 2);
  for (const QChar c : QString::fromUtf8(script)) {
    utf16 += char(c.unicode() & 0xFF);
    utf16 += char(c.unicode() >> 8);
  }
  // The Latin text has the lone byte E4 before "che", which is not valid UTF-8, so no format is
  // found. Its literal is split there because a hex escape would otherwise take in the "c" as a
  // further digit.
  struct Case {
    const char* name;
    QByteArray bytes;
    const wchar_t* format;
  } cases[] = {{"bom.mnu", "\xEF\xBB\xBF" + script, L"UTF-8"},
               {"plain.mnu", script, L"UTF-8"},
               {"wide.mnu", utf16, L"UTF-16LE"},
               {"latin.mnu", QByteArray("MENU\nPOPUP (F) \"Fl\xE4" "che\"\nEND\n"), L""}};
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    Write(path, c.bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Moved away from the start, so that a position merely set back to 0 would be noticed.
    file.seek(3);
    EXPECT_EQ(CJxUtils::DetermineCharFormat(&file), CJxString(c.format)) << c.name;
    EXPECT_EQ(file.pos(), 3) << c.name << ": the position is kept";
    file.close();
    // An empty format skips the load; for that file only the detection is checked.
    if (*c.format) {
      CJxUIGroupImpl group;
      ASSERT_TRUE(group.Load(CJxString(path))) << c.name;
      ASSERT_EQ(group.GetMenusImpl()->GetCount(), 1u) << c.name;
      EXPECT_EQ(group.GetMenusImpl()->GetItemImpl(0)->GetName(), CJxString(label)) << c.name;
    }
  }
}

} // namespace
