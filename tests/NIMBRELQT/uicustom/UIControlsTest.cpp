// The toolbar controls a definition makes: the style lists filled from the
// active drawing's tables, showing the system variable's value and setting
// it when an entry is picked (a preview list sets nothing); without a
// drawing a list is empty and off; a table of 200,000 records is listed
// whole, each once, and a shown list follows it. The undo and redo buttons follow the
// drawing's steps, and the menu entries of undo and of in-place editing
// follow the drawing and the edit in progress (an external reference's
// base point stays).
#include "DocumentTestSupport.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxQtStyleComboBox.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionCollectionImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUndoRedoControl.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <CJxDatabaseHistory.h>
#include <CJxRefEditHistory.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Neither accessor checks its pointers, so both can be used only once the application has been
// started.
CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

// The name of the drawing's current layer.
QString currentLayer(OdDbDatabase* db)
{
  // Reads the layer from the database itself rather than from the control, so the tests compare
  // the list with the drawing's own value.
  OdDbLayerTableRecordPtr current = OdDbLayerTableRecord::cast(db->getCLAYER().safeOpenObject().get());
  return current.isNull() ? QString() : QString::fromStdWString(current->getName().c_str());
}

TEST(UIControls, AStyleListShowsAndSetsTheDrawingsValue)
{
  CJxUIGroupImpl group;
  auto* layers = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"control_Layer"), nullptr));
  group.GetUIItemDefinitions()->Add(layers);
  auto* plain = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_LINE"), nullptr));
  group.GetUIItemDefinitions()->Add(plain);
  QWidget parent;
  EXPECT_EQ(plain->CreateControl(&parent, false), nullptr) << "a command makes no control";

  // The list is declared after its parent widget and so is deleted first; Qt then takes it off the
  // parent's children and it is not deleted twice.
  std::unique_ptr<CJxQtStyleComboBox> list(qobject_cast<CJxQtStyleComboBox*>(layers->CreateControl(&parent, false)));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSource(), CJxQtStyleComboBox::kLayers);
  // Called by hand, as no event loop runs here to bring the list up to date.
  list->Refresh();
  EXPECT_EQ(list->count(), 0) << "no drawing";
  EXPECT_FALSE(list->isEnabled());

  CJxDocument* document = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  OdDbDatabase* db = document->GetJxDatabase();
  {
    // The block ends the write access to the table before the list reads it.
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    for (const wchar_t* name : {L"Walls", L"Doors"}) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(name);
      table->add(layer);
    }
  }
  list->Refresh();
  EXPECT_TRUE(list->isEnabled());
  EXPECT_TRUE(list->GetValues().contains(QStringLiteral("Walls")));
  EXPECT_TRUE(list->GetValues().contains(QStringLiteral("Doors")));
  EXPECT_TRUE(list->GetValues().contains(QStringLiteral("0")));
  // The current index is looked up in GetValues(), so this checks that the values and the shown
  // entries run in step.
  EXPECT_EQ(list->GetValues().value(list->currentIndex()), currentLayer(db)) << "the current layer is shown";

  // Picking an entry makes it current through CLAYER.
  const int doors = list->GetValues().indexOf(QStringLiteral("Doors"));
  // Changing the index from code does not emit activated(), which Qt keeps for a choice by the
  // user. Both steps are needed to imitate a pick.
  list->setCurrentIndex(doors);
  emit list->activated(doors);
  EXPECT_EQ(currentLayer(db), QStringLiteral("Doors"));

  // A preview list shows the value and sets nothing.
  std::unique_ptr<CJxQtStyleComboBox> preview(qobject_cast<CJxQtStyleComboBox*>(layers->CreateControl(&parent, true)));
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->IsPreview());
  preview->Refresh();
  EXPECT_EQ(preview->GetValues().value(preview->currentIndex()), QStringLiteral("Doors"));
  const int walls = preview->GetValues().indexOf(QStringLiteral("Walls"));
  // The same signal that changed the layer above. Doors must stay current although Walls was
  // picked.
  emit preview->activated(walls);
  EXPECT_EQ(currentLayer(db), QStringLiteral("Doors"));

  // The lists go before the documents are destroyed, so neither outlives the drawing it was filled
  // from.
  list.reset();
  preview.reset();
  services().GetJxDocumentManagerImpl()->Destroy();
}

// Every style list a definition names, with the variable it sets.
TEST(UIControls, EveryStyleListHasItsSourceAndVariable)
{
  const struct {
    const wchar_t* id;
    CJxQtStyleComboBox::Source source;
    const char* variable;
  } cases[] = {
    {L"control_OptColor", CJxQtStyleComboBox::kColors, "CECOLOR"},
    {L"control_Linetype", CJxQtStyleComboBox::kLinetypes, "CELTYPE"},
    {L"control_Lineweight", CJxQtStyleComboBox::kLineweights, "CELWEIGHT"},
    {L"control_Layer", CJxQtStyleComboBox::kLayers, "CLAYER"},
    {L"control_PlotStyle", CJxQtStyleComboBox::kPlotStyles, "CPLOTSTYLE"},
    {L"control_TextStyle", CJxQtStyleComboBox::kTextStyles, "TEXTSTYLE"},
    {L"control_DimStyle", CJxQtStyleComboBox::kDimStyles, "DIMSTYLE"},
    {L"control_RLStyle", CJxQtStyleComboBox::kMLineStyles, "CMLSTYLE"},
    {L"control_TableStyle", CJxQtStyleComboBox::kTableStyles, "CTABLESTYLE"},
  };
  // No drawing is opened: source and variable come from the definition's id alone.
  CJxUIGroupImpl group;
  QWidget parent;
  for (const auto& c : cases) {
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(c.id), nullptr));
    group.GetUIItemDefinitions()->Add(definition);
    // Held as a plain widget so that it is deleted whatever its class turns out to be; the cast
    // pointer below only borrows it.
    std::unique_ptr<QWidget> made(definition->CreateControl(&parent, false));
    auto* list = qobject_cast<CJxQtStyleComboBox*>(made.get());
    ASSERT_NE(list, nullptr) << CJxString(c.id).toQString().toStdString();
    EXPECT_EQ(list->GetSource(), c.source) << c.variable;
    EXPECT_EQ(list->GetVariable(), QLatin1String(c.variable));
  }
}

// The lists of tables of many records: every record once, in the table's
// order, whatever their number (a list filled one name at a time against
// all before it took minutes for 200,000 layers); shown, a list follows a
// record renamed in the drawing.
TEST(UIControls, AStyleListOfManyRecordsHoldsEachOnceAndFollowsTheDrawing)
{
  // The four tables share the symbol table base class, so one loop serves them all: make creates a
  // record of the right class and table is the database's getter for the table's id.
  const struct {
    const wchar_t* id;
    int records;
    std::function<OdDbSymbolTableRecordPtr()> make;
    OdDbObjectId (OdDbDatabase::*table)() const;
  } cases[] = {
    {L"control_Layer", 200000, [] { return OdDbSymbolTableRecordPtr(OdDbLayerTableRecord::createObject()); },
     &OdDbDatabase::getLayerTableId},
    {L"control_TextStyle", 20000, [] { return OdDbSymbolTableRecordPtr(OdDbTextStyleTableRecord::createObject()); },
     &OdDbDatabase::getTextStyleTableId},
    {L"control_Linetype", 20000, [] { return OdDbSymbolTableRecordPtr(OdDbLinetypeTableRecord::createObject()); },
     &OdDbDatabase::getLinetypeTableId},
    {L"control_DimStyle", 20000, [] { return OdDbSymbolTableRecordPtr(OdDbDimStyleTableRecord::createObject()); },
     &OdDbDatabase::getDimStyleTableId},
  };
  CJxDocument* document = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  OdDbDatabase* db = document->GetJxDatabase();
  CJxUIGroupImpl group;
  QWidget parent;
  for (const auto& c : cases) {
    const QString what = QString::fromWCharArray(c.id);
    QStringList before;
    {
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast((db->*c.table)().safeOpenObject(OdDb::kForWrite).get());
      // Names already in the new drawing are noted before any is added, so the test does not
      // depend on how many there are or what they are called.
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        before << QString::fromStdWString(it->getRecord()->getName().c_str());
      for (int i = 0; i < c.records; ++i) {
        OdDbSymbolTableRecordPtr record = c.make();
        // Six digits with leading zeros: 1 gives R000001 and the last layer, 199999, gives
        // R199999. Each name is unique, and sorting by name would keep the added records in the
        // order they were added.
        record->setName(OdString(QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')).toStdWString()));
        table->add(record);
      }
    }
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(c.id), nullptr));
    group.GetUIItemDefinitions()->Add(definition);
    std::unique_ptr<QWidget> made(definition->CreateControl(&parent, false));
    auto* list = qobject_cast<CJxQtStyleComboBox*>(made.get());
    ASSERT_NE(list, nullptr) << what.toStdString();
    list->Refresh();
    const QStringList values = list->GetValues();
    // Fatal, since the positions checked below mean nothing if records are missing or doubled.
    // With two records there before, the layer list would need exactly 200002 values.
    ASSERT_EQ(values.size(), before.size() + c.records) << what.toStdString();
    EXPECT_EQ(list->count(), values.size()) << what.toStdString();
    // The earlier records come first and unchanged, then the added ones from R000000 on, which
    // proves the table's order without comparing every name.
    EXPECT_EQ(values.mid(0, before.size()), before) << what.toStdString();
    EXPECT_EQ(values.value(before.size()), QStringLiteral("R000000")) << what.toStdString();
    EXPECT_EQ(values.last(), QStringLiteral("R%1").arg(c.records - 1, 6, 10, QLatin1Char('0'))) << what.toStdString();

    // Shown, it follows the drawing: a record renamed shows renamed.
    parent.show();
    {
      // The table is opened for reading and only the record for writing. Both are closed at the
      // end of the block, before the wait below begins.
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast((db->*c.table)().safeOpenObject().get());
      OdDbSymbolTableRecordPtr record = table->getAt(OdString(L"R000001"), OdDb::kForWrite);
      ASSERT_FALSE(record.isNull()) << what.toStdString();
      record->setName(OdString(L"Renamed"));
    }
    QElapsedTimer clock;
    clock.start();
    // The list is not refreshed by hand this time: it has to notice the change while events are
    // handled. Each pass handles events for up to about 50 ms, and the wait stops at the new name
    // or after 30 seconds; running out of time is reported by the check that follows.
    while (!list->GetValues().contains(QStringLiteral("Renamed")) && clock.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // R000001 was the second record added, hence the index before.size() + 1. The renamed record
    // must keep its place and not move to the end.
    EXPECT_EQ(list->GetValues().value(before.size() + 1), QStringLiteral("Renamed"))
      << what.toStdString() << ": the shown list did not follow the renamed record";
    // Needed for the next case: a child made under a visible parent stays hidden, and showing a
    // parent that is already visible does not show it. Hidden now, the parent shows the next list
    // along with itself.
    parent.hide();
  }
  services().GetJxDocumentManagerImpl()->Destroy();
}

} // namespace

namespace {

// The undo and redo buttons follow the active drawing's steps.
TEST(UIControls, UndoAndRedoButtonsFollowTheDrawingsSteps)
{
  CJxUIGroupImpl group;
  auto* undo = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_U"), nullptr));
  auto* redo = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_REDO"), nullptr));
  undo->SetCommand(CJxString(L"^C^C_U"));
  redo->SetCommand(CJxString(L"^C^C_REDO"));
  group.GetUIItemDefinitions()->Add(undo);
  group.GetUIItemDefinitions()->Add(redo);
  // Held as plain QObjects so that they are freed even if the casts below fail.
  std::unique_ptr<QObject> undoMade(undo->CreateToolbarAction()), redoMade(redo->CreateToolbarAction());
  auto* undoButton = qobject_cast<CJxUndoRedoControl*>(undoMade.get());
  auto* redoButton = qobject_cast<CJxUndoRedoControl*>(redoMade.get());
  ASSERT_TRUE(undoButton && redoButton);
  EXPECT_FALSE(undoButton->IsRedo());
  EXPECT_TRUE(redoButton->IsRedo());
  EXPECT_EQ(CJxUIItemDefinitionImpl::FromAction(undoButton), undo) << "the action carries its definition";
  // Brings both buttons up to date first, then returns their enabled states as (undo, redo);
  // without the update the pair would show the state of an earlier call.
  auto state = [&]() {
    undoButton->UpdateState();
    redoButton->UpdateState();
    return std::make_pair(undoButton->isEnabled(), redoButton->isEnabled());
  };
  EXPECT_EQ(state(), std::make_pair(false, false)) << "no drawing";

  CJxDocument* document = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  QTimer safety;
  // Fires at most once, and only if an event loop runs five seconds from now, for instance inside
  // a command that does not end. It is gone with the test, so it cannot fire during a later one.
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [document]() { JxSendCommand(true, document, nullptr, -5002, -5002, 5000); });
  safety.start(5000);
  EXPECT_EQ(state(), std::make_pair(false, false)) << "a new drawing has no step";
  JxSendCommand(false, document, nullptr, 1000, L"_LINE 0,0 1,1 ;", 5000);
  // The line is one step to undo and none to redo, so (true, false). Undoing it moves that step to
  // the other side, giving (false, true) below.
  EXPECT_EQ(state(), std::make_pair(true, false));
  JxSendCommand(false, document, nullptr, 1000, L"_U ", 5000);
  EXPECT_EQ(state(), std::make_pair(false, true));
  // The buttons follow the active drawing, so they are deleted before the documents are.
  undoMade.reset();
  redoMade.reset();
  services().GetJxDocumentManagerImpl()->Destroy();
}

// A block of the drawing, from an external reference when xref is true.
OdDbObjectId addBlock(OdDbDatabase* db, const wchar_t* name, bool xref)
{
  // The table stays open for writing until the function returns, which is enough for add() to take
  // the record and give back its id. The block itself is left without entities.
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  if (xref) {
    block->setPathName(OdString(L"walls.dwg"));
    block->setBlockFlags(4);
  }
  return table->add(block);
}

TEST(UIControls, MenuEntriesOfUndoAndInPlaceEditingFollowTheDrawing)
{
  CJxUIGroupImpl group;
  const wchar_t* const editing[] = {L"ID_EDITCOMPONENT",  L"ID_SAVECOMPONENT",  L"ID_CLOSECOMPONENT",
                                    L"ID_ADDELEMENTS",    L"ID_REMOVEELEMENTS", L"ID_EDITBASEPOINT"};
  std::vector<const wchar_t*> ids(std::begin(editing), std::end(editing));
  // The undo id is in lower case on purpose of coverage: it must be treated like ID_U.
  // ID_QUICKGROUP belongs to neither group and stays enabled without a drawing, which shows that
  // the others are switched off by their own rule and not because every entry is.
  ids.insert(ids.end(), {L"id_u", L"ID_REDO", L"ID_QUICKGROUP"});
  for (const wchar_t* id : ids)
    group.GetUIItemDefinitions()->Add(ui().CreateItemDefinition(CJxString(id), nullptr));
  // The enabled state of each entry, as a menu made now shows it.
  auto enabled = [&](const wchar_t* id) {
    // A new action is made for each question and deleted on return, so the answer reflects the
    // drawing at that moment. The found item is used unchecked: ask only for ids added to the
    // group above.
    std::unique_ptr<QAction> action(
      static_cast<CJxUIItemDefinitionImpl*>(group.GetUIItemDefinitions()->FindItem(CJxString(id)))->CreateMenuAction());
    return action->isEnabled();
  };
  for (const wchar_t* id : ids)
    EXPECT_EQ(enabled(id), std::wstring(id) == L"ID_QUICKGROUP") << "no drawing: " << QString::fromWCharArray(id).toStdString();

  CJxDocument* document = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  OdDbDatabase* db = document->GetJxDatabase();
  CJxDatabaseHistory* histories = document->GetJxDatabase()->GetDatabaseHistory();
  // Gives null both when the drawing has no histories and when the one of this name has another
  // class; the check below stops the test in either case.
  auto* edits = histories ? dynamic_cast<CJxRefEditHistory*>(histories->Get(CJxString(L"REFEDIT"))) : nullptr;
  ASSERT_NE(edits, nullptr) << "the drawing keeps its reference edits";
  EXPECT_FALSE(enabled(L"id_u")) << "a new drawing has no step to undo";
  // With a drawing open and no edit in progress, only starting an edit is possible; the entries
  // that act on a running edit stay off.
  EXPECT_TRUE(enabled(L"ID_EDITCOMPONENT"));
  EXPECT_FALSE(enabled(L"ID_SAVECOMPONENT"));
  EXPECT_FALSE(enabled(L"ID_EDITBASEPOINT"));

  // An external reference edited in place keeps its base point.
  edits->Push(CJxRefEditSettings(OdDbObjectId(), addBlock(db, L"WALLS", true)));
  edits->SetREFEDITNAME(CJxString(L"WALLS"));
  EXPECT_FALSE(enabled(L"ID_EDITCOMPONENT"));
  for (const wchar_t* id : {L"ID_SAVECOMPONENT", L"ID_CLOSECOMPONENT", L"ID_ADDELEMENTS", L"ID_REMOVEELEMENTS"})
    EXPECT_TRUE(enabled(id)) << QString::fromWCharArray(id).toStdString();
  EXPECT_FALSE(enabled(L"ID_EDITBASEPOINT")) << "the edit is of an external reference";
  // Both marks are taken back, so that the next edit starts from a drawing without one.
  edits->SetREFEDITNAME(CJxString());
  edits->Pop();

  // A block of the drawing edited in place has a base point to move.
  edits->Push(CJxRefEditSettings(OdDbObjectId(), addBlock(db, L"DOOR", false)));
  edits->SetREFEDITNAME(CJxString(L"DOOR"));
  // The only difference from the edit before is the kind of block, so the base point entry must be
  // reading it from the pushed block.
  EXPECT_TRUE(enabled(L"ID_EDITBASEPOINT"));
  EXPECT_TRUE(enabled(L"ID_SAVECOMPONENT"));
  edits->SetREFEDITNAME(CJxString());
  edits->Pop();

  // The block editor open and no reference edited in place.
  edits->SetBEDITNAME(CJxString(L"DOOR"));
  for (const wchar_t* id : editing)
    EXPECT_FALSE(enabled(id)) << "block editor: " << QString::fromWCharArray(id).toStdString();
  edits->SetBEDITNAME(CJxString());
  services().GetJxDocumentManagerImpl()->Destroy();
}

} // namespace
