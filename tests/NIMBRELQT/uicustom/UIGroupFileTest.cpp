// The customisation file of a group: the shipped files read and written back
// byte for byte, the frame of a saved file, collections the model does not
// hold kept as read, items that share a uid, the copies of the predefined
// file, a file that does not parse, and a save that cannot be completed.
#include "DocumentTestSupport.h"
#include "JxRunAsUser.h"
#include "UIFileTestSupport.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIXmlDocument.h"
#include <QDirIterator>
#include <algorithm>
#include <iterator>
#include <QRegularExpression>
#include <set>

using namespace UIFiles;

namespace {

// The helpers look their objects up again on each call and dereference pointers on the way without
// a check, so they can be used only while StartedApplication::app points at a running application.
CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
CJxProfileImpl* profile() { return services().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

// Each shipped file goes through the model and out again, and the two byte arrays are compared.
// Whatever the model drops, reorders or spells differently shows up here, even where the XML would
// mean the same.
TEST(UIGroupFile, TheShippedFilesLoadAndSaveToTheirOwnBytes)
{
  // Copies are named by file name alone. That is enough here because menu.xml and application.xml
  // differ; two shipped files of one name would share a copy.
  QTemporaryDir dir;
  for (const char* shipped : {"StartupMenu/english/menu.xml", "UI/english/application.xml"}) {
    const QString source = Shipped(shipped);
    ASSERT_TRUE(QFile::exists(source)) << shipped;
    // A new group for each file keeps what the first one loaded out of the second one's save.
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CJxString(source))) << shipped;
    EXPECT_FALSE(group.IsLoadFailed());
    const QString copy = dir.filePath(QFileInfo(source).fileName());
    ASSERT_TRUE(group.SaveXML(CJxString(copy)));
    EXPECT_EQ(Read(copy), Read(source)) << shipped << ": written from the model as it ships";
    // Every command the file runs is one the program has.
    static const std::set<QString> commands{QStringLiteral("^C^C_NEW"),    QStringLiteral("^C^C_OPEN"),
                                            QStringLiteral("^C^C_QSAVE"),  QStringLiteral("^C^C_SAVEAS"),
                                            QStringLiteral("^C^C_CLOSE"),  QStringLiteral("^C^C_EXIT"),
                                            QStringLiteral("^C^C_LINE"),   QStringLiteral("^C^C_CIRCLE"),
                                            QStringLiteral("^C^C_U"),      QStringLiteral("^C^C_REDO"),
                                            QStringLiteral("^C^C_PREVIEW"), QStringLiteral("^C^C_OPTIONS"),
                                            QStringLiteral("'_HELP"),      QStringLiteral("'_ABOUT"),
                                            QStringLiteral("_PROPERTIES"),
                                            QStringLiteral("_DELETE"),     QStringLiteral("^C^C"),
                                            QStringLiteral(";"),           QString()};
    // The caller owns the iterator that CreateIterator returns, hence the unique_ptr. The whole
    // command string is looked up, case and prefix included: "^C^C_LINE" is in the set, a bare
    // "_LINE" is not. The empty string is in it too, so a definition without a command passes.
    std::unique_ptr<CJxUIIterator<CJxUIItemDefinition>> it(group.GetUIItemDefinitions()->CreateIterator());
    for (; !it->Done(); it->Next())
      EXPECT_TRUE(commands.count(it->GetItem()->GetCommand().toQString()))
        << it->GetItem()->GetCommand().toQString().toStdString();
  }

  // The program's own files: the menus, toolbars and keys the issue names.
  CJxUIGroupImpl application;
  // Loaded afresh, since the groups of the loop above are gone with their iterations.
  ASSERT_TRUE(application.LoadXML(CJxString(Shipped("UI/english/application.xml"))));
  QStringList menus;
  for (unsigned int i = 0; i < application.GetMenusImpl()->GetCount(); ++i)
    menus << application.GetMenusImpl()->GetItemImpl(i)->GetName().toQString();
  // Comparing whole lists checks the number and the order of the menus along with their names. The
  // ampersand is part of the name as the model holds it.
  EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Draw"),
                                QStringLiteral("&View"), QStringLiteral("&Tools"), QStringLiteral("&Help")}));
  EXPECT_EQ(application.GetToolbarsImpl()->GetCount(), 2u);
  QStringList keys;
  // PortableText gives the same key names on every platform and in every language, which the
  // native form would not.
  for (unsigned int i = 0; i < application.GetAcceleratorsImpl()->GetCount(); ++i)
    keys << application.GetAcceleratorsImpl()->GetItemImpl(i)->GetKeySequence().toString(QKeySequence::PortableText);
  EXPECT_EQ(keys, (QStringList{QStringLiteral("Ctrl+N"), QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl+S"),
                               QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+Y"), QStringLiteral("Del")}));
  CJxUIGroupImpl startUp;
  ASSERT_TRUE(startUp.LoadXML(CJxString(Shipped("StartupMenu/english/menu.xml"))));
  QStringList entries;
  CJxUIMenuItemCollectionImpl* file = startUp.GetMenusImpl()->GetItemImpl(0)->GetChildrenImpl();
  // Separators are passed over before GetDefinition() is followed, because a separator can stand
  // without a definition. An entry that is no separator is taken to have one.
  for (unsigned int i = 0; i < file->GetCount(); ++i)
    if (!file->GetItemImpl(i)->IsSeparator())
      entries << file->GetItemImpl(i)->GetDefinition()->GetName().toQString();
  EXPECT_EQ(entries, (QStringList{QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Exit")}));
}

// Checks the outer shape of a written file: the folder it goes to, the comments ahead of the root,
// the root's name and the order of the group's children.
TEST(UIGroupFile, ASavedFileHasTheWarningsTheRootUiAndTheDefinitionsLast)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = Load(dir, GroupFile(QStringLiteral(
    "<definitions><definition id=\"ID_LINE\" command=\"_LINE\"/></definitions>")));
  // The folder "out" does not exist yet, so the first save has to make it.
  const QString path = dir.filePath(QStringLiteral("out/saved.xml"));
  ASSERT_TRUE(group->SaveXML(CJxString(path))) << "the folder is made";
  // The second save meets a file that is already there, the case in which a backup or a temporary
  // file could be left beside it.
  ASSERT_TRUE(group->SaveXML(CJxString(path)));
  // Hidden files are listed as well, since a leftover whose name starts with a dot would otherwise
  // go unseen.
  const QStringList files = QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(files, QStringList{QStringLiteral("saved.xml")}) << "no temporary file is left, no .bak2";

  CJxUIXmlDocument document;
  // Parsing the file shows that it is well formed; the raw bytes are read as well because the
  // checks on the declaration and the comments concern text outside the root element.
  ASSERT_TRUE(document.ReadFile(path));
  const QByteArray bytes = Read(path);
  EXPECT_FALSE(bytes.startsWith("<?xml")) << "no declaration";
  EXPECT_TRUE(bytes.startsWith("<!-- Warning! -->\n<!-- Manually altering this file"));
  QStringList comments;
  for (const QString& text : CJxUIImpl::GetXMLWarning())
    comments << text;
  // The fixed count keeps the loop below from passing on an empty list. The texts come without
  // comment marks, which the loop puts round them.
  EXPECT_EQ(comments.size(), 3);
  for (const QString& comment : comments)
    EXPECT_TRUE(bytes.contains(("<!--" + comment + "-->").toUtf8())) << comment.toStdString();
  ASSERT_NE(document.GetRoot(), nullptr);
  EXPECT_EQ(document.GetRoot()->GetName(), QStringLiteral("ui"));
  CJxUIXmlElement* saved = document.GetRoot()->GetFirstChildElement(QStringLiteral("group"));
  ASSERT_NE(saved, nullptr);
  QStringList children;
  for (CJxUIXmlElement* child : saved->GetChildElements())
    children << child->GetName();
  // An exact list in order, so a collection that is added, left out or moved fails here. The
  // definitions stand first in the content given above and last in the saved file.
  EXPECT_EQ(children, (QStringList{QStringLiteral("menus"), QStringLiteral("toolbars"), QStringLiteral("context_menus"),
                                   QStringLiteral("double_click_actions"), QStringLiteral("shortcut_keys"),
                                   QStringLiteral("mouse_clicks"), QStringLiteral("mouse_shift_clicks"),
                                   QStringLiteral("mouse_ctrl_clicks"), QStringLiteral("mouse_ctrl_shift_clicks"),
                                   QStringLiteral("tablet_menus"), QStringLiteral("tablet_clicks"),
                                   QStringLiteral("tablet_shift_clicks"), QStringLiteral("tablet_ctrl_clicks"),
                                   QStringLiteral("tablet_ctrl_shift_clicks"), QStringLiteral("temp_override_keys"),
                                   QStringLiteral("imagemenus"), QStringLiteral("middle_button_double_click_action"),
                                   QStringLiteral("definitions")}));
  // Attributes stand in the order the file format gives them.
  EXPECT_TRUE(bytes.contains("<definition id=\"ID_LINE\" name=\"\" command=\"_LINE\" iconRecource=\"\" iconName=\"\" "
                             "smallIconName=\"\" description=\"\"/>"))
    << bytes.toStdString();
}

// Follows mouse and tablet clicks from the file into their collections and back. It covers a
// missing definition, a button number that is no number, an obsolete click and a uid used in two
// collections.
TEST(UIGroupFile, ButtonsAreReadAsBindingsAndWrittenBackTheSame)
{
  QTemporaryDir dir;
  // MB_1 is given to a mouse click and to a tablet click on purpose, and the ctrl click spells its
  // attribute "uid" in lower case, which is not the name clicks are read by.
  const QString content = QStringLiteral(
    "<definitions><definition id=\"ID_ENTER\" command=\"^M\"/><definition id=\"ID_X\" command=\"_X\"/>"
    "</definitions>"
    "<mouse_clicks><click UID=\"MB_1\" name=\"Enter\" definition_ref=\"ID_ENTER\" button_num=\"2\"/>"
    "<click name=\"gone\" definition_ref=\"ID_X\" button_num=\"3\" obsolete=\"TRUE\"/></mouse_clicks>"
    "<mouse_ctrl_clicks><click uid=\"lower\" definition_ref=\"ID_NONE\" button_num=\"x\"/></mouse_ctrl_clicks>"
    "<tablet_shift_clicks><click UID=\"MB_1\" definition_ref=\"ID_X\" button_num=\"7\"/></tablet_shift_clicks>");
  std::unique_ptr<CJxUIGroupImpl> group = Load(dir, GroupFile(content));
  CJxUIButtonsCollectionImpl* plain = group->GetMouseClicksImpl();
  ASSERT_EQ(plain->GetCount(), 1u) << "the obsolete click is dropped";
  // GetButton looks up by button number, GetItem by position. The click numbered 2 is the single
  // item here, so GetButton(2) finds it where GetItem(2) would be past the end.
  ASSERT_NE(plain->GetButton(2), nullptr);
  EXPECT_EQ(plain->GetButton(2)->GetDefinition()->GetId(), L"ID_ENTER");
  EXPECT_EQ(plain->GetButton(2)->GetName(), L"Enter");
  // Fetched by position, since its number "x" gives nothing certain to look it up by until the
  // checks below have settled that it reads as 0.
  CJxUIButtonImpl* odd = group->GetMouseCtrlClicksImpl()->GetItem(0);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetButtonNumber(), 0) << "a number that is no number reads as 0";
  EXPECT_EQ(odd->GetDefinition(), nullptr) << "an unknown definition leaves the button without one";
  EXPECT_FALSE(odd->GetUID().empty()) << "only \"UID\" is read; the button gets a fresh one";
  EXPECT_NE(odd->GetUID(), L"lower");
  // The argument picks the modifier: 1 leads to the collection read from tablet_shift_clicks.
  CJxUIButtonImpl* tablet = group->GetTabletClicksImpl(1)->GetItem(0);
  ASSERT_NE(tablet, nullptr);
  EXPECT_EQ(tablet->GetButtonNumber(), 7);
  EXPECT_EQ(tablet->GetUID(), L"MB_1") << "a uid the file gives twice is kept by the later button too";
  // The save is compared with a second save further down and not with the content above, which
  // holds an obsolete click and a lower-case uid that the model does not carry over.
  const QByteArray first = Saved(*group);
  EXPECT_TRUE(first.contains("<click UID=\"MB_1\" name=\"Enter\" definition_ref=\"ID_ENTER\" button_num=\"2\"/>"))
    << first.toStdString();
  // Read and written again, the file stays as it was written.
  QTemporaryDir again;
  std::unique_ptr<CJxUIGroupImpl> reread = Load(again, first);
  // Equal bytes mean that a uid made up on the first read is found in the file and kept on the
  // second, and not made up anew.
  EXPECT_EQ(Saved(*reread), first);
}

// Items of the file that share a uid all keep it, as the file gives it;
// an item the file gives no uid gets one that no item of the file bears.
TEST(UIGroupFile, ItemsThatShareAUidKeepItAsTheFileGivesIt)
{
  QTemporaryDir dir;
  // The uids repeat between a menu and its own entry, between a menu and a context menu, and
  // between two toolbars and an entry of the first. Shortcuts spell the attribute "uid", menus and
  // toolbars "UID"; the counts at the end rely on that.
  std::unique_ptr<CJxUIGroupImpl> group = Load(dir, GroupFile(QStringLiteral(
    "<menus><menu UID=\"PMI_1\" name=\"A\" type=\"1\"><menu UID=\"PMI_1\" name=\"a\"/><menu name=\"b\"/></menu>"
    "<menu UID=\"PMI_2\" name=\"B\" type=\"1\"/></menus>"
    "<context_menus><menu UID=\"PMI_2\" name=\"C\" type=\"2\"/></context_menus>"
    "<toolbars><toolbar UID=\"TB\" name=\"T\"><toolbar UID=\"TB\" name=\"t\" definition_ref=\"\"/></toolbar>"
    "<toolbar UID=\"TB\" name=\"U\"/></toolbars>"
    "<shortcut_keys><shortcut uid=\"MA_1\" name=\"one\"/><shortcut uid=\"MA_1\" name=\"two\"/></shortcut_keys>")));
  CJxUIMenuItemImpl* a = group->GetMenusImpl()->GetItemImpl(0);
  // The table takes the uids out of the model first, so a mismatch is reported with the words of
  // its row.
  const struct {
    const char* what;
    CJxString uid, expected;
  } kept[] = {
    {"a menu", a->GetUID(), CJxString(L"PMI_1")},
    {"its entry of the same uid", a->GetChildrenImpl()->GetItemImpl(0)->GetUID(), CJxString(L"PMI_1")},
    {"a second menu", group->GetMenusImpl()->GetItemImpl(1)->GetUID(), CJxString(L"PMI_2")},
    {"a context menu of that uid", group->GetContextMenusImpl()->GetItemImpl(0)->GetUID(), CJxString(L"PMI_2")},
    {"a toolbar", group->GetToolbarsImpl()->GetItemImpl(0)->GetUID(), CJxString(L"TB")},
    {"its entry of the same uid", group->GetToolbarsImpl()->GetItemImpl(0)->GetChildrenImpl()->GetItemImpl(0)->GetUID(),
     CJxString(L"TB")},
    {"a second toolbar of that uid", group->GetToolbarsImpl()->GetItemImpl(1)->GetUID(), CJxString(L"TB")},
    {"a shortcut", group->GetAcceleratorsImpl()->GetItemImpl(0)->GetUID(), CJxString(L"MA_1")},
    {"a second shortcut of that uid", group->GetAcceleratorsImpl()->GetItemImpl(1)->GetUID(), CJxString(L"MA_1")},
  };
  for (const auto& k : kept)
    EXPECT_EQ(k.uid, k.expected) << k.what;
  // Position 1 is the entry "b", the one menu item given without a uid. PMI_2 belongs to a menu
  // that comes after it in the file, so a number picked from what has been read up to "b" could
  // collide with it.
  const CJxString fresh = a->GetChildrenImpl()->GetItemImpl(1)->GetUID();
  EXPECT_TRUE(fresh.toQString().startsWith(QLatin1String("PMI_"))) << "the entry without uid gets one";
  EXPECT_NE(fresh, L"PMI_1");
  EXPECT_NE(fresh, L"PMI_2");
  CJxUIToolbarItemImpl* u = group->GetToolbarsImpl()->GetItemImpl(1);
  EXPECT_EQ(u->GetObjectName(), group->GetId() + CJxString(L"_") + u->GetUID()) << "its widget follows its uid";
  // Written as read: every uid stands as the file gave it.
  const QByteArray saved = Saved(*group);
  // Three stand for the first toolbar, its entry and the second toolbar; the two shortcuts below
  // make the count of 2.
  EXPECT_EQ(saved.count("UID=\"TB\""), 3) << saved.toStdString();
  EXPECT_EQ(saved.count("uid=\"MA_1\""), 2) << saved.toStdString();
}

// Reads a group below a root that is not "ui" and with most of its parts absent, and shows which
// definitions survive the read.
TEST(UIGroupFile, TheFrameIsFoundAnywhereAndMissingPartsAreEmpty)
{
  QTemporaryDir dir;
  // Another root, no image menus, a partial file listed twice, a middle
  // button of a known definition.
  const QByteArray text =
    "<customisation><partial_file_list><partial_file file_name=\"p.xml\"/><partial_file file_name=\"p.xml\"/>"
    "</partial_file_list><group name=\"Other\" id=\"X\"><definitions><definition id=\"ID_PAN\" command=\"'_PAN\"/>"
    "<definition id=\"ID_OLD\" obsolete=\"TRUE\"/><definition id=\"ID_PAN\" command=\"_OTHER\"/>"
    "<definition command=\"_NOID\"/><definition id=\"ID_TRIM\" command=\"_TRIM   \" obsolete=\"yes\"/>"
    "</definitions><middle_button_double_click_action id=\"ID_PAN\"/></group></customisation>";
  std::unique_ptr<CJxUIGroupImpl> group = Load(dir, text);
  EXPECT_EQ(group->GetName(), L"Other");
  EXPECT_EQ(group->GetId(), L"X");
  // The same file name twice gives two list entries; the list is not reduced to distinct names.
  EXPECT_EQ(group->GetPartialFiles().size(), 2u) << "listed as often as the file lists it";
  CJxUIItemDefinitionCollectionImpl* definitions = group->GetUIItemDefinitionsImpl();
  // Of the five definitions, ID_PAN and ID_TRIM stay. ID_OLD is marked TRUE, the second ID_PAN
  // repeats an id and one has no id. ID_TRIM stays although it carries the attribute, because
  // "yes" does not count as obsolete.
  EXPECT_EQ(definitions->GetCount(), 2u) << "no obsolete one, no second of an id, none without id";
  EXPECT_EQ(definitions->FindItem(CJxString(L"ID_PAN"))->GetCommand(), L"'_PAN") << "the first of an id wins";
  EXPECT_EQ(definitions->FindItem(CJxString(L"ID_TRIM"))->GetCommand(), L"_TRIM") << "trailing blanks go";
  // The action is the very object in the collection, not a copy, so the pointers are compared.
  EXPECT_EQ(group->GetMiddleButtonDoubleClickAction(), definitions->FindItem(CJxString(L"ID_PAN")));
  // The middle button is the one user of ID_PAN in this file, as no menu or toolbar refers to it.
  // Its reference therefore makes the count 1.
  EXPECT_EQ(static_cast<CJxUIItemDefinitionImpl*>(definitions->FindItem(CJxString(L"ID_PAN")))->NumRefs(), 1);
  const QByteArray saved = Saved(*group);
  EXPECT_TRUE(saved.contains("<imagemenus/>"));
  EXPECT_TRUE(saved.contains("<middle_button_double_click_action id=\"ID_PAN\"/>"));
  // ID_TRIM came in with obsolete="yes". As it was not read as obsolete, the attribute is not
  // written back either.
  EXPECT_FALSE(saved.contains("obsolete")) << "only obsolete definitions write the mark";

  // The repeat entry keeps no command.
  CJxUIItemDefinitionImpl* repeat = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"action_Repeat"), nullptr));
  // A command is set so that there is something to lose: it must be missing from the saved text,
  // and after the save also from the object itself.
  repeat->SetCommand(CJxString(L"_LINE"));
  // The pointer is used again after Add, so the collection has to hold this object and not a copy
  // for the last check to mean anything.
  definitions->Add(repeat);
  EXPECT_TRUE(Saved(*group).contains("<definition id=\"action_Repeat\" name=\"\" command=\"\""));
  EXPECT_TRUE(repeat->GetCommand().empty());
}

// One file with many small irregularities, each checked in the model, and some of them again in
// the saved text.
TEST(UIGroupFile, MenuAndToolbarElementsReadAsTheFormatSays)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = Load(dir, GroupFile(QStringLiteral(
    "<definitions><definition id=\"ID_LINE\" command=\"_LINE\"/></definitions>"
    "<menus><menu name=\"&amp;Draw\" type=\"1\"><aliases><alias Alias=\"POP1\"/><alias Alias=\"OBJECT_ACAD_TABLE\"/>"
    "<alias Alias=\"\"/></aliases><menu name=\"Line\" definition_ref=\"ID_LINE\"/><menu name=\"\" definition_ref=\"ID_GONE\"/>"
    "<menu name=\"Old\" obsolete=\"True\"/><menu name=\"Kept\" obsolete=\"yes\"/></menu></menus>"
    "<toolbars><toolbar name=\"Bare\"><toolbar name=\" \n\" definition_ref=\"\"/><toolbar name=\"Fly\" definition_ref=\"TTB_9\"/>"
    "<toolbar name=\"Typed\" definition_ref=\"ID_LINE\" type=\"1\"/><toolbar name=\"Gone\" obsolete=\"TRUE\"/></toolbar>"
    "<toolbar name=\"Placed\" on_by_default=\"true\" movable=\"false\" orientation=\"0\" def_x_location=\"x\" rows=\"2\"/>"
    "</toolbars>")));
  CJxUIMenuItemImpl* draw = group->GetMenusImpl()->GetItemImpl(0);
  // The numbers follow the order of joining. "Line" takes PMI_1, the separator takes none, "Old"
  // is dropped and "Kept" takes PMI_2, which leaves PMI_3 for the menu itself.
  EXPECT_EQ(draw->GetUID(), L"PMI_3") << "the entries join their menu before it joins the group's menus";
  // The prefix is cut off: OBJECT_ACAD_TABLE gives ACAD_TABLE. POP1 has no such prefix and does
  // not affect the name.
  EXPECT_EQ(draw->GetDxfName(), L"ACAD_TABLE") << "an OBJECT_ alias names the class";
  EXPECT_EQ(draw->GetAliases().size(), 3u) << "an empty alias is kept as read";
  EXPECT_EQ(group->ResolveAlias(CJxString(L"MENUS.POP1")), draw);
  CJxUIMenuItemCollectionImpl* entries = draw->GetChildrenImpl();
  // "Old" is marked "True" and still dropped, so the mark is recognised without regard to case.
  ASSERT_EQ(entries->GetCount(), 3u) << "the obsolete entry is dropped, 'yes' is not obsolete";
  EXPECT_EQ(entries->GetItemImpl(0)->GetDefinition(), group->GetUIItemDefinitions()->FindItem(CJxString(L"ID_LINE")));
  EXPECT_TRUE(entries->GetItemImpl(1)->IsSeparator()) << "an unknown definition and no name make a separator";
  EXPECT_TRUE(entries->GetItemImpl(1)->GetUID().empty());

  CJxUIToolbarItemImpl* bare = group->GetToolbarsImpl()->GetItemImpl(0);
  // The two flags have opposite defaults when their attributes are absent: on_by_default reads as
  // false, movable as true.
  EXPECT_FALSE(bare->GetOnByDefault()) << "absent reads as false";
  EXPECT_TRUE(bare->GetMovable()) << "absent reads as movable";
  EXPECT_EQ(bare->GetDefXLocation(), 0);
  EXPECT_EQ(bare->GetOrientation(), CJxUI::kFloating);
  CJxUIToolbarItemCollectionImpl* buttons = bare->GetChildrenImpl();
  ASSERT_EQ(buttons->GetCount(), 3u);
  // Its name is a blank and a line break. A name of nothing but white space counts as no name, and
  // together with the empty reference that makes a separator.
  EXPECT_TRUE(buttons->GetItemImpl(0)->IsSeparator());
  EXPECT_TRUE(buttons->GetItemImpl(0)->GetUID().empty());
  EXPECT_EQ(buttons->GetItemImpl(1)->GetType(), CJxUI::kToolbarFlyout) << "an unknown reference is a fly-out's target";
  EXPECT_EQ(buttons->GetItemImpl(1)->GetFlyoutID(), L"TTB_9");
  // A stored type of 1 decides over the reference, although ID_LINE is a known definition.
  EXPECT_EQ(buttons->GetItemImpl(2)->GetType(), CJxUI::kToolbarControl);
  CJxUIToolbarItemImpl* placed = group->GetToolbarsImpl()->GetItemImpl(1);
  EXPECT_TRUE(placed->GetOnByDefault());
  EXPECT_FALSE(placed->GetMovable());
  EXPECT_EQ(placed->GetOrientation(), CJxUI::kFloating) << "orientation 0 leaves it";
  EXPECT_EQ(placed->GetRows(), 2);
  const QByteArray saved = Saved(*group);
  // "Fly" gets TTB_1 because the separator ahead of it takes no uid. The type 2 was not in the
  // file; it comes from reading the unknown reference as a fly-out and is written out from then
  // on.
  EXPECT_TRUE(saved.contains("<toolbar UID=\"TTB_1\" name=\"Fly\" definition_ref=\"TTB_9\" type=\"2\"/>"))
    << saved.toStdString();
  EXPECT_TRUE(saved.contains("<menu UID=\"PMI_1\" name=\"Line\" definition_ref=\"ID_LINE\"/>")) << "no type for entries";
}

// A toolbar entry's stored type becomes its type, also over the 2 that a
// reference to no definition gives; a number that names no kind is kept and
// written back, text that is no number reads as 0. A button whose reference
// names no definition keeps its type through a save, since such a reference
// alone reads as a fly-out.
TEST(UIGroupFile, AToolbarEntrysTypeReadsBackAsSaved)
{
  // One row describes one toolbar entry: what the file gives, what the model must hold and what
  // the save must write.
  struct Case {
    const char* name;
    const char* type;  // the attribute, none when null
    int read;
    const char* saved; // the attribute written back, none when null
  };
  // Every entry refers to TTB_9, which no definition bears, so without a type it reads as 2.
  // "Flyout" shows that, while "Empty" has the attribute with no text and reads as 0: absent and
  // empty are different cases.
  const Case cases[] = {
    {"Layer", "0", 0, "0"},   {"Control", "1", 1, "1"}, {"Odd", "7", 7, "7"},  {"Negative", "-1", -1, "-1"},
    {"Word", "x", 0, "0"},    {"Empty", "", 0, "0"},    {"Flyout", nullptr, 2, "2"},
  };
  QString entries;
  // A null type leaves the attribute out altogether; an empty string still writes type="". The
  // names must be distinct, as the written elements are looked up by name later.
  for (const Case& c : cases)
    entries += QStringLiteral("<toolbar name=\"%1\" definition_ref=\"TTB_9\"%2/>")
                 .arg(QLatin1String(c.name),
                      c.type ? QStringLiteral(" type=\"%1\"").arg(QLatin1String(c.type)) : QString());
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = Load(
    dir, GroupFile(QStringLiteral("<toolbars><toolbar name=\"Bar\" type=\"7\">") + entries +
                   QStringLiteral("</toolbar><toolbar name=\"Plain\"/></toolbars>")));
  ASSERT_EQ(group->GetToolbarsImpl()->GetCount(), 2u);
  EXPECT_EQ(int(group->GetToolbarsImpl()->GetItemImpl(0)->GetType()), 7) << "a toolbar's own type";
  EXPECT_EQ(int(group->GetToolbarsImpl()->GetItemImpl(1)->GetType()), 0);

  const QByteArray saved = Saved(*group);
  QTemporaryDir again;
  std::unique_ptr<CJxUIGroupImpl> reread = Load(again, saved);
  EXPECT_EQ(Saved(*reread), saved);
  CJxUIXmlDocument document;
  ASSERT_TRUE(document.Read(saved));
  // The search reaches nested elements, so the list holds the entries as well as the toolbars
  // "Bar" and "Plain". The pointers are into the document, which has to outlive them.
  const std::vector<CJxUIXmlElement*> written = document.GetRoot()->FindAll(QStringLiteral("toolbar"));
  // The group as first read and the one read from its save are held to the same table, so a type
  // that changed on the way through the file is caught.
  for (CJxUIGroupImpl* read : {group.get(), reread.get()}) {
    CJxUIToolbarItemCollectionImpl* children = read->GetToolbarsImpl()->GetItemImpl(0)->GetChildrenImpl();
    // Stops the test before the loop below could ask for an entry that does not exist.
    ASSERT_EQ(children->GetCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(int(children->GetItemImpl(unsigned(i))->GetType()), cases[i].read)
        << cases[i].name << (read == group.get() ? " as read" : " read back");
  }
  for (const Case& c : cases) {
    // Looked up by name and not by position, because the list also contains the toolbars around
    // the entries.
    const auto found = std::find_if(written.begin(), written.end(), [&](const CJxUIXmlElement* e) {
      return e->GetAttribute(QStringLiteral("name")) == QLatin1String(c.name);
    });
    ASSERT_NE(found, written.end()) << c.name;
    EXPECT_EQ((*found)->GetAttribute(QStringLiteral("type")), QLatin1String(c.saved)) << c.name;
  }

  // A menu type naming no kind reads as an entry; so does a number of no
  // orientation leave a toolbar's.
  QTemporaryDir odd;
  // Neither value names a kind: 21 falls back to a plain menu item and 3 leaves the toolbar
  // floating. This differs from a toolbar's type, where an unknown number is kept.
  std::unique_ptr<CJxUIGroupImpl> menus = Load(
    odd, GroupFile(QStringLiteral("<menus><menu name=\"Odd\" type=\"21\"/></menus>"
                                  "<toolbars><toolbar name=\"Placed\" orientation=\"3\"/></toolbars>")));
  EXPECT_EQ(menus->GetMenusImpl()->GetItemImpl(0)->GetType(), CJxUI::kMenuItem);
  EXPECT_EQ(menus->GetToolbarsImpl()->GetItemImpl(0)->GetOrientation(), CJxUI::kFloating);
}

// Tool Matrix values are read from the profile when a group is loaded and written there when it is
// saved. The test works on the current profile and so has to remove what it leaves in it.
TEST(UIGroupFile, TheToolMatrixStateLivesInTheProfile)
{
  QTemporaryDir dir;
  CJxSettingsImpl* settings = profile()->GetSettingsImpl();
  // Kept under the group's id and the toolbar's uid.
  const CJxString id(L"{0b3f0e4e-0000-4000-8000-000000000001}");
  // The id must be the one the loaded group has, since it is part of the settings key. Under
  // another id the toolbar "In" would not find these values.
  const CJxString kept(CJxUIToolbarItemImpl::MatrixSettingsGroup(id, CJxString(L"TTB_IN")));
  // Written ahead of Load, so that the toolbar finds them when it is read.
  settings->Write<int>(kept, CJxString(L"expanded"), 0);
  settings->Write<int>(kept, CJxString(L"index"), 3);
  // Just the key is formed here. Nothing is stored under it until after the load, so "Out" is read
  // as a toolbar with no state.
  const CJxString stale(CJxUIToolbarItemImpl::MatrixSettingsGroup(id, CJxString(L"TTB_OUT")));
  std::unique_ptr<CJxUIGroupImpl> group = Load(dir, GroupFile(QStringLiteral(
    "<toolbars><toolbar UID=\"TTB_IN\" name=\"In\"/><toolbar UID=\"TTB_OUT\" name=\"Out\"/></toolbars>")));
  CJxUIToolbarItemImpl* in = group->GetToolbarsImpl()->GetItemImpl(0);
  CJxUIToolbarItemImpl* out = group->GetToolbarsImpl()->GetItemImpl(1);
  EXPECT_TRUE(in->IsInMatrixToolbar());
  EXPECT_FALSE(in->IsExpanded());
  EXPECT_EQ(in->GetMatrixToolbarIndex(), 3);
  // With nothing stored, a toolbar is outside the matrix and counts as expanded.
  EXPECT_FALSE(out->IsInMatrixToolbar());
  EXPECT_TRUE(out->IsExpanded());
  // Stored after the load, this leaves the object "Out" as it was, outside the matrix, and gives
  // the save an entry to clear away.
  settings->Write<int>(stale, CJxString(L"index"), 1);
  in->SetExpanded(true);
  // Called for what saving does to the profile; the bytes it returns are not needed.
  Saved(*group);
  EXPECT_EQ(settings->Read<int>(kept, CJxString(L"expanded")), 1);
  EXPECT_EQ(settings->Read<int>(kept, CJxString(L"index")), 3) << "a palette that does not hold it keeps its place";
  EXPECT_FALSE(settings->HasGroup(stale)) << "a toolbar outside the Tool Matrix leaves nothing behind";
  settings->RemoveGroup(kept);
  // The uid alone, which another group's toolbar may bear, is not this
  // group's toolbar's state.
  const CJxString uidAlone(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(CJxString(L"TTB_IN")));
  // An index under the uid alone would put "In" into the matrix if that key were still read for
  // this group.
  settings->Write<int>(uidAlone, CJxString(L"index"), 2);
  std::unique_ptr<CJxUIGroupImpl> again = Load(dir, GroupFile(QStringLiteral("<toolbars><toolbar UID=\"TTB_IN\" name=\"In\"/></toolbars>")),
                                              QStringLiteral("again.xml"));
  EXPECT_FALSE(again->GetToolbarsImpl()->GetItemImpl(0)->IsInMatrixToolbar());
  settings->RemoveGroup(uidAlone);
}

// Covers three cases: a cut file loaded directly, the same file in a registered group, and a file
// that does not exist.
TEST(UIGroupFile, AFileThatDoesNotParseIsReportedAndSurvives)
{
  QTemporaryDir dir;
  const QByteArray whole = Read(Shipped("UI/english/application.xml"));
  const QString path = dir.filePath(QStringLiteral("cut.xml"));
  // Half of the bytes leave the root element open, so the parser runs into the end of the text.
  Write(path, whole.left(whole.size() / 2));
  CJxUIGroupImpl group(CJxString(L"G"), CJxString(path));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(group.LoadXML(CJxString(path)));
  const QString said = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str());
  // The groups capture the reason, the line, the column and the path. A dot does not match a line
  // break, so the path ends at the end of its line.
  const QRegularExpression message(QStringLiteral("Xml error: (.+), line = (\\d+), column = (\\d+) \nwhile loading (.+)\n"));
  const QRegularExpressionMatch match = message.match(said);
  ASSERT_TRUE(match.hasMatch()) << said.toStdString();
  EXPECT_EQ(match.captured(1), QStringLiteral("Premature end of document."));
  EXPECT_GT(match.captured(2).toInt(), 1);
  EXPECT_GT(match.captured(3).toInt(), 0);
  EXPECT_EQ(match.captured(4), path);
  EXPECT_TRUE(group.IsLoadFailed());
  EXPECT_EQ(group.GetUIItemDefinitionsImpl()->GetCount(), 0u) << "the group is unchanged";

  // Registered, it is not written over its file when the interface is saved.
  auto* registered = new CJxUIGroupImpl(CJxString(L"cut"), CJxString(path));
  testing::internal::CaptureStderr();
  // The failed load comes before registering, so the group already bears its failed mark when the
  // interface is saved.
  registered->Load(CJxString(path));
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ui().AddGroup(registered));
  // Saving the whole interface reaches the registered group too. Its model is empty, and writing
  // it would replace the half file the user could still repair.
  ui().SaveXMLFile();
  EXPECT_EQ(Read(path), whole.left(whole.size() / 2));
  // The interface is shared with other tests, and this group's file goes away with the temporary
  // folder.
  EXPECT_TRUE(ui().RemoveGroup(CJxString(L"cut")));
  // A missing file is no failure: nothing changes.
  CJxUIGroupImpl missing;
  // Load answers false here as it does for a broken file; IsLoadFailed is what tells the two
  // apart.
  EXPECT_FALSE(missing.Load(CJxString(dir.filePath(QStringLiteral("none.xml")))));
  EXPECT_FALSE(missing.IsLoadFailed());
}

// The save runs as another user because permission bits do not hold back root, under which the
// write would succeed.
TEST(UIGroupFile, ASaveThatCannotBeCompletedKeepsTheFile)
{
  // A folder its user may not write to: the file in it is kept as it was.
  JxTest::TestUserTempDir dir;
  const QString folder = dir.filePath(QStringLiteral("locked"));
  const QString path = folder + QStringLiteral("/group.xml");
  Write(path, "<ui/>\n");
  JxTest::GiveToTestUser(dir.path());
  // Read and execute without write: the folder can be entered and its files read, but no file can
  // be created, renamed or removed in it.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  // The outer folder must stay passable, or the save would fail on the way to "locked" and not at
  // it.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::ExeOther);
  testing::internal::CaptureStderr();
  // The answer comes back as a number: 1 for saved, 0 for not saved.
  const int saved = JxTest::RunAsTestUser([&]() {
    CJxUIGroupImpl group;
    return group.SaveXML(CJxString(path)) ? 1 : 0;
  });
  const std::string said = testing::internal::GetCapturedStderr();
  // Write permission is given back so that the folder can be emptied when dir is cleaned up.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(saved, 0) << "the failure is the answer";
  EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
  EXPECT_EQ(Read(path), QByteArray("<ui/>\n"));
}

TEST(UIGroupFile, TheUserCopyOfThePredefinedFileGetsItsCopiesOnce)
{
  // The user's own folder and no temporary one, because the path decides whether a file counts as
  // predefined, as the checks below show.
  const QString folder = CJxSystemFilesImpl::GetPath(0, true, true, false).toQString() + QStringLiteral("/UI/test/");
  const QString path = folder + QStringLiteral("application.xml");
  Write(path, Read(Shipped("UI/english/application.xml")));
  // Copies left by an earlier run would not be written over, and the comparison after the first
  // load would then test old files.
  QFile::remove(folder + QStringLiteral("application.bak"));
  QFile::remove(folder + QStringLiteral("application.original"));
  EXPECT_TRUE(CJxUIGroupImpl::IsPredefinedGroup(CJxString(path)));
  // The file name is matched without regard to case. Both parts have to fit: the right name in
  // /tmp fails, and so does another name in the right folder.
  EXPECT_TRUE(CJxUIGroupImpl::IsPredefinedGroup(CJxString(folder + QStringLiteral("APPLICATION.XML"))));
  EXPECT_FALSE(CJxUIGroupImpl::IsPredefinedGroup(CJxString(QStringLiteral("/tmp/application.xml"))));
  EXPECT_FALSE(CJxUIGroupImpl::IsPredefinedGroup(CJxString(folder + QStringLiteral("other.xml"))));
  {
    // Loading is what makes the copies; nothing is saved in this test.
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CJxString(path)));
  }
  const QByteArray shipped = Read(Shipped("UI/english/application.xml"));
  EXPECT_EQ(Read(folder + QStringLiteral("application.bak")), shipped);
  EXPECT_EQ(Read(folder + QStringLiteral("application.original")), shipped);
  // A text that differs from the shipped file marks the copy, so a second load that made it again
  // would be noticed.
  Write(folder + QStringLiteral("application.bak"), "changed");
  {
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CJxString(path)));
  }
  EXPECT_EQ(Read(folder + QStringLiteral("application.bak")), QByteArray("changed")) << "never written over";
  // This folder is not a temporary one and has to be removed by hand.
  QDir(folder).removeRecursively();
}

} // namespace
