// Patch files of groups and workspaces: a group patch written for a
// modified group against its base and applied to the base gives the
// modified group as saved; its frame, its toolbar records and its records
// of the collections kept as read and of the modelled ones; workspace reference records and the
// patch of a workspace's fields; patches that do not parse change nothing.
#include "DocumentTestSupport.h"
#include "UIFileTestSupport.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIReactor.h>
#include <QRegularExpression>

using namespace UIFiles;

namespace {

// Checks that a patch written for a changed state against its base turns that base into the
// changed state. For groups, two are loaded from generated XML, the modified one writes the patch,
// the records of one section are compared as lines of text, and the patch is applied to the base,
// whose saved form must then equal the modified group's. Other tests call the collections' diff
// functions directly or replay records written by hand, to pin down rules such as colliding
// positions and unknown uids. Workspaces go the same way, with reference lists and with fields.
QByteArray read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed read is reported by EXPECT, but the document is returned all the same, so its root may
// be null and needs a check before use.
std::unique_ptr<CJxUIXmlDocument> parse(const QString& path)
{
  std::unique_ptr<CJxUIXmlDocument> document(new CJxUIXmlDocument);
  EXPECT_TRUE(document->ReadFile(path)) << path.toStdString();
  return document;
}

// The records of one section: their kind and attributes, one a line.
QStringList records(const CJxUIXmlElement* section)
{
  QStringList lines;
  // A section that is absent arrives as null and yields an empty list, the same as one without
  // records; a test that cares about the difference must look for the section itself.
  for (const CJxUIXmlElement* record : section ? section->GetChildElements() : std::vector<CJxUIXmlElement*>()) {
    // The record <removed UID="B"/> becomes "removed UID=B", and a changed toolbar with a new
    // button becomes "changed UID=T [added UID=B1 index=0]". What an "added" record contains is
    // not shown, so an addition without attributes is the bare word "added".
    QString line = record->GetName();
    for (const auto& attribute : record->GetAttributes())
      line += QStringLiteral(" %1=%2").arg(attribute.first, attribute.second);
    // A "changed" record holds the records of the entries.
    if (record->GetName() == QLatin1String("changed") && record->HasChildren())
      line += QStringLiteral(" [") + records(record).join(QStringLiteral("; ")) + QStringLiteral("]");
    lines << line;
  }
  return lines;
}

// Put in front of both the base and the modified content, so that references to ID_A, ID_B and
// ID_C resolve on either side and the definitions themselves cause no difference.
const char* const kDefinitions =
  "<definitions><definition id=\"ID_A\" command=\"_A\"/><definition id=\"ID_B\" command=\"_B\"/>"
  "<definition id=\"ID_C\" command=\"_C\"/></definitions>";

// The uid doubles as the name. The inner text goes between the tags as children, the extra text
// into the start tag as further attributes. The three values are passed in one arg call, which
// replaces them in a single pass, so a percent sign inside the inner text is not taken for a
// placeholder.
QString toolbar(const char* uid, const char* inner = "", const char* extra = "")
{
  return QStringLiteral("<toolbar UID=\"%1\" name=\"%1\" definition_ref=\"\" on_by_default=\"true\" movable=\"true\" "
                        "orientation=\"4\" def_x_location=\"200\" def_y_location=\"200\" rows=\"1\" dock_row=\"0\" "
                        "dock_column=\"0\" %3>%2</toolbar>")
    .arg(QString::fromLatin1(uid), QString::fromLatin1(inner), QString::fromLatin1(extra));
}

// A button is written as a toolbar element too; it becomes a button by standing inside another
// one.
QString button(const char* uid, const char* definition)
{
  return QStringLiteral("<toolbar UID=\"%1\" name=\"%1\" definition_ref=\"%2\"/>")
    .arg(QString::fromLatin1(uid), QString::fromLatin1(definition));
}

// Has no UID attribute and an empty name, so a record cannot address it by uid and has to give its
// position.
const QString kSeparator = QStringLiteral("<toolbar name=\"\" definition_ref=\"\"/>");

// The partial files are kept apart from the other content because GroupFile takes them as a
// separate argument. A null section skips the check of the records and leaves the frame and the
// round trip.
struct GroupCase {
  const char* what;
  QString base, modified;
  QString partialsBase, partialsModified;
  const char* section; // the section whose records are checked
  QStringList expected;
};

// googletest finds this overload by argument lookup and prints the description for a failed case;
// otherwise it would dump the bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.what; }

class GroupPatch : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupPatch, AppliedToTheBaseItGivesTheModifiedGroup)
{
  const GroupCase& c = GetParam();
  // Three folders keep the files of the two groups and the patch apart.
  QTemporaryDir one, two, patches;
  const QString definitions = QString::fromLatin1(kDefinitions);
  std::unique_ptr<CJxUIGroupImpl> base = Load(one, GroupFile(definitions + c.base, c.partialsBase));
  std::unique_ptr<CJxUIGroupImpl> modified = Load(two, GroupFile(definitions + c.modified, c.partialsModified));
  const QString path = patches.filePath(QStringLiteral("patch.xml"));
  // The direction matters: the modified group writes the patch and the base is the argument. The
  // records then say how to get from the base to the modified group.
  ASSERT_TRUE(modified->CreatePatchFile(base.get(), CJxString(path)));
  std::unique_ptr<CJxUIXmlDocument> patch = parse(path);
  ASSERT_NE(patch->GetRoot(), nullptr);
  EXPECT_EQ(patch->GetRoot()->GetName(), QStringLiteral("ovverides"));
  QStringList sections;
  for (const CJxUIXmlElement* section : patch->GetRoot()->GetChildElements())
    sections << section->GetName();
  QStringList frame;
  // The sections are expected even for identical groups, where they hold no records. The order
  // comes from the group's own table, so a section added there is expected here without a change
  // to the test.
  for (const char* name : CJxUIGroupImpl::kPatchSections)
    frame << QString::fromLatin1(name);
  EXPECT_EQ(sections, frame) << "all thirteen sections, in order";
  if (c.section)
    EXPECT_EQ(records(patch->GetRoot()->GetFirstChildElement(QString::fromLatin1(c.section))), c.expected)
      << read(path).toStdString();
  // Changes the base in place, so the records had to be checked and the patch written before this.
  // Comparing the saved text covers the whole group, not just the section named by the case.
  base->ApplyPatchFile(CJxString(path));
  EXPECT_EQ(QString::fromUtf8(Saved(*base)).toStdString(), QString::fromUtf8(Saved(*modified)).toStdString())
    << read(path).toStdString();
}

// Additions and moves follow the order of the modified list and removals come last. With A, B
// turned into N, A, the new N is added at 0, A is written as moved because it went from 0 to 1,
// and B is removed. The key depends on the section: value for partial files, UID for toolbars and
// image menus, id for double-click actions, button_number for mouse buttons. Attributes that did
// not change are left out of a "changed" record.
const GroupCase kGroupCases[] = {
  {"identical groups", "<toolbars>" + toolbar("A") + "</toolbars>", "<toolbars>" + toolbar("A") + "</toolbars>", {},
   {}, "toolbars", {}},
  {"a partial file removed", {}, {}, "<partial_file file_name=\"x.xml\"/><partial_file file_name=\"y.xml\"/>",
   "<partial_file file_name=\"y.xml\"/>", "partial_file_list", {"removed value=x.xml"}},
  {"toolbars A, B, C moved to C, A, B", "<toolbars>" + toolbar("A") + toolbar("B") + toolbar("C") + "</toolbars>",
   "<toolbars>" + toolbar("C") + toolbar("A") + toolbar("B") + "</toolbars>", {}, {}, "toolbars",
   {"moved UID=C new_index=0", "moved UID=A new_index=1", "moved UID=B new_index=2"}},
  {"a button added at the end of a toolbar", "<toolbars>" + toolbar("T", "") + "</toolbars>",
   "<toolbars>" + toolbar("T", "<toolbar UID=\"B1\" name=\"b\" definition_ref=\"ID_B\"/>") + "</toolbars>", {}, {},
   "toolbars", {"changed UID=T [added UID=B1 index=0]"}},
  {"a new button where the base has a separator",
   "<toolbars>" + toolbar("T", "") + "</toolbars>", "<toolbars>" + toolbar("T") + "</toolbars>", {}, {}, nullptr, {}},
  {"a toolbar made fixed, docked elsewhere and renamed",
   "<toolbars>" + toolbar("T") + "</toolbars>",
   "<toolbars><toolbar UID=\"T\" name=\"Tools\" definition_ref=\"\" on_by_default=\"false\" movable=\"false\" "
   "orientation=\"1\" def_x_location=\"200\" def_y_location=\"200\" rows=\"2\" dock_row=\"1\" dock_column=\"3\"/>"
   "</toolbars>",
   {}, {}, "toolbars",
   {"changed UID=T name=Tools on_by_default=false movable=false orientation=1 rows=2 dock_row=1 dock_column=3"}},
  {"a toolbar added in front and one removed", "<toolbars>" + toolbar("A") + toolbar("B") + "</toolbars>",
   "<toolbars>" + toolbar("N") + toolbar("A") + "</toolbars>", {}, {}, "toolbars",
   {"added UID=N index=0", "moved UID=A new_index=1", "removed UID=B"}},
  {"a double-click action changed and one added",
   "<double_click_actions><action uid=\"DC_LINE\" class=\"LINE\" definition_ref=\"ID_A\"/></double_click_actions>",
   "<double_click_actions><action uid=\"DC_LINE\" class=\"LINE\" definition_ref=\"ID_B\"/>"
   "<action uid=\"DC_CIRCLE\" class=\"CIRCLE\" definition_ref=\"ID_C\"/></double_click_actions>",
   {}, {}, "double_click_actions", {"changed id=DC_LINE definition_ref=ID_B", "added"}},
  {"a mouse button's command changed",
   "<mouse_clicks><click UID=\"MB_1\" definition_ref=\"ID_A\" button_num=\"2\"/></mouse_clicks>",
   "<mouse_clicks><click UID=\"MB_1\" definition_ref=\"ID_C\" button_num=\"2\"/></mouse_clicks>", {}, {}, "mouse_clicks",
   {"changed button_number=2 definition_ref=ID_C"}},
  {"a mouse button added and one removed",
   "<mouse_clicks><click UID=\"MB_1\" name=\"a\" definition_ref=\"ID_A\" button_num=\"2\"/>"
   "<click UID=\"MB_2\" name=\"b\" definition_ref=\"ID_B\" button_num=\"3\"/></mouse_clicks>",
   "<mouse_clicks><click UID=\"MB_2\" name=\"b\" definition_ref=\"ID_B\" button_num=\"3\"/>"
   "<click UID=\"MB_7\" name=\"c\" definition_ref=\"ID_C\" button_num=\"4\"/></mouse_clicks>",
   {}, {}, "mouse_clicks", {"added", "removed button_number=2"}},
  {"Ctrl and Ctrl+Shift buttons changed, the tablet's carried by no record",
   "<mouse_ctrl_clicks><click UID=\"MB_1\" name=\"x\" definition_ref=\"ID_A\" button_num=\"2\"/>"
   "</mouse_ctrl_clicks><mouse_ctrl_shift_clicks/>",
   "<mouse_ctrl_clicks><click UID=\"MB_1\" name=\"y\" definition_ref=\"\" button_num=\"2\"/>"
   "</mouse_ctrl_clicks><mouse_ctrl_shift_clicks><click UID=\"MB_2\" name=\"z\" definition_ref=\"ID_B\" "
   "button_num=\"3\"/></mouse_ctrl_shift_clicks>",
   {}, {}, "mouse_ctrl_clicks", {"changed button_number=2 name=y definition_ref="}},
  {"image menus reordered",
   "<imagemenus><imagemenu UID=\"I1\" name=\"one\"/><imagemenu UID=\"I2\" name=\"two\"/></imagemenus>",
   "<imagemenus><imagemenu UID=\"I2\" name=\"two\"/><imagemenu UID=\"I1\" name=\"one\"/></imagemenus>", {}, {},
   "imagemenus", {"moved UID=I2 new_index=0", "moved UID=I1 new_index=1"}},
  {"a definition added", {}, "<menus/>", {}, {}, nullptr, {}},
};
// Names of parameterised tests may not hold spaces or punctuation, so the index is used instead of
// the description. A row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, GroupPatch, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return std::to_string(info.index); });

TEST(GroupPatchFile, AnAddedDefinitionAndABareFileNameFromThePatchFolder)
{
  QTemporaryDir one, two, patches;
  std::unique_ptr<CJxUIGroupImpl> base = Load(one, GroupFile(QString::fromLatin1(kDefinitions)));
  // The modified group gains one definition and one partial file given by a bare name. No such
  // file is created, so the check further down rests on the path alone.
  std::unique_ptr<CJxUIGroupImpl> modified = Load(
    two, GroupFile(QString::fromLatin1(kDefinitions).replace(
                     QStringLiteral("</definitions>"), QStringLiteral("<definition id=\"ID_MIG\" command=\"_MIG\"/></definitions>")),
                   QStringLiteral("<partial_file file_name=\"nowhere-here.xml\"/>")));
  const QString path = patches.filePath(QStringLiteral("patch.xml"));
  ASSERT_TRUE(modified->CreatePatchFile(base.get(), CJxString(path)));
  std::unique_ptr<CJxUIXmlDocument> patch = parse(path);
  const CJxUIXmlElement* definitions = patch->GetRoot()->GetFirstChildElement(QStringLiteral("definitions"));
  ASSERT_NE(definitions, nullptr);
  const CJxUIXmlElement* added = definitions->GetFirstChildElement(QStringLiteral("added"));
  ASSERT_NE(added, nullptr);
  ASSERT_NE(added->GetFirstChildElement(QStringLiteral("definition")), nullptr);
  EXPECT_EQ(added->GetFirstChildElement(QStringLiteral("definition"))->GetAttribute(QStringLiteral("id")),
            QStringLiteral("ID_MIG"));
  base->ApplyPatchFile(CJxString(path));
  EXPECT_NE(base->GetUIItemDefinitionsImpl()->FindItem(CJxString(L"ID_MIG")), nullptr);
  // The bare name is completed with the folder of the patch, not with that of the group it came
  // from: the modified group was loaded from another folder, yet the entry points into the
  // patch's.
  ASSERT_EQ(base->GetPartialFiles().size(), 1u);
  EXPECT_EQ(base->GetPartialFiles()[0].toQString(),
            QDir::toNativeSeparators(patches.path() + QStringLiteral("/nowhere-here.xml")));

  // Applied again, the definition the patch brings for an id the group holds
  // is made and let go; the group keeps its own.
  struct Definitions : CJxUIReactor {
    // Counts creations and destructions reported by the ui. A definition made and not kept has to
    // show up in both counts, or it has leaked.
    int made = 0, gone = 0;
    void OnItemDefinitionCreated(CJxUIItemDefinition*) override { ++made; }
    void OnItemDefinitionAboutToDestroy(CJxUIItemDefinition*) override { ++gone; }
  } definitionsSeen;
  CJxUI* ui = GetJxSystemServices()->GetJxUI();
  // Registered after the loads and the first application, so that the definitions made by those
  // are not counted.
  ui->AddUIReactor(&definitionsSeen);
  CJxUIItemDefinition* held = base->GetUIItemDefinitionsImpl()->FindItem(CJxString(L"ID_MIG"));
  base->ApplyPatchFile(CJxString(path));
  // The reactor is a local object, so it must be taken off the list before the test returns; the
  // ui would otherwise call into a dead one.
  ui->RemoveUIReactor(&definitionsSeen);
  EXPECT_EQ(base->GetUIItemDefinitionsImpl()->FindItem(CJxString(L"ID_MIG")), held);
  EXPECT_EQ(definitionsSeen.made, 1);
  EXPECT_EQ(definitionsSeen.gone, 1) << "no definition is left to no one";
}

TEST(GroupPatchFile, APatchThatDoesNotParseChangesNothing)
{
  QTemporaryDir one;
  std::unique_ptr<CJxUIGroupImpl> group =
    Load(one, GroupFile(QString::fromLatin1(kDefinitions) + "<toolbars>" + toolbar("A") + "</toolbars>"));
  const QByteArray before = Saved(*group);
  const QString path = one.filePath(QStringLiteral("patch.xml"));
  // The record that removes toolbar A is complete, but the closing tag after it breaks off. A
  // reader that applied records while parsing would already have lost A, so the comparison below
  // shows that the whole patch is parsed first.
  Write(path, QByteArray("<ovverides><toolbars><removed UID=\"A\"/></toolbars"));
  // The parse error goes to standard error. The capture has to start before the call and is ended
  // right after it, so the text holds what this one application wrote.
  testing::internal::CaptureStderr();
  group->ApplyPatchFile(CJxString(path));
  const QString said = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str());
  EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("Xml error: .+, line = \\d+, column = \\d+ \nwhile loading "))))
    << said.toStdString();
  EXPECT_EQ(Saved(*group), before);
  // One that cannot be opened is passed over without a word.
  group->ApplyPatchFile(CJxString(one.filePath(QStringLiteral("none.xml"))));
  EXPECT_EQ(Saved(*group), before);
}

// Toolbar records on their own: what is not compared, how "true" reads and
// a position taken twice.
TEST(ToolbarPatchRecords, WhatIsNotComparedAndHowRecordsReplay)
{
  QTemporaryDir one, two;
  const QString definitions = QString::fromLatin1(kDefinitions);
  std::unique_ptr<CJxUIGroupImpl> base = Load(one, GroupFile(definitions + "<toolbars>" + toolbar("T") + "</toolbars>"));
  std::unique_ptr<CJxUIGroupImpl> other =
    Load(two, GroupFile(definitions + "<toolbars>" + toolbar("T", "", "type=\"0\" obsolete=\"false\"") + "</toolbars>"));
  // CreateDiff fills an element supplied by the caller and returns whether it wrote something. The
  // other toolbar spells out type="0" and obsolete="false", which the base leaves out, and that
  // does not count as a difference.
  CJxUIXmlElement none(QStringLiteral("toolbars"));
  EXPECT_FALSE(other->GetToolbarsImpl()->CreateDiff(none, base->GetToolbarsImpl(), true));
  EXPECT_FALSE(none.HasChildren()) << "equal collections write no record";

  CJxUIXmlDocument records;
  ASSERT_TRUE(records.Read(QByteArray("<toolbars><changed UID=\"T\" on_by_default=\"TRUE\" movable=\"false\"/>"
                                      "<added UID=\"X\" index=\"0\"><toolbar UID=\"X\" name=\"x\"/></added>"
                                      "<added UID=\"Y\" index=\"0\"><toolbar UID=\"Y\" name=\"y\"/></added>"
                                      "<removed UID=\"NONE\"/><moved UID=\"NONE\" new_index=\"3\"/></toolbars>")));
  // The base holds T alone. X and Y are both to go to position 0; the later one, Y, gets it, X is
  // not placed, and T fills the next free place, giving Y, T. The removal and the move for the
  // unknown uid NONE are passed over.
  base->GetToolbarsImpl()->ApplyDiff(*records.GetRoot(), true);
  CJxUIToolbarItemCollectionImpl* toolbars = base->GetToolbarsImpl();
  ASSERT_EQ(toolbars->GetCount(), 2u) << "two additions at one position place only the second";
  EXPECT_EQ(toolbars->GetItemImpl(0)->GetUID(), CJxString(L"Y"));
  CJxUIToolbarItemImpl* t = toolbars->GetItemImpl(1);
  EXPECT_FALSE(t->GetOnByDefault()) << "\"TRUE\" is not \"true\"";
  EXPECT_FALSE(t->GetMovable());
}

TEST(ToolbarPatchRecords, ANewButtonOnASeparatorsPlace)
{
  QTemporaryDir one, two;
  const QString definitions = QString::fromLatin1(kDefinitions);
  // The base toolbar holds A, a separator and C; the modified one has button B in the separator's
  // place. The byte arrays made by toUtf8 are temporaries, but they last until the end of the full
  // statement, so the pointers passed to toolbar stay valid during the call.
  std::unique_ptr<CJxUIGroupImpl> base = Load(
    one, GroupFile(definitions + "<toolbars>" + toolbar("T", (button("A", "ID_A") + kSeparator + button("C", "ID_C")).toUtf8()) +
                   "</toolbars>"));
  std::unique_ptr<CJxUIGroupImpl> modified = Load(
    two, GroupFile(definitions + "<toolbars>" +
                   toolbar("T", (button("A", "ID_A") + button("B", "ID_B") + button("C", "ID_C")).toUtf8()) + "</toolbars>"));
  CJxUIXmlElement diff(QStringLiteral("toolbars"));
  ASSERT_TRUE(modified->GetToolbarsImpl()->CreateDiff(diff, base->GetToolbarsImpl(), true));
  // The separator goes by its position, since it has no uid, and B is added at that same position
  // 1. Replayed, A, separator, C becomes A, C and then A, B, C. The last record, with its empty
  // uid, changes nothing in that result.
  EXPECT_EQ(records(&diff).join(QLatin1Char('|')).toStdString(),
            "changed UID=T [removed index=1; added UID=B index=1; removed UID=]");
  base->GetToolbarsImpl()->ApplyDiff(diff, true);
  EXPECT_EQ(Saved(*base), Saved(*modified));
}

// Workspace references: the records of a changed list against a base, and
// their replay.
TEST(WorkspacePatchRecords, ReferenceListsAsTheirRecordsSay)
{
  using Ref = CJxUIWorkspaceImpl::Reference;
  // The group part is the constant G, so the references in these lists differ by item name alone,
  // and names can turn a list back by reading the second half of each pair.
  auto refs = [](const QStringList& names) {
    OdArray<Ref> list;
    for (const QString& name : names)
      list.push_back(Ref(CJxString(L"G"), CJxString(name)));
    return list;
  };
  auto names = [](const OdArray<Ref>& list) {
    QStringList out;
    for (const Ref& ref : list)
      out << ref.second.toQString();
    return out;
  };
  struct Case {
    QStringList changed, base;
    QStringList expected;
  };
  // In the second case A is new at 0, which pushes B from 0 to 1 and C from 1 to 2, and both are
  // written as moved. In the third the removed D stood last, so the others keep their places and
  // need no record.
  const Case cases[] = {
    {{"A", "B", "C"}, {"A", "B", "C"}, {}},
    {{"A", "B", "C"}, {"B", "C"},
     {"added group_id=G item_id=A index=0", "moved group_id=G item_id=B new_index=1",
      "moved group_id=G item_id=C new_index=2"}},
    {{"A", "B", "C"}, {"A", "B", "C", "D"}, {"removed group_id=G item_id=D"}},
  };
  for (const Case& c : cases) {
    CJxUIXmlElement diff(QStringLiteral("menus"));
    // The return value says whether records were written, so equal lists must give false and an
    // empty element.
    const bool written = CJxUIWorkspaceImpl::CreateCollectionDiff(diff, refs(c.changed), refs(c.base));
    EXPECT_EQ(written, !c.expected.isEmpty());
    EXPECT_EQ(records(&diff), c.expected);
    // Replay starts from the base list and changes it in place; ending at the changed list closes
    // the round trip for the same records that were compared above.
    OdArray<Ref> list = refs(c.base);
    CJxUIWorkspaceImpl::ApplyCollectionDiff(diff, list);
    EXPECT_EQ(names(list), c.changed);
  }
  struct Replay {
    const char* what;
    QByteArray records;
    QStringList list, expected;
  };
  // These records are written by hand to reach states the diffs above do not produce. Index 5 lies
  // past a list of two, so X is dropped and no gap is left. Where X is added and Y moved to
  // position 1, Y gets the place and X is lost. With A, B, A, one removal of A leaves B, A.
  const Replay replays[] = {
    {"an addition beyond the end is left out",
     "<m><added group_id=\"G\" item_id=\"X\" index=\"5\"/></m>", {"A", "B"}, {"A", "B"}},
    {"a move wins over an addition at one position",
     "<m><added group_id=\"G\" item_id=\"X\" index=\"1\"/><moved group_id=\"G\" item_id=\"Y\" new_index=\"1\"/></m>",
     {"A", "Y"}, {"A", "Y"}},
    {"a removal takes the first of two",
     "<m><removed group_id=\"G\" item_id=\"A\"/></m>", {"A", "B", "A"}, {"B", "A"}},
  };
  for (const Replay& r : replays) {
    CJxUIXmlDocument document;
    ASSERT_TRUE(document.Read(r.records)) << r.what;
    OdArray<Ref> list = refs(r.list);
    CJxUIWorkspaceImpl::ApplyCollectionDiff(*document.GetRoot(), list);
    EXPECT_EQ(names(list), r.expected) << r.what;
  }
}

TEST(WorkspacePatchFile, FieldsAndReferencesCarryOver)
{
  QTemporaryDir dir;
  CJxUIWorkspaceImpl base(CJxString(L"Drafting"), CJxString());
  CJxUIWorkspaceImpl changed(CJxString(L"Drafting"), CJxString());
  const QString path = dir.filePath(QStringLiteral("ws.patch"));
  ASSERT_TRUE(changed.CreatePatchFile(&base, CJxString(path)));
  EXPECT_EQ(read(path), QByteArray("<ovverides/>\n")) << "identical workspaces give only the root";

  // Negated rather than set to a fixed value, so the field differs from the base whatever its
  // default is.
  changed.SetStatusBarVisible(!base.GetStatusBarVisible());
  changed.SetDescription(CJxString(L"mine"));
  ASSERT_TRUE(changed.CreatePatchFile(&base, CJxString(path)));
  // A fresh workspace takes the patch instead of the one that wrote it, so the values checked can
  // have come from the file alone.
  CJxUIWorkspaceImpl target(CJxString(L"Drafting"), CJxString());
  target.ApplyPatchFile(CJxString(path));
  EXPECT_EQ(target.GetStatusBarVisible(), changed.GetStatusBarVisible());
  EXPECT_EQ(target.GetDescription(), CJxString(L"mine"));
  EXPECT_EQ(target.GetName(), CJxString(L"Drafting")) << "an equal name is not written";
  // Without the attribute the status bar keeps what it was.
  Write(path, QByteArray("<ovverides name=\"Mine\"/>"));
  target.ApplyPatchFile(CJxString(path));
  EXPECT_EQ(target.GetStatusBarVisible(), changed.GetStatusBarVisible());
  EXPECT_EQ(target.GetName(), CJxString(L"Mine"));
  // The value "0" reads as false, and the attribute on its own is enough to change the status bar.
  Write(path, QByteArray("<ovverides status_bar=\"0\"/>"));
  target.ApplyPatchFile(CJxString(path));
  EXPECT_FALSE(target.GetStatusBarVisible());
}

} // namespace
