// Entity lists and table records through the host interface of a real
// document: table records walked and searched as LISP sees them;
// dictionaries walked, searched and edited by key; lists read with and without extended data, lists of objects
// that refer to a changed one, extended data merged by entmod; table edits made outside LISP each open an undo step that
// takes them back, the lookups and errors of the table edits, and a record
// changed from its list keeps the binary data its list left out.
#include "HostTestSupport.h"
#include "CJxAPIImpl.h"
#include "CJxDatabaseImpl.h"
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbRegAppTable.h>
#include <CJxSetVarValidator.h>
#include <QDir>
#include <cstring>
#include <functional>
#include <string>

using namespace JxHostTest;

namespace {

// Drives the host interface from two sides on one new document for a test: krt_ functions called
// with result-buffer lists, and LISP code run by Evaluate() on the same document. What one side
// changes is read back through the other, or straight from the kit's tables with hasRecord() and
// currentLayer(). LISP variables set in one call are still there in the next, so later checks use
// names such as e that earlier code has set. Among the return codes, 5100 stands for done and
// -5001 for a refusal, after which errnoValue() can give the reason.
class HostEntity : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    db = doc->GetJxDatabaseImpl();
    api = doc->GetKRTWrapper();
  }
  // This also runs when SetUp() has stopped at its assertion, so it must not use the document
  // pointers.
  void TearDown() override { Manager().Destroy(); }

  // The table is opened for reading and let go when the smart pointer leaves the method, so a
  // later edit in the same test does not find it held open. A missing name gives a null id, not an
  // error.
  bool hasRecord(OdDbObjectId table, const wchar_t* name) const
  {
    OdDbSymbolTablePtr t = OdDbSymbolTable::cast(table.safeOpenObject().get());
    return !t->getAt(OdString(name)).isNull();
  }
  bool hasLayer(const wchar_t* name) const { return hasRecord(db->getLayerTableId(), name); }
  // Goes from the layer id in the database to the record's name, and not through the variable
  // CLAYER as LISP reads it, so it shows what an edit or an undo did to the database itself.
  std::wstring currentLayer() const
  {
    OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::cast(db->getCLAYER().safeOpenObject().get());
    return std::wstring(r->getName().c_str());
  }
  // A LISP value as princ prints it.
  std::wstring shown(const std::wstring& code)
  {
    // Turning the value into text inside LISP gives one form for numbers, lists and names. Text()
    // puts the type before a string, so "5005:(1 2)" becomes "(1 2)"; a result of another type is
    // returned in angle brackets, to stand out in the failure message. As princ writes no quotes,
    // the string "L1" shows as L1.
    const std::wstring t = Text(Evaluate(doc, (L"(vl-princ-to-string " + code + L")").c_str()));
    return t.rfind(L"5005:", 0) == 0 ? t.substr(5) : L"<" + t + L">";
  }
  // The number is read from the implementation class behind the wrapper, without running LISP code
  // that might change it.
  int errnoValue() const { return dynamic_cast<CJxAPIImpl*>(api)->GetERRNO(); }

  CJxDocumentImpl* doc = nullptr;
  CJxDatabaseImpl* db = nullptr;
  CKRTWrapper* api = nullptr;
};

} // namespace

TEST_F(HostEntity, TableEditsOutsideLispEachOpenAnUndoStepThatTakesThemBack)
{
  // Two layers to work on, made by LISP (its own step).
  Evaluate(doc, L"(progn (entmake '((0 . \"LAYER\") (2 . \"L1\") (70 . 0) (62 . 1)))"
                L" (entmake '((0 . \"LAYER\") (2 . \"L2\") (70 . 0) (62 . 2))))");
  ASSERT_TRUE(hasLayer(L"L1"));
  ASSERT_TRUE(hasLayer(L"L2"));
  struct Case {
    const char* what;
    std::function<int()> edit;
    std::function<bool()> done;
  };
  // The undo after a case puts the two layers back, so the next case starts from L1 and L2 again:
  // L2 becomes L3 and is L2 once more before L1 is deleted. A done function describes the state
  // after its edit, which must hold after the edit and fail after the undo.
  const Case cases[] = {
    {"regapp", [&] { return api->krt_regappW(L"myapp"); },
     [&] { return hasRecord(db->getRegAppTableId(), L"MYAPP"); }},
    {"tblset", [&] { return api->krt_tblsetW(L"LAYER", L"L1"); }, [&] { return currentLayer() == L"L1"; }},
    {"tblren", [&] { return api->krt_tblrenW(L"LAYER", L"L2", L"L3"); },
     [&] { return hasLayer(L"L3") && !hasLayer(L"L2"); }},
    {"tbldel", [&] { return api->krt_tbldelW(L"LAYER", L"L1"); }, [&] { return !hasLayer(L"L1"); }},
  };
  for (const Case& c : cases) {
    // tbldel of the current layer is refused by the kit; make it plain.
    if (std::string(c.what) == "tbldel")
      db->setCLAYER(db->getLayerZeroId());
    // Read after the change of the current layer above, so that a step which that change may open
    // is not counted as the edit's own.
    const unsigned long steps = db->GetUndoStepsBegun();
    ASSERT_EQ(c.edit(), 5100) << c.what;
    EXPECT_TRUE(c.done()) << c.what;
    EXPECT_EQ(db->GetUndoStepsBegun(), steps + 1) << c.what << ": the edit opened no step of its own";
    // If an edit had joined the step before it, this undo would take the earlier work back with
    // it; the count above rules that out.
    db->undo();
    EXPECT_FALSE(c.done()) << c.what << ": undo left the edit in place";
  }
}

TEST_F(HostEntity, TableEditsAnswerByTheirRules)
{
  // The arguments are pairs of group code and value, ended by 0. Because 0 is the end mark, the
  // type that belongs in group 0 is passed as 5020. The list stays the test's own after a call: it
  // is used twice here and freed once.
  krt_resbufW* layer = api->krt_buildlistW(5020, L"layer", 2, L"TBL1", 70, 0, 62, 1, 0);
  EXPECT_EQ(api->krt_tblmakeW(layer), 5100) << "the table's name in any case";
  EXPECT_EQ(api->krt_tblmakeW(layer), -5001) << "a second record of the name";
  EXPECT_EQ(errnoValue(), 77);
  api->krt_relrbW(layer);
  {
    // The inner block lets go of the table and its record before the next edit needs them for
    // writing.
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject().get());
    EXPECT_EQ(OdDbLayerTableRecord::cast(layers->getAt(L"TBL1", OdDb::kForRead).get())->colorIndex(), 1);
  }
  // A record whose list fails the audit is not left behind, erased or not.
  krt_resbufW* bad = api->krt_buildlistW(5020, L"LAYER", 2, L"TBL2", 70, 0, 6, L"NOSUCHLTYPE", 0);
  // The name is free and the other groups are in order; the linetype named in group 6 does not
  // exist, and the whole record is refused for it.
  EXPECT_EQ(api->krt_tblmakeW(bad), -5001);
  api->krt_relrbW(bad);
  EXPECT_FALSE(hasLayer(L"TBL2"));
  krt_resbufW* block = api->krt_buildlistW(5020, L"BLOCK", 2, L"B1", 0);
  // A block definition is not made from a single table list; the other tests build theirs with
  // entmake, from BLOCK through the entities to ENDBLK.
  EXPECT_EQ(api->krt_tblmakeW(block), -5001);
  api->krt_relrbW(block);
  const std::wstring longName(256, L'N');
  krt_resbufW* tooLong = api->krt_buildlistW(5020, L"LAYER", 2, longName.c_str(), 0);
  // A name of 256 letters gets a code of its own, 5019, where the other failed edits in this test
  // answer -5001.
  EXPECT_EQ(api->krt_tblmakeW(tooLong), 5019);
  api->krt_relrbW(tooLong);

  // The record is found by its name in group 2, so the list needs no more than the name and the
  // group to change: the colour goes from 1 to 3.
  krt_resbufW* colour = api->krt_buildlistW(5020, L"LAYER", 2, L"TBL1", 62, 3, 0);
  EXPECT_EQ(api->krt_tblmodW(colour), 5100);
  api->krt_relrbW(colour);
  {
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject().get());
    EXPECT_EQ(OdDbLayerTableRecord::cast(layers->getAt(L"TBL1", OdDb::kForRead).get())->colorIndex(), 3);
  }

  // A layer in use is referenced and stays; an unused one goes.
  Evaluate(doc, L"(entmake '((0 . \"LINE\") (8 . \"TBL1\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))");
  Evaluate(doc, L"(entmake '((0 . \"LAYER\") (2 . \"UNUSED\") (70 . 0)))");
  // Both answers differ from zero, so a caller has to compare them and cannot use them as true and
  // false: 5100 for a layer in use, 5000 for one that is not. The deletes follow the same split,
  // refusing TBL1 because of the line on it and removing UNUSED.
  EXPECT_EQ(api->krt_tblcheckrefW(L"LAYER", L"TBL1"), 5100);
  EXPECT_EQ(api->krt_tblcheckrefW(L"LAYER", L"UNUSED"), 5000);
  EXPECT_EQ(api->krt_tbldelW(L"LAYER", L"TBL1"), -5001);
  EXPECT_TRUE(hasLayer(L"TBL1"));
  EXPECT_EQ(api->krt_tbldelW(L"LAYER", L"UNUSED"), 5100);
  EXPECT_FALSE(hasLayer(L"UNUSED"));

  struct Refusal {
    const char* what;
    int rc;
  };
  // The calls run in order while the array is filled, and the loop below looks at the codes kept.
  // ERRNO is not checked for them, as by then it would tell of the last call alone.
  const Refusal refusals[] = {
    {"rename in VPORT", api->krt_tblrenW(L"VPORT", L"*ACTIVE", L"X")},
    {"rename in APPID", api->krt_tblrenW(L"APPID", L"ACAD", L"X")},
    // Tables are found in any letters, and those that refuse a rename or a
    // delete refuse it in any letters (the read-only check matches exactly).
    {"rename in vport", api->krt_tblrenW(L"vport", L"*ACTIVE", L"X")},
    {"rename in appid", api->krt_tblrenW(L"appid", L"ACAD", L"X")},
    {"delete in vport", api->krt_tbldelW(L"vport", L"*ACTIVE")},
    {"rename of a missing record", api->krt_tblrenW(L"LAYER", L"NOSUCH", L"X")},
    {"set in VIEW", api->krt_tblsetW(L"VIEW", L"X")},
    {"set of a missing layer", api->krt_tblsetW(L"LAYER", L"NOSUCH")},
    {"name kind 2", api->krt_snvalidW(L"ABC", 2)},
    {"purge", api->krt_tblpurgeW(L"LAYER", 0)},
    {"unknown table", api->krt_tblsetW(L"NOSUCHTABLE", L"X")},
  };
  for (const Refusal& r : refusals)
    EXPECT_EQ(r.rc, -5001) << r.what;

  EXPECT_EQ(api->krt_regappW(L"twice"), 5100);
  // The two names differ in the case of their letters alone, and that does not make them two
  // applications.
  EXPECT_EQ(api->krt_regappW(L"TWICE"), -5001);
  EXPECT_EQ(errnoValue(), 35);
  // LISP reads the number the failed call left, as often as it asks.
  EXPECT_EQ(shown(L"(progn (regapp \"THRICE\") (list (regapp \"thrice\") (getvar \"ERRNO\") (getvar \"errno\")))"),
            L"(nil 35 35)");
  EXPECT_EQ(shown(L"(progn (regapp \"FRESH\") (getvar \"ERRNO\"))"), L"0") << "a call that succeeds clears it";
}

TEST_F(HostEntity, ABlockRecordChangedFromItsListKeepsItsPreview)
{
  Evaluate(doc, L"(progn (entmake '((0 . \"BLOCK\") (2 . \"PV\") (10 0.0 0.0 0.0)))"
                L" (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))) (entmake '((0 . \"ENDBLK\"))))");
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject().get());
  const OdDbObjectId id = blocks->getAt(L"PV");
  ASSERT_FALSE(id.isNull());
  const std::vector<OdUInt8> preview(300, 0xA5);
  // The preview goes in through the kit, past the list interface. The record is open for writing
  // during this statement, so it is closed again by the time entget reads it.
  OdDbBlockTableRecord::cast(id.safeOpenObject(OdDb::kForWrite).get())->setPreviewIcon(preview);

  krt_name name;
  ASSERT_EQ(CJxAPI::GetADSName(id, name), 5100);
  krt_resbufW* list = api->krt_entgetW(name, false);
  ASSERT_NE(list, nullptr);
  for (const krt_resbufW* p = list; p; p = p->rbnext)
    EXPECT_FALSE(p->restype >= 310 && p->restype <= 319) << "binary chunks are not handed out";
  // The list goes back as it came, without the preview. An entmod that rebuilt the record from the
  // list alone would lose the 300 bytes here.
  EXPECT_EQ(api->krt_entmodW(list), 5100);
  api->krt_relrbW(list);
  EXPECT_EQ(OdDbBlockTableRecord::cast(id.safeOpenObject().get())->previewIcon(), preview);
}

TEST_F(HostEntity, TheValidatorJudgesValuesByTheVariableTable)
{
  CJxSetVarValidator* validator = CJxSetVarValidator::GetValidator();
  ASSERT_NE(validator, nullptr) << "the application's start makes the validator";
  const QString folder = QDir::tempPath();
  struct Case {
    const wchar_t* name;
    OdResBufPtr value;
    bool valid;
  };
  // The values stand on both sides of a limit: CMDECHO takes 1 and not 2, ACISOUTVER 21 and not
  // 22, HPANG 6.0 and not 7.0, with a full turn of about 6.28 radians between them. CIRCLERAD
  // refuses a negative number but lets 1e9 through, SAVEFILEPATH depends on whether the folder
  // exists, and a name that the table lacks is accepted, here with -99.
  const Case cases[] = {
    {L"CMDECHO", OdResBuf::newRb(5003, 1), true},
    {L"CMDECHO", OdResBuf::newRb(5003, 2), false},
    {L"HPANG", OdResBuf::newRb(5001, 6.0), true},
    {L"HPANG", OdResBuf::newRb(5001, 7.0), false},
    {L"ACISOUTVER", OdResBuf::newRb(5003, 21), true},
    {L"ACISOUTVER", OdResBuf::newRb(5003, 22), false},
    {L"CIRCLERAD", OdResBuf::newRb(5001, -0.5), false},
    {L"CIRCLERAD", OdResBuf::newRb(5001, 1e9), true},
    {L"SAVEFILEPATH", OdResBuf::newRb(5005, OdString(folder.toStdWString())), true},
    {L"SAVEFILEPATH", OdResBuf::newRb(5005, OdString(L"/no/such/folder/here")), false},
    {L"NOTINTHETABLE", OdResBuf::newRb(5003, -99), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(validator->IsValid(c.name, c.value.get(), db), c.valid)
      << jxNarrowText(c.name) << " " << jxNarrowText(Text(c.value).c_str());

  // A refused value set through the interface changes nothing.
  krt_resbufW* value = api->krt_buildlistW(5003, 2, 0);
  EXPECT_EQ(api->krt_setvarW(L"cmdecho", value), -5001);
  api->krt_relrbW(value);
  krt_resbufW item;
  ASSERT_EQ(api->krt_getvarW(L"CMDECHO", &item), 5100);
  // Compared with the refused value and not with a fixed one, so the check does not depend on the
  // value CMDECHO started with.
  EXPECT_NE(item.resval.rint, 2);
}

TEST_F(HostEntity, EntityListsCarryTheExtendedDataAskedForAndEntmodMergesTheRest)
{
  // The applications are registered first because data under an unregistered name is refused, as
  // the last of the changes below shows. The new line is kept in the variable e, by which the
  // later calls find it.
  Evaluate(doc, L"(progn (regapp \"APP1\") (regapp \"APP2\") (regapp \"OTHER\")"
                L" (entmake '((0 . \"LAYER\") (2 . \"L1\") (70 . 0)))"
                L" (setq e (entmakex '((0 . \"LINE\") (8 . \"L1\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)"
                L" (-3 (\"APP1\" (1000 . \"a\")) (\"APP2\" (1070 . 2)) (\"OTHER\" (1040 . 1.5)))))))");
  struct Case {
    const wchar_t* code;
    const wchar_t* shown;
  };
  // Without a list of applications entget leaves group -3 out. The pattern ap* finds APP1 and
  // APP2, so it works as a wildcard and ignores case, while OTHER stays out. A pattern that finds
  // nothing gives no group -3 rather than an empty one.
  const Case reads[] = {
    {L"(assoc -3 (entget e))", L"nil"},
    {L"(cdr (assoc -3 (entget e '(\"ap*\"))))", L"((APP1 (1000 . a)) (APP2 (1070 . 2)))"},
    {L"(assoc -3 (entget e '(\"NOSUCH\")))", L"nil"},
    {L"(cdr (assoc -3 (entget e '(\"*\"))))", L"((APP1 (1000 . a)) (APP2 (1070 . 2)) (OTHER (1040 . 1.5)))"},
    {L"(cdr (assoc 8 (entget e)))", L"L1"},
    {L"(cdr (assoc 0 (entget e)))", L"LINE"},
    {L"(equal (cdr (assoc -1 (entget e))) e)", L"T"},
  };
  for (const Case& c : reads)
    EXPECT_EQ(shown(c.code), c.shown) << jxNarrowText(c.code);

  // A list that refers to a renamed layer reads the new name.
  ASSERT_EQ(api->krt_tblrenW(L"LAYER", L"L1", L"L9"), 5100);
  // A list kept from before the rename would still say L1.
  EXPECT_EQ(shown(L"(cdr (assoc 8 (entget e)))"), L"L9");

  // The cases build on one another. The first moves the start point to 2.0, and a later one reads
  // the point again, after the attempt to change the owner, to show that it is still there. In the
  // second, the text n takes the place of the number 2 under APP2, while APP1 and OTHER are not
  // named in the list and keep their data.
  const Case changes[] = {
    // A list without extended data keeps all of it.
    {L"(progn (entmod (subst '(10 2.0 0.0 0.0) (assoc 10 (entget e)) (entget e)))"
     L" (cdr (assoc -3 (entget e '(\"*\")))))",
     L"((APP1 (1000 . a)) (APP2 (1070 . 2)) (OTHER (1040 . 1.5)))"},
    // New data of one application comes first, the others' follow.
    {L"(progn (entmod (append (entget e) '((-3 (\"APP2\" (1000 . \"n\")))))) (cdr (assoc -3 (entget e '(\"*\")))))",
     L"((APP2 (1000 . n)) (APP1 (1000 . a)) (OTHER (1040 . 1.5)))"},
    // An owner named in the list does not move the line.
    {L"(progn (setq owner (cdr (assoc 330 (entget e))))"
     L" (entmod (subst (cons 330 (namedobjdict)) (assoc 330 (entget e)) (entget e)))"
     L" (list (equal (cdr (assoc 330 (entget e))) owner) (equal owner (namedobjdict)) (equal (entnext) e)))",
     L"(T nil T)"},
    {L"(cdr (assoc 10 (entget e)))", L"(2.0 0.0 0.0)"},
    // Data of an application that is not registered is refused, and ERRNO
    // says why after the list is freed.
    {L"(list (entmod (append (entget e) '((-3 (\"UNREGISTERED\" (1000 . \"x\")))))) (getvar \"ERRNO\"))",
     L"(nil 33)"},
  };
  for (const Case& c : changes)
    EXPECT_EQ(shown(c.code), c.shown) << jxNarrowText(c.code);
  EXPECT_EQ(shown(L"(cdr (assoc -3 (entget e '(\"UNREG*\"))))"), L"nil");
}

TEST_F(HostEntity, EntmodLeavesTheCallersListAsItWas)
{
  Evaluate(doc, L"(entmake '((0 . \"CIRCLE\") (10 1.0 2.0 0.0) (40 . 3.0)))");
  krt_name e;
  ASSERT_EQ(api->krt_entlast(e), 5100);
  krt_resbufW* list = api->krt_entgetW(e, false);
  ASSERT_NE(list, nullptr);
  // The address of a node is kept beside its type, so the comparison notices a node that was
  // replaced, added, removed or moved, even where the types read the same.
  std::vector<std::pair<int, const krt_resbufW*>> before;
  for (const krt_resbufW* p = list; p; p = p->rbnext)
    before.emplace_back(p->restype, p);
  // The radius is changed in the list itself, after the types and addresses were noted, and
  // affects neither of them.
  for (krt_resbufW* p = list; p; p = p->rbnext)
    if (p->restype == 40)
      p->resval.rreal = 5.0;
  EXPECT_EQ(api->krt_entmodW(list), 5100);
  std::vector<std::pair<int, const krt_resbufW*>> after;
  for (const krt_resbufW* p = list; p; p = p->rbnext)
    after.emplace_back(p->restype, p);
  // The test still owns the list and frees it below, so entmod must not have taken nodes out of it
  // or put in its own.
  EXPECT_EQ(after, before);
  api->krt_relrbW(list);
  EXPECT_EQ(shown(L"(cdr (assoc 40 (entget (entlast))))"), L"5.0");
  EXPECT_EQ(shown(L"(cdr (assoc 10 (entget (entlast))))"), L"(1.0 2.0 0.0)");
}

TEST_F(HostEntity, DictionariesAreWalkedInKeyOrderAndEditedByKey)
{
  // Keys that sort before and after the drawing's own dictionaries.
  krt_name dict, x1, x2;
  ASSERT_EQ(api->krt_namedobjdict(dict), 5100);
  // Makes an Xrecord that stands in no dictionary yet. The text in group 1 is how the checks below
  // tell one record from the other. The lambda returns nothing, as the fatal assertion inside it
  // requires.
  const auto makeRecord = [&](const wchar_t* text, krt_name out) {
    krt_resbufW* list = api->krt_buildlistW(5020, L"XRECORD", 100, L"AcDbXrecord", 1, text, 0);
    ASSERT_EQ(api->krt_entmakexW(list, out), 5100);
    api->krt_relrbW(list);
  };
  makeRecord(L"one", x1);
  makeRecord(L"two", x2);
  EXPECT_EQ(api->krt_dictionary_addW(dict, L"AAA_FIRST", x1), 5100);
  EXPECT_EQ(api->krt_dictionary_addW(dict, L"ZZZ_LAST", x2), 5100);
  EXPECT_EQ(api->krt_dictionary_addW(dict, L"ZZZ_LAST", x1), -5001) << "a key that is there";
  EXPECT_EQ(api->krt_dictionary_addW(dict, L"", x1), -5001) << "a key the kit refuses";

  // The walk: sorted keys, each entry's list headed by its name, then null.
  std::vector<std::wstring> walked;
  // The 1 starts the walk at the first key, and the 0 goes on from where the last call stopped. An
  // entry's list belongs to the caller, who frees it before the next one is fetched.
  for (krt_resbufW* entry = api->krt_dictionary_nextW(dict, 1); entry; entry = api->krt_dictionary_nextW(dict, 0)) {
    EXPECT_EQ(entry->restype, -1);
    std::wstring text;
    // An entry without a group 1 leaves the text empty and is still added to walked, so the size
    // counts entries and not texts.
    for (const krt_resbufW* p = entry; p; p = p->rbnext)
      if (p->restype == 1)
        text = p->resval.rstring;
    walked.push_back(text);
    api->krt_relrbW(entry);
  }
  // Two records were added, so three entries mean that at least one entry of the drawing's own is
  // in the walk, and being first or last says something about the order.
  ASSERT_GE(walked.size(), 3u);
  EXPECT_EQ(walked.front(), L"one");
  EXPECT_EQ(walked.back(), L"two");
  // The key was stored as ZZZ_LAST, so the search does not mind the case of the letters.
  EXPECT_EQ(shown(L"(cdr (assoc 1 (dictsearch (namedobjdict) \"zzz_last\")))"), L"two");
  EXPECT_EQ(shown(L"(cdr (assoc 1 (dictnext (namedobjdict) T)))"), L"one");

  // A search that sets the cursor: the next entry is the one after it.
  krt_resbufW* found = api->krt_dictionary_searchW(dict, L"AAA_FIRST", 1);
  ASSERT_NE(found, nullptr);
  api->krt_relrbW(found);
  krt_resbufW* next = api->krt_dictionary_nextW(dict, 0);
  ASSERT_NE(next, nullptr);
  bool isFirst = false;
  for (const krt_resbufW* p = next; p; p = p->rbnext)
    isFirst = isFirst || (p->restype == 1 && std::wstring(p->resval.rstring) == L"one");
  // The search left the cursor at AAA_FIRST, so going on from there must not give the same record
  // again.
  EXPECT_FALSE(isFirst);
  api->krt_relrbW(next);

  // Renames to a key that is there, or from one that is not, change nothing.
  EXPECT_EQ(api->krt_dictionary_renameW(dict, L"AAA_FIRST", L"ZZZ_LAST"), -5001);
  EXPECT_EQ(api->krt_dictionary_renameW(dict, L"NOSUCHKEY", L"OTHER"), -5001);
  // The two refusals above must have left both keys in place, or there would be no AAA_FIRST to
  // rename here.
  EXPECT_EQ(api->krt_dictionary_renameW(dict, L"AAA_FIRST", L"MIDDLE"), 5100);
  EXPECT_EQ(shown(L"(cdr (assoc 1 (dictsearch (namedobjdict) \"MIDDLE\")))"), L"one");

  // A removed object lives on and can be stored under another key.
  krt_name removed;
  ASSERT_EQ(api->krt_dictionary_deleteW(dict, L"MIDDLE", removed), 5100);
  // A name has two parts, and both must match: the call hands back the object that was stored and
  // not a copy of it.
  EXPECT_TRUE(removed[0] == x1[0] && removed[1] == x1[1]);
  EXPECT_EQ(shown(L"(dictsearch (namedobjdict) \"MIDDLE\")"), L"nil");
  EXPECT_EQ(api->krt_dictionary_addW(dict, L"AGAIN", removed), 5100);
  EXPECT_EQ(shown(L"(cdr (assoc 1 (dictsearch (namedobjdict) \"AGAIN\")))"), L"one");

  // A line is no dictionary.
  Evaluate(doc, L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))");
  krt_name line, out;
  ASSERT_EQ(api->krt_entlast(line), 5100);
  // The calls that return a code answer -5001 for the line, and those that return a list answer a
  // null pointer, so a caller has to test for the form that fits the call.
  EXPECT_EQ(api->krt_dictionary_addW(line, L"K", x2), -5001);
  EXPECT_EQ(api->krt_dictionary_deleteW(line, L"K", out), -5001);
  EXPECT_EQ(api->krt_dictionary_renameW(line, L"K", L"L"), -5001);
  EXPECT_EQ(api->krt_dictionary_nextW(line, 1), nullptr);
  EXPECT_EQ(api->krt_dictionary_searchW(line, L"K", 0), nullptr);
}

TEST_F(HostEntity, TableRecordsAreWalkedAndSearchedAsListsOfTheirOwn)
{
  // The values are chosen to be told apart. Colour -1 is colour 1 on a layer switched off, and the
  // flags 5 are frozen (1) and locked (4). The lengths in DASH3 add up to its group 40 when their
  // signs are dropped, 0.5 + 0.25 + 0.75 = 1.5. DESCR has a description and one line, PLAIN has
  // neither.
  Evaluate(doc, L"(progn (entmake '((0 . \"LAYER\") (2 . \"OFFRED\") (70 . 0) (62 . -1)))"
                L" (entmake '((0 . \"LAYER\") (2 . \"FRZLCK\") (70 . 5) (62 . 3)))"
                L" (entmake '((0 . \"LTYPE\") (2 . \"DASH3\") (70 . 0) (3 . \"three\") (72 . 65) (73 . 3) (40 . 1.5)"
                L" (49 . 0.5) (74 . 0) (49 . -0.25) (74 . 0) (49 . 0.75) (74 . 0)))"
                L" (entmake '((0 . \"BLOCK\") (2 . \"DESCR\") (4 . \"about\") (70 . 0) (10 0.0 0.0 0.0)))"
                L" (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"
                L" (entmake '((0 . \"ENDBLK\")))"
                L" (entmake '((0 . \"BLOCK\") (2 . \"PLAIN\") (70 . 0) (10 0.0 0.0 0.0)))"
                L" (entmake '((0 . \"ENDBLK\")))"
                L" (entmake '((0 . \"UCS\") (2 . \"U1\") (70 . 0) (10 1.0 2.0 0.0) (11 1.0 0.0 0.0) (12 0.0 1.0 0.0))))");
  // With T, tblnext starts from the first record, and tblsearch puts the cursor at the record
  // found: after the search for layer 0 the next one is OFFRED. Past the end the answer stays nil
  // and does not begin again. The lists leave things out: DASH3 was made with groups 74 that are
  // missing here, and a block without a description has no group 4. For the model space tblsearch
  // gives nothing, though tblobjname still finds its name.
  struct Case {
    const wchar_t* code;
    const wchar_t* shown;
  };
  // In order: the cursors move from one case to the next.
  const Case cases[] = {
    {L"(tblnext \"LAYER\" T)", L"((0 . LAYER) (2 . 0) (70 . 0) (62 . 7) (6 . Continuous))"},
    {L"(tblnext \"LAYER\")", L"((0 . LAYER) (2 . OFFRED) (70 . 0) (62 . -1) (6 . Continuous))"},
    {L"(cdr (assoc 70 (tblnext \"LAYER\")))", L"5"},
    {L"(tblnext \"LAYER\")", L"nil"},
    {L"(tblnext \"LAYER\")", L"nil"},
    {L"(cdr (assoc 2 (tblsearch \"LAYER\" \"0\" T)))", L"0"},
    {L"(cdr (assoc 2 (tblnext \"LAYER\")))", L"OFFRED"},
    {L"(cdr (assoc 2 (tblnext \"layer\" T)))", L"0"},
    {L"(member (assoc 73 (tblsearch \"LTYPE\" \"DASH3\")) (tblsearch \"LTYPE\" \"DASH3\"))",
     L"((73 . 3) (40 . 1.5) (49 . 0.5) (49 . -0.25) (49 . 0.75))"},
    {L"(mapcar 'car (tblsearch \"BLOCK\" \"DESCR\"))", L"(0 2 70 4 10 -2)"},
    {L"(mapcar 'car (tblsearch \"BLOCK\" \"PLAIN\"))", L"(0 2 70 10 -2)"},
    {L"(tblsearch \"BLOCK\" \"*Model_Space\")", L"nil"},
    {L"(type (tblobjname \"BLOCK\" \"*Model_Space\"))", L"ENAME"},
    // The block walk passes over the spaces.
    {L"(list (cdr (assoc 2 (tblnext \"BLOCK\" T))) (cdr (assoc 2 (tblnext \"BLOCK\"))) (tblnext \"BLOCK\"))",
     L"(DESCR PLAIN nil)"},
    {L"(cdr (assoc 0 (tblnext \"CCS\" T)))", L"UCS"},
    {L"(assoc 70 (tblnext \"UCS\" T))", L"nil"},
    {L"(tblnext \"NOSUCHTABLE\" T)", L"nil"},
    {L"(tblsearch \"LAYER\" \"NOSUCH\")", L"nil"},
    {L"(cdr (assoc 0 (tblnext \"LAYOUT\" T)))", L"LAYOUT"},
    {L"(type (cdr (car (tblnext \"LAYOUT\" T))))", L"ENAME"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(c.code), c.shown) << jxNarrowText(c.code);
}

TEST_F(HostEntity, ListsStayRightWithMoreObjectsThanTheCacheKeeps)
{
  // More lines than the entity-data cache holds lists for; each read twice
  // (the second time from the cache where there is one), each changed and
  // read again.
  const std::wstring check =
    L"(progn (setq k 0) (repeat 1100 (entmake (list '(0 . \"LINE\") (list 10 (float k) 0.0 0.0)"
    L" (list 11 (float k) 1.0 0.0))) (setq k (1+ k)))"
    L" (setq e (entnext) k 0 bad 0)"
    L" (while e (setq d (entget e))"
    L"  (if (not (equal d (entget e))) (setq bad (1+ bad)))"
    L"  (if (/= (cadr (assoc 10 d)) (float k)) (setq bad (1+ bad)))"
    L"  (entmod (subst (list 11 (float k) 2.0 0.0) (assoc 11 d) d))"
    L"  (if (/= (caddr (assoc 11 (entget e))) 2.0) (setq bad (1+ bad)))"
    L"  (setq k (1+ k) e (entnext e)))"
    L" (list k bad))";
  // The counter k is also the x of a line's start point, so a list that belongs to another line is
  // noticed by its point. The end point's y goes from 1.0 to 2.0, and a list kept from before the
  // change would still show 1.0. The answer holds the lines walked, 1100, and the mismatches
  // counted in bad, none.
  EXPECT_EQ(shown(check), L"(1100 0)");
}

TEST_F(HostEntity, ObjectsAreMadeOfTheClassTheirListNames)
{
  struct Case {
    const wchar_t* code;
    const wchar_t* shown;
  };
  // In group 70 of a dimension, 32 is added to the kind: 33 is kind 1, made as an aligned
  // dimension, and 32 is kind 0, made as a rotated one, while 7 makes no object. An entity's list
  // has several markers in group 100, the most special one last, so the list is reversed for assoc
  // to find that one first. The unknown type is tried twice to see that the first failure does not
  // change the second answer.
  const Case cases[] = {
    {L"(progn (entmake '((0 . \"3DLINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0))) (cdr (assoc 0 (entget (entlast)))))",
     L"LINE"},
    {L"(cdr (assoc 11 (entget (entlast))))", L"(1.0 1.0 0.0)"},
    {L"(entmake '((0 . \"NOSUCHTYPE\") (10 0.0 0.0 0.0)))", L"nil"},
    {L"(entmake '((0 . \"NOSUCHTYPE\") (10 0.0 0.0 0.0)))", L"nil"},
    {L"(progn (entmake '((0 . \"DIMENSION\") (10 0.0 2.0 0.0) (11 2.0 2.0 0.0) (70 . 33) (13 0.0 0.0 0.0)"
     L" (14 4.0 0.0 0.0))) (cdr (assoc 100 (reverse (entget (entlast))))))",
     L"AcDbAlignedDimension"},
    {L"(progn (entmake '((0 . \"DIMENSION\") (10 0.0 2.0 0.0) (11 2.0 2.0 0.0) (70 . 32) (13 0.0 0.0 0.0)"
     L" (14 4.0 0.0 0.0) (50 . 0.0))) (cdr (assoc 100 (reverse (entget (entlast))))))",
     L"AcDbRotatedDimension"},
    {L"(entmake '((0 . \"DIMENSION\") (10 0.0 2.0 0.0) (70 . 7)))", L"nil"},
    // An object that is no entity belongs to nothing until it is stored.
    {L"(progn (setq x (entmakex '((0 . \"XRECORD\") (1 . \"free\")))) (list (cdr (assoc 1 (entget x)))"
     L" (assoc 330 (entget x)) (equal (entlast) x)))",
     L"(free nil nil)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(c.code), c.shown) << jxNarrowText(c.code);
}

TEST_F(HostEntity, NarrowListsGoOutAndComeBackLikeWideOnes)
{
  Evaluate(doc, L"(progn (entmake '((0 . \"LAYER\") (2 . \"NARROW\") (70 . 0)))"
                L" (entmake '((0 . \"TEXT\") (8 . \"0\") (10 1.0 2.0 0.0) (40 . 2.5) (1 . \"abc\"))))");
  krt_name e;
  ASSERT_EQ(api->krt_entlast(e), 5100);
  krt_resbufA* list = api->krt_entgetA(e, false);
  ASSERT_NE(list, nullptr);
  bool sawText = false;
  for (krt_resbufA* p = list; p; p = p->rbnext) {
    if (p->restype == 1)
      sawText = std::string(p->resval.rstring) == "abc";
    if (p->restype == 8) {
      // The string belongs to the list and is freed with it by krt_relrbA, so the new one has to
      // come from the interface's own allocator, and the old one is given back first.
      api->krt_strfreeA(p->resval.rstring);
      p->resval.rstring = api->krt_strmallocA(6);
      std::strcpy(p->resval.rstring, "NARROW");
    }
  }
  EXPECT_TRUE(sawText);
  EXPECT_EQ(api->krt_entmodA(list), 5100);
  api->krt_relrbA(list);
  // The layer is the name written into the narrow list; the text, the height and the point have
  // gone out and come back through the narrow form and must read as they were made.
  EXPECT_EQ(shown(L"(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(8 1 40 10))"),
            L"(NARROW abc 2.5 (1.0 2.0 0.0))");
  EXPECT_EQ(api->krt_regappA("narrowapp"), 5100);
  EXPECT_EQ(api->krt_tblsetA("LAYER", "NARROW"), 5100);
  EXPECT_EQ(shown(L"(getvar \"CLAYER\")"), L"NARROW");
}

TEST_F(HostEntity, EntmodWithoutSubclassMarkersChangesTheDataOrRefusesLeavingItAsItWas)
{
  // The Xrecord x, which is stored in no dictionary, the polyline p with two points and the line l
  // are held in LISP variables that the cases below share. The layer OTHER is where some of those
  // cases try to move p and l.
  Evaluate(doc, L"(progn (setq x (entmakex '((0 . \"XRECORD\") (100 . \"AcDbXrecord\") (1 . \"hello\") (70 . 3))))"
                L" (entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (8 . \"0\") (100 . \"AcDbPolyline\")"
                L" (90 . 2) (10 0.0 0.0) (10 4.0 3.0))) (setq p (entlast))"
                L" (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))) (setq l (entlast))"
                L" (entmake '((0 . \"LAYER\") (2 . \"OTHER\") (70 . 0))))");
  // assoc finds the first group of a code, but the polyline has one group 10 for each vertex. This
  // function collects them all, and the reverse at the end undoes the order in which cons has
  // stacked them.
  Evaluate(doc, L"(defun groups (e c / r) (foreach g (entget e) (if (= (car g) c) (setq r (cons g r)))) (reverse r))");
  struct Case {
    const wchar_t* modify;   // the entmod, or another change
    const wchar_t* answer;   // what it answers, as princ shows it
    const wchar_t* check;    // what the object holds afterwards
    const wchar_t* held;
  };
  // The cases share their objects, so a refusal is checked against what earlier cases left: the
  // Xrecord still holds world, and the polyline is still on OTHER. In the refused lists a group
  // comes before the type, so a change read before the type must not stay behind. The Xrecord's
  // data is read as the groups after 280, and a list given for it replaces them, while the line
  // keeps its layer when group 11 alone is given.
  const Case cases[] = {
    // An Xrecord's list without its marker: the data is the list's.
    {L"(entmod (list (cons -1 x) '(0 . \"XRECORD\") '(1 . \"world\")))",
     L"((-1 . <Entity name: *>) (0 . XRECORD) (1 . world))", L"(mapcar 'cdr (cdr (member (assoc 280 (entget x)) (entget x))))",
     L"(world)"},
    // The type in the middle stops the reading: refused, nothing changed.
    {L"(entmod (list (cons -1 x) '(1 . \"partly\") '(0 . \"XRECORD\") '(1 . \"lost\")))", L"nil",
     L"(mapcar 'cdr (cdr (member (assoc 280 (entget x)) (entget x))))", L"(world)"},
    {L"(entmod (list (cons -1 x) '(100 . \"AcDbXrecord\") '(1 . \"marked\") '(70 . 9)))",
     L"((-1 . <Entity name: *>) (100 . AcDbXrecord) (1 . marked) (70 . 9))",
     L"(mapcar 'cdr (cdr (member (assoc 280 (entget x)) (entget x))))", L"(marked 9)"},
    // An entity without markers: the groups given change, the rest stays.
    {L"(entmod (list (cons -1 p) '(0 . \"LWPOLYLINE\") '(8 . \"OTHER\")))",
     L"((-1 . <Entity name: *>) (0 . LWPOLYLINE) (8 . OTHER))",
     L"(list (cdr (assoc 8 (entget p))) (groups p 10))",
     L"(OTHER ((10 0.0 0.0 0.0) (10 4.0 3.0 0.0)))"},
    {L"(entmod (list (cons -1 p) '(8 . \"0\") '(0 . \"LWPOLYLINE\") '(10 9.0 9.0)))", L"nil",
     L"(list (cdr (assoc 8 (entget p))) (groups p 10))",
     L"(OTHER ((10 0.0 0.0 0.0) (10 4.0 3.0 0.0)))"},
    {L"(entmod (list (cons -1 l) '(8 . \"OTHER\") '(0 . \"LINE\") '(11 7.0 7.0 0.0)))", L"nil",
     L"(list (cdr (assoc 8 (entget l))) (cdr (assoc 11 (entget l))))", L"(0 (1.0 0.0 0.0))"},
    {L"(entmod (list (cons -1 l) '(0 . \"LINE\") '(11 7.0 7.0 0.0)))", L"((-1 . <Entity name: *>) (0 . LINE) (11 7.0 7.0 0.0))",
     L"(list (cdr (assoc 8 (entget l))) (cdr (assoc 11 (entget l))))", L"(0 (7.0 7.0 0.0))"},
    // A table record and a dictionary keep what the list leaves out.
    {L"(entmod (list (cons -1 (tblobjname \"LAYER\" \"OTHER\")) '(0 . \"LAYER\") '(62 . 5)))",
     L"((-1 . <Entity name: *>) (0 . LAYER) (62 . 5))",
     L"(mapcar '(lambda (g) (cdr (assoc g (tblsearch \"LAYER\" \"OTHER\")))) '(2 62))", L"(OTHER 5)"},
    {L"(progn (setq n (length (entget (namedobjdict))))"
     L" (entmod (list (cons -1 (namedobjdict)) '(0 . \"DICTIONARY\") '(280 . 0))))",
     L"((-1 . <Entity name: *>) (0 . DICTIONARY) (280 . 0))", L"(= n (length (entget (namedobjdict))))", L"T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(jxNarrowText(c.modify));
    // Not const, since the loop below rewrites it: <Entity name: 1a2b> becomes <Entity name: *>.
    // The text before the name is 14 characters long, hence the 14, and the search goes on one
    // character later so that it passes the place just done.
    std::wstring answer = shown(c.modify);
    // Entity names differ from run to run.
    for (size_t at = answer.find(L"<Entity name: "); at != std::wstring::npos; at = answer.find(L"<Entity name: ", at + 1))
      answer.replace(at + 14, answer.find(L'>', at) - at - 14, L"*");
    EXPECT_EQ(answer, c.answer);
    // This is asked after a refusal too, since the answer nil alone does not tell whether part of
    // the list went in.
    EXPECT_EQ(shown(c.check), c.held);
  }
}

TEST_F(HostEntity, EntmakeNeverRedefinesALayoutsBlockNorLetsABlockInsertItself)
{
  Evaluate(doc, L"(progn (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"
                L" (entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0))))");
  // Counts with the kit's own iterator, so the number does not depend on entnext or on the entity
  // lists that are being tested.
  const auto countIn = [](OdDbObjectId space) {
    int n = 0;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(space.safeOpenObject().get());
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
      ++n;
    return n;
  };
  const int drawn = countIn(db->getModelSpaceId());
  ASSERT_EQ(drawn, 2);
  // Group -2 of a block's list is its first entity, and entnext goes on from there until the block
  // ends, so the answer is the types in the block in the order they stand.
  const wchar_t* members = L"(defun members (b / e r) (setq e (cdr (assoc -2 (tblsearch \"BLOCK\" b))))"
                           L" (while e (setq r (cons (cdr (assoc 0 (entget e))) r) e (entnext e))) (reverse r))";
  Evaluate(doc, members);
  struct Case {
    const wchar_t* code;
    const wchar_t* shown;
  };
  // A definition written in one progn answers with what its ENDBLK gives, the block's name or nil.
  // A refused redefinition leaves the block as it was: B keeps its circle after two attempts that
  // would close a loop, once by inserting itself and once through OUTER, which inserts B. Later
  // cases need earlier ones, as OUTER can insert B because B was accepted, and the variables i and
  // d stay set for the checks of entmod.
  const Case cases[] = {
    // A layout's block: BLOCK is refused, and so the ENDBLK after it.
    {L"(entmake '((0 . \"BLOCK\") (2 . \"*Model_Space\") (10 0.0 0.0 0.0)))", L"nil"},
    {L"(entmake '((0 . \"ENDBLK\")))", L"nil"},
    {L"(entmake '((0 . \"BLOCK\") (2 . \"*model_space\") (10 0.0 0.0 0.0)))", L"nil"},
    {L"(entmake '((0 . \"BLOCK\") (2 . \"*Paper_Space\") (10 0.0 0.0 0.0)))", L"nil"},
    {L"(entmake '((0 . \"BLOCK\") (2 . \"*Paper_Space0\") (10 0.0 0.0 0.0)))", L"nil"},
    {L"(entmake '((0 . \"INSERT\") (2 . \"*Model_Space\") (10 0.0 0.0 0.0)))", L"nil"},
    // A block that inserts itself, in a new definition or a redefinition.
    {L"(progn (entmake '((0 . \"BLOCK\") (2 . \"SELF\") (10 0.0 0.0 0.0)))"
     L" (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"
     L" (entmake '((0 . \"INSERT\") (2 . \"SELF\") (10 0.0 0.0 0.0))) (entmake '((0 . \"ENDBLK\"))))",
     L"nil"},
    {L"(tblsearch \"BLOCK\" \"SELF\")", L"nil"},
    {L"(progn (entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0)))"
     L" (entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0))) (entmake '((0 . \"ENDBLK\"))))",
     L"B"},
    {L"(progn (entmake '((0 . \"BLOCK\") (2 . \"OUTER\") (10 0.0 0.0 0.0)))"
     L" (entmake '((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0))) (entmake '((0 . \"ENDBLK\"))))",
     L"OUTER"},
    {L"(progn (entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0)))"
     L" (entmake '((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0))) (entmake '((0 . \"ENDBLK\"))))",
     L"nil"},
    // Through nesting: B inserting OUTER, which inserts B.
    {L"(progn (entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0)))"
     L" (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"
     L" (entmake '((0 . \"INSERT\") (2 . \"OUTER\") (10 0.0 0.0 0.0))) (entmake '((0 . \"ENDBLK\"))))",
     L"nil"},
    {L"(list (members \"B\") (members \"OUTER\"))", L"((CIRCLE) (INSERT))"},
    // entmod does not make a reference insert the block it stands in.
    {L"(progn (setq i (cdr (assoc -2 (tblsearch \"BLOCK\" \"OUTER\")))) (setq d (entget i))"
     L" (entmod (subst '(2 . \"OUTER\") (assoc 2 d) d)))",
     L"nil"},
    {L"(cdr (assoc 2 (entget i)))", L"B"},
    {L"(progn (entmake '((0 . \"INSERT\") (2 . \"B\") (10 5.0 5.0 0.0))) (setq d (entget (entlast)))"
     L" (entmod (subst '(2 . \"*Model_Space\") (assoc 2 d) d)))",
     L"nil"},
    {L"(cdr (assoc 2 (entget (entlast))))", L"B"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(c.code), c.shown) << jxNarrowText(c.code);
  // Of the inserts tried, one of B was accepted for the model space, so 2 entities become 3. The
  // lines of refused definitions must not have ended up there.
  EXPECT_EQ(countIn(db->getModelSpaceId()), drawn + 1) << "the model space keeps its entities (and the last insert)";
}
