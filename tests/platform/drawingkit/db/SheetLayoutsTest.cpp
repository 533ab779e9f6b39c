// Sheets made, copied, reordered, renamed and deleted through the layout
// manager: what each leaves in the drawing, and in the DXF file as ezdxf
// reads it.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLayout.h>
#include <OdDbLayoutManager.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Kit = DbTestKit;

OdDbLayoutPtr layoutOf(OdDbDatabase* db, const wchar_t* name)
{
  return OdDbLayout::cast(db->findLayoutNamed(OdString(name)).openObject().get());
}

int drawnOn(OdDbDatabase* db, const wchar_t* name)
{
  OdDbLayoutPtr layout = layoutOf(db, name);
  if (layout.isNull())
    return -1;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

void drawOnSheet(OdDbDatabase* db, const wchar_t* name)
{
  OdDbLayoutPtr layout = layoutOf(db, name);
  OdDbBlockTableRecordPtr block =
    OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(OdGePoint3d(10, 10, 0));
  line->setEndPoint(OdGePoint3d(100, 50, 0));
  block->appendOdDbEntity(line);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db);
  circle->setCenter(OdGePoint3d(50, 50, 0));
  circle->setRadius(20);
  block->appendOdDbEntity(circle);
}

// CVPORT on a sheet names the viewport the model is worked in through: one
// of the sheet's that is on, each numbered apart from the others when
// appended; 1 is the paper, where new entities go to the sheet again.
TEST(SheetLayouts, CVPORTOnASheetIsTheViewportWorkedIn)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  db->setSysVar(L"CTAB", OdResBuf::newRb(5005, OdString(L"Layout1")));
  ASSERT_FALSE(db->getTILEMODE());
  const OdDbObjectId sheet = db->getPaperSpaceId();
  std::vector<OdDbObjectId> viewports;
  for (int i = 0; i < 3; ++i) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(sheet.openObject(OdDb::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setDatabaseDefaults(db);
    vp->setCenterPoint(OdGePoint3d(50 + 100 * i, 50, 0));
    vp->setWidth(80);
    vp->setHeight(80);
    if (i == 2)
      vp->setOff();
    viewports.push_back(block->appendOdDbEntity(vp));
  }
  auto number = [](const OdDbObjectId& id) { return int(OdDbViewport::cast(id.openObject().get())->number()); };
  EXPECT_EQ(number(viewports[0]), 2);
  EXPECT_EQ(number(viewports[1]), 3) << "a second viewport takes the next number";
  EXPECT_EQ(number(viewports[2]), 4);
  auto cvport = [&]() { return int(db->getSysVar(L"CVPORT")->getInt16()); };
  auto set = [&](int n) {
    try {
      db->setSysVar(L"CVPORT", OdResBuf::newRb(5003, n));
      return true;
    } catch (const OdError&) {
      return false;
    }
  };
  EXPECT_EQ(cvport(), 1) << "a sheet starts on its paper";
  EXPECT_EQ(db->currentSpaceId(), sheet);
  ASSERT_TRUE(set(3));
  EXPECT_EQ(cvport(), 3);
  EXPECT_EQ(db->sheetViewportId(), viewports[1]);
  EXPECT_EQ(db->currentSpaceId(), db->getModelSpaceId()) << "the model is worked in through the viewport";
  for (int refused : {4, 9, 0}) {
    EXPECT_FALSE(set(refused)) << refused << ": off, missing or no number";
    EXPECT_EQ(cvport(), 3);
  }
  // The viewport worked in erased: the paper again.
  OdDbViewport::cast(viewports[1].openObject(OdDb::kForWrite).get())->erase(true);
  EXPECT_EQ(cvport(), 1);
  ASSERT_TRUE(set(2));
  ASSERT_TRUE(set(1));
  EXPECT_EQ(cvport(), 1);
  EXPECT_EQ(db->currentSpaceId(), sheet);
  // The model tab keeps its own number.
  ASSERT_TRUE(set(2));
  db->setTILEMODE(true);
  EXPECT_EQ(cvport(), 2);
  EXPECT_EQ(db->currentSpaceId(), db->getModelSpaceId());
  EXPECT_TRUE(db->sheetViewportId().isNull());
}

TEST(SheetLayouts, MadeCopiedAndReorderedSheetsAreWrittenToTheFile)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbLayoutManager* m = odDbLayoutManager();
  drawOnSheet(db, L"Layout1");
  {
    OdDbLayout::cast(db->findLayoutNamed(OdString(L"Layout1")).openObject(OdDb::kForWrite).get())
      ->setPlotPaperSize(420, 297);
  }
  ASSERT_EQ(m->createLayout(OdString(L"Layout2"), db), eOk);
  EXPECT_EQ(m->createLayout(OdString(L"LAYOUT2"), db), eDuplicateRecordName) << "names compare without case";
  EXPECT_EQ(m->createLayout(OdString(), db), eInvalidInput);
  EXPECT_EQ(layoutOf(db, L"Layout2")->getTabOrder(), 2);
  // The copy goes first and carries the sheet's paper and drawing.
  ASSERT_EQ(m->cloneLayout(OdString(L"Layout1"), OdString(L"Layout1(1)"), 1, db), eOk);
  EXPECT_EQ(m->cloneLayout(OdString(L"Model"), OdString(L"M2"), 1, db), eInvalidInput);
  EXPECT_EQ(m->cloneLayout(OdString(L"None"), OdString(L"M2"), 1, db), eKeyNotFound);
  EXPECT_EQ(drawnOn(db, L"Layout1(1)"), 3) << "the drawing and the copy's own paper";
  EXPECT_EQ(drawnOn(db, L"Layout1"), 2) << "the source keeps its own";
  // Layout2 to the front.
  ASSERT_EQ(m->setTabOrder(OdString(L"Layout2"), 1, db), eOk);
  EXPECT_EQ(m->setTabOrder(OdString(L"Model"), 1, db), eInvalidInput);

  Kit::TempDir dir;
  const auto file = dir.path("sheets.dxf");
  OdDbDatabasePtr back = Kit::roundTrip(db, file);
  EXPECT_EQ(layoutOf(back, L"Layout2")->getTabOrder(), 1);
  EXPECT_EQ(layoutOf(back, L"Layout1(1)")->getTabOrder(), 2);
  EXPECT_EQ(layoutOf(back, L"Layout1")->getTabOrder(), 3);
  EXPECT_EQ(drawnOn(back, L"Layout1(1)"), 3);
  bool ok = false;
  const std::string seen = Kit::dxftool("layouts '" + file.string() + "'", &ok);
  ASSERT_TRUE(ok) << seen;
  EXPECT_NE(seen.find("[\"Layout2\", 1, [\"VIEWPORT\"], "), std::string::npos) << seen;
  EXPECT_NE(seen.find("[\"Layout1(1)\", 2, [\"CIRCLE\", \"LINE\", \"VIEWPORT\"], 420.0, 297.0]"),
            std::string::npos)
    << seen;
  EXPECT_NE(seen.find("[\"Layout1\", 3, [\"CIRCLE\", \"LINE\"], 420.0, 297.0]"), std::string::npos) << seen;
  EXPECT_EQ(Kit::audit(file).errors, 0) << Kit::audit(file).text;
}

// The sheet's viewports in its order, by their numbers.
std::vector<int> viewportNumbers(OdDbDatabase* db, const wchar_t* name)
{
  std::vector<int> numbers;
  OdDbLayoutPtr layout = layoutOf(db, name);
  if (layout.isNull())
    return numbers;
  for (const OdDbObjectId& id : layout->getViewportArray())
    numbers.push_back(OdDbViewport::cast(id.openObject().get())->number());
  return numbers;
}

// A sheet made new, copied from one with its paper or from one without,
// has its paper (its viewport number 1) at once, first on its block and
// once: over its limits, or with the frame of the source's paper. Making
// it current, and making it current again, gives it no second one; the
// DXF file written before it was ever shown holds it, as ezdxf reads it.
TEST(SheetLayouts, ANewOrCopiedSheetHasItsPaperFromTheStartAndOnce)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbLayoutManager* m = odDbLayoutManager();
  const std::vector<int> paperAlone{1};
  ASSERT_EQ(m->createLayout(OdString(L"Fresh"), db), eOk);
  EXPECT_EQ(viewportNumbers(db, L"Fresh"), paperAlone);
  EXPECT_EQ(drawnOn(db, L"Fresh"), 1) << "the paper alone";
  {
    OdDbLayoutPtr fresh = layoutOf(db, L"Fresh");
    OdDbViewportPtr paper = OdDbViewport::cast(fresh->overallVportId().openObject().get());
    ASSERT_FALSE(paper.isNull());
    const OdGePoint2d low = fresh->getLimMin(), high = fresh->getLimMax();
    ASSERT_GT(high.x, low.x);
    EXPECT_DOUBLE_EQ(paper->centerPoint().x, (low.x + high.x) / 2);
    EXPECT_DOUBLE_EQ(paper->centerPoint().y, (low.y + high.y) / 2);
    EXPECT_DOUBLE_EQ(paper->width(), high.x - low.x);
    EXPECT_DOUBLE_EQ(paper->height(), high.y - low.y);
    EXPECT_TRUE(paper->isOn());
  }
  // A viewport onto the model added to it is numbered apart from the paper.
  {
    OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast(layoutOf(db, L"Fresh")->getBlockTableRecordId().openObject(OdDb::kForWrite).get());
    OdDbViewportPtr view = OdDbViewport::createObject();
    view->setDatabaseDefaults(db);
    view->setCenterPoint(OdGePoint3d(100, 100, 0));
    view->setWidth(80);
    view->setHeight(60);
    view->setOn();
    block->appendOdDbEntity(view);
  }
  drawOnSheet(db, L"Fresh");
  {
    OdDbViewportPtr paper =
      OdDbViewport::cast(layoutOf(db, L"Fresh")->overallVportId().openObject(OdDb::kForWrite).get());
    paper->setCenterPoint(OdGePoint3d(7, 8, 0));
    paper->setWidth(30);
    paper->setHeight(20);
  }
  // Copies of a sheet with its paper and of one without (a new drawing's
  // first sheet, never shown).
  ASSERT_EQ(m->cloneLayout(OdString(L"Fresh"), OdString(L"Fresh(1)"), 9, db), eOk);
  ASSERT_EQ(m->cloneLayout(OdString(L"Layout1"), OdString(L"Layout1(1)"), 9, db), eOk);
  EXPECT_EQ(viewportNumbers(db, L"Fresh(1)"), (std::vector<int>{1, 2}));
  EXPECT_EQ(drawnOn(db, L"Fresh(1)"), 4) << "paper, viewport, line and circle";
  EXPECT_EQ(viewportNumbers(db, L"Layout1(1)"), paperAlone);
  {
    OdDbViewportPtr paper = OdDbViewport::cast(layoutOf(db, L"Fresh(1)")->overallVportId().openObject().get());
    ASSERT_FALSE(paper.isNull());
    EXPECT_DOUBLE_EQ(paper->centerPoint().x, 7);
    EXPECT_DOUBLE_EQ(paper->centerPoint().y, 8);
    EXPECT_DOUBLE_EQ(paper->width(), 30);
    EXPECT_DOUBLE_EQ(paper->height(), 20);
  }
  Kit::TempDir dir;
  const auto unshown = dir.path("unshown.dxf");
  OdDbDatabasePtr back = Kit::roundTrip(db, unshown);
  EXPECT_EQ(viewportNumbers(back, L"Fresh"), (std::vector<int>{1, 2}));
  EXPECT_EQ(viewportNumbers(back, L"Layout1(1)"), paperAlone);
  bool ok = false;
  const std::string seen = Kit::dxftool("papers '" + unshown.string() + "'", &ok);
  ASSERT_TRUE(ok) << seen;
  EXPECT_NE(seen.find("\"Fresh\": {\"ids\": [1, 2], \"main\": [1, 7.0, 8.0, 30.0, 20.0]}"), std::string::npos)
    << seen;
  EXPECT_NE(seen.find("\"Fresh(1)\": {\"ids\": [1, 2], \"main\": [1, 7.0, 8.0, 30.0, 20.0]}"), std::string::npos)
    << seen;
  EXPECT_NE(seen.find("\"Layout1(1)\": {\"ids\": [1], \"main\": [1, "), std::string::npos) << seen;

  // Shown, left and shown again, each keeps its one paper.
  for (const wchar_t* name : {L"Fresh(1)", L"Layout1(1)", L"Model", L"Fresh(1)", L"Layout1(1)"})
    db->setCurrentLayout(OdString(name));
  EXPECT_EQ(viewportNumbers(db, L"Fresh(1)"), (std::vector<int>{1, 2}));
  EXPECT_EQ(viewportNumbers(db, L"Layout1(1)"), paperAlone);
  EXPECT_EQ(Kit::audit(unshown).errors, 0) << Kit::audit(unshown).text;
}

TEST(SheetLayouts, DeletingTheCurrentSheetMakesItsNeighbourCurrent)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbLayoutManager* m = odDbLayoutManager();
  EXPECT_EQ(m->deleteLayout(OdString(L"Layout1"), db), eVetoed) << "the only sheet stays";
  EXPECT_EQ(m->deleteLayout(OdString(L"Model"), db), eInvalidInput);
  EXPECT_EQ(m->deleteLayout(OdString(L"None"), db), eKeyNotFound);
  ASSERT_EQ(m->createLayout(OdString(L"B"), db), eOk);
  ASSERT_EQ(m->createLayout(OdString(L"C"), db), eOk);
  drawOnSheet(db, L"B");
  db->setCurrentLayout(OdString(L"B"));
  ASSERT_EQ(m->deleteLayout(OdString(L"B"), db), eOk);
  EXPECT_TRUE(db->findLayoutNamed(OdString(L"B")).isNull());
  EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(OdString(L"C"))) << "the sheet after it";
  EXPECT_EQ(layoutOf(db, L"C")->getTabOrder(), 2) << "the sheets are numbered again";
  // The paper space of a drawing that shows the model stays a sheet's.
  db->setCurrentLayout(OdString(L"Model"));
  ASSERT_EQ(m->deleteLayout(OdString(L"C"), db), eOk);
  EXPECT_EQ(OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get())->getLayoutId(),
            db->findLayoutNamed(OdString(L"Layout1")));
  Kit::TempDir dir;
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("left.dxf"));
  EXPECT_TRUE(back->findLayoutNamed(OdString(L"B")).isNull());
  EXPECT_TRUE(back->findLayoutNamed(OdString(L"C")).isNull());
  EXPECT_EQ(Kit::audit(dir.path("left.dxf")).errors, 0);
}

} // namespace
