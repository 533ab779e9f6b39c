// The toolbar controls a definition makes: the style lists filled from the
// active drawing's tables, showing the system variable's value and setting
// it when an entry is picked (a preview list sets nothing); without a
// drawing a list is empty and off. The undo and redo buttons follow the
// drawing's steps.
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
#include <QApplication>
#include <QTimer>
#include <memory>

namespace {

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

// The name of the drawing's current layer.
QString currentLayer(OdDbDatabase* db)
{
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

  std::unique_ptr<CJxQtStyleComboBox> list(qobject_cast<CJxQtStyleComboBox*>(layers->CreateControl(&parent, false)));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSource(), CJxQtStyleComboBox::kLayers);
  list->Refresh();
  EXPECT_EQ(list->count(), 0) << "no drawing";
  EXPECT_FALSE(list->isEnabled());

  CJxDocument* document = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  OdDbDatabase* db = document->GetJxDatabase();
  {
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
  EXPECT_EQ(list->GetValues().value(list->currentIndex()), currentLayer(db)) << "the current layer is shown";

  // Picking an entry makes it current through CLAYER.
  const int doors = list->GetValues().indexOf(QStringLiteral("Doors"));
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
  emit preview->activated(walls);
  EXPECT_EQ(currentLayer(db), QStringLiteral("Doors"));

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
  CJxUIGroupImpl group;
  QWidget parent;
  for (const auto& c : cases) {
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(c.id), nullptr));
    group.GetUIItemDefinitions()->Add(definition);
    std::unique_ptr<QWidget> made(definition->CreateControl(&parent, false));
    auto* list = qobject_cast<CJxQtStyleComboBox*>(made.get());
    ASSERT_NE(list, nullptr) << CJxString(c.id).toQString().toStdString();
    EXPECT_EQ(list->GetSource(), c.source) << c.variable;
    EXPECT_EQ(list->GetVariable(), QLatin1String(c.variable));
  }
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
  std::unique_ptr<QObject> undoMade(undo->CreateToolbarAction()), redoMade(redo->CreateToolbarAction());
  auto* undoButton = qobject_cast<CJxUndoRedoControl*>(undoMade.get());
  auto* redoButton = qobject_cast<CJxUndoRedoControl*>(redoMade.get());
  ASSERT_TRUE(undoButton && redoButton);
  EXPECT_FALSE(undoButton->IsRedo());
  EXPECT_TRUE(redoButton->IsRedo());
  EXPECT_EQ(CJxUIItemDefinitionImpl::FromAction(undoButton), undo) << "the action carries its definition";
  auto state = [&]() {
    undoButton->UpdateState();
    redoButton->UpdateState();
    return std::make_pair(undoButton->isEnabled(), redoButton->isEnabled());
  };
  EXPECT_EQ(state(), std::make_pair(false, false)) << "no drawing";

  CJxDocument* document = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [document]() { JxSendCommand(true, document, nullptr, -5002, -5002, 5000); });
  safety.start(5000);
  EXPECT_EQ(state(), std::make_pair(false, false)) << "a new drawing has no step";
  JxSendCommand(false, document, nullptr, 1000, L"_LINE 0,0 1,1 ;", 5000);
  EXPECT_EQ(state(), std::make_pair(true, false));
  JxSendCommand(false, document, nullptr, 1000, L"_U", 5000);
  EXPECT_EQ(state(), std::make_pair(false, true));
  undoMade.reset();
  redoMade.reset();
  services().GetJxDocumentManagerImpl()->Destroy();
}

} // namespace
