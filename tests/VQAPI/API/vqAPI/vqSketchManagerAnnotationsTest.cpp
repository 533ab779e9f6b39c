// The sketch manager's annotation inserts in a started application, where
// the drawing can be looked into between the calls: a note never changes
// the drawing's current text style; the line spacing bounds; the rows a
// table merges and the cell styles it gives them; a leader and its note
// are one undo step; temporary-entity mode appends nothing.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbLeader.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbTable.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <vqDocument.h>
#include <vqAttributeDefinition.h>
#include <vqHyperLink.h>
#include <vqLeader.h>
#include <vqModel.h>
#include <vqNote.h>
#include <vqPolyLine3D.h>
#include <vqSketchManager.h>
#include <vqTable.h>
#include <cmath>
#include <limits>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

using Env = VqApiStartedApplication;
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

class Annotations : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    vqModel* model = nullptr;
    ASSERT_TRUE(document->GetModel(&model));
    ASSERT_TRUE(model->GetSketchManager(&sketch));
  }
  void TearDown() override
  {
    if (app)
      app->put_TemporaryEntityMode(false);
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  std::vector<OdDbObjectId> modelEntities()
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
  template <class T> OdSmartPtr<T> last()
  {
    const std::vector<OdDbObjectId> ids = modelEntities();
    return ids.empty() ? OdSmartPtr<T>() : T::cast(ids.back().openObject().get());
  }

  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSketchManager* sketch = nullptr;
};

// A drawing whose current text style does not open: both note inserts use the
// standard style and leave TEXTSTYLE as it was.
TEST_F(Annotations, NotesNeverChangeTheCurrentTextStyle)
{
  // The current style erased: it no longer opens.
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(db()->getTextStyleTableId().openObject(OdDb::kForWrite).get());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(L"Passing");
  const OdDbObjectId passing = styles->add(style);
  style.release();
  styles.release();
  db()->setTEXTSTYLE(passing);
  ASSERT_EQ(passing.openObject(OdDb::kForWrite)->erase(), eOk);
  ASSERT_EQ(db()->getTEXTSTYLE(), passing);
  QString a = QStringLiteral("A");
  vqNote* note = nullptr;
  ASSERT_TRUE(sketch->InsertNote(0, 10, 0, 10, 0, 0, {&a}, &note));
  ASSERT_NE(note, nullptr);
  OdDbMTextPtr text = last<OdDbMText>();
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(text->textStyle(), db()->getTextStyleStandardId());
  text.release();
  ASSERT_TRUE(sketch->InsertNoteWithParameters(0, 10, 0, 10, 0, 0, {&a}, 0, 2, vqNoteJustification_MiddleCenter,
                                               vqNoteLineSpacingStyle_Exactly, 2 * 5.0 / 3.0, QString(), 8, &note));
  text = last<OdDbMText>();
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(text->textStyle(), db()->getTextStyleStandardId());
  EXPECT_EQ(int(text->attachment()), 5);
  EXPECT_EQ(text->lineSpacingStyle(), 2);
  text.release();
  EXPECT_EQ(db()->getTEXTSTYLE(), passing) << "the drawing's TEXTSTYLE changed";
}

// The spacing factor is the distance over 5/3 of the height; 0.25 and 4
// are taken, what lies outside (or is no number) appends nothing.
TEST_F(Annotations, LineSpacingFactorsOutsideAQuarterToFourAreRefused)
{
  struct Case {
    double height, distance;
    bool taken;
    double factor;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{3, 5, true, 1.0},       {3, 20, true, 4.0},  {3, 21, false, 0},
                        {3, 1.25, true, 0.25},   {3, 1.2, false, 0},  {3, nan, false, 0},
                        {0, 5, false, 0}};
  QString a = QStringLiteral("A");
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << ", distance " << c.distance);
    const size_t before = modelEntities().size();
    vqNote* note = nullptr;
    EXPECT_EQ(sketch->InsertNoteWithParameters(0, 10, 0, 10, 0, 0, {&a}, 0, c.height, vqNoteJustification_TopLeft,
                                               vqNoteLineSpacingStyle_AtLeast, c.distance, QStringLiteral("Standard"),
                                               8, &note),
              c.taken ? 1 : 0);
    ASSERT_EQ(modelEntities().size(), before + (c.taken ? 1 : 0));
    if (c.taken) {
      OdDbMTextPtr text = last<OdDbMText>();
      EXPECT_NEAR(text->lineSpacingFactor(), c.factor, 1e-12);
    } else {
      EXPECT_EQ(note, nullptr);
    }
  }
}

// Which rows a table merges and which cell style each row takes, for the
// three row kinds; the block for other readers is made.
TEST_F(Annotations, TablesMergeTitleRowsAndStyleEachRow)
{
  struct Case {
    vqTableCellType_e first, second, other;
    bool merged[4];
    const wchar_t* styles[4];
  };
  const auto T = vqTableCellType_Title, H = vqTableCellType_Header, D = vqTableCellType_Data;
  const Case cases[] = {
    {T, H, D, {true, false, false, false}, {L"_TITLE", L"_HEADER", L"_DATA", L"_DATA"}},
    {D, D, D, {false, false, false, false}, {L"_DATA", L"_DATA", L"_DATA", L"_DATA"}},
    {T, T, T, {true, true, true, true}, {L"_TITLE", L"_TITLE", L"_TITLE", L"_TITLE"}},
    {H, T, D, {false, true, false, false}, {L"_HEADER", L"_TITLE", L"_DATA", L"_DATA"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.first) << " " << int(c.second) << " " << int(c.other));
    vqTable* table = nullptr;
    ASSERT_TRUE(sketch->InsertTable(10, 20, 4, 3, 2, 5, c.first, c.second, c.other, &table));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getVqType(), vqTableType);
    OdDbTablePtr t = last<OdDbTable>();
    ASSERT_FALSE(t.isNull());
    ASSERT_EQ(t->numRows(), 4u);
    ASSERT_EQ(t->numColumns(), 3u);
    EXPECT_EQ(t->position(), OdGePoint3d(10, 20, 0));
    for (OdUInt32 r = 0; r < 4; ++r) {
      OdUInt32 minCol = 9, maxCol = 9;
      const bool merged = t->isMergedCell(r, 1, nullptr, nullptr, &minCol, &maxCol);
      EXPECT_EQ(merged, c.merged[r]) << "row " << r;
      if (merged)
        EXPECT_TRUE(minCol == 0 && maxCol == 2) << "row " << r << " merged across all columns";
      EXPECT_EQ(t->cellStyle(r, 2), OdString(c.styles[r])) << "row " << r;
    }
    EXPECT_EQ(t->tableStyle(), db()->getCTABLESTYLE());
    EXPECT_FALSE(t->blockTableRecord().isNull()) << "no block for other readers";
  }
}

// The leader and its note come as one undo step; undone, both go.
TEST_F(Annotations, ALeaderAndItsNoteAreOneUndoStep)
{
  const size_t before = modelEntities().size();
  vqLeader* leader = nullptr;
  ASSERT_TRUE(sketch->InsertLeader({0, 0, 0, 5, 5, 0, 10, 5, 0}, 20, QStringLiteral("NOTE"), &leader));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->getVqType(), vqLeaderType);
  const std::vector<OdDbObjectId> ids = modelEntities();
  ASSERT_EQ(ids.size(), before + 2);
  OdDbLeaderPtr l = OdDbLeader::cast(ids[before].openObject().get());
  ASSERT_FALSE(l.isNull());
  EXPECT_EQ(l->annotationObjId(), ids[before + 1]);
  EXPECT_EQ(l->annoType(), OdDbLeader::kMText);
  l.release();
  db()->undo();
  EXPECT_EQ(modelEntities().size(), before);
  // Without a note text the leader comes alone.
  ASSERT_TRUE(sketch->InsertLeader({0, 0, 0, 5, 5, 0}, 20, QString(), &leader));
  EXPECT_EQ(modelEntities().size(), before + 1);
  // More vertices than a file can count are refused whole.
  QList<double> many;
  for (int i = 0; i < 32768; ++i)
    many << i << (i % 2) << 0;
  EXPECT_FALSE(sketch->InsertLeader(many, 20, QStringLiteral("X"), &leader));
  EXPECT_EQ(leader, nullptr);
  EXPECT_EQ(modelEntities().size(), before + 1);
  many.erase(many.end() - 3, many.end());
  EXPECT_TRUE(sketch->InsertLeader(many, 20, QString(), &leader));
  EXPECT_EQ(modelEntities().size(), before + 2);
}

// In temporary-entity mode a table and an area link are handed out
// unowned and unappended; the area link's outline holds its corners.
TEST_F(Annotations, TemporaryEntityModeAppendsNothing)
{
  ASSERT_TRUE(app->put_TemporaryEntityMode(true));
  const size_t before = modelEntities().size();
  vqTable* table = nullptr;
  ASSERT_TRUE(sketch->InsertTable(0, 0, 2, 2, 1, 1, vqTableCellType_Title, vqTableCellType_Header,
                                  vqTableCellType_Data, &table));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getVqParent(), nullptr);
  vqPolyLine3D* outline = nullptr;
  vqHyperLink* link = nullptr;
  ASSERT_TRUE(sketch->AttachLinkToArea(0, 0, 0, 1, 1, 0, QStringLiteral("a"), QStringLiteral("b"), &outline, &link));
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(outline->getVqParent(), nullptr);
  long corners = 0;
  ASSERT_TRUE(outline->GetVerticesCount(&corners));
  EXPECT_EQ(corners, 4);
  EXPECT_EQ(modelEntities().size(), before);
  delete link;
  delete outline;
  delete table;
}

// Placed below the last definition when there is none: at the position
// given, in the style and height given.
TEST_F(Annotations, TheFirstDefinitionPlacedBelowTheLastStaysWhereItIsGiven)
{
  vqAttributeDefinition* definition = nullptr;
  ASSERT_TRUE(sketch->InsertAttributeDefinition(QStringLiteral("FIRST"), QString(), QString(), 3, 4, 0,
                                                QStringLiteral("Standard"), vqTextJustification_MiddleCenter, 2, 0,
                                                false, false, false, false, false, true, &definition));
  ASSERT_NE(definition, nullptr);
  OdDbAttributeDefinitionPtr d = last<OdDbAttributeDefinition>();
  ASSERT_FALSE(d.isNull());
  EXPECT_EQ(d->position(), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(d->alignmentPoint(), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(d->height(), 2);
  EXPECT_EQ(d->verticalMode(), OdDb::kTextVertMid);
  EXPECT_EQ(d->horizontalMode(), OdDb::kTextCenter);
}

// A justification or spacing style outside its list is no failure: the
// note keeps the kit's top left and "at least".
TEST_F(Annotations, OutOfListJustificationsKeepTheKitsDefaults)
{
  QString a = QStringLiteral("A");
  vqNote* note = nullptr;
  ASSERT_TRUE(sketch->InsertNoteWithParameters(0, 10, 0, 10, 0, 0, {&a}, 0.5, 2, vqNoteJustification_e(10),
                                               vqNoteLineSpacingStyle_e(3), 2 * 5.0 / 3.0, QString(), 8, &note));
  ASSERT_NE(note, nullptr);
  OdDbMTextPtr text = last<OdDbMText>();
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(int(text->attachment()), 1);
  EXPECT_EQ(text->lineSpacingStyle(), 1);
  EXPECT_DOUBLE_EQ(text->rotation(), 0.5);
  EXPECT_DOUBLE_EQ(text->textHeight(), 2);
  EXPECT_DOUBLE_EQ(text->width(), 8);
}

} // namespace
