// A document following its drawing, in the process: the modification bits
// of each kind of change, the main selection set losing erased entities,
// the display device rebuilt for LTSCALE only while REGENMODE is on, the
// header's dimension variables following DIMSTYLE, and the layouts shown
// as the drawing switches between them, each document hearing only its
// own drawing's layouts, a sheet without a viewport given one when shown,
// a renamed sheet keeping its page setup, the host interface's database
// hooks and current entity, the working selection set's steps, frozen
// layers kept from CLAYER and a drawing at rest showing its switches.
#include <CJxLayoutManagerReactor.h>
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxDocumentUIHook.h"
#include "CJxMainSelectionSet.h"
#include "CJxWorkingSelectionSet.h"
#include "CKRTWrapper.h"
#include <CJxPlotSettingsBase.h>
#include <CJxSelectionSetReactor.h>
#include <OdDbLayout.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxSelectionSet.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDimStyleTable.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayoutManager.h>
#include <OdDbLine.h>
#include <OdDbViewport.h>
#include <functional>
#include <vector>

namespace {

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

class DocumentReactions : public ::testing::Test {
public:
  void SetUp() override { document = newDocument(); ASSERT_NE(document, nullptr); db = document->GetJxDatabaseImpl(); }
  void TearDown() override { manager().Destroy(); }
  static CJxDocumentImpl* newDocument()
  {
    return dynamic_cast<CJxDocumentImpl*>(manager().NewDocument(CJxString(), 0, OdString(), CJxString()));
  }
  OdDbObjectId append(const OdDbObjectId& space, OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.safeOpenObject(OdDb::kForWrite).get());
    return block->appendOdDbEntity(entity);
  }
  OdDbObjectId addLine() { return append(db->getModelSpaceId(), OdDbLine::createObject().get()); }
  CJxDocumentImpl* document = nullptr;
  CJxDatabaseImpl* db = nullptr;
};

// What each kind of change adds to DBMOD of a drawing left unchanged.
struct ModCase {
  const char* name;
  std::function<void(DocumentReactions&, CJxDatabaseImpl*)> change;
  int dbmod;
};
void PrintTo(const ModCase& c, std::ostream* os) { *os << c.name; }

const ModCase kModCases[] = {
  {"AHeaderVariable", [](DocumentReactions&, CJxDatabaseImpl* d) { d->setLTSCALE(2.5); }, 4},
  {"AnEntityModified", [](DocumentReactions& t, CJxDatabaseImpl*) {
     const OdDbObjectId line = t.addLine();
     OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setStartPoint(OdGePoint3d(1, 2, 0));
   }, 1},
  {"AViewportModified", [](DocumentReactions& t, CJxDatabaseImpl* d) {
     OdDbViewportPtr vp = OdDbViewport::createObject();
     const OdDbObjectId id = t.append(d->getPaperSpaceId(), vp.get());
     vp.release();
     d->ClearModified();
     OdDbViewport::cast(id.safeOpenObject(OdDb::kForWrite).get())->setHeight(7);
   }, 9},
  {"AnEntityErasedAndBroughtBack", [](DocumentReactions& t, CJxDatabaseImpl* d) {
     const OdDbObjectId line = t.addLine();
     line.safeOpenObject(OdDb::kForWrite)->erase();
     d->ClearModified();
     line.openObject(OdDb::kForWrite, true)->erase(false);
   }, 1},
  {"DbmodItselfIsNoChange", [](DocumentReactions&, CJxDatabaseImpl* d) { d->setDBMOD(0); }, 0},
};

class DocumentDbmod : public DocumentReactions, public ::testing::WithParamInterface<ModCase> {};

TEST_P(DocumentDbmod, EachChangeSetsItsBit)
{
  ASSERT_EQ(db->getDBMOD(), 0);
  GetParam().change(*this, db);
  EXPECT_EQ(db->getDBMOD(), GetParam().dbmod);
}

INSTANTIATE_TEST_SUITE_P(Changes, DocumentDbmod, ::testing::ValuesIn(kModCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentReactions, AnErasedEntityLeavesTheMainSelectionSet)
{
  const OdDbObjectId kept = addLine(), erased = addLine();
  CJxSelectionSet* picked = document->GetJxMainSelectionSet();
  ASSERT_NE(picked, nullptr);
  picked->Add(kept);
  picked->Add(erased);
  erased.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_FALSE(picked->IsMember(erased));
  EXPECT_TRUE(picked->IsMember(kept));
  // Brought back it is not picked again.
  erased.openObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_FALSE(picked->IsMember(erased));
}

struct RegenCase {
  bool regenmode;
  int regenerations;
};
class LtscaleRegen : public DocumentReactions, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(LtscaleRegen, TheModelIsRebuiltOnlyWhileRegenmodeIsOn)
{
  CJxDisplayDeviceImpl* device = document->GetDisplayDeviceImpl();
  ASSERT_NE(device, nullptr);
  db->setREGENMODE(GetParam().regenmode);
  const int before = device->GetRegenerationCount();
  db->setLTSCALE(db->getLTSCALE() * 2);
  EXPECT_EQ(device->GetRegenerationCount() - before, GetParam().regenerations);
  // Another variable rebuilds nothing.
  db->setTEXTSIZE(db->getTEXTSIZE() * 2);
  EXPECT_EQ(device->GetRegenerationCount() - before, GetParam().regenerations);
}

INSTANTIATE_TEST_SUITE_P(Regenmode, LtscaleRegen, ::testing::Values(RegenCase{false, 0}, RegenCase{true, 1}),
                         [](const auto& info) { return std::string(info.param.regenmode ? "On" : "Off"); });

TEST_F(DocumentReactions, SettingDimstyleCopiesTheStylesValuesIntoTheHeader)
{
  OdDbDimStyleTablePtr styles = OdDbDimStyleTable::cast(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(L"Big");
  style->setDimtxt(7.5);
  style->setDimasz(4.25);
  style->setDimdec(1);
  const OdDbObjectId id = styles->add(style);
  // A style of a file may hold a text height the header refuses.
  OdDbDimStyleTableRecordPtr bad = OdDbDimStyleTableRecord::createObject();
  bad->setName(L"NoHeight");
  bad->setDimtxt(0);
  bad->setDimasz(1.5);
  const OdDbObjectId badId = styles->add(bad);
  bad.release();
  style.release();
  styles.release();
  ASSERT_NE(db->getDIMTXT(), 7.5);
  db->setDIMSTYLE(id);
  EXPECT_DOUBLE_EQ(db->getDIMTXT(), 7.5);
  EXPECT_DOUBLE_EQ(db->getDIMASZ(), 4.25);
  EXPECT_EQ(db->getDIMDEC(), 1);
  // That height stays out; the style's other values come in all the same.
  EXPECT_NO_THROW(db->setDIMSTYLE(badId));
  EXPECT_EQ(db->getDIMSTYLE(), badId);
  EXPECT_DOUBLE_EQ(db->getDIMTXT(), 7.5);
  EXPECT_DOUBLE_EQ(db->getDIMASZ(), 1.5);
}

TEST_F(DocumentReactions, TheDeviceShowsTheLayoutSwitchedToAndOnlyItsOwnDocumentsHearIt)
{
  CJxDisplayDeviceImpl* device = document->GetDisplayDeviceImpl();
  ASSERT_NE(device, nullptr);
  const OdDbObjectId line = addLine();
  document->GetJxMainSelectionSet()->Add(line);
  ASSERT_EQ(device->GetBlock(), db->getModelSpaceId());

  CJxDocumentImpl* other = newDocument();
  ASSERT_NE(other, nullptr);
  CJxDatabaseImpl* otherDb = other->GetJxDatabaseImpl();
  const OdDbObjectId otherLine = append(otherDb->getModelSpaceId(), OdDbLine::createObject().get());
  other->GetJxMainSelectionSet()->Add(otherLine);

  odDbLayoutManager()->setCurrentLayout(L"Layout1", db);
  EXPECT_EQ(device->GetBlock(), db->getPaperSpaceId());
  EXPECT_FALSE(document->GetJxMainSelectionSet()->IsMember(line));
  // The other document's drawing stays as it was.
  EXPECT_EQ(other->GetDisplayDeviceImpl()->GetBlock(), otherDb->getModelSpaceId());
  EXPECT_TRUE(other->GetJxMainSelectionSet()->IsMember(otherLine));

  db->setCurrentLayout(L"Model");
  EXPECT_EQ(device->GetBlock(), db->getModelSpaceId());
}

// A drawing that comes to rest after a command shows its drawing aids on
// the status bar anew, then has the drawings handed over meanwhile opened.
TEST_F(DocumentReactions, ADrawingAtRestShowsItsSwitchesAndOpensWhatWasHandedOver)
{
  struct Recorder : CJxDocumentUIHook {
    std::vector<std::string> calls;
    CJxDocument* shown = nullptr;
    void UpdateButtons(CJxDocument* d) override { calls.push_back("buttons"); shown = d; }
    void OpenQueuedDocuments() override { calls.push_back("open"); }
  } recorder;
  CJxDocumentUIHook* before = CJxDocumentUIHook::Get();
  CJxDocumentUIHook::Register(&recorder);
  document->GetJxUserIO()->Fire_BeginQuiescentState();
  CJxDocumentUIHook::Register(before);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"buttons", "open"}));
  EXPECT_EQ(recorder.shown, static_cast<CJxDocument*>(document));
}

// A frozen layer is not made current while a drawing is worked on; a
// thawed one is; something that is no layer is the kit's to refuse.
TEST_F(DocumentReactions, AFrozenLayerIsNotMadeCurrent)
{
  auto layer = [&](const wchar_t* name, bool frozen) {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    record->setIsFrozen(frozen);
    return table->add(record.get());
  };
  const OdDbObjectId zero = db->getCLAYER();
  ASSERT_FALSE(zero.isNull());
  const OdDbObjectId frozen = layer(L"F", true), thawed = layer(L"T", false);
  db->setCLAYER(frozen);
  EXPECT_EQ(db->getCLAYER(), zero);
  EXPECT_TRUE(OdDbLayerTableRecord::cast(frozen.safeOpenObject().get())->isFrozen());
  db->setCLAYER(thawed);
  EXPECT_EQ(db->getCLAYER(), thawed);
}

// The kit's layout manager: the events of a switch and of a new name, in
// order, and the refusals of a rename.
// An application reactor: the database extension hands it the switches.
struct Heard : CJxLayoutManagerReactor {
  std::vector<std::string> events;
  void layoutToBeDeactivated(const OdString& name, const OdDbObjectId&) override { events.push_back("leave " + name.toUtf8()); }
  void layoutSwitched(const OdString& name, const OdDbObjectId&) override { events.push_back("show " + name.toUtf8()); }
  void layoutRenamed(const OdString& from, const OdString& to, const OdDbObjectId&) override
  {
    events.push_back("rename " + from.toUtf8() + ">" + to.toUtf8());
  }
};

TEST_F(DocumentReactions, TheLayoutManagerTellsSwitchesAndNewNames)
{
  Heard heard;
  odDbLayoutManager()->addReactor(&heard);
  odDbLayoutManager()->setCurrentLayout(L"Layout1", db);
  db->setCurrentLayout(L"Layout1");   // already shown: nothing
  EXPECT_EQ(odDbLayoutManager()->renameLayout(L"Layout1", L"Sheet A", db), eOk);
  EXPECT_EQ(odDbLayoutManager()->renameLayout(L"Layout1", L"Sheet B", db), eKeyNotFound);
  EXPECT_EQ(odDbLayoutManager()->renameLayout(L"Sheet A", L"model", db), eInvalidInput);
  EXPECT_EQ(odDbLayoutManager()->renameLayout(L"Model", L"Sheet C", db), eInvalidInput);
  EXPECT_EQ(odDbLayoutManager()->renameLayout(L"Sheet A", L"", db), eInvalidInput);
  db->setCurrentLayout(L"Model");
  odDbLayoutManager()->removeReactor(&heard);
  db->setCurrentLayout(L"Sheet A");
  const std::vector<std::string> expected = {"leave Model", "show Layout1", "rename Layout1>Sheet A", "leave Sheet A",
                                             "show Model"};
  EXPECT_EQ(heard.events, expected);
  EXPECT_FALSE(db->findLayoutNamed(L"Sheet A").isNull());
  EXPECT_TRUE(db->findLayoutNamed(L"Layout1").isNull());
}

// Shown for the first time, a sheet with no viewport gets its paper (the
// viewport numbered 1, its active one) and one onto the model over its
// sheet; shown again, it gets no more.
TEST_F(DocumentReactions, ASheetWithoutAViewportGetsOneWhenShown)
{
  const OdDbObjectId layoutId = db->findLayoutNamed(L"Layout1");
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.safeOpenObject().get());
  ASSERT_TRUE(layout->getViewportArray().isEmpty());
  layout.release();
  db->ClearModified();
  db->setCurrentLayout(L"Layout1");
  db->setCurrentLayout(L"Model");
  db->setCurrentLayout(L"Layout1");
  layout = OdDbLayout::cast(layoutId.safeOpenObject().get());
  ASSERT_EQ(layout->getViewportArray().length(), 2u);
  OdDbViewportPtr paper = OdDbViewport::cast(layout->getViewportArray()[0].safeOpenObject().get());
  EXPECT_EQ(paper->number(), 1);
  EXPECT_EQ(layout->activeViewportId(), layout->getViewportArray()[0]);
  OdDbViewportPtr viewport = OdDbViewport::cast(layout->getViewportArray()[1].safeOpenObject().get());
  EXPECT_NE(viewport->number(), 1);
  EXPECT_GT(viewport->width(), 0);
  EXPECT_GT(viewport->height(), 0);
  EXPECT_NE(db->getDBMOD() & 1, 0);
}

// A sheet renamed takes its page setup along while copying is on; with it
// off, or for a sheet without one, the table stays as it was.
TEST_F(DocumentReactions, ARenamedSheetKeepsItsPageSetupWhileCopyingIsOn)
{
  QMap<QString, QString>& sheets = CJxPlotSettingsBase_sheet2plotsettings();
  sheets.clear();
  sheets.insert(QStringLiteral("Layout1"), QStringLiteral("A3 landscape"));
  CJxPlotSettingsBase_setCopyPlotSettingsEnabled(true);
  ASSERT_EQ(odDbLayoutManager()->renameLayout(L"Layout1", L"Sheet A", db), eOk);
  EXPECT_EQ(sheets.value(QStringLiteral("Sheet A")), QStringLiteral("A3 landscape"));
  EXPECT_FALSE(sheets.contains(QStringLiteral("Layout1")));

  CJxPlotSettingsBase_setCopyPlotSettingsEnabled(false);
  ASSERT_EQ(odDbLayoutManager()->renameLayout(L"Sheet A", L"Sheet B", db), eOk);
  EXPECT_EQ(sheets.value(QStringLiteral("Sheet A")), QStringLiteral("A3 landscape"));
  EXPECT_FALSE(sheets.contains(QStringLiteral("Sheet B")));
  CJxPlotSettingsBase_setCopyPlotSettingsEnabled(true);
  ASSERT_EQ(odDbLayoutManager()->renameLayout(L"Sheet B", L"Sheet C", db), eOk);
  EXPECT_EQ(sheets.size(), 1);
  sheets.clear();
}

// The host interface's database hooks hear each entity appended (4),
// modified (1) and erased (2), with the entity's name; the entity modified
// last is its current entity until it is erased.
std::vector<std::pair<int, OdDbObjectId>> g_heard;
CKRTDatabaseReactor* g_reactor = nullptr;
int heardHook(const krt_name*)
{
  g_heard.emplace_back(g_reactor->GetMode(), g_reactor->GetObject());
  return 5100;
}

TEST_F(DocumentReactions, TheHostInterfaceHearsOfEveryEntityChange)
{
  g_reactor = document->GetKRTWrapper()->GetDatabaseReactor();
  // Without an application's name: a named hook hears only of entities
  // with that application's data.
  g_reactor->AddHook(&heardHook, CJxString());
  g_heard.clear();
  const OdDbObjectId line = addLine();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setStartPoint(OdGePoint3d(1, 2, 0));
  EXPECT_EQ(document->GetKRTWrapper()->GetCurrentEntity(), line);
  line.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_TRUE(document->GetKRTWrapper()->GetCurrentEntity().isNull());
  // Brought back, it is heard as modified, not as erased.
  line.openObject(OdDb::kForWrite, true)->erase(false);
  g_reactor->RemoveHook(&heardHook);

  std::vector<int> modes;
  for (const auto& event : g_heard) {
    EXPECT_EQ(event.second, line);
    if (modes.empty() || modes.back() != event.first)
      modes.push_back(event.first);
  }
  EXPECT_EQ(modes, (std::vector<int>{4, 1, 2, 1}));
  EXPECT_EQ(g_reactor->GetMode(), 0);
}

// Each object added on its own to the idle working set is a selection of
// its own for the set's reactors; added inside a selection under way, it is
// part of that one.
struct Steps : CJxSelectionSetReactor {
  int started = 0, ended = 0;
  void OnSelectionStarted(int, const OdArray<OdGePoint3d>&, const CJxView*) override { ++started; }
  void OnSelectionEnded() override { ++ended; }
};

TEST_F(DocumentReactions, EachObjectAddedToTheIdleWorkingSetIsASelectionOfItsOwn)
{
  CJxWorkingSelectionSet* set = document->GetJxWorkingSelectionSet();
  ASSERT_NE(set, nullptr);
  OdStaticRxObject<Steps> steps;
  set->AddReactor(&steps);
  const OdDbObjectId lines[] = {addLine(), addLine(), addLine()};
  for (const OdDbObjectId& id : lines)
    EXPECT_TRUE(set->Append(id));
  EXPECT_EQ(steps.started, 3);
  EXPECT_EQ(steps.ended, 3);
  EXPECT_EQ(set->GetLength(), 3);

  set->Clear();
  set->BeginSelection(CJxSelectionData(CJxSelectionData::kWindow, OdArray<OdGePoint3d>()));
  for (const OdDbObjectId& id : lines)
    set->Append(id);
  set->EndSelection();
  EXPECT_EQ(steps.started, 4);
  EXPECT_EQ(steps.ended, 4);
  EXPECT_EQ(set->GetLength(), 3);
  set->RemoveReactor(&steps);
}

// A member of the main selection set that is changed is updated in it: the
// set's reactors hear of it; an entity that is no member is not.
struct Modified : CJxSelectionSetReactor {
  std::vector<OdDbObjectId> ids;
  void OnObjectModified(const OdDbObjectId& id) override { ids.push_back(id); }
};

TEST_F(DocumentReactions, AChangedMemberOfTheMainSelectionSetIsUpdatedInIt)
{
  CJxMainSelectionSet* picked = document->GetJxMainSelectionSet();
  ASSERT_NE(picked, nullptr);
  const OdDbObjectId member = addLine(), other = addLine();
  picked->Add(member);
  OdStaticRxObject<Modified> heard;
  picked->AddReactor(&heard);
  for (const OdDbObjectId& id : {member, other})
    OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite).get())->setStartPoint(OdGePoint3d(4, 4, 0));
  picked->RemoveReactor(&heard);
  ASSERT_FALSE(heard.ids.empty());
  for (const OdDbObjectId& id : heard.ids)
    EXPECT_EQ(id, member);
  EXPECT_TRUE(picked->IsMember(member));
}

} // namespace

// DIASTAT 0 ends a repeating command of the drawing's document; any other
// value leaves the repetition alone.
TEST_F(DocumentReactions, DialogsOffEndsARepeatingCommand)
{
  const struct {
    short diastat;
    bool repeats;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    document->SetMultipleActive(true);
    EXPECT_TRUE(db->setDIASTAT(c.diastat));
    EXPECT_EQ(db->getDIASTAT(), c.diastat);
    EXPECT_EQ(document->IsMultipleActive(), c.repeats) << "DIASTAT " << c.diastat;
  }
}
