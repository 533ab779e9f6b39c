// A group filled from a CUI file or from the CUI entries of a CUIX archive:
// its name, command definitions and shortcut keys, the roots found with or
// without "MenuRoot", a file that does not parse, and archive entries that
// are not taken.
#include "DocumentTestSupport.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "UIFileTestSupport.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// One "MenuGroup" with a command and its key, the key's root inside a
// "MenuRoot" or straight below the group.
QByteArray Cui(const QString& name, bool withMenuRoot)
{
  // The modifiers and the character stand in two attributes, accKeys and AccelChar, so the import
  // has to join them: "Ctrl+Shift" and "L" become Ctrl+Shift+L. MenuMacroID repeats the UID of the
  // MenuMacro below, which is how the shortcut finds its definition.
  const QString keys = QStringLiteral("<AcceleratorRoot><MenuAccelerator UID=\"ACC_1\"><Accelerator>"
                                      "<KeyCombo accKeys=\"Ctrl+Shift\" AccelChar=\"L\"/>"
                                      "<MenuItem><MacroRef MenuMacroID=\"ID_Line\"/></MenuItem>"
                                      "</Accelerator></MenuAccelerator></AcceleratorRoot>");
  // The two-string form of arg() fills %1 and %2 in a single pass, so a percent sign inside the
  // name or the keys would not be taken for a placeholder. %1 occurs twice: the menu group and its
  // macro group get the same name.
  return QStringLiteral("<?xml version=\"1.0\"?>\n<CustSection><MenuGroup Name=\"%1\">"
                        "<MacroGroup Name=\"%1\"><MenuMacro UID=\"ID_Line\"><Macro type=\"Any\"><Name>Line</Name>"
                        "<Command>^C^C_LINE</Command></Macro></MenuMacro></MacroGroup>%2</MenuGroup></CustSection>\n")
    .arg(name, withMenuRoot ? QStringLiteral("<MenuRoot>") + keys + QStringLiteral("</MenuRoot>") : keys)
    .toUtf8();
}

// Builds the zip with Python's zipfile, because a ZipInfo made from a name keeps a leading "/" or
// "../" as given, and the tests need such entry names. The function returns void since the ASSERT
// macros require it; a fatal failure in here ends this helper, not the calling test.
void WriteArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
  QJsonArray list;
  // JSON cannot carry raw bytes, so the contents travel as base64, one [name, data] pair for each
  // entry, in the order given.
  for (const auto& entry : entries)
    list.append(QJsonArray{entry.first, QString::fromLatin1(entry.second.toBase64())});
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, json, base64, zipfile\n"
                               "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                               "    for name, data in json.loads(sys.stdin.read()):\n"
                               "        z.writestr(zipfile.ZipInfo(name), base64.b64decode(data))\n"),
                path});
  ASSERT_TRUE(python.waitForStarted(10000)) << "python3 did not start";
  python.write(QJsonDocument(list).toJson());
  // The script reads stdin up to its end before it writes anything. With the channel left open,
  // read() would not return and the wait below would run into its 30 seconds.
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(30000)) << "python3 did not finish writing " << path.toStdString();
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// WriteOnly truncates, so a file already at the path is replaced. The QFile closes as it goes out
// of scope, which puts the data on disk before the caller loads the path.
void Write(const QString& path, const QByteArray& data)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

TEST(UICuiImport, AGroupTakesItsNameCommandsAndKeysWithOrWithoutMenuRoot)
{
  QTemporaryDir dir;
  for (bool withMenuRoot : {true, false}) {
    // Different base names in one directory: the two imports write rooted.xml and flat.xml, so the
    // second check for a written file cannot be met by the first import's file.
    const QString path = dir.filePath(withMenuRoot ? QStringLiteral("rooted.cui") : QStringLiteral("flat.cui"));
    Write(path, Cui(QStringLiteral("Custom"), withMenuRoot));
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.Load(CJxString(path))) << withMenuRoot;
    EXPECT_EQ(group.GetName(), L"Custom");
    // The cast to the implementation class gives the pointer that the shortcut's GetDefinition()
    // is compared with below.
    auto* line = dynamic_cast<CJxUIItemDefinitionImpl*>(group.GetUIItemDefinitions()->FindItem(CJxString(L"ID_Line")));
    ASSERT_NE(line, nullptr) << withMenuRoot;
    EXPECT_EQ(line->GetCommand(), L"^C^C_LINE");
    ASSERT_EQ(group.GetAcceleratorsImpl()->GetCount(), 1u) << withMenuRoot;
    // Compares addresses, not ids: the shortcut must point at the very definition the group holds,
    // not at a copy of it.
    EXPECT_EQ(group.GetAcceleratorsImpl()->GetItemImpl(0)->GetDefinition(), line);
    EXPECT_EQ(group.GetAcceleratorsImpl()->GetItemImpl(0)->GetKeySequence(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    // baseName() stops at the first dot, which is enough for these two names. For names with
    // several dots see TheGroupFileIsNamedByTheWholeBaseNameAndAForeignOneIsKept.
    EXPECT_TRUE(QFile::exists(QFileInfo(path).path() + QStringLiteral("/") + QFileInfo(path).baseName() +
                              QStringLiteral(".xml")))
      << "the imported group is written in its own form beside the file";
  }
}

TEST(UICuiImport, ACuiFileThatDoesNotParseLeavesTheGroupSilently)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.cui"));
  // MenuGroup is still open when CustSection closes, so the text is not well-formed XML, although
  // the group's name can already be read from it.
  Write(path, QByteArrayLiteral("<CustSection><MenuGroup Name=\"Broken\"></CustSection>"));
  // The group starts with a name of its own, so that a failed load that took over "Broken" would
  // show.
  CJxUIGroupImpl group(CJxString(L"Before"), CJxString());
  // The capture has to end with GetCapturedStderr() before another one may start. The check in
  // between is therefore an EXPECT, which does not leave the test early.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(group.Load(CJxString(path)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string());
  EXPECT_EQ(group.GetName(), L"Before");
  EXPECT_TRUE(group.IsLoadFailed());
}

// Keys whose name would not read back as them (a damaged "KeyCombo") give
// the shortcut no keys, and its group file reads back the same.
TEST(UICuiImport, KeysThatCannotBeWrittenAreNone)
{
  QTemporaryDir dir;
  QByteArray text = Cui(QStringLiteral("Keys"), true);
  // The replacement takes out AccelChar as well, so there is no character left to join. The comma
  // in "Ctr,+Shift" is what QKeySequence uses in its text form to separate one key press from the
  // next.
  text.replace("accKeys=\"Ctrl+Shift\" AccelChar=\"L\"", "accKeys=\"Ctr,+Shift\"");
  const QString path = dir.filePath(QStringLiteral("keys.cui"));
  Write(path, text);
  CJxUIGroupImpl group;
  ASSERT_TRUE(group.Load(CJxString(path)));
  // The shortcut itself is kept; the damaged combination costs it its key sequence and nothing
  // else.
  ASSERT_EQ(group.GetAcceleratorsImpl()->GetCount(), 1u);
  EXPECT_TRUE(group.GetAcceleratorsImpl()->GetItemImpl(0)->GetKeySequence().isEmpty());
  const QString written = group.GetXMLPath().toQString();
  // Read before the second group saves to the same path, since that save overwrites the file the
  // comparison needs.
  const QByteArray bytes = UIFiles::Read(written);
  CJxUIGroupImpl again;
  ASSERT_TRUE(again.Load(CJxString(written)));
  ASSERT_TRUE(again.SaveXML(CJxString(written)));
  EXPECT_EQ(UIFiles::Read(written).toStdString(), bytes.toStdString());
}

// The upper-case name shows that the extension is matched without regard to case. The refused
// names each differ in one way: a folder, a parent folder, a leading slash, and a .cui that is not
// the last extension.
TEST(UICuiImport, AnArchiveGivesOnlyItsTopLevelCuiEntries)
{
  QTemporaryDir dir;
  struct Case {
    const char* entry;
    bool taken;
  } cases[] = {{"custom.cui", true}, {"CUSTOM.CUI", true}, {"sub/custom.cui", false}, {"../custom.cui", false},
               {"/custom.cui", false}, {"custom.cui.txt", false}};
  for (const Case& c : cases) {
    const QString archive = dir.filePath(QStringLiteral("test.cuix"));
    // The cases share one archive path, so both the archive and the group file that the case
    // before left beside it are removed first. Each case then depends on its own entry alone.
    QFile::remove(archive);
    QFile::remove(dir.filePath(QStringLiteral("test.xml")));
    WriteArchive(archive, {{QString::fromLatin1(c.entry), Cui(QStringLiteral("Archived"), true)}});
    CJxUIGroupImpl group(CJxString(L"Before"), CJxString());
    // Since the return value is the same for taken and refused entries, the group's name and the
    // command are what tell them apart: "Archived" with ID_Line, or "Before" without it.
    EXPECT_TRUE(group.Load(CJxString(archive))) << c.entry << ": an archive read answers true, whatever it brought";
    EXPECT_EQ(group.GetName(), c.taken ? L"Archived" : L"Before") << c.entry;
    EXPECT_EQ(group.GetUIItemDefinitions()->FindItem(CJxString(L"ID_Line")) != nullptr, c.taken) << c.entry;
  }
  // Not an archive at all: nothing is read from it, and the answer is true.
  const QString fake = dir.filePath(QStringLiteral("fake.cuix"));
  // Starts with the two letters of a zip signature, but no archive structure follows them.
  Write(fake, QByteArrayLiteral("PK not really"));
  CJxUIGroupImpl group(CJxString(L"Before"), CJxString());
  EXPECT_TRUE(group.Load(CJxString(fake)));
  EXPECT_EQ(group.GetName(), L"Before");
  EXPECT_TRUE(group.IsEmpty());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("fake.xml")))) << "the group is written beside it all the same";
}

// A CUI file with every root the group takes from a sub-group.
QByteArray FullCui()
{
  // Several entries are irregular on purpose. PM_FILE and TBB_1 are each used twice, PM_SUB has no
  // alias and comes after the reference to it, TBF_2 targets an alias that no toolbar has, and one
  // button names ID_MISSING, which is no macro. MenusToolbarsButtonsAndActionsComeFromTheSubGroup
  // relies on each of these, so a change here has to be followed there.
  return QByteArrayLiteral(
    "<?xml version=\"1.0\"?>\n<CustSection><MenuGroup Name=\"Full\">"
    "<MacroGroup Name=\"Full\">"
    "<MenuMacro UID=\"ID_Line\"><Macro type=\"Any\"><Name>Line</Name><Command>^C^C_LINE</Command></Macro></MenuMacro>"
    "<MenuMacro UID=\"ID_Circle\"><Macro type=\"Any\"><Name>Circle</Name><Command>^C^C_CIRCLE</Command></Macro>"
    "</MenuMacro></MacroGroup>"
    "<MenuRoot>"
    "<PopMenuRoot>"
    "<PopMenu UID=\"PM_FILE\"><Alias>POP1</Alias><Name>File</Name>"
    "<PopMenuItem UID=\"PMI_L\"><NameRef>Line</NameRef><MenuItem><MacroRef MenuMacroID=\"ID_Line\"/></MenuItem>"
    "</PopMenuItem><PopMenuRef UID=\"PMR_1\" pUID=\"PM_SUB\"/></PopMenu>"
    "<PopMenu UID=\"PM_DRAW\"><Alias>pop12</Alias><Name>Draw</Name></PopMenu>"
    "<PopMenu UID=\"PM_FILE\"><Alias>GRIPS</Alias><Name>Grips</Name></PopMenu>"
    "<PopMenu UID=\"PM_500\"><Alias>POP500</Alias><Name>Objects</Name></PopMenu>"
    "<PopMenu UID=\"PM_SUB\"><Name>Shapes</Name>"
    "<PopMenuItem UID=\"PMI_C\"><NameRef>Circle</NameRef><MenuItem><MacroRef MenuMacroID=\"ID_Circle\"/>"
    "</MenuItem></PopMenuItem></PopMenu>"
    "</PopMenuRoot>"
    "<ToolbarRoot>"
    "<Toolbar UID=\"TB_A\"><Alias>TBA</Alias><Name>A</Name><ToolbarButton UID=\"TBB_1\"><Name>Line</Name>"
    "<MacroRef MenuMacroID=\"ID_Line\"/></ToolbarButton></Toolbar>"
    "<Toolbar UID=\"TB_B\"><Alias>TBB</Alias><Name>B</Name>"
    "<ToolbarFlyout UID=\"TBF_1\" pTargetAlias=\"TBA\"><Name>More</Name></ToolbarFlyout>"
    "<ToolbarFlyout UID=\"TBF_2\" pTargetAlias=\"NOWHERE\"><Name>Lost</Name></ToolbarFlyout>"
    "<ToolbarButton UID=\"TBB_1\"><Name>Again</Name><MacroRef MenuMacroID=\"ID_Line\"/></ToolbarButton></Toolbar>"
    "</ToolbarRoot>"
    "<MouseButtonRoot>"
    "<ButtonGroup><Alias>AUX1</Alias>"
    "<ButtonItem><MenuItem><MacroRef MenuMacroID=\"ID_Line\"/></MenuItem></ButtonItem>"
    "<ButtonItem><MenuItem><MacroRef MenuMacroID=\"ID_MISSING\"/></MenuItem></ButtonItem>"
    "<ButtonItem><MenuItem><MacroRef MenuMacroID=\"ID_Circle\"/></MenuItem></ButtonItem></ButtonGroup>"
    "<ButtonGroup><Alias>AUX2</Alias></ButtonGroup>"
    "</MouseButtonRoot>"
    "<DigitizerButtonRoot><ButtonGroup><ButtonItem><MenuItem><MacroRef MenuMacroID=\"ID_Circle\"/></MenuItem>"
    "</ButtonItem></ButtonGroup></DigitizerButtonRoot>"
    "<DoubleClickRoot><DoubleClickAction UID=\"DC_1\"><Name>Any</Name><MenuItem><MacroRef MenuMacroID=\"ID_Line\"/>"
    "</MenuItem></DoubleClickAction></DoubleClickRoot>"
    "</MenuRoot></MenuGroup></CustSection>\n");
}

// The names come in collection order, so comparing the list checks the order of the menus as well
// as their presence.
QStringList NamesOf(CJxUIMenuItemCollectionImpl* menus)
{
  QStringList names;
  for (unsigned int i = 0; i < menus->GetCount(); ++i)
    names << menus->GetItemImpl(i)->GetName().toQString();
  return names;
}

// Load answers what the format's loader answered and writes the group
// beside the file whenever that succeeded, also when the file brought
// nothing; an archive is refused while DEBUGMODE's bit 0x40000000 is set,
// even when the group file an earlier import of it wrote lies beside it.
TEST(UICuiImport, TheLoadersAnswerIsTheAnswerAndARefusedArchiveBringsNothing)
{
  CJxHostAppServicesImpl* host = StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServicesImpl();
  ASSERT_NE(host, nullptr);
  // DEBUGMODE belongs to the host services that the tests of this program share, so the value
  // found is kept here and put back after each load.
  const int debugMode = host->getDEBUGMODE();
  const QByteArray emptyGroup =
    QByteArrayLiteral("<?xml version=\"1.0\"?>\n<CustSection><MenuGroup Name=\"Empty\"></MenuGroup></CustSection>\n");
  // The kind decides both the extension, .cui or .cuix, and the content. Whether the import treats
  // the path as an archive follows from that.
  enum Kind { kEmptyCui, kInnerOnlyArchive, kArchive };
  struct Case {
    const char* what;
    Kind kind;
    bool importedBefore; // imported once with the bit clear, its group file left beside it
    bool bitSet;
    bool loaded;
    bool written;  // a group file beside it after the load
    bool command;  // the archive's command is in the group
  } cases[] = {
    {"a valid CUI file with an empty MenuGroup", kEmptyCui, false, false, true, true, false},
    {"an archive holding only sub/inner.cui", kInnerOnlyArchive, false, false, true, true, false},
    {"an archive, the bit clear", kArchive, false, false, true, true, true},
    {"an archive, the bit set", kArchive, false, true, false, false, false},
    {"an archive imported before, the bit set", kArchive, true, true, false, true, false},
    {"an archive imported before, the bit clear", kArchive, true, false, true, true, true},
  };
  // The expected columns belong together. With the bit set, Load answers false and writes nothing,
  // so a group file is there afterwards only if the earlier import left one. With an entry in a
  // sub-folder, Load still answers true and writes a file, but the command is absent.
  for (const Case& c : cases) {
    // A new directory for each case: a pack.xml from the case before would otherwise pass for one
    // written by this load.
    QTemporaryDir dir;
    const QString path = dir.filePath(c.kind == kEmptyCui ? QStringLiteral("pack.cui") : QStringLiteral("pack.cuix"));
    if (c.kind == kEmptyCui)
      Write(path, emptyGroup);
    else
      WriteArchive(path, {{c.kind == kArchive ? QStringLiteral("custom.cui") : QStringLiteral("sub/inner.cui"),
                           Cui(QStringLiteral("Archived"), true)}});
    const QString beside = dir.filePath(QStringLiteral("pack.xml"));
    QByteArray kept;
    if (c.importedBefore) {
      // The bit has to be clear for this first import, whatever the test started with, or it would
      // leave no group file for the second load to find.
      host->setDEBUGMODE(0);
      CJxUIGroupImpl first;
      ASSERT_TRUE(first.Load(CJxString(path))) << c.what;
      // These bytes are compared after the refused load, to show that it neither rewrote nor
      // removed the file.
      kept = UIFiles::Read(beside);
      ASSERT_FALSE(kept.isEmpty()) << c.what;
    }
    host->setDEBUGMODE(c.bitSet ? 0x40000000 : 0);
    CJxUIGroupImpl group;
    const bool loaded = group.Load(CJxString(path));
    // Put back directly after the one load that is under test, so that the reading back further
    // down runs under the mode the test began with.
    host->setDEBUGMODE(debugMode);
    EXPECT_EQ(loaded, c.loaded) << c.what;
    EXPECT_EQ(QFile::exists(beside), c.written) << c.what;
    // For the archive imported before, ID_Line does stand in pack.xml. Not finding it in the group
    // shows that the refusal does not fall back on that file.
    EXPECT_EQ(group.GetUIItemDefinitions()->FindItem(CJxString(L"ID_Line")) != nullptr, c.command) << c.what;
    if (c.bitSet) {
      EXPECT_TRUE(group.IsEmpty()) << c.what << ": nothing of the archive or of its group file";
      if (c.importedBefore)
        EXPECT_EQ(UIFiles::Read(beside), kept) << c.what << ": the group file of the earlier import stays";
    }
    if (c.kind == kEmptyCui) {
      EXPECT_EQ(group.GetName(), L"Empty") << c.what;
      // After the import the group's path is that of the group file, not of the CUI file it was
      // loaded from.
      EXPECT_EQ(group.GetXMLPath(), CJxString(beside)) << c.what;
      CJxUIGroupImpl again;
      EXPECT_TRUE(again.Load(CJxString(beside))) << c.what << ": the group file written reads back";
      EXPECT_EQ(again.GetName(), L"Empty") << c.what;
    }
  }
}

TEST(UICuiImport, MenusToolbarsButtonsAndActionsComeFromTheSubGroup)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ui.cui"));
  Write(path, FullCui());
  CJxUIGroupImpl group;
  ASSERT_TRUE(group.Load(CJxString(path)));
  EXPECT_EQ(NamesOf(group.GetMenusImpl()), (QStringList{QStringLiteral("File"), QStringLiteral("Draw")}))
    << "POP1 and pop12 are pull-downs";
  EXPECT_EQ(NamesOf(group.GetContextMenusImpl()), (QStringList{QStringLiteral("Grips"), QStringLiteral("Objects")}))
    << "GRIPS and POP500 are context menus; the menu without alias is neither";
  // File has one entry of its own and one PopMenuRef. The reference counts as an entry, so two are
  // expected.
  CJxUIMenuItemCollectionImpl* file = group.GetMenusImpl()->GetItemImpl(0)->GetChildrenImpl();
  ASSERT_EQ(file->GetCount(), 2u);
  CJxUIMenuItemImpl* shapes = file->GetItemImpl(1);
  EXPECT_EQ(shapes->GetName(), L"Shapes") << "the reference takes the sub-menu's content";
  // The entry keeps the uid of the reference, not that of the menu whose name and children it
  // takes.
  EXPECT_EQ(shapes->GetUID(), L"PMR_1");
  EXPECT_EQ(shapes->GetReferenceId(), L"PM_SUB") << "the resolved reference keeps its reference id";
  EXPECT_TRUE(shapes->IsReference());
  ASSERT_EQ(shapes->GetChildrenImpl()->GetCount(), 1u);
  EXPECT_EQ(shapes->GetChildrenImpl()->GetItemImpl(0)->GetDefinition()->GetId(), L"ID_Circle");

  ASSERT_EQ(group.GetToolbarsImpl()->GetCount(), 2u);
  CJxUIToolbarItemCollectionImpl* b = group.GetToolbarsImpl()->GetItemImpl(1)->GetChildrenImpl();
  ASSERT_EQ(b->GetCount(), 3u);
  EXPECT_EQ(b->GetItemImpl(0)->GetFlyoutID(), L"TB_A") << "the flyout's alias becomes the toolbar's uid";
  EXPECT_EQ(b->GetItemImpl(1)->GetFlyoutID(), L"NOWHERE") << "an alias of no toolbar stays";
  // Of items sharing a uid in the file, the later ones get fresh uids.
  EXPECT_EQ(group.GetMenusImpl()->GetItemImpl(0)->GetUID(), L"PM_FILE");
  // The first PM_FILE in the file became a pull-down and the second a context menu, so uids are
  // kept apart across the two collections, not just within one.
  EXPECT_NE(group.GetContextMenusImpl()->GetItemImpl(0)->GetUID(), L"PM_FILE");
  EXPECT_EQ(group.GetToolbarsImpl()->GetItemImpl(0)->GetChildrenImpl()->GetItemImpl(0)->GetUID(), L"TBB_1");
  // TBB_1 is used in toolbar A and again in toolbar B. The button in A comes first in the file and
  // keeps it.
  EXPECT_NE(b->GetItemImpl(2)->GetUID(), L"TBB_1");

  // The second item names no command: the numbers go on without a gap.
  CJxUIButtonsCollectionImpl* clicks = group.GetMouseClicksImpl();
  ASSERT_EQ(clicks->GetCount(), 2u);
  // Numbering starts at 2 and advances for a taken item: ID_Line gets 2, ID_MISSING is dropped and
  // uses up no number, and ID_Circle gets 3.
  EXPECT_EQ(clicks->GetItem(0)->GetButtonNumber(), 2);
  EXPECT_EQ(clicks->GetItem(0)->GetName(), L"Line");
  EXPECT_EQ(clicks->GetItem(1)->GetButtonNumber(), 3);
  EXPECT_EQ(clicks->GetItem(1)->GetDefinition()->GetId(), L"ID_Circle");
  // AUX2 is there but holds no items, which gives an empty collection.
  EXPECT_EQ(group.GetMouseShiftClicksImpl()->GetCount(), 0u);
  EXPECT_EQ(group.GetMouseCtrlClicksImpl()->GetCount(), 0u) << "only two button groups: no Ctrl clicks";
  ASSERT_EQ(group.GetTabletClicksImpl(0)->GetCount(), 1u);
  // The digitizer's button group has no alias and is taken all the same. Its numbering also starts
  // at 2.
  EXPECT_EQ(group.GetTabletClicksImpl(0)->GetItem(0)->GetButtonNumber(), 2);

  ASSERT_EQ(group.GetDoubleClickActionsImpl()->GetCount(), 1u);
  // The action's name, "Any", is not used as its object class.
  EXPECT_EQ(group.GetDoubleClickActionsImpl()->GetItem(0u)->GetObjectClass(), L"");

  // The group file written beside it reads and writes back the same.
  const QString written = dir.filePath(QStringLiteral("ui.xml"));
  // Has to be read before SaveXML below replaces the file at the same path.
  const QByteArray bytes = UIFiles::Read(written);
  ASSERT_FALSE(bytes.isEmpty());
  CJxUIGroupImpl again;
  ASSERT_TRUE(again.Load(CJxString(written)));
  ASSERT_TRUE(again.SaveXML(CJxString(written)));
  EXPECT_EQ(UIFiles::Read(written).toStdString(), bytes.toStdString());
}

TEST(UICuiImport, ContextMenusAreToldByTheirAliases)
{
  // A menu is a pull-down as soon as one alias is POP1 to POP499, in either case of letters; the
  // other aliases do not matter, as GRIPS with POP3 shows. POP0, POP500 and POPX fall outside. An
  // empty list counts as a context menu here, although the import puts the menu without alias,
  // PM_SUB, into neither collection.
  struct Case {
    QStringList aliases;
    bool context;
  } cases[] = {{{}, true},
               {{QStringLiteral("POP0")}, true},
               {{QStringLiteral("POP1")}, false},
               {{QStringLiteral("pop499")}, false},
               {{QStringLiteral("POP500")}, true},
               {{QStringLiteral("POPX")}, true},
               {{QStringLiteral("GRIPS"), QStringLiteral("POP3")}, false}};
  for (const Case& c : cases) {
    OdArray<CJxString> aliases;
    for (const QString& alias : c.aliases)
      aliases.push_back(CJxString(alias));
    EXPECT_EQ(CJxUIGroupImpl::IsContextMenu(aliases), c.context) << c.aliases.join(QLatin1Char(',')).toStdString();
  }
}

TEST(UICuiImport, TheGroupFileIsNamedByTheWholeBaseNameAndAForeignOneIsKept)
{
  QTemporaryDir dir;
  // Both names are "a" up to the first dot. If the group file were named by that short part, the
  // two imports would write the same a.xml.
  const QString one = dir.filePath(QStringLiteral("a.b.cui"));
  const QString two = dir.filePath(QStringLiteral("a.c.cui"));
  Write(one, Cui(QStringLiteral("One"), true));
  Write(two, Cui(QStringLiteral("Two"), true));
  const QString mine = dir.filePath(QStringLiteral("a.b.xml"));
  Write(mine, QByteArrayLiteral("<ui>someone's own</ui>"));
  {
    // The group lives in its own block, so it is gone before the files it left are compared.
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.Load(CJxString(one)));
    EXPECT_EQ(group.GetXMLPath(), CJxString(mine));
  }
  EXPECT_EQ(UIFiles::Read(mine + QStringLiteral(".bak")), QByteArrayLiteral("<ui>someone's own</ui>"))
    << "a file this import did not write is kept aside";
  // Kept to show that importing a.c.cui leaves a.b.xml as it is.
  const QByteArray first = UIFiles::Read(mine);
  {
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.Load(CJxString(two)));
  }
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.c.xml"))));
  EXPECT_EQ(UIFiles::Read(mine), first) << "a.c.cui writes a file of its own";
  // Imported again, the file it wrote is replaced without a new copy.
  QFile::remove(mine + QStringLiteral(".bak"));
  {
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.Load(CJxString(one)));
  }
  EXPECT_FALSE(QFile::exists(mine + QStringLiteral(".bak")));
}

} // namespace
