// The double-click actions, temporary override keys, image menus and tablet
// menus of a group: their elements read and written back to the same bytes,
// their patch records replayed on the base giving the modified group, their
// CUI import, and the edge cases of each collection.
#include "UIFileTestSupport.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include <OdError.h>
#include <QRandomGenerator>
#include <functional>
#include <set>
#include <QStringList>

using namespace UIFiles;

namespace {

// The definitions that the group files made by withDefinitions contain. ID_NONE is left out on
// purpose: the tests use it as a reference that leads to no definition.
const char* const kDefinitions =
  "<definitions><definition id=\"ID_A\" command=\"_A\"/><definition id=\"ID_B\" command=\"_B\"/>"
  "<definition id=\"ID_C\" command=\"_C\"/></definitions>";

QString withDefinitions(const QString& content) { return QString::fromLatin1(kDefinitions) + content; }

// The records of one section, one a line: kind and attributes, and the
// records nested in a "changed" one in brackets.
QStringList records(const CJxUIXmlElement* section)
{
  // A null section gives an empty list, so a patch without the section and one with an empty
  // section look alike; the cases with identical content expect that list. Attributes appear in
  // the order GetAttributes returns them, and the expected texts depend on it.
  QStringList lines;
  for (const CJxUIXmlElement* record : section ? section->GetChildElements() : std::vector<CJxUIXmlElement*>()) {
    QString line = record->GetName();
    for (const auto& attribute : record->GetAttributes())
      line += QStringLiteral(" %1=%2").arg(attribute.first, attribute.second);
    // Only a "changed" record is followed inwards, giving for example "changed UID=M [removed
    // UID=E; removed index=1]". The element carried by an "added" record is not listed, so its
    // content is checked by replaying the patch.
    if (record->GetName() == QLatin1String("changed") && record->HasChildren())
      line += QStringLiteral(" [") + records(record).join(QStringLiteral("; ")) + QStringLiteral("]");
    lines << line;
  }
  return lines;
}

// The cast is not checked at run time: it relies on the group's definitions being
// CJxUIItemDefinitionImpl objects.
CJxUIItemDefinitionImpl* definition(CJxUIGroupImpl& group, const wchar_t* id)
{
  return static_cast<CJxUIItemDefinitionImpl*>(group.GetUIItemDefinitionsImpl()->FindItem(CJxString(id)));
}

// A patch of modified against base, applied to base; the records of the
// section go to the out-parameter. Base saved afterwards must equal
// modified saved.
void patchRoundTrip(const QString& baseContent, const QString& modifiedContent, const char* section,
                    QStringList* written, std::string* patchText = nullptr)
{
  // Load writes to the same default file name, so each group gets a folder of its own.
  QTemporaryDir one, two, patches;
  std::unique_ptr<CJxUIGroupImpl> base = Load(one, GroupFile(withDefinitions(baseContent)));
  std::unique_ptr<CJxUIGroupImpl> modified = Load(two, GroupFile(withDefinitions(modifiedContent)));
  const QString path = patches.filePath(QStringLiteral("patch.xml"));
  // The direction matters: the modified group writes the patch and the base is the argument, so
  // the records lead from base to modified.
  ASSERT_TRUE(modified->CreatePatchFile(base.get(), CJxString(path)));
  const QByteArray text = Read(path);
  if (patchText)
    *patchText = text.toStdString();
  CJxUIXmlDocument patch;
  ASSERT_TRUE(patch.Read(text));
  // An absent section arrives here as a null pointer, which records() accepts.
  if (written)
    *written = records(patch.GetRoot()->GetFirstChildElement(QString::fromLatin1(section)));
  base->ApplyPatchFile(CJxString(path));
  // The groups are compared by what they save, so this covers whatever SaveXML writes of the whole
  // group and not just the section under test. The patch text is added to the message to explain a
  // failure.
  EXPECT_EQ(QString::fromUtf8(Saved(*base)).toStdString(), QString::fromUtf8(Saved(*modified)).toStdString())
    << text.toStdString();
}

// The numbered places put the arguments in the file's attribute order, which is not the parameter
// order: action("A", "LINE", "ID_A") gives uid A, an empty name, class LINE and definition_ref
// ID_A. Values go in unescaped, so a caller must pass valid XML text.
QString action(const char* uid, const char* cls, const char* definitionRef, const char* name = "")
{
  return QStringLiteral("<action uid=\"%1\" name=\"%4\" class=\"%2\" definition_ref=\"%3\"/>")
    .arg(QLatin1String(uid), QLatin1String(cls), QLatin1String(definitionRef), QLatin1String(name));
}

// An empty key text stands for an override without a key sequence. Macros must already be escaped
// for XML, as "a &amp; b" is in the file cases.
QString key(const char* uid, const char* keys, const char* down, const char* up = "", const char* name = "k")
{
  return QStringLiteral("<key uid=\"%1\" name=\"%5\" description=\"\" accelerator=\"%2\" macrodown=\"%3\" "
                        "macroup=\"%4\"/>")
    .arg(QLatin1String(uid), QLatin1String(keys), QLatin1String(down), QLatin1String(up), QLatin1String(name));
}

// An image menu that holds others: it has a title and children but no definition or image.
QString menu(const char* uid, const char* name, const QString& children = QString(), const char* title = "T")
{
  return QStringLiteral("<imagemenu UID=\"%1\" name=\"%2\" definition_ref=\"\" dialog_title_name=\"%4\">%3</imagemenu>")
    .arg(QLatin1String(uid), QLatin1String(name), children, QLatin1String(title));
}

// An image menu entry: it has a definition and an image but no title or children. When its
// definition is unknown the group writes it in the form that menu() gives.
QString entry(const char* uid, const char* name, const char* definitionRef, const char* image = "img")
{
  return QStringLiteral("<imagemenu UID=\"%1\" name=\"%2\" definition_ref=\"%3\" imagelib=\"lib.slb\" image=\"%4\"/>")
    .arg(QLatin1String(uid), QLatin1String(name), QLatin1String(definitionRef), QLatin1String(image));
}

// The mark counts only in this exact lower-case spelling. A separator has no UID in the file, so
// patch records refer to it by position. The case tables below use this string while they are
// being initialized, so it has to stay above them.
const QString kSeparator = QStringLiteral("<imagemenu IsSeparator=\"true\"/>");

// One argument fills both places of %1. Passing name and content in a single arg() call keeps a
// percent sign in the content from being taken for a place.
QString section(const char* name, const QString& content)
{
  return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), content);
}

} // namespace

// Files written from these collections read back and write the same bytes.
struct FileCase {
  // The description appears in failure output; the test names are built from the index.
  const char* what;
  QString content;
};
// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// FileCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

// TEST_P needs a fixture class that carries the parameter. Its tests run as
// "Cases/CollectionFile", so the plain TESTs named CollectionFile form a suite apart from them.
class CollectionFile : public ::testing::TestWithParam<FileCase> {};

// The first save is the reference, not the input: the input is written without line breaks and may
// name unknown definitions, which are saved as empty references. What must hold is that a saved
// file no longer changes when it is read and saved again.
TEST_P(CollectionFile, ReadAndWrittenAgainGivesTheSameBytes)
{
  QTemporaryDir one, two;
  std::unique_ptr<CJxUIGroupImpl> group = Load(one, GroupFile(withDefinitions(GetParam().content)));
  CJxUIXmlDocument document;
  // The warning comments go in ahead of the root element in both documents, so the reader also has
  // to cope with a file that starts with them.
  for (const QString& comment : CJxUIXmlDocument::GetXMLWarning())
    document.AddComment(comment);
  group->SaveXML(*document.CreateRoot(QStringLiteral("ui")));
  const QByteArray first = document.ToByteArray();
  std::unique_ptr<CJxUIGroupImpl> reread = Load(two, first);
  CJxUIXmlDocument again;
  for (const QString& comment : CJxUIXmlDocument::GetXMLWarning())
    again.AddComment(comment);
  reread->SaveXML(*again.CreateRoot(QStringLiteral("ui")));
  EXPECT_EQ(again.ToByteArray().toStdString(), first.toStdString());
}

// The texts are put together during static initialization from the helpers and kSeparator above.
// They include references that are empty or unknown, an empty key sequence and a menu within a
// menu, where a loss on reading or writing is easiest to miss.
const FileCase kFileCases[] = {
  {"double-click actions, one without definition",
   section("double_click_actions", action("DCA_1", "LINE", "ID_A", "Line") + action("DCA_2", "CIRCLE", ""))},
  {"override keys with and without keys",
   section("temp_override_keys", key("TOK_1", "Shift+F8", "^P'_.ORTHO", "^P'_.ORTHO") + key("TOK_2", "", "_X") +
                                   key("TOK_3", "Ctrl+Shift+F", "a &amp; b"))},
  {"image menus with entries, separators and a nested menu",
   section("imagemenus", menu("IMI_1", "Holes", entry("IMI_2", "Hole", "ID_A") + kSeparator +
                                                  menu("IMI_3", "Inner", entry("IMI_4", "x", "ID_B"))) +
                           menu("IMI_5", "Other"))},
  {"a tablet menu with empty cells",
   section("tablet_menus", QStringLiteral("<menu rows_num=\"2\" columns_num=\"2\"><row><item definition_ref=\"ID_A\"/>"
                                          "<item definition_ref=\"\"/></row><row><item definition_ref=\"ID_NONE\"/>"
                                          "<item definition_ref=\"ID_C\"/></row></menu>"))},
  {"all four at once",
   section("double_click_actions", action("DCA_1", "LINE", "ID_A")) +
     section("tablet_menus", QStringLiteral("<menu rows_num=\"1\" columns_num=\"1\"><row><item definition_ref=\"ID_B\"/>"
                                            "</row></menu>")) +
     section("temp_override_keys", key("TOK_1", "F8", "_ORTHO")) + section("imagemenus", menu("IMI_1", "M"))},
};
// A test name may hold only letters, digits and underscores, so the index is used instead of the
// description. A case inserted in the middle therefore renames the tests after it.
INSTANTIATE_TEST_SUITE_P(Cases, CollectionFile, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::to_string(info.index); });

// One group with the unusual forms of each item, checked twice: in the text it saves and in the
// objects it holds.
TEST(CollectionFile, WhatIsWrittenOfEachItem)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = Load(
    dir, GroupFile(withDefinitions(
           section("double_click_actions",
                   action("D", "LINE", "ID_NONE") + QStringLiteral("<action uid=\"O\" obsolete=\"TRUE\"/>") +
                     QStringLiteral("<action uid=\"Y\" obsolete=\"yes\"/><deeper><action uid=\"N\"/></deeper>")) +
           section("temp_override_keys", key("K", "Shift+F8", "down") + QStringLiteral("<key uid=\"OLD\" obsolete=\"True\"/>")) +
           section("imagemenus", QStringLiteral("<imagemenu IsSeparator=\"True\" UID=\"S\" name=\"not one\" "
                                                "definition_ref=\"\" dialog_title_name=\"t\"/>"
                                                "<imagemenu IsSeparator=\"true\"><imagemenu UID=\"C\" name=\"c\"/></imagemenu>") +
                                    entry("E", "lost", "ID_NONE") + QStringLiteral("<imagemenu name=\"no uid\"/>")))));
  const QByteArray saved = Saved(*group);
  // An action naming no definition keeps an empty reference; the obsolete
  // ones (in any case) go; "yes" is not obsolete; a nested one is not read.
  EXPECT_TRUE(saved.contains("<action uid=\"D\" name=\"\" class=\"LINE\" definition_ref=\"\"/>")) << saved.toStdString();
  EXPECT_FALSE(saved.contains("uid=\"O\""));
  EXPECT_TRUE(saved.contains("<action uid=\"Y\" name=\"\" class=\"\" definition_ref=\"\"/>"));
  EXPECT_FALSE(saved.contains("uid=\"N\""));
  // Of the four action elements D and Y remain: O is obsolete, and N lies inside another element.
  EXPECT_EQ(group->GetDoubleClickActionsImpl()->GetCount(), 2u);
  EXPECT_TRUE(saved.contains("<key uid=\"K\" name=\"k\" description=\"\" accelerator=\"Shift+F8\" macrodown=\"down\" macroup=\"\"/>"));
  EXPECT_FALSE(saved.contains("OLD"));
  // "True" is not the separator mark; a separator has no children; an
  // entry of an unknown definition is written as an image menu; an item
  // without uid gets one.
  EXPECT_TRUE(saved.contains("<imagemenu UID=\"S\" name=\"not one\" definition_ref=\"\" dialog_title_name=\"t\"/>"));
  EXPECT_TRUE(saved.contains("<imagemenu IsSeparator=\"true\"/>"));
  EXPECT_FALSE(saved.contains("UID=\"C\""));
  EXPECT_TRUE(saved.contains("<imagemenu UID=\"E\" name=\"lost\" definition_ref=\"\" dialog_title_name=\"\"/>"));
  CJxUIImageItemCollectionImpl* images = group->GetImageItemsImpl();
  // The separator mark and the unknown definition cost no item: S, the separator, E and the entry
  // without a uid stay in file order, and the indexes used below rely on that order.
  ASSERT_EQ(images->GetCount(), 4u);
  // The object still has the library file, although the form written for E above has no image
  // attributes.
  EXPECT_EQ(images->GetItemImpl(2)->GetImageLibFile(), L"lib.slb") << "the image is read with an unknown definition";
  EXPECT_TRUE(images->GetItemImpl(3)->GetUID().toQString().startsWith(QLatin1String("IMI_")));
  // GetItem looks up by uid and Find by name. The empty text is never a valid uid, but it is a
  // name a separator can be found by.
  EXPECT_EQ(images->GetItem(CJxString()), nullptr);
  EXPECT_EQ(images->Find(CJxString()), images->GetItemImpl(1)) << "the separator has the empty name";
  // The name was read as "not one", so Find disregards case.
  EXPECT_EQ(images->Find(CJxString(L"NOT ONE")), images->GetItemImpl(0));
}

TEST(CollectionFile, UidsSharedInOneFileAreKept)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group =
    Load(dir, GroupFile(withDefinitions(
                section("double_click_actions", action("DCA_1", "LINE", "") + action("DCA_1", "ARC", "") +
                                                  QStringLiteral("<action class=\"CIRCLE\"/>")) +
                section("temp_override_keys", key("TOK_2", "", "") + key("TOK_2", "", "")) +
                section("imagemenus", menu("IMI_1", "a", kSeparator + menu("IMI_1", "b")) + kSeparator))));
  // Items of one uid all keep it; one without a uid gets a new one.
  CJxUIDoubleClickActionsCollectionImpl* actions = group->GetDoubleClickActionsImpl();
  // Two actions share DCA_1 and the third has no uid. A reader that dropped or renamed duplicates
  // would fail here or on the uids below.
  ASSERT_EQ(actions->GetCount(), 3u);
  EXPECT_EQ(actions->GetItem(0u)->GetUID(), L"DCA_1");
  EXPECT_EQ(actions->GetItem(1u)->GetUID(), L"DCA_1");
  EXPECT_TRUE(actions->GetItem(2u)->GetUID().toQString().startsWith(QLatin1String("DCA_")));
  EXPECT_NE(actions->GetItem(2u)->GetUID(), L"DCA_1");
  // For the actions, GetItem with a text looks up the class and not the uid, so ARC leads to the
  // second item even though both have the same uid.
  EXPECT_EQ(actions->GetItem(CJxString(L"ARC")), actions->GetItem(1u));
  CJxUITempOverrideKeysCollectionImpl* keys = group->GetTempOverrideKeysImpl();
  EXPECT_EQ(keys->GetItemImpl(0)->GetUID(), L"TOK_2");
  EXPECT_EQ(keys->GetItemImpl(1)->GetUID(), L"TOK_2");
  // The menu "a" holds a separator and then a menu with the uid of "a" itself, so the shared uid
  // spans two depths.
  CJxUIImageItemImpl* a = group->GetImageItemsImpl()->GetItemImpl(0);
  EXPECT_EQ(a->GetUID(), L"IMI_1");
  EXPECT_EQ(a->GetChildrenImpl()->GetItemImpl(1)->GetUID(), L"IMI_1");
  // Separators have uids in memory although these are not written. The set takes the uid of "a",
  // of the separator inside it and of the one beside it; three distinct values show that the
  // generated ones neither repeat nor hit IMI_1.
  std::set<CJxString> imageUids{a->GetUID(), a->GetChildrenImpl()->GetItemImpl(0)->GetUID(),
                                group->GetImageItemsImpl()->GetItemImpl(1)->GetUID()};
  EXPECT_EQ(imageUids.size(), 3u) << "one counter serves the image menus at every depth, past the file's uids";
}

// Patch records of the four collections.
struct PatchCase {
  // base and modified are the contents of two groups, section names the child of the patch root to
  // examine, and expected lists its records in the form records() gives.
  const char* what;
  QString base, modified;
  const char* section;
  QStringList expected;
};
void PrintTo(const PatchCase& c, std::ostream* os) { *os << c.what; }

class CollectionPatch : public ::testing::TestWithParam<PatchCase> {};

// The helper shows that the patch leads to the modified group. Comparing the records as well
// catches a patch that works but says more than it has to, such as one replacing an unchanged
// item.
TEST_P(CollectionPatch, AppliedToTheBaseItGivesTheModifiedGroup)
{
  const PatchCase& c = GetParam();
  QStringList written;
  std::string text;
  patchRoundTrip(c.base, c.modified, c.section, &written, &text);
  EXPECT_EQ(written, c.expected) << text;
}

// Records come in the order of the modified group, with the removals last. Positions are compared
// as they stand: A, B, C turned into C, A, B moves all three. A separator has no identity, so it
// is added or removed by position, and removals count in the base. With base "-, A, -, B" and
// modified "A, -, B", A moves to 0, a new separator goes to 1, B moves to 2, and the base
// separators at 0 and 2 are removed. An empty value in a record clears the field.
const PatchCase kPatchCases[] = {
  {"actions differing only in one definition",
   section("double_click_actions", action("A", "LINE", "ID_A") + action("B", "ARC", "ID_B")),
   section("double_click_actions", action("A", "LINE", "ID_C") + action("B", "ARC", "ID_B")), "double_click_actions",
   {"changed id=A definition_ref=ID_C"}},
  {"an action renamed, one given a class, one dropped, one added",
   section("double_click_actions", action("A", "LINE", "ID_A") + action("B", "", "ID_B") + action("C", "X", "")),
   section("double_click_actions", action("A", "LINE", "ID_A", "Line") + action("B", "CIRCLE", "") +
                                     action("N", "HATCH", "", "new")),
   "double_click_actions",
   {"changed id=A name=Line", "changed id=B class=CIRCLE definition_ref=", "added", "removed id=C"}},
  {"identical override keys", section("temp_override_keys", key("K", "Shift+F8", "d")),
   section("temp_override_keys", key("K", "Shift+F8", "d")), "temp_override_keys", {}},
  {"a key whose key-down macro changed", section("temp_override_keys", key("K", "Shift+F8", "d", "u")),
   section("temp_override_keys", key("K", "Shift+F8", "D2", "u")), "temp_override_keys", {"changed id=K macrodown=D2"}},
  {"keys changed in every field, one removed, one added",
   section("temp_override_keys", key("K", "Shift+F8", "d", "u") + key("L", "F8", "x")),
   section("temp_override_keys", QStringLiteral("<key uid=\"K\" name=\"n\" description=\"t\" accelerator=\"Ctrl+F8\" "
                                                "macrodown=\"D\" macroup=\"U\"/>") +
                                   key("M", "", "")),
   "temp_override_keys",
   {"changed id=K name=n description=t accelerator=Ctrl+F8 macrodown=D macroup=U", "added", "removed id=L"}},
  {"identical image menus", section("imagemenus", menu("I", "i", kSeparator)),
   section("imagemenus", menu("I", "i", kSeparator)), "imagemenus", {}},
  {"image menus only reordered", section("imagemenus", menu("A", "a") + menu("B", "b") + menu("C", "c")),
   section("imagemenus", menu("C", "c") + menu("A", "a") + menu("B", "b")), "imagemenus",
   {"moved UID=C new_index=0", "moved UID=A new_index=1", "moved UID=B new_index=2"}},
  {"a separator added between entries",
   section("imagemenus", menu("M", "m", entry("E", "e", "ID_A") + entry("F", "f", "ID_B"))),
   section("imagemenus", menu("M", "m", entry("E", "e", "ID_A") + kSeparator + entry("F", "f", "ID_B"))), "imagemenus",
   {"changed UID=M [added index=1; moved UID=F new_index=2]"}},
  {"of two separators the first removed",
   section("imagemenus", kSeparator + menu("A", "a") + kSeparator + menu("B", "b")),
   section("imagemenus", menu("A", "a") + kSeparator + menu("B", "b")), "imagemenus",
   {"moved UID=A new_index=0", "added index=1", "moved UID=B new_index=2", "removed index=0", "removed index=2"}},
  {"an entry in a separator's place", section("imagemenus", menu("A", "a") + kSeparator),
   section("imagemenus", menu("A", "a") + menu("N", "n")), "imagemenus",
   {"added UID=N index=1", "removed index=1"}},
  {"an entry's definition and image changed and a child menu's title",
   section("imagemenus", menu("M", "m", entry("E", "e", "ID_A") + menu("S", "s"))),
   section("imagemenus", menu("M", "m", entry("E", "e", "ID_B", "other") + menu("S", "s", QString(), "new title"))),
   "imagemenus", {"changed UID=M [changed UID=E definition_ref=ID_B image=other; changed UID=S dialog_title_name=new title]"}},
  {"an image menu that lost all its entries", section("imagemenus", menu("M", "m", entry("E", "e", "ID_A") + kSeparator)),
   section("imagemenus", menu("M", "m")), "imagemenus", {"changed UID=M [removed UID=E; removed index=1]"}},
  {"an entry without definition where it had one", section("imagemenus", entry("E", "e", "ID_A")),
   section("imagemenus", QStringLiteral("<imagemenu UID=\"E\" name=\"e\" definition_ref=\"\" dialog_title_name=\"\"/>")),
   "imagemenus", {"changed UID=E definition_ref= image= imagelib="}},
};
INSTANTIATE_TEST_SUITE_P(Cases, CollectionPatch, ::testing::ValuesIn(kPatchCases),
                         [](const ::testing::TestParamInfo<PatchCase>& info) { return std::to_string(info.index); });

// The patch is written by hand, as CreatePatchFile would not produce such records. Each unusable
// record has to be passed over without harming the group or stopping the records after it.
TEST(CollectionPatch, RecordsThatMatchNothingAndPositionsOutOfRange)
{
  QTemporaryDir dir, patches;
  std::unique_ptr<CJxUIGroupImpl> group = Load(
    dir, GroupFile(withDefinitions(section("double_click_actions", action("A", "LINE", "ID_A")) +
                                   section("temp_override_keys", key("K", "Shift+F8", "d", "u")) +
                                   section("imagemenus", menu("A", "a") + kSeparator + menu("B", "b")))));
  const QString path = patches.filePath(QStringLiteral("p.xml"));
  // The images start as A, separator, B. Removing index 0 does nothing because A is there, and
  // index 7 does not exist. Z with index 99 goes to the end, the separator with index 0 to the
  // front, and the records for NEG and for B with negative positions are ignored. The result is
  // separator, A, separator, B, Z.
  Write(path, "<ovverides><double_click_actions><removed id=\"NONE\"/><changed id=\"NONE\" name=\"x\"/>"
              "</double_click_actions><temp_override_keys><changed id=\"K\" macroup=\"U2\"/><removed id=\"NONE\"/>"
              "</temp_override_keys><imagemenus><removed index=\"0\"/><removed index=\"7\"/>"
              "<added UID=\"Z\" index=\"99\">"
              "<imagemenu UID=\"Z\" name=\"z\" definition_ref=\"\" dialog_title_name=\"\"/></added>"
              "<added index=\"0\"/><added UID=\"NEG\" index=\"-1\"/><moved UID=\"B\" new_index=\"-3\"/>"
              "</imagemenus></ovverides>");
  group->ApplyPatchFile(CJxString(path));
  EXPECT_EQ(group->GetDoubleClickActionsImpl()->GetCount(), 1u);
  // The change was addressed to an unknown id, so the one action there must not have received the
  // name "x".
  EXPECT_EQ(group->GetDoubleClickActionsImpl()->GetItem(0u)->GetName(), L"");
  CJxUITempOverrideKeyImpl* k = group->GetTempOverrideKeysImpl()->GetItemImpl(0);
  EXPECT_EQ(k->GetKeyUpMacro(), L"U2");
  EXPECT_EQ(k->GetKeyDownMacro(), L"d") << "only the key-up macro changes";
  CJxUIImageItemCollectionImpl* images = group->GetImageItemsImpl();
  // Separators are shown as "-" because their uids are generated and would tie the test to the
  // counter.
  QStringList shape;
  for (unsigned int i = 0; i < images->GetCount(); ++i)
    shape << (images->GetItemImpl(i)->IsSeparator() ? QStringLiteral("-") : images->GetItemImpl(i)->GetUID().toQString());
  // An index naming no separator removes nothing; a new separator goes to
  // its index, an entry beyond the end at the end; negative positions are
  // passed over.
  EXPECT_EQ(shape, (QStringList{QStringLiteral("-"), QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("B"),
                                QStringLiteral("Z")}));
}

// Image menus made at random and changed at random: the patch always
// carries the change.
TEST(CollectionPatch, RandomImageMenuChangesReplay)
{
  const char* const definitions[] = {"ID_A", "ID_B", "ID_C", ""};
  // Each seed gives a fixed sequence, so a failure can be repeated; SCOPED_TRACE below adds the
  // seed to the message.
  for (quint32 seed = 1; seed <= 60; ++seed) {
    QRandomGenerator random(seed);
    // One counter serves both groups of a seed, so a node inserted later never gets the uid of an
    // existing one.
    int next = 0;
    struct Node {
      QString uid, name, definition;
      bool separator = false;
      std::vector<Node> children;
    };
    // Makes a separator in one case out of five, otherwise a node with up to three children. Nodes
    // at depth 2 get none, so there are at most three levels. With just three names to choose
    // from, equal names are common and the patch cannot rely on them. It is a std::function
    // because a lambda cannot call itself by name.
    std::function<Node(int)> make = [&](int depth) {
      Node node;
      // A separator returns before the counter is used and has neither uid, name nor children,
      // just as in the file.
      if (random.bounded(5) == 0) {
        node.separator = true;
        return node;
      }
      node.uid = QStringLiteral("U%1").arg(next++);
      node.name = QStringLiteral("n%1").arg(random.bounded(3));
      node.definition = QString::fromLatin1(definitions[random.bounded(4)]);
      if (depth < 2)
        for (int i = random.bounded(4); i > 0; --i)
          node.children.push_back(make(depth + 1));
      return node;
    };
    // Makes up to three edits in one list: remove, insert, swap, rename or give another
    // definition. A choice whose condition fails can end in the last branch: a swap in a list of
    // one node changes that node's definition instead. In an empty list only an insertion does
    // something.
    std::function<void(std::vector<Node>&, int)> mutate = [&](std::vector<Node>& nodes, int depth) {
      for (int edits = random.bounded(4); edits > 0; --edits) {
        const int what = random.bounded(5);
        if (what == 0 && !nodes.empty())
          nodes.erase(nodes.begin() + random.bounded(int(nodes.size())));
        else if (what == 1)
          nodes.insert(nodes.begin() + random.bounded(int(nodes.size()) + 1), make(depth));
        else if (what == 2 && nodes.size() > 1)
          std::swap(nodes[size_t(random.bounded(int(nodes.size())))], nodes[size_t(random.bounded(int(nodes.size())))]);
        else if (what == 3 && !nodes.empty())
          nodes[size_t(random.bounded(int(nodes.size())))].name += QStringLiteral("x");
        else if (!nodes.empty())
          nodes[size_t(random.bounded(int(nodes.size())))].definition = QString::fromLatin1(definitions[random.bounded(4)]);
      }
      // The children follow after the edits of their parents' list, so nodes just inserted or
      // moved are changed too. The depth limit is the one make() keeps.
      for (Node& node : nodes)
        if (!node.separator && depth < 2)
          mutate(node.children, depth + 1);
    };
    // Writes the nodes as elements. For a separator just the mark is written, so a rename or a new
    // definition that mutate() gave to one has no effect on the file.
    std::function<QString(const std::vector<Node>&)> text = [&](const std::vector<Node>& nodes) {
      QString out;
      for (const Node& node : nodes) {
        if (node.separator) {
          out += kSeparator;
          continue;
        }
        out += QStringLiteral("<imagemenu UID=\"%1\" name=\"%2\" definition_ref=\"%3\" imagelib=\"l\" image=\"i\" "
                              "dialog_title_name=\"t\">")
                 .arg(node.uid, node.name, node.definition) +
               text(node.children) + QStringLiteral("</imagemenu>");
      }
      return out;
    };
    std::vector<Node> base;
    for (int i = random.bounded(6); i > 0; --i)
      base.push_back(make(0));
    // Nodes are held by value, so this is a deep copy: the edits leave base alone, while nodes
    // that stay keep the uid by which the patch matches them.
    std::vector<Node> modified = base;
    mutate(modified, 0);
    SCOPED_TRACE(seed);
    // What records arise is left open here; the check is that replaying them gives the modified
    // group.
    patchRoundTrip(section("imagemenus", text(base)), section("imagemenus", text(modified)), "imagemenus", nullptr);
  }
}

// Definitions' use counts and the collections' own rules.
TEST(CollectionItems, DefinitionUsesAndLookups)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = Load(
    dir, GroupFile(withDefinitions(section("double_click_actions", action("A", "LINE", "ID_A")) +
                                   section("temp_override_keys", key("K", "Shift+F8", "1") + key("L", "Shift+F8", "2")) +
                                   section("imagemenus", entry("E", "e", "ID_B")))));
  // ID_A is used by the action alone and ID_B by the image entry alone, so each count below
  // follows one item.
  CJxUIItemDefinitionImpl* a = definition(*group, L"ID_A");
  CJxUIItemDefinitionImpl* b = definition(*group, L"ID_B");
  EXPECT_EQ(a->NumRefs(), 1);
  CJxUIDoubleClickActionImpl* act = group->GetDoubleClickActionsImpl()->GetItem(0u);
  act->SetDefinition(a);
  EXPECT_EQ(a->NumRefs(), 1) << "the same definition again counts once";
  // Remove hands the action back to the caller without deleting it. It is therefore still valid
  // for the second Remove, which returns false, and has to be deleted here.
  EXPECT_TRUE(group->GetDoubleClickActionsImpl()->Remove(act));
  EXPECT_EQ(a->NumRefs(), 0) << "a removed action gives its use back";
  EXPECT_FALSE(group->GetDoubleClickActionsImpl()->Remove(act));
  delete act;

  CJxUITempOverrideKeysCollectionImpl* keys = group->GetTempOverrideKeysImpl();
  EXPECT_EQ(keys->GetItem(QKeySequence(Qt::SHIFT + Qt::Key_F8)), keys->GetItem(0u)) << "the earlier of two keys of a sequence";
  EXPECT_THROW(keys->GetItem(2u), OdError);
  // Braces, because CJxString() in round brackets would make this the declaration of a function.
  CJxUITempOverrideKeyImpl stranger{CJxString()};
  // These collections answer differently: removing a key that is not in the collection returns
  // true and changes nothing, whereas the actions above return false.
  EXPECT_TRUE(keys->Remove(&stranger));
  EXPECT_EQ(keys->GetCount(), 2u);

  CJxUIImageItemImpl* e = group->GetImageItemsImpl()->GetItemImpl(0);
  EXPECT_EQ(b->NumRefs(), 1);
  // Turning an entry into a separator gives up the use of its definition and clears its name.
  e->SetToSeparator();
  EXPECT_EQ(b->NumRefs(), 0);
  EXPECT_EQ(e->GetName(), L"");
  EXPECT_EQ(e->GetImageLibFile(), L"lib.slb") << "a separator keeps the rest";
}

// Through the group's interface, as an add-in holding a CJxUIGroup sees it:
// each getter gives the group's own collection, the mouse buttons are the
// plain mouse clicks, and the double-click actions are found by class.
TEST(CollectionItems, TheGroupsInterfaceGivesEveryCollection)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> impl =
    Load(dir, GroupFile(withDefinitions(section("double_click_actions", action("A", "LINE", "ID_A")))));
  CJxUIGroup* group = impl.get();
  // The pointers are compared as const void*, so a row matches only if the interface pointer and
  // the implementation pointer hold the same address. "mouse buttons" and "mouse clicks" expect
  // one and the same collection, and the tablet clicks go by index: 0 plain, 1 Shift, 2 Ctrl, 3
  // Ctrl+Shift.
  const struct {
    const char* what;
    const void* got;
    const void* expected;
  } rows[] = {
    {"double-click actions", group->GetDoubleClickActions(), impl->GetDoubleClickActionsImpl()},
    {"mouse buttons", group->GetMouseButtons(), impl->GetMouseClicksImpl()},
    {"mouse clicks", group->GetMouseClicks(), impl->GetMouseClicksImpl()},
    {"mouse Shift clicks", group->GetMouseShiftClicks(), impl->GetMouseShiftClicksImpl()},
    {"mouse Ctrl clicks", group->GetMouseCtrlClicks(), impl->GetMouseCtrlClicksImpl()},
    {"mouse Ctrl+Shift clicks", group->GetMouseCtrlShiftClicks(), impl->GetMouseCtrlShiftClicksImpl()},
    {"tablet menus", group->GetTabletMenus(), impl->GetTabletMenusImpl()},
    {"tablet clicks", group->GetTabletClicks(), impl->GetTabletClicksImpl(0)},
    {"tablet Shift clicks", group->GetTabletShiftClicks(), impl->GetTabletClicksImpl(1)},
    {"tablet Ctrl clicks", group->GetTabletCtrlClicks(), impl->GetTabletClicksImpl(2)},
    {"tablet Ctrl+Shift clicks", group->GetTabletCtrlShiftClicks(), impl->GetTabletClicksImpl(3)},
    {"override keys", group->GetTempOverrideKeys(), impl->GetTempOverrideKeysImpl()},
    {"image menus", group->GetImageItems(), impl->GetImageItemsImpl()},
  };
  for (const auto& row : rows) {
    // Two null pointers would be equal, so the comparison below needs this check.
    EXPECT_NE(row.got, nullptr) << row.what;
    EXPECT_EQ(row.got, row.expected) << row.what;
  }
  CJxUIDoubleClickActionsCollection* actions = group->GetDoubleClickActions();
  EXPECT_EQ(actions->GetCollectionPrefix(), L"DCA");
  ASSERT_NE(actions->GetItem(CJxString(L"LINE")), nullptr);
  EXPECT_EQ(actions->GetItem(CJxString(L"LINE"))->GetDxfClassName(), L"LINE");
  EXPECT_EQ(actions->GetItem(CJxString()), nullptr);
  CJxUIDoubleClickAction* line = actions->GetItem(0u);
  // The removed action belongs to the caller until Add puts the same object back; GetItem below
  // must return that very pointer.
  EXPECT_TRUE(actions->Remove(line));
  EXPECT_EQ(actions->GetCount(), 0u);
  EXPECT_TRUE(actions->Add(line));
  EXPECT_FALSE(actions->Add(nullptr));
  EXPECT_EQ(actions->GetItem(0u), line);
  EXPECT_THROW(actions->GetItem(1u), OdError);
}

// One small CUI file with cases a reader could take wrongly: key states in other capitals, a key
// code that is no number, a macro reference without a macro, and fewer tablet cells than the grid
// has.
TEST(CollectionItems, CUIImport)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.cui"));
  Write(path,
        "<CustSection><MenuGroup Name=\"T\"><MacroGroup Name=\"m\">"
        "<MenuMacro UID=\"MM_1\"><Macro type=\"Any\"><Name>One</Name><Command>_ONE</Command></Macro></MenuMacro>"
        "<MenuMacro UID=\"MM_2\"><Macro type=\"Any\"><Name>Two</Name><Command>_TWO</Command></Macro></MenuMacro>"
        "</MacroGroup><MenuRoot>"
        "<DoubleClickRoot><DoubleClickAction><Name>Edit line</Name><DxfName>LINE</DxfName>"
        "<MenuItem><MacroRef MenuMacroID=\"MM_1\"/></MenuItem></DoubleClickAction></DoubleClickRoot>"
        "<OverrideRoot><Override><Name>Ortho</Name><Key Code=\"41\"/><Description>d</Description>"
        "<OverrideItem KeyState=\"down\"><MenuItem><MacroRef MenuMacroID=\"MM_1\"/></MenuItem></OverrideItem>"
        "<OverrideItem KeyState=\"Down\"><MenuItem><MacroRef MenuMacroID=\"MM_2\"/></MenuItem></OverrideItem>"
        "<OverrideItem KeyState=\"up\"><MenuItem><MacroRef MenuMacroID=\"MM_2\"/></MenuItem></OverrideItem>"
        "</Override><Override><Key Code=\"zz\"/></Override></OverrideRoot>"
        "<TabletMenuRoot><TabletMenu Rows=\"2\" Columns=\"3\">"
        "<TabletMenuItem><MenuItem><MacroRef MenuMacroID=\"MM_1\"/></MenuItem></TabletMenuItem>"
        "<TabletMenuItem><MenuItem><MacroRef MenuMacroID=\"MM_NONE\"/></MenuItem></TabletMenuItem>"
        "<TabletMenuItem><MenuItem><MacroRef MenuMacroID=\"MM_2\"/></MenuItem></TabletMenuItem>"
        "<TabletMenuItem><MenuItem><MacroRef MenuMacroID=\"MM_2\"/></MenuItem></TabletMenuItem>"
        "</TabletMenu></TabletMenuRoot></MenuRoot></MenuGroup></CustSection>");
  // Braces again: in round brackets both arguments could be read as parameters and the line would
  // declare a function.
  CJxUIGroupImpl group{CJxString(), CJxString(path)};
  ASSERT_TRUE(group.LoadCUI(CJxString(path)));
  ASSERT_EQ(group.GetDoubleClickActionsImpl()->GetCount(), 1u);
  CJxUIDoubleClickActionImpl* act = group.GetDoubleClickActionsImpl()->GetItem(0u);
  EXPECT_EQ(act->GetName(), L"Edit line");
  EXPECT_EQ(act->GetObjectClass(), L"") << "an imported action has an empty class";
  EXPECT_EQ(group.GetDoubleClickActionsImpl()->GetItem(CJxString()), nullptr) << "nor is it found by one";
  // The file gives the action no uid, so the collection numbers it itself.
  EXPECT_EQ(act->GetUID(), L"DCA_1");
  ASSERT_NE(act->GetDefinition(), nullptr);
  EXPECT_EQ(act->GetDefinition()->GetId(), L"MM_1");
  ASSERT_EQ(group.GetTempOverrideKeysImpl()->GetCount(), 2u);
  CJxUITempOverrideKeyImpl* k = group.GetTempOverrideKeysImpl()->GetItemImpl(0);
  // The key code is read as hexadecimal: "41" is 65, the value of Qt::Key_A. "zz" is no such
  // number; that override is kept but has an empty key sequence, as checked below.
  EXPECT_EQ(k->GetKeySequence(), QKeySequence(Qt::Key_A));
  // Had "Down" been accepted, the second item would have replaced _ONE with _TWO.
  EXPECT_EQ(k->GetKeyDownMacro(), L"_ONE") << "\"Down\" is not a state";
  EXPECT_EQ(k->GetKeyUpMacro(), L"_TWO");
  EXPECT_EQ(k->GetDescription(), L"d");
  EXPECT_TRUE(group.GetTempOverrideKeysImpl()->GetItemImpl(1)->GetKeySequence().isEmpty());
  ASSERT_EQ(group.GetTabletMenusImpl()->GetCount(), 1u);
  CJxUITabletMenuImpl* t = group.GetTabletMenusImpl()->GetItemImpl(0);
  EXPECT_EQ(t->GetRowsNumber(), 2);
  EXPECT_EQ(t->GetColumnsNumber(), 3);
  // Cells are filled row by row. With three columns the first three items, MM_1, the unknown
  // MM_NONE and MM_2, form row 0, and the fourth starts row 1. The unknown one still takes its
  // cell, which stays empty, and so do the cells the file does not reach.
  EXPECT_EQ(t->GetItem(0, 0)->GetId(), L"MM_1");
  EXPECT_EQ(t->GetItem(0, 1), nullptr);
  EXPECT_EQ(t->GetItem(1, 0)->GetId(), L"MM_2");
  EXPECT_EQ(t->GetItem(1, 1), nullptr);
  // The tablet menu has no name in the file; it takes that of the command in its first cell.
  EXPECT_EQ(t->GetName(), L"One");
}

// Tablet menus: resizing, the grid read from a file, and the uses of the
// cells' definitions.
TEST(TabletMenu, Resizing)
{
  // Follows one menu through growing and shrinking and watches the use count of a definition
  // placed in its last row.
  CJxUITabletMenuImpl menu;
  EXPECT_TRUE(menu.SetColumnsNumber(4));
  EXPECT_TRUE(menu.SetRowsNumber(3));
  int empty = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      empty += menu.GetItem(r, c) == nullptr;
  EXPECT_EQ(empty, 12);
  // Declared after the menu and so destroyed before it: no cell may still hold it at the end of
  // the test. Shrinking to two rows below sees to that.
  CJxUIItemDefinitionImpl definition{CJxString(L"ID_X"), nullptr};
  for (int c = 0; c < 4; ++c)
    EXPECT_TRUE(menu.SetItem(2, c, &definition));
  // Row 3 is one past the last and column -1 lies before the first. Both are refused, and the
  // count of 4 below shows that they added no use.
  EXPECT_FALSE(menu.SetItem(3, 0, &definition));
  EXPECT_FALSE(menu.SetItem(0, -1, &definition));
  EXPECT_EQ(definition.NumRefs(), 4);
  EXPECT_TRUE(menu.SetRowsNumber(2));
  EXPECT_EQ(definition.NumRefs(), 0) << "the removed row gives its uses back";
  EXPECT_TRUE(menu.SetRowsNumber(3));
  EXPECT_EQ(menu.GetItem(2, 0), nullptr) << "a new row is empty";
  // Reading outside the grid gives null and does not raise, unlike an index past the end of a
  // collection.
  EXPECT_EQ(menu.GetItem(3, 0), nullptr);
  EXPECT_TRUE(menu.SetColumnsNumber(2));
  // The limit is on the cells and not on the rows: with two columns 16383 rows make 32766 cells
  // and are accepted, while 16384 rows make 32768 and are refused.
  EXPECT_TRUE(menu.SetRowsNumber(16383));
  EXPECT_FALSE(menu.SetRowsNumber(16384));
  EXPECT_FALSE(menu.SetRowsNumber(-1));
  EXPECT_FALSE(menu.SetColumnsNumber(-1));
  // A refused number leaves the grid at its last valid size.
  EXPECT_EQ(menu.GetRowsNumber(), 16383);
}

// The name of a tablet menu is its first cell's command's; a grid without
// a first cell has no name to give and raises the kit's invalid index.
TEST(TabletMenu, TheNameIsTheFirstCellsCommandsAndAGridWithoutOneHasNone)
{
  // Shared by the cases and declared outside the loop, so it outlives each menu that refers to it.
  CJxUIItemDefinitionImpl named{CJxString(L"ID_N"), nullptr};
  named.SetName(CJxString(L"Named"));
  struct Case {
    const char* what;
    int rows, columns;
    bool fillFirst;
    // Null and the empty text mean different things: null expects the error because there is no
    // first cell, while L"" expects an empty name because that cell exists but holds no command.
    const wchar_t* name; // null: raises eInvalidIndex
  };
  const Case cases[] = {
    {"no rows, no columns", 0, 0, false, nullptr},
    {"one row without a cell", 1, 0, false, nullptr},
    {"columns but no row", 0, 3, false, nullptr},
    {"an empty first cell", 2, 2, false, L""},
    {"a command in the first cell", 1, 2, true, L"Named"},
  };
  for (const Case& c : cases) {
    CJxUITabletMenuImpl menu;
    // Zero is an accepted size for either direction, which is how the grids without a first cell
    // come about.
    ASSERT_TRUE(menu.SetColumnsNumber(c.columns) && menu.SetRowsNumber(c.rows)) << c.what;
    if (c.fillFirst)
      ASSERT_TRUE(menu.SetItem(0, 0, &named)) << c.what;
    CJxUITabletMenu& asInterface = menu;
    if (!c.name) {
      bool raised = false;
      try {
        asInterface.GetName();
      } catch (const OdError& e) {
        // Another error code leaves raised false, and so does a call that returns normally; both
        // then fail the check below.
        raised = e.code() == eInvalidIndex;
      }
      EXPECT_TRUE(raised) << c.what << ": no eInvalidIndex";
    } else {
      EXPECT_EQ(asInterface.GetName(), c.name) << c.what;
    }
    // Empties the cell while the menu and the definition both exist, so the use count is back to
    // zero for the next case.
    if (c.fillFirst)
      menu.SetItem(0, 0, nullptr);
  }
}

// element is the menu as the file holds it. rows, columns and cells are what the group must make
// of it, which differs from the element when its numbers and its content disagree.
struct GridCase {
  const char* what;
  const char* element;
  int rows, columns;
  QStringList cells; // row by row; "" for an empty cell
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.what; }

class TabletGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(TabletGrid, IsPaddedOrCutToTheStoredNumbers)
{
  const GridCase& c = GetParam();
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group =
    Load(dir, GroupFile(withDefinitions(section("tablet_menus", QString::fromLatin1(c.element)))));
  ASSERT_EQ(group->GetTabletMenusImpl()->GetCount(), 1u);
  CJxUITabletMenuImpl* menu = group->GetTabletMenusImpl()->GetItemImpl(0);
  EXPECT_EQ(menu->GetRowsNumber(), c.rows);
  EXPECT_EQ(menu->GetColumnsNumber(), c.columns);
  QStringList cells;
  for (int r = 0; r < menu->GetRowsNumber(); ++r)
    for (int col = 0; col < menu->GetColumnsNumber(); ++col)
      cells << (menu->GetItem(r, col) ? menu->GetItem(r, col)->GetId().toQString() : QString());
  EXPECT_EQ(cells, c.cells);
  // A uid in the element, such as OLD in the first case, is not taken over.
  EXPECT_TRUE(menu->GetUID().toQString().startsWith(QLatin1String("TMI_"))) << "its uid is the collection's";
  // What is written reads back the same.
  const QByteArray saved = Saved(*group);
  QTemporaryDir again;
  std::unique_ptr<CJxUIGroupImpl> reread = Load(again, saved);
  // The grid was already padded or cut when first read, so a second pass must find nothing more to
  // adjust.
  EXPECT_EQ(Saved(*reread), saved);
}

// The stored numbers decide the size. Two rows of three with a single item give six cells, five of
// them empty; one row of one keeps just ID_B out of three items. Numbers that cannot be used give
// a grid of 0 by 0 whatever the items are: one negative number discards the other as well, 200 by
// 200 would be 40000 cells, and "x" or an empty text is no number. The menu itself stays in the
// collection.
const GridCase kGridCases[] = {
  {"a full grid",
   "<menu UID=\"OLD\" rows_num=\"2\" columns_num=\"2\"><row><item definition_ref=\"ID_A\"/><item definition_ref=\"ID_B\"/>"
   "</row><row><item definition_ref=\"ID_NONE\"/><item definition_ref=\"ID_C\"/></row></menu>",
   2, 2, {"ID_A", "ID_B", "", "ID_C"}},
  {"too few rows and cells",
   "<menu rows_num=\"2\" columns_num=\"3\"><row><item definition_ref=\"ID_A\"/></row></menu>", 2, 3,
   {"ID_A", "", "", "", "", ""}},
  {"too many rows and cells",
   "<menu rows_num=\"1\" columns_num=\"1\"><row><item definition_ref=\"ID_B\"/><item definition_ref=\"ID_C\"/></row>"
   "<row><item definition_ref=\"ID_A\"/></row></menu>",
   1, 1, {"ID_B"}},
  {"negative numbers", "<menu rows_num=\"-2\" columns_num=\"3\"><row><item definition_ref=\"ID_A\"/></row></menu>", 0, 0, {}},
  {"more cells than a grid holds", "<menu rows_num=\"200\" columns_num=\"200\"><row/></menu>", 0, 0, {}},
  {"unreadable numbers", "<menu rows_num=\"x\" columns_num=\"\"><row><item definition_ref=\"ID_A\"/></row></menu>", 0, 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TabletGrid, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::to_string(info.index); });

// Both menus refer to definitions, but the second is marked obsolete, so it must leave neither an
// item nor a use behind.
TEST(TabletMenu, RemovedFromItsCollectionItGivesItsUsesBack)
{
  QTemporaryDir dir;
  std::unique_ptr<CJxUIGroupImpl> group = Load(
    dir, GroupFile(withDefinitions(section(
           "tablet_menus", QStringLiteral("<menu rows_num=\"1\" columns_num=\"2\"><row><item definition_ref=\"ID_A\"/>"
                                          "<item definition_ref=\"ID_A\"/></row></menu><menu rows_num=\"1\" "
                                          "columns_num=\"1\" obsolete=\"TRUE\"><row><item definition_ref=\"ID_B\"/>"
                                          "</row></menu>")))));
  CJxUITabletMenusCollectionImpl* menus = group->GetTabletMenusImpl();
  ASSERT_EQ(menus->GetCount(), 1u) << "the obsolete one is dropped";
  // Uses are counted by cell, so one menu naming ID_A in two cells counts twice.
  EXPECT_EQ(definition(*group, L"ID_A")->NumRefs(), 2);
  EXPECT_EQ(definition(*group, L"ID_B")->NumRefs(), 0);
  CJxUITabletMenuImpl* menu = menus->GetItemImpl(0);
  // Removing gives back the uses of the cells at once, not when the menu is deleted. The menu then
  // belongs to the test, which may still pass it to Remove again and deletes it at the end.
  EXPECT_TRUE(menus->Remove(menu));
  EXPECT_EQ(definition(*group, L"ID_A")->NumRefs(), 0);
  EXPECT_FALSE(menus->Remove(menu));
  EXPECT_THROW(menus->GetItem(0u), OdError);
  delete menu;
}
