// The differences of two groups, part by part: what a collection's diff
// records, applied to the base, gives the modified collection in its saved
// form. Lists without order (partial files, aliases) and keyed collections
// (definitions, shortcut keys) compare by their content; ordered ones
// (menus, context menus) as saved.
#include "DocumentTestSupport.h"
#include "UIFileTestSupport.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIArrayDiff.h"
#include "StringController.h"
#include <algorithm>

using namespace UIFiles;

namespace {

// The UI object belongs to the system services of the started application. Definitions that a diff
// hands back are destroyed through it.
CJxUIImpl& ui() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxUIImpl(); }

OdArray<CJxString> list(const QStringList& values)
{
  OdArray<CJxString> result;
  for (const QString& value : values)
    result.push_back(CJxString(value));
  return result;
}

// Sorts the result because the plain-list diff does not record order, so the order in which values
// come out is no part of what is tested.
QStringList sorted(const OdArray<CJxString>& values)
{
  QStringList result;
  for (const CJxString& value : values)
    result << value.toQString();
  result.sort();
  return result;
}

// The text of the element and everything below it.
QByteArray text(const CJxUIXmlElement& element)
{
  // A copy of the element goes under the root "x", so the element itself stays as it is and can
  // still be applied afterwards. The <x> lines in the expected texts come from this root.
  CJxUIXmlDocument document;
  CJxUIXmlElement* root = document.CreateRoot(QStringLiteral("x"));
  root->AppendChild(element.Clone());
  return document.ToByteArray();
}

TEST(UIDiff, PlainListsRecordWhatWasAddedAndRemovedButNotTheOrder)
{
  // The number of records is one for each value found in one list and not in the other. For a, b
  // against b, c that is c and a, hence 2. For a against a, a it is 0: a value's presence is
  // compared, not how often it occurs.
  struct Case {
    const char* what;
    QStringList base, modified;
    int records;
  };
  const Case cases[] = {
    {"a, b against b, c", {"a", "b"}, {"b", "c"}, 2},
    {"a mere reorder", {"a", "b", "c"}, {"c", "a", "b"}, 0},
    {"the same twice", {"a"}, {"a", "a"}, 0},
    {"all new", {}, {"x", "y"}, 2},
    {"all gone", {"x", "y"}, {}, 2},
  };
  for (const Case& c : cases) {
    OdArray<CJxString> base = list(c.base), modified = list(c.modified);
    CJxUIXmlElement diff(QStringLiteral("partial_file_list"));
    // The modified list comes before the base. Swapped, additions would be recorded as removals
    // and the other way round.
    const bool written = CreateArrayDiff<CJxString, StringController>(diff, modified, base, false);
    EXPECT_EQ(written, c.records > 0) << c.what;
    EXPECT_EQ(int(diff.GetChildElements().size()), c.records) << c.what;
    // Changes base in place, so from here on the variable holds the result and no longer the
    // starting list.
    ApplyCollectionDiff<CJxString, StringController>(&diff, base, false);
    QStringList expected = c.modified;
    // Repeats are taken out on both sides, since the diff does not record them: in "the same
    // twice", base stays at one a while modified has two.
    expected.removeDuplicates();
    QStringList got = sorted(base);
    got.removeDuplicates();
    expected.sort();
    EXPECT_EQ(got, expected) << c.what;
  }
  // The records of a, b against b, c: c added first, then a removed.
  OdArray<CJxString> base = list({"a", "b"}), modified = list({"b", "c"});
  // A new element, because CreateArrayDiff adds its records to the element it is given. The exact
  // text also fixes the order: additions come before removals.
  CJxUIXmlElement diff(QStringLiteral("partial_file_list"));
  CreateArrayDiff<CJxString, StringController>(diff, modified, base, false);
  EXPECT_EQ(text(diff), QByteArray("<x>\n    <partial_file_list>\n        <added value=\"c\"/>\n        <removed value=\"a\"/>\n"
                                   "    </partial_file_list>\n</x>\n"));
  // An addition of a value that is there already leaves it twice.
  OdArray<CJxString> twice = list({"c"});
  CJxUIXmlElement added(QStringLiteral("l"));
  // Written by hand, since CreateArrayDiff would not record a value that both lists have.
  added.AppendElement(QStringLiteral("added"))->SetAttribute(QStringLiteral("value"), QStringLiteral("c"));
  ApplyCollectionDiff<CJxString, StringController>(&added, twice, false);
  EXPECT_EQ(twice.size(), 2u);
}

// A group of the definitions every case shares and the given sections.
QByteArray withDefinitions(const QString& sections)
{
  // Both groups of a case get the same three definitions. The definition_ref values in the
  // sections can then be resolved, and the saved groups can differ in their menus alone.
  return GroupFile(QStringLiteral("<definitions><definition id=\"ID_A\" command=\"_A\"/><definition id=\"ID_B\" command=\"_B\"/>"
                                  "<definition id=\"ID_C\" command=\"_C\"/></definitions>") +
                   sections);
}

// The members point at string literals, which last for the whole run, so copying a case as a test
// parameter is enough.
struct MenuCase {
  const char* what;
  const char* base;
  const char* modified;
};

// Applies the diff of modified against base to base, part by part, and
// compares the saved groups.
class UIDiffMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(UIDiffMenus, AppliedToTheBaseTheDiffGivesTheModifiedMenus)
{
  const MenuCase& c = GetParam();
  // A directory for each group, so the files of the two stay apart.
  QTemporaryDir one, two;
  std::unique_ptr<CJxUIGroupImpl> base = Load(one, withDefinitions(QString::fromUtf8(c.base)));
  std::unique_ptr<CJxUIGroupImpl> modified = Load(two, withDefinitions(QString::fromUtf8(c.modified)));
  CJxUIXmlElement menus(QStringLiteral("menus")), contexts(QStringLiteral("context_menus"));
  // The modified collection writes the records and takes the base as its argument, the same
  // direction as in the plain lists.
  const bool menuRecords = modified->GetMenusImpl()->CreateDiff(menus, base->GetMenusImpl());
  const bool contextRecords = modified->GetContextMenusImpl()->CreateDiff(contexts, base->GetContextMenusImpl());
  EXPECT_EQ(menuRecords, menus.HasChildren()) << c.what;
  // Wrapped in QByteArray to compare the text; comparing the two pointers would only tell whether
  // they are the same address.
  if (QByteArray(c.base) == QByteArray(c.modified)) {
    EXPECT_FALSE(menuRecords || contextRecords) << c.what << ": equal collections write no record";
  }
  // The records go through a file as a patch would.
  CJxUIXmlDocument patch;
  CJxUIXmlElement* root = patch.CreateRoot(QStringLiteral("ovverides"));
  // Both elements are appended even if they hold no record. The lookups after the reread therefore
  // find an element each, and their results can be dereferenced without a check.
  root->AppendChild(menus.Clone());
  root->AppendChild(contexts.Clone());
  CJxUIXmlDocument reread;
  // Applying the reread document instead of the elements in memory makes sure that what the
  // records need survives being written as text, such as an empty attribute or the place of an
  // entry without a UID.
  ASSERT_TRUE(reread.Read(patch.ToByteArray()));
  base->GetMenusImpl()->ApplyDiff(*reread.GetRoot()->GetFirstChildElement(QStringLiteral("menus")));
  base->GetContextMenusImpl()->ApplyDiff(*reread.GetRoot()->GetFirstChildElement(QStringLiteral("context_menus")));
  // The saved text includes the order of the menus, so an entry that arrives in the wrong place
  // fails here. The records are printed with a failure, since the two groups alone do not show
  // which record was wrong.
  EXPECT_EQ(QString::fromUtf8(Saved(*base)).toStdString(), QString::fromUtf8(Saved(*modified)).toStdString())
    << c.what << "\nrecords:\n" << patch.ToByteArray().toStdString();
}

// A separator is a menu with an empty name and no UID, so it cannot be matched by UID as the other
// entries can; three cases insert, remove and shift one. The two move cases go in opposite
// directions, one bringing the last menu to the front and the other the first to the back. An
// entry that loses its definition has an empty definition_ref, and this has to reach the base as a
// change, not as an attribute left alone.
const MenuCase kMenuCases[] = {
  {"equal", "<menus><menu UID=\"M1\" name=\"A\" type=\"1\"><menu UID=\"E1\" name=\"a\" definition_ref=\"ID_A\"/></menu></menus>",
   "<menus><menu UID=\"M1\" name=\"A\" type=\"1\"><menu UID=\"E1\" name=\"a\" definition_ref=\"ID_A\"/></menu></menus>"},
  {"a, b against b, c",
   "<menus><menu UID=\"MA\" name=\"A\" type=\"1\"/><menu UID=\"MB\" name=\"B\" type=\"1\"/></menus>",
   "<menus><menu UID=\"MB\" name=\"B\" type=\"1\"/><menu UID=\"MC\" name=\"C\" type=\"1\"><menu UID=\"E\" name=\"c\" "
   "definition_ref=\"ID_C\"/></menu></menus>"},
  {"a mere reorder (two swapped)",
   "<menus><menu UID=\"MA\" name=\"A\" type=\"1\"/><menu UID=\"MB\" name=\"B\" type=\"1\"/></menus>",
   "<menus><menu UID=\"MB\" name=\"B\" type=\"1\"/><menu UID=\"MA\" name=\"A\" type=\"1\"/></menus>"},
  {"moves: A, B, C to C, A, B",
   "<menus><menu UID=\"MA\" name=\"A\" type=\"1\"/><menu UID=\"MB\" name=\"B\" type=\"1\"/><menu UID=\"MC\" name=\"C\" type=\"1\"/></menus>",
   "<menus><menu UID=\"MC\" name=\"C\" type=\"1\"/><menu UID=\"MA\" name=\"A\" type=\"1\"/><menu UID=\"MB\" name=\"B\" type=\"1\"/></menus>"},
  {"moves: A, B, C to B, C, A",
   "<menus><menu UID=\"MA\" name=\"A\" type=\"1\"/><menu UID=\"MB\" name=\"B\" type=\"1\"/><menu UID=\"MC\" name=\"C\" type=\"1\"/></menus>",
   "<menus><menu UID=\"MB\" name=\"B\" type=\"1\"/><menu UID=\"MC\" name=\"C\" type=\"1\"/><menu UID=\"MA\" name=\"A\" type=\"1\"/></menus>"},
  {"a separator inserted at position 2 of four",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"1\" definition_ref=\"ID_A\"/><menu UID=\"E2\" name=\"2\" "
   "definition_ref=\"ID_B\"/><menu UID=\"E3\" name=\"3\" definition_ref=\"ID_C\"/><menu UID=\"E4\" name=\"4\" definition_ref=\"ID_A\"/>"
   "</menu></menus>",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"1\" definition_ref=\"ID_A\"/><menu UID=\"E2\" name=\"2\" "
   "definition_ref=\"ID_B\"/><menu name=\"\"/><menu UID=\"E3\" name=\"3\" definition_ref=\"ID_C\"/><menu UID=\"E4\" name=\"4\" "
   "definition_ref=\"ID_A\"/></menu></menus>"},
  {"a separator removed",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"1\" definition_ref=\"ID_A\"/><menu name=\"\"/>"
   "<menu UID=\"E2\" name=\"2\" definition_ref=\"ID_B\"/></menu></menus>",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"1\" definition_ref=\"ID_A\"/><menu UID=\"E2\" name=\"2\" "
   "definition_ref=\"ID_B\"/></menu></menus>"},
  {"separators moved with their neighbours",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu name=\"\"/><menu UID=\"E1\" name=\"1\" definition_ref=\"ID_A\"/>"
   "<menu UID=\"E2\" name=\"2\" definition_ref=\"ID_B\"/></menu></menus>",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"1\" definition_ref=\"ID_A\"/>"
   "<menu UID=\"E2\" name=\"2\" definition_ref=\"ID_B\"/><menu name=\"\"/></menu></menus>"},
  {"an entry renamed, relinked and of another kind",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"one\" definition_ref=\"ID_A\"/></menu></menus>",
   "<menus><menu UID=\"M\" name=\"Menu\" type=\"1\"><menu UID=\"E1\" name=\"uno\" definition_ref=\"ID_B\" type=\"3\"/></menu></menus>"},
  {"an entry loses its definition",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"one\" definition_ref=\"ID_A\"/></menu></menus>",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"E1\" name=\"one\" definition_ref=\"\"/></menu></menus>"},
  {"entries of a sub-menu added, removed and moved",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"S\" name=\"Sub\"><menu UID=\"X\" name=\"x\" definition_ref=\"ID_A\"/>"
   "<menu UID=\"Y\" name=\"y\" definition_ref=\"ID_B\"/><menu UID=\"W\" name=\"w\" definition_ref=\"ID_B\"/></menu></menu></menus>",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><menu UID=\"S\" name=\"Sub\"><menu UID=\"Y\" name=\"y\" definition_ref=\"ID_B\"/>"
   "<menu UID=\"Z\" name=\"z\" definition_ref=\"ID_C\"/><menu UID=\"X\" name=\"x\" definition_ref=\"ID_A\"/></menu></menu></menus>"},
  {"aliases added and removed",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><aliases><alias Alias=\"POP1\"/><alias Alias=\"OLD\"/></aliases></menu></menus>",
   "<menus><menu UID=\"M\" name=\"M\" type=\"1\"><aliases><alias Alias=\"POP1\"/><alias Alias=\"NEW\"/></aliases></menu></menus>"},
  {"a new menu with sub-menus, in front",
   "<menus><menu UID=\"MA\" name=\"A\" type=\"1\"/></menus>",
   "<menus><menu UID=\"MN\" name=\"N\" type=\"1\"><aliases><alias Alias=\"N1\"/></aliases><menu UID=\"S\" name=\"s\">"
   "<menu UID=\"T\" name=\"t\" definition_ref=\"ID_C\"/><menu name=\"\"/></menu></menu><menu UID=\"MA\" name=\"A\" type=\"1\"/></menus>"},
  {"context menus: an object menu added, a default menu changed",
   "<context_menus><menu UID=\"C1\" name=\"Default\" type=\"2\"><menu UID=\"CE\" name=\"a\" definition_ref=\"ID_A\"/></menu>"
   "</context_menus>",
   "<context_menus><menu UID=\"C2\" name=\"Lines\" type=\"5\"><aliases><alias Alias=\"OBJECT_LINE\"/></aliases>"
   "<menu UID=\"CF\" name=\"b\" definition_ref=\"ID_B\"/></menu><menu UID=\"C1\" name=\"Default\" type=\"2\">"
   "<menu UID=\"CE\" name=\"a\" definition_ref=\"ID_A\"/><menu UID=\"CG\" name=\"c\" definition_ref=\"ID_C\"/></menu></context_menus>"},
};
// Each row runs as a test of its own, numbered by its place in the array, so adding a row needs
// nothing else. A row put in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Cases, UIDiffMenus, ::testing::ValuesIn(kMenuCases));

TEST(UIDiff, DefinitionsAreAddedChangedAndReportedForRemoval)
{
  QTemporaryDir one, two;
  // ID_SAME states obsolete="false" here and leaves it out in the modified group. The two mean the
  // same, so no record may come from it.
  std::unique_ptr<CJxUIGroupImpl> base = Load(one, GroupFile(QStringLiteral(
    "<definitions><definition id=\"ID_A\" name=\"A\" command=\"_A\"/><definition id=\"ID_B\" command=\"_B\" "
    "iconName=\"b.png\"/><definition id=\"ID_GONE\" command=\"_X\"/><definition id=\"ID_SAME\" command=\"_S\" "
    "obsolete=\"false\"/></definitions>")));
  // ID_A changes its name and gains a description, ID_B changes its command and icons, ID_NEW is
  // only here, and ID_GONE is left out.
  std::unique_ptr<CJxUIGroupImpl> modified = Load(two, GroupFile(QStringLiteral(
    "<definitions><definition id=\"ID_A\" name=\"Alpha\" command=\"_A\" description=\"first\"/><definition id=\"ID_B\" "
    "command=\"_BB\" iconName=\"bb.png\" smallIconName=\"b16.png\" iconRecource=\"r.rcc\"/><definition id=\"ID_NEW\" "
    "name=\"N\" command=\"_N\"/><definition id=\"ID_SAME\" command=\"_S\"/></definitions>")));
  CJxUIXmlElement diff(QStringLiteral("definitions"));
  ASSERT_TRUE(modified->GetUIItemDefinitionsImpl()->CreateDiff(diff, base->GetUIItemDefinitionsImpl()));
  QStringList records;
  for (CJxUIXmlElement* record : diff.GetChildElements())
    records << record->GetName() + QLatin1Char(' ') +
                 (record->GetName() == QLatin1String("added") ? record->GetFirstChildElement()->GetAttribute(QStringLiteral("id"))
                                                              : record->GetAttribute(QStringLiteral("id")));
  EXPECT_EQ(records, (QStringList{QStringLiteral("changed ID_A"), QStringLiteral("changed ID_B"),
                                  QStringLiteral("added ID_NEW"), QStringLiteral("removed ID_GONE")}))
    << "added and changed in id order, removed last; an unchanged one writes nothing";
  // Maps a definition the base holds to the one meant to take its place, with null where there is
  // none, as for a removal.
  CJxUIItemDefinitionCollectionImpl::Replaced replaced;
  base->GetUIItemDefinitionsImpl()->ApplyDiff(diff, replaced);
  ASSERT_EQ(replaced.size(), 1u) << "the removal is reported, the definition stays";
  CJxUIItemDefinitionImpl* gone = replaced.begin()->first;
  EXPECT_EQ(gone->GetId(), L"ID_GONE");
  EXPECT_EQ(replaced.begin()->second, nullptr);
  // ApplyDiff leaves the definition in the collection, so the caller can still deal with whatever
  // uses it before taking it out.
  EXPECT_EQ(base->GetUIItemDefinitions()->FindItem(CJxString(L"ID_GONE")), gone);
  // The caller takes out what is reported; then the two are equal.
  base->GetUIItemDefinitionsImpl()->Remove(gone);
  // Destroyed only after Remove, so the collection does not keep a pointer to a definition that no
  // longer exists.
  ui().DestroyItemDefinition(gone);
  // Equal as text although ID_SAME was loaded with obsolete="false" on one side and without it on
  // the other.
  EXPECT_EQ(Saved(*base), Saved(*modified));

  // An addition of an id that is held replaces nothing and is reported.
  CJxUIXmlElement again(QStringLiteral("definitions"));
  // Built by hand, because CreateDiff writes "added" for ids the base does not have, and this case
  // needs one that it has.
  CJxUIXmlElement* added = again.AppendElement(QStringLiteral("added"));
  added->AppendElement(QStringLiteral("definition"))->SetAttribute(QStringLiteral("id"), QStringLiteral("ID_A"));
  // The map still has the definition destroyed above as its key, so it is emptied before it is
  // filled again.
  replaced.clear();
  base->GetUIItemDefinitionsImpl()->ApplyDiff(again, replaced);
  ASSERT_EQ(replaced.size(), 1u);
  // "Alpha" is the name the first diff gave ID_A. The added record has no name, so taking it over
  // would have lost this one.
  EXPECT_EQ(replaced.begin()->first->GetName(), L"Alpha") << "the held one is unchanged";
  // The second of the pair is the definition made from the record. The collection did not take it
  // in, so it is left to the caller to destroy.
  ui().DestroyItemDefinition(replaced.begin()->second);
}

TEST(UIDiff, ShortcutKeysMatchByUid)
{
  const QString definitions =
    QStringLiteral("<definitions><definition id=\"ID_A\" command=\"_A\"/><definition id=\"ID_B\" command=\"_B\"/></definitions>");
  QTemporaryDir one, two;
  // K1 gets another name and definition but keeps its keys, K2 disappears, K3 changes its keys
  // alone, and K4 is new in the modified group.
  std::unique_ptr<CJxUIGroupImpl> base = Load(one, GroupFile(definitions + QStringLiteral(
    "<shortcut_keys><shortcut uid=\"K1\" definition_ref=\"ID_A\" name=\"a\" accelerator=\"Ctrl+1\"/>"
    "<shortcut uid=\"K2\" definition_ref=\"ID_A\" name=\"gone\" accelerator=\"Ctrl+2\"/>"
    "<shortcut uid=\"K3\" definition_ref=\"ID_B\" name=\"keys\" accelerator=\"Ctrl+3\"/></shortcut_keys>")));
  std::unique_ptr<CJxUIGroupImpl> modified = Load(two, GroupFile(definitions + QStringLiteral(
    "<shortcut_keys><shortcut uid=\"K1\" definition_ref=\"ID_B\" name=\"b\" accelerator=\"Ctrl+1\"/>"
    "<shortcut uid=\"K3\" definition_ref=\"ID_B\" name=\"keys\" accelerator=\"Ctrl+Shift+3\"/>"
    "<shortcut uid=\"K4\" definition_ref=\"ID_A\" name=\"new\" accelerator=\"F5\"/></shortcut_keys>")));
  CJxUIXmlElement diff(QStringLiteral("accelerators"));
  modified->GetAcceleratorsImpl()->CreateDiff(diff, base->GetAcceleratorsImpl());
  // A "changed" record lists just the attributes that differ: K1 has no accelerator and K3 no
  // name. Changed and removed shortcuts are named by "id", while an added one is written out in
  // full with its "uid". The removal comes last, though K2 stands between K1 and K3 in the base.
  EXPECT_EQ(text(diff), QByteArray("<x>\n    <accelerators>\n"
                                   "        <changed id=\"K1\" name=\"b\" definition_ref=\"ID_B\"/>\n"
                                   "        <changed id=\"K3\" accelerator=\"Ctrl+Shift+3\"/>\n"
                                   "        <added>\n"
                                   "            <shortcut uid=\"K4\" definition_ref=\"ID_A\" name=\"new\" accelerator=\"F5\"/>\n"
                                   "        </added>\n"
                                   "        <removed id=\"K2\"/>\n"
                                   "    </accelerators>\n</x>\n"));
  // Here the removal is carried out by ApplyDiff itself: unlike with the definitions, nothing is
  // reported and the caller has no step left before the two are equal.
  base->GetAcceleratorsImpl()->ApplyDiff(diff);
  EXPECT_EQ(Saved(*base), Saved(*modified));
  // Equal collections write no record.
  CJxUIXmlElement none(QStringLiteral("accelerators"));
  // The base was brought level with the modified group just above, so this compares two
  // collections that were built in different ways. It needs an element of its own, as diff still
  // holds the earlier records.
  modified->GetAcceleratorsImpl()->CreateDiff(none, base->GetAcceleratorsImpl());
  EXPECT_FALSE(none.HasChildren());
}

} // namespace
