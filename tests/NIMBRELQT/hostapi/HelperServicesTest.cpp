// The automation helper's services besides hatches, inside a started
// application: the colour picker's texts, the UCS history, the point in a
// polygon and transforms of objects.
#include "HostTestSupport.h"
#include "CJxVQAPIHelperImpl.h"
#include "CJxDocumentUIHook.h"
#include <CJxQtColorPicker.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbLayoutManager.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbViewport.h>
#include <OdResBuf.h>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
// The started application is the program's (HatchHelperTest.cpp).

TEST(HelperColours, ThePickersTextGivesTheColourOrLeavesIt)
{
  CJxVQAPIHelperImpl helper;
  std::unique_ptr<CJxDialog> dialog(helper.CreateColorPicker(true, false));
  CJxQtColorPicker* picker = dynamic_cast<CJxQtColorPicker*>(dialog.get());
  ASSERT_NE(picker, nullptr);
  // A new picker starts black.
  EXPECT_EQ(picker->getColor().toStdString(), "0,0,0");
  QLineEdit* edit = picker->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  const OdCmColor start = OdCmColor::fromRGB(9, 9, 9);
  struct Case {
    const char* text;
    int method;   // 0: the colour stays
    int index, r, g, b;
  } const cases[] = {
    {"ByLayer", OdCmColor::kByLayer, 0, 0, 0, 0},
    {"ByBlock", OdCmColor::kByBlock, 0, 0, 0, 0},
    {"bylayer", 0, 0, 0, 0, 0},          // seven characters, no comma
    {"7", OdCmColor::kByACI, 7, 0, 0, 0},
    {"255,0,0", OdCmColor::kByColor, 0, 255, 0, 0},
    {"1,2", OdCmColor::kByACI, 0, 0, 0, 0},  // three characters: an index, not a number
    {"1,2,3,4", 0, 0, 0, 0, 0},          // three commas
    {"256,0,0", OdCmColor::kByColor, 0, 0, 0, 0},
    {"x,5,7", OdCmColor::kByColor, 0, 0, 5, 7},
  };
  for (const Case& c : cases) {
    edit->setText(QString::fromLatin1(c.text));
    OdCmColor color = start;
    helper.getColorPickerColor(dialog.get(), color);
    if (!c.method) {
      EXPECT_EQ(color, start) << c.text;
      continue;
    }
    EXPECT_EQ(int(color.colorMethod()), c.method) << c.text;
    if (c.method == OdCmColor::kByACI)
      EXPECT_EQ(color.colorIndex(), c.index) << c.text;
    if (c.method == OdCmColor::kByColor) {
      EXPECT_EQ(color.red(), c.r) << c.text;
      EXPECT_EQ(color.green(), c.g) << c.text;
      EXPECT_EQ(color.blue(), c.b) << c.text;
    }
  }
  helper.setColorPickerColor(dialog.get(), OdCmColor::fromRGB(1, 2, 3));
  EXPECT_EQ(picker->getColor().toStdString(), "1,2,3");
  // Null and foreign dialogs are ignored.
  OdCmColor kept = start;
  helper.getColorPickerColor(nullptr, kept);
  CJxDialog plain(nullptr, false);
  helper.getColorPickerColor(&plain, kept);
  EXPECT_EQ(kept, start);
}

TEST(HelperUcs, TheHistoryGivesThePreviousSystemAndEmptyLeavesTheOutputs)
{
  CJxDocumentImpl* doc = JxHostTest::NewDocument();
  OdSmartPtr<CJxDatabase> db(doc->GetJxDatabase());
  CJxVQAPIHelperImpl helper;
  OdGeMatrix3d matrix;
  matrix.setToTranslation(OdGeVector3d(7, 7, 7));
  const OdGeMatrix3d before = matrix;
  OdDbObjectId ucs;
  OdDb::OrthographicView ortho = OdDb::kFrontView;
  EXPECT_FALSE(helper.GetPreviousUCS(db, matrix, ucs, ortho)) << "an empty history";
  EXPECT_EQ(matrix, before);
  EXPECT_EQ(ortho, OdDb::kFrontView);
  ASSERT_TRUE(helper.SaveCurrentUCS(db));
  ASSERT_TRUE(helper.GetPreviousUCS(db, matrix, ucs, ortho));
  EXPECT_TRUE(ucs.isNull());
  EXPECT_EQ(ortho, OdDb::kNonOrthoView);
  EXPECT_EQ(matrix, OdGeMatrix3d()) << "the world system of a new drawing";
  EXPECT_FALSE(helper.SaveCurrentUCS(OdSmartPtr<CJxDatabase>()));
}

TEST(HelperGeometry, PointsInPolygonsAndObjectsMoved)
{
  CJxVQAPIHelperImpl helper;
  const OdGePoint2d square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  struct Case {
    OdGePoint2d p;
    bool in;
  } const cases[] = {{{2, 2}, true}, {{4, 2}, true}, {{5, 2}, false}, {{4.05, 2}, true}, {{-1, -1}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(helper.isVQAPIPointBelongPoly(c.p, square, 4, OdGeTol(0.1)), c.in) << c.p.x << "," << c.p.y;

  CJxDocumentImpl* doc = JxHostTest::NewDocument();
  CJxDatabase* db = doc->GetJxDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  const OdDbObjectId id = space->appendOdDbEntity(line);
  line.release();
  OdGeMatrix3d move;
  move.setToTranslation(OdGeVector3d(10, 0, 0));
  helper.TransformSelectionSetObjectArray(db, {id}, move);
  OdDbLinePtr moved = OdDbLine::cast(id.openObject().get());
  EXPECT_EQ(moved->startPoint(), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(moved->endPoint(), OdGePoint3d(11, 0, 0));
}

// The API module calls the helper through its table of virtual operations
// alone, so their order is the contract between the two libraries: the
// destructor's two entries first, then positions 1 to 21. A pointer to a
// virtual member holds one more than its entry's byte offset in the table.
namespace {
template <class F> std::ptrdiff_t slotOf(F member)
{
  static_assert(sizeof(F) == 2 * sizeof(std::uintptr_t), "a member pointer of the common form");
  std::uintptr_t words[2];
  std::memcpy(words, &member, sizeof(words));
  return (std::ptrdiff_t(words[0]) - 1) / std::ptrdiff_t(sizeof(void*));
}
} // namespace

TEST(HelperInterface, TheOperationsKeepTheirPositions)
{
  const std::ptrdiff_t entries[] = {
    slotOf(&CJxVQAPIHelper::SaveCurrentUCS),
    slotOf(&CJxVQAPIHelper::GetPreviousUCS),
    slotOf(&CJxVQAPIHelper::GetShapeDefinition),
    slotOf(&CJxVQAPIHelper::IsShapeFile),
    slotOf(&CJxVQAPIHelper::GetAvailableShapes),
    slotOf(&CJxVQAPIHelper::GetLISPFuncName),
    slotOf(&CJxVQAPIHelper::FixEmptyLayouts),
    slotOf(&CJxVQAPIHelper::GetDefaultSaveAsData),
    slotOf(&CJxVQAPIHelper::CreateColorPicker),
    slotOf(&CJxVQAPIHelper::getColorPickerColor),
    slotOf(&CJxVQAPIHelper::setColorPickerColor),
    slotOf(&CJxVQAPIHelper::SetVisibleOnStartup),
    slotOf(&CJxVQAPIHelper::DoPaperSpaceSelection),
    slotOf(&CJxVQAPIHelper::UpdateLayoutTabs),
    slotOf(&CJxVQAPIHelper::TransformSelectionSetObjectArray),
    slotOf(&CJxVQAPIHelper::SynchronizeBlockAttributes),
    slotOf(&CJxVQAPIHelper::CreateHatchByEntities),
    slotOf(&CJxVQAPIHelper::CreateHatchByInternalPoints),
    slotOf(&CJxVQAPIHelper::CreateHatchByBoundary),
    slotOf(&CJxVQAPIHelper::isVQAPIPointBelongPoly),
    slotOf(&CJxVQAPIHelper::ShowPremiumHelp),
  };
  for (std::ptrdiff_t position = 1; position <= 21; ++position)
    EXPECT_EQ(entries[position - 1], position + 1) << "position " << position;
}

// The layout tabs brought up to date: the document's window and the status
// bar's switches, which the main window's hook gives.
TEST(HelperLayoutTabs, TheStatusBarFollowsTheDocument)
{
  struct Recorder : CJxDocumentUIHook {
    void UpdateButtons(CJxDocument* document) override { seen.push_back(document); }
    std::vector<CJxDocument*> seen;
  } recorder;
  // The new drawing's own updates come before the recorder listens.
  CJxDocumentImpl* doc = JxHostTest::NewDocument();
  CJxDocumentUIHook* before = CJxDocumentUIHook::Get();
  CJxDocumentUIHook::Register(&recorder);
  CJxVQAPIHelperImpl helper;
  helper.UpdateLayoutTabs(doc);
  helper.UpdateLayoutTabs(nullptr);
  CJxDocumentUIHook::Register(before);
  // The window's own tab update may bring the switches up to date as well:
  // every update is of this drawing, none of the missing one.
  ASSERT_FALSE(recorder.seen.empty());
  for (CJxDocument* seen : recorder.seen)
    EXPECT_EQ(seen, doc);
  // Without a main window no dock is kept visible, and nothing breaks.
  QWidget plain;
  helper.SetVisibleOnStartup(&plain);
  helper.SetVisibleOnStartup(nullptr);
}

TEST(HelperLayouts, AnEmptySheetGetsAViewportShowingTheWholeModel)
{
  CJxDocumentImpl* doc = JxHostTest::NewDocument();
  CJxDatabase* db = doc->GetJxDatabase();
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 50, 0));
    model->appendOdDbEntity(line);
  }
  OdDbObjectId layoutId, blockId;
  ASSERT_EQ(odDbLayoutManager()->createLayout(OdString(L"Empty"), db, &layoutId, &blockId), eOk);
  // A sheet is made with its paper; without it, it is empty.
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
    ASSERT_FALSE(layout.isNull());
    OdDbObjectPtr paper = layout->overallVportId().openObject(OdDb::kForWrite);
    ASSERT_FALSE(paper.isNull());
    paper->erase();
    ASSERT_TRUE(layout->getViewportArray().isEmpty());
  }
  OdArray<OdDbObjectId> layouts;
  layouts.push_back(layoutId);
  layouts.push_back(OdDbObjectId());  // passed over
  CJxVQAPIHelperImpl().FixEmptyLayouts(layouts, db);

  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(blockId.openObject().get());
  ASSERT_FALSE(sheet.isNull());
  OdDbViewportPtr viewport;
  for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
    if (OdDbViewportPtr v = OdDbViewport::cast(it->objectId().openObject().get()))
      viewport = v;
  ASSERT_FALSE(viewport.isNull()) << "the sheet was given a viewport";
  EXPECT_NEAR(viewport->viewCenter().x, 50, 1e-6);
  EXPECT_NEAR(viewport->viewCenter().y, 25, 1e-6);
  const double fitted = std::max(50.0, 100.0 * viewport->height() / viewport->width()) * 1.02;
  EXPECT_NEAR(viewport->viewHeight(), fitted, 1e-6) << "the model's extents with a margin of 1.02";
}

namespace {
// A compiled shape file of the given shapes (number, name), each a plain
// one-vector shape.
QByteArray compiledShapes(const std::vector<std::pair<unsigned short, const char*>>& shapes)
{
  QByteArray defs, index;
  unsigned short low = 0xFFFF, high = 0;
  const auto word = [](QByteArray& out, unsigned short v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
  };
  std::vector<QByteArray> bodies;
  for (const auto& shape : shapes) {
    QByteArray body(shape.second);
    body.append('\0');
    body.append("\x01\x8c\x00", 3);
    bodies.push_back(body);
    low = std::min(low, shape.first);
    high = std::max(high, shape.first);
  }
  for (size_t i = 0; i < shapes.size(); ++i) {
    word(index, shapes[i].first);
    word(index, (unsigned short)bodies[i].size());
    defs.append(bodies[i]);
  }
  QByteArray data("AutoCAD-86 shapes 1.0\r\n\x1a");
  word(data, low);
  word(data, high);
  word(data, (unsigned short)shapes.size());
  return data + index + defs;
}
} // namespace

// Of two shape-file styles holding a shape of one name the later in the
// table answers, with its own number; names match in any case.
TEST(HelperShapes, AShapeInTwoStylesIsTheLaterStylesShape)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::pair<const char*, QByteArray> files[] = {
    {"first.shx", compiledShapes({{1, "BOX"}, {2, "TRI"}})},
    {"second.shx", compiledShapes({{5, "STAR"}, {9, "BOX"}})},
    // A file that holds its shapes out of their codes' order: walked by code.
    {"third.shx", compiledShapes({{8, "HEX"}, {4, "hex"}, {3, "ZED"}})},
  };
  CJxDocumentImpl* doc = JxHostTest::NewDocument();
  OdSmartPtr<CJxDatabase> db(doc->GetJxDatabase());
  std::vector<OdDbObjectId> styles;
  {
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(table.isNull());
    for (const auto& f : files) {
      QFile out(dir.filePath(QString::fromLatin1(f.first)));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(f.second);
      out.close();
      OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
      record->setName(OdString(QString::fromLatin1(f.first).section(QLatin1Char('.'), 0, 0).toStdWString().c_str()));
      record->setIsShapeFile(true);
      record->setFileName(OdString(out.fileName().toStdWString().c_str()));
      styles.push_back(table->add(record));
    }
  }
  CJxVQAPIHelperImpl helper;
  OdDbObjectId style;
  unsigned short number = 0;
  ASSERT_TRUE(helper.GetShapeDefinition(CJxString(L"box"), db, &style, &number));
  EXPECT_EQ(style, styles[1]);
  EXPECT_EQ(number, 9);
  ASSERT_TRUE(helper.GetShapeDefinition(CJxString(L"TRI"), db, &style, &number));
  EXPECT_EQ(style, styles[0]);
  EXPECT_EQ(number, 2);
  ASSERT_TRUE(helper.GetShapeDefinition(CJxString(L"HEX"), db, &style, &number));
  EXPECT_EQ(style, styles[2]);
  EXPECT_EQ(number, 4);
  EXPECT_FALSE(helper.GetShapeDefinition(CJxString(L"NONE"), db, &style, &number));
  EXPECT_TRUE(style.isNull());
  EXPECT_EQ(number, 0);
  QList<QString> names;
  ASSERT_TRUE(helper.GetAvailableShapes(db, &names));
  EXPECT_EQ(QStringList(names).join(QLatin1Char(' ')).toStdString(), "BOX TRI STAR BOX ZED hex HEX");
  EXPECT_FALSE(helper.GetAvailableShapes(OdSmartPtr<CJxDatabase>(), &names));
  EXPECT_TRUE(names.isEmpty()) << "the list is emptied first";
}
