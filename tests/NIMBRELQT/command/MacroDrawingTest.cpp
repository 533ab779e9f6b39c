// Menu macros sent to a real drawing of a started application (headless):
// the control sequences and the DIESEL behind "$M=" give the geometry the
// macro describes, the switches change the drawing's variables, and ^P's
// echo switch lasts only as long as the macro.
#include "DocumentTestSupport.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxHostAppServices.h>
#include <OdEdCommand.h>
#include <OdEditor.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbSymbolTable.h>
#include <OdDbViewport.h>
#include <OdDbViewportTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

namespace {

CJxDocumentManagerImpl& documents() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// The entities of model space, each as a short text: "line x1,y1 x2,y2" or
// "circle x,y r".
std::vector<std::string> entitiesOf(CJxDocument* document)
{
  std::vector<std::string> found;
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(document->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  char text[128];
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().safeOpenObject();
    if (OdDbLine* line = OdDbLine::cast(object.get()).get()) {
      std::snprintf(text, sizeof text, "line %g,%g %g,%g", line->startPoint().x, line->startPoint().y,
                    line->endPoint().x, line->endPoint().y);
    } else if (OdDbCircle* circle = OdDbCircle::cast(object.get()).get()) {
      std::snprintf(text, sizeof text, "circle %g,%g %g", circle->center().x, circle->center().y, circle->radius());
    } else {
      std::snprintf(text, sizeof text, "other");
    }
    found.push_back(text);
  }
  return found;
}

int variable(CJxDocument* document, const wchar_t* name)
{
  OdResBufPtr value = document->GetJxDatabase()->getSysVar(OdString(name));
  return value->restype() == 290 ? int(value->getBool()) : int(value->getInt16());
}

void setVariable(CJxDocument* document, const wchar_t* name, int v)
{
  OdResBufPtr current = document->GetJxDatabase()->getSysVar(OdString(name));
  OdResBufPtr value = OdResBuf::newRb(current->restype());
  if (current->restype() == 290)
    value->setBool(v != 0);
  else
    value->setInt16(short(v));
  document->GetJxDatabase()->setSysVar(OdString(name), value.get());
}

CJxHostAppServices* host()
{
  return dynamic_cast<CJxHostAppServices*>(StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices());
}

// A command that notes MENUECHO as it is while the command runs.
class RecordEchoCommand : public OdEdCommand {
public:
  explicit RecordEchoCommand(std::vector<short>* seen) : m_seen(seen) {}
  void addRef() override { ++m_refs; }
  void release() override
  {
    if (--m_refs == 0)
      delete this;
  }
  const OdString groupName() const override { return OdString(L"MACROTESTS"); }
  const OdString globalName() const override { return OdString(L"_RECORDECHO"); }
  const OdString localName() const override { return OdString(L"RECORDECHO"); }
  void execute(OdEdCommandContext*) override { m_seen->push_back(host()->getMENUECHO()); }
private:
  std::vector<short>* m_seen;
  long m_refs = 0;
};

class MacroOnADrawing : public ::testing::Test {
protected:
  void SetUp() override
  {
    document = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(document, nullptr);
    ASSERT_NE(host(), nullptr);
    savedEcho = host()->getMENUECHO();
  }
  void TearDown() override
  {
    host()->setMENUECHO(savedEcho);
    documents().Destroy();
  }
  short savedEcho = 0;
  // Sends the macro as a menu item does; a prompt still waiting after it
  // is cancelled, so no test waits for ever.
  void run(const wchar_t* macro)
  {
    QTimer safety;
    safety.setSingleShot(true);
    CJxDocument* d = document;
    QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, -5002, 5000); });
    safety.start(5000);
    JxSendCommand(false, document, nullptr, 1000, macro, 5000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(safety.isActive()) << "the macro left a prompt waiting";
  }
  CJxDocument* document = nullptr;
};

TEST_F(MacroOnADrawing, DrawsWhatTheMacroDescribes)
{
  struct Case {
    const wchar_t* macro;
    const char* drawn;
  };
  const Case cases[] = {
    {L"^C^C_LINE;0,0;10,0;;", "line 0,0 10,0"},
    {L"^C^C_LINE 1,2 3,4 ;", "line 1,2 3,4"},
    {L"$M=^C^C_CIRCLE;$(*,2,2.5),5;$(+,1,2);", "circle 5,5 3"},
    {L"$M=$(if,$(=,1,1),\"^C^C_LINE;1,1;2,2;;\",\"^C^C_LINE;9,9;8,8;;\")", "line 1,1 2,2"},
  };
  for (const Case& c : cases) {
    const size_t before = entitiesOf(document).size();
    run(c.macro);
    const std::vector<std::string> after = entitiesOf(document);
    ASSERT_EQ(after.size(), before + 1) << CJxString(c.macro).toQString().toStdString();
    EXPECT_EQ(after.back(), c.drawn) << CJxString(c.macro).toQString().toStdString();
  }
}

TEST_F(MacroOnADrawing, ACancelInsideTheMacroDropsItsRest)
{
  run(L"^C^C_LINE;0,0;^C_LINE;5,5;6,6;;");
  // The first LINE is cancelled at its second point: the cancelled
  // command drops the rest of the macro, the second LINE with it.
  EXPECT_TRUE(entitiesOf(document).empty());
}

TEST_F(MacroOnADrawing, SwitchesToggleTheDrawingsVariables)
{
  struct Case {
    const wchar_t* macro;
    const wchar_t* name;
    int before;
    int after;
  };
  const Case cases[] = {
    {L"^B", L"SNAPMODE", 0, 1}, {L"^B", L"SNAPMODE", 1, 0},       {L"^G", L"GRIDMODE", 1, 0},
    {L"^G^G", L"GRIDMODE", 0, 0}, {L"^E", L"SNAPISOPAIR", 2, 0}, {L"^E", L"SNAPISOPAIR", 0, 1},
  };
  for (const Case& c : cases) {
    setVariable(document, c.name, c.before);
    run(c.macro);
    EXPECT_EQ(variable(document, c.name), c.after) << CJxString(c.macro).toQString().toStdString();
  }
}

// ^V steps CVPORT through the viewports of what is shown: the tiled
// viewports of the model ("*ACTIVE" records) or the viewports of a sheet,
// wrapping round; the paper itself (1) stays where it is.
TEST_F(MacroOnADrawing, ControlVStepsThroughTheViewportsOfTheModelOrOfTheSheet)
{
  CJxDatabase* db = document->GetJxDatabase();
  auto cvport = [db]() { return int(db->getSysVar(L"CVPORT")->getInt16()); };
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getViewportTableId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(table.isNull());
    OdDbViewportTableRecordPtr second = OdDbViewportTableRecord::createObject();
    second->setName(L"*ACTIVE");
    table->add(second.get());
  }
  setVariable(document, L"TILEMODE", 1);
  setVariable(document, L"CVPORT", 2);
  run(L"^V");
  EXPECT_EQ(cvport(), 3) << "the second tiled viewport";
  run(L"^V");
  EXPECT_EQ(cvport(), 2) << "from the last back to the first";

  setVariable(document, L"TILEMODE", 0);
  std::vector<int> numbers;
  {
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(sheet.isNull());
    for (double x : {50.0, 150.0}) {
      OdDbViewportPtr vp = OdDbViewport::createObject();
      vp->setDatabaseDefaults(db);
      vp->setCenterPoint(OdGePoint3d(x, 50, 0));
      vp->setWidth(80);
      vp->setHeight(80);
      sheet->appendOdDbEntity(vp);
      numbers.push_back(vp->number());
    }
  }
  ASSERT_EQ(numbers.size(), 2u);
  ASSERT_NE(numbers[0], numbers[1]);
  // The sheet's viewports in its order, the paper's own (1) left out: the
  // sheet may have got one of its own when it was first made current.
  std::vector<int> order;
  {
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
    ASSERT_FALSE(sheet.isNull());
    for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
      if (!vp.isNull() && vp->number() != 1)
        order.push_back(vp->number());
    }
  }
  ASSERT_GE(order.size(), 2u);
  setVariable(document, L"CVPORT", order.front());
  ASSERT_EQ(cvport(), order.front());
  for (std::size_t i = 1; i < order.size(); ++i) {
    run(L"^V");
    EXPECT_EQ(cvport(), order[i]) << "the sheet's next viewport";
  }
  run(L"^V");
  EXPECT_EQ(cvport(), order.front()) << "and round again";
  setVariable(document, L"CVPORT", 1);
  run(L"^V");
  EXPECT_EQ(cvport(), 1) << "the paper stays";
}

TEST_F(MacroOnADrawing, ControlPLastsAsLongAsTheMacro)
{
  std::vector<short> seen;
  OdEdCommandPtr command(new RecordEchoCommand(&seen));
  odedRegCmds()->addCommand(command.get());
  struct Case {
    short before;
    const wchar_t* macro;
    short during;
  };
  const Case cases[] = {
    {0, L"^PRECORDECHO;", 1},
    {0, L"^P^PRECORDECHO;", 0},
    {1, L"^PRECORDECHO;", 0},
    {2, L"^PRECORDECHO;", 3},
    // With bit 2 set ^P does nothing.
    {4, L"^PRECORDECHO;", 4},
  };
  for (const Case& c : cases) {
    seen.clear();
    host()->setMENUECHO(c.before);
    run(c.macro);
    EXPECT_EQ(seen, std::vector<short>{c.during}) << c.before << " " << CJxString(c.macro).toQString().toStdString();
    EXPECT_EQ(host()->getMENUECHO(), c.before) << "after the macro";
  }
  odedRegCmds()->removeCmd(OdString(L"MACROTESTS"), OdString(L"_RECORDECHO"));
}

} // namespace
