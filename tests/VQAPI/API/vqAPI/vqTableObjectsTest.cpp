// A table through its API object in a started application, the kit's table
// looked into between the calls: inserting and deleting rows with their
// texts and merges, the scopes of a cell type with negative indices, flow
// direction changes that keep the table where it lies, the border values
// accepted, alignments, formats that reach the table's block, the CSV
// file, and refusals on locked layers, erased tables and copies.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbTable.h>
#include <OdDbIdMapping.h>
#include <OdGeExtents3d.h>
#include <vqColor.h>
#include <vqDocument.h>
#include <vqModel.h>
#include <vqSketchManager.h>
#include <vqTable.h>
#include <vqTableStyle.h>
#include <vqTableStyleManager.h>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <set>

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

const auto T = vqTableCellType_Title, H = vqTableCellType_Header, D = vqTableCellType_Data;

class Tables : public ::testing::Test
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
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  // A table of rows × columns at (0, 0), rows of height 2 and columns 10 wide.
  vqTable* insert(long rows, long columns, vqTableCellType_e first = T, vqTableCellType_e second = H,
                  vqTableCellType_e other = D)
  {
    vqTable* table = nullptr;
    EXPECT_TRUE(sketch->InsertTable(0, 0, rows, columns, 2, 10, first, second, other, &table));
    EXPECT_NE(table, nullptr);
    OdDbObjectId id;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      id = it->objectId();
    tableId = id;
    return table;
  }
  OdDbTablePtr kit() const { return OdDbTable::cast(tableId.openObject(OdDb::kForRead, true).get()); }
  // A colour object of the palette index.
  vqColor* color(long index, vqTable* from)
  {
    vqColor* c = nullptr;
    EXPECT_TRUE(from->get_Color(&c));
    EXPECT_TRUE(c && c->SetColorByIndex(index));
    // A colour value is the caller's: the test keeps it to its end.
    colors.emplace_back(c);
    return c;
  }
  std::vector<std::unique_ptr<vqColor>> colors;
  // The entities of the table's block.
  template <class E> std::vector<OdSmartPtr<E>> blockParts() const
  {
    std::vector<OdSmartPtr<E>> parts;
    OdDbTablePtr t = kit();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(t->blockTableRecord().openObject().get());
    if (block.isNull())
      return parts;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (OdSmartPtr<E> e = E::cast(it->objectId().openObject().get()))
        parts.push_back(e);
    return parts;
  }

  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSketchManager* sketch = nullptr;
  OdDbObjectId tableId;
};

// Rows put in and taken out carry their texts and heights; a merged title
// stays merged across the columns; sizes and indices out of the table are
// refused with the out flag false and nothing changed.
TEST_F(Tables, RowsAndColumnsMoveTheirCells)
{
  vqTable* table = insert(3, 2, T, D, D);
  ASSERT_TRUE(table->SetText(0, 0, QStringLiteral("T")));
  ASSERT_TRUE(table->SetText(1, 0, QStringLiteral("a")));
  ASSERT_TRUE(table->SetText(2, 1, QStringLiteral("d")));
  struct Case {
    long index;
    double size;
    int status;
    bool done;
  };
  const Case rows[] = {{0, 0, 0, false}, {0, -1, 0, false}, {-1, 2.5, 0, false}, {4, 2.5, 0, false},
                       {3, 2.5, 1, true}, {1, 3.5, 1, true}};
  for (Case const& c : rows) {
    bool done = !c.done;
    EXPECT_EQ(table->InsertRow(c.index, c.size, &done), c.status) << c.index << " " << c.size;
    EXPECT_EQ(done, c.done) << c.index << " " << c.size;
  }
  long count = 0;
  ASSERT_TRUE(table->TotalRowCount(&count));
  EXPECT_EQ(count, 5);
  QString text;
  ASSERT_TRUE(table->GetText(2, 0, &text));
  EXPECT_EQ(text, QStringLiteral("a")) << "the row put in before row 1 moves it down";
  ASSERT_TRUE(table->GetText(3, 1, &text));
  EXPECT_EQ(text, QStringLiteral("d"));
  double height = 0;
  ASSERT_TRUE(table->GetRowHeight(1, &height));
  EXPECT_DOUBLE_EQ(height, 3.5);
  ASSERT_TRUE(table->GetRowHeight(4, &height));
  EXPECT_DOUBLE_EQ(height, 2.5);
  EXPECT_FALSE(table->GetRowHeight(5, &height)) << "past the last row";
  EXPECT_FALSE(table->GetText(5, 0, &text));
  EXPECT_FALSE(table->GetText(-1, 0, &text));
  EXPECT_FALSE(table->SetText(0, 2, QStringLiteral("x")));

  bool done = false;
  EXPECT_TRUE(table->InsertColumn(1, 4, &done));
  EXPECT_TRUE(done);
  {
    OdDbTablePtr t = kit();
    ASSERT_EQ(t->numColumns(), 3u);
    OdUInt32 minCol = 9, maxCol = 9;
    EXPECT_TRUE(t->isMergedCell(0, 2, nullptr, nullptr, &minCol, &maxCol));
    EXPECT_EQ(minCol, 0u);
    EXPECT_EQ(maxCol, 2u) << "the title grows with the column put in";
    EXPECT_EQ(t->textString(3, 2), OdString(L"d"));
    EXPECT_DOUBLE_EQ(t->columnWidth(1), 4);
  }
  EXPECT_TRUE(table->DeleteRow(0, &done));
  EXPECT_TRUE(done);
  EXPECT_FALSE(table->DeleteRow(4, &done)) << "past the last row";
  EXPECT_FALSE(done);
  EXPECT_TRUE(table->DeleteColumn(2, &done));
  ASSERT_TRUE(table->TotalRowCount(&count));
  EXPECT_EQ(count, 4);
  ASSERT_TRUE(table->TotalColumnCount(&count));
  EXPECT_EQ(count, 2);
  ASSERT_TRUE(table->GetText(1, 0, &text));
  EXPECT_EQ(text, QStringLiteral("a"));
  EXPECT_FALSE(kit()->isMergedCell(0, 0)) << "the title row went with row 0";
  EXPECT_TRUE(table->SetRowHeightAt(1, 3));
  EXPECT_FALSE(table->SetRowHeightAt(4, 3));
  EXPECT_FALSE(table->SetRowHeightAt(1, 0));
  EXPECT_TRUE(table->SetColumnWidthAt(1, 7));
  {
    OdDbTablePtr t = kit();
    EXPECT_DOUBLE_EQ(t->rowHeight(1), 3);
    EXPECT_DOUBLE_EQ(t->rowHeight(0), 3.5) << "only the second row";
    EXPECT_DOUBLE_EQ(t->columnWidth(1), 7);
    EXPECT_DOUBLE_EQ(t->columnWidth(0), 10);
  }
}

// A merge range is refused before the table is touched when a minimum passes
// its maximum or an end lies outside; a good one merges and unmerges.
TEST_F(Tables, MergeRangesAreCheckedFirst)
{
  vqTable* table = insert(4, 3, D, D, D);
  struct Case {
    long minRow, maxRow, minColumn, maxColumn;
    int status;
  } const cases[] = {{2, 1, 0, 1, 0}, {0, 1, 2, 1, 0}, {-1, 1, 0, 1, 0}, {0, 4, 0, 1, 0}, {0, 1, 0, 3, 0},
                     {1, 2, 0, 1, 1}};
  for (Case const& c : cases) {
    EXPECT_EQ(table->MergeCells(c.minRow, c.maxRow, c.minColumn, c.maxColumn), c.status)
        << c.minRow << " " << c.maxRow << " " << c.minColumn << " " << c.maxColumn;
    EXPECT_EQ(kit()->isMergedCell(1, 0), c.status == 1) << c.minRow << " " << c.maxRow;
  }
  EXPECT_EQ(table->UnmergeCells(2, 1, 0, 1), 0);
  EXPECT_TRUE(kit()->isMergedCell(1, 0));
  EXPECT_EQ(table->UnmergeCells(1, 2, 0, 1), 1);
  EXPECT_FALSE(kit()->isMergedCell(1, 0));
}

// Negative indices widen a cell type to a row, a column or the table.
TEST_F(Tables, CellTypeScopes)
{
  struct Case {
    long row, column;
    const char* after;   // the types, row by row, of a 3 × 3 table of data rows
  };
  const Case cases[] = {
    {-1, -1, "HHH HHH HHH"}, {2, -1, "DDD DDD HHH"}, {-1, 1, "DHD DHD DHD"}, {1, 2, "DDD DDH DDD"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.column);
    vqTable* table = insert(3, 3, D, D, D);
    ASSERT_TRUE(table->SetCellType(c.row, c.column, H));
    QString seen;
    for (long r = 0; r < 3; ++r) {
      if (r)
        seen += QLatin1Char(' ');
      for (long col = 0; col < 3; ++col) {
        vqTableCellType_e type = vqTableCellType_e(0);
        EXPECT_TRUE(table->GetCellType(r, col, &type));
        seen += QLatin1Char(type == H ? 'H' : type == D ? 'D' : type == T ? 'T' : '?');
      }
    }
    EXPECT_EQ(seen, QLatin1String(c.after));
    EXPECT_FALSE(table->SetCellType(3, -1, H)) << "past the last row";
    EXPECT_FALSE(table->SetCellType(0, 0, vqTableCellType_e(4))) << "no such cell type";
  }
  vqTable* table = insert(2, 2, T, D, D);
  vqTableCellType_e type = D;
  EXPECT_TRUE(table->GetCellType(0, 1, &type));
  EXPECT_EQ(type, T);
  EXPECT_FALSE(table->GetCellType(-1, 0, &type));
}

// A direction change keeps the table where it lies: its extents stay, the
// insertion point moves by the table's height; the same direction again
// and a value that is none change nothing.
TEST_F(Tables, DirectionChangesKeepTheTablePut)
{
  vqTable* table = insert(5, 2);   // 5 rows of 2: height 10
  auto extents = [&] {
    OdGeExtents3d e;
    kit()->getGeomExtents(e);
    return e;
  };
  const OdGeExtents3d before = extents();
  struct Case {
    int direction;
    double y;
  };
  const Case cases[] = {{1, -10}, {1, -10}, {5, -10}, {0, 0}, {0, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.direction);
    EXPECT_TRUE(table->put_Direction(vqTableDirection_e(c.direction)));
    double x = 9, y = 9, z = 9;
    ASSERT_TRUE(table->GetPosition(&x, &y, &z));
    EXPECT_DOUBLE_EQ(y, c.y);
    EXPECT_DOUBLE_EQ(x, 0);
    const OdGeExtents3d now = extents();
    EXPECT_TRUE(now.minPoint().isEqualTo(before.minPoint()) && now.maxPoint().isEqualTo(before.maxPoint()));
    vqTableDirection_e d = vqTableDirection_e(7);
    ASSERT_TRUE(table->get_Direction(&d));
    EXPECT_EQ(int(d), c.direction == 5 ? 1 : c.direction);
  }
  // The block follows: its lowest line lies 10 below the top edge whichever way.
  EXPECT_TRUE(table->put_Direction(vqTableDirection_BottomToTop));
  double low = 1e9, high = -1e9;
  const OdGeMatrix3d place = kit()->blockTransform();
  for (const OdDbLinePtr& l : blockParts<OdDbLine>()) {
    OdGePoint3d p = l->startPoint();
    p.transformBy(place);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  EXPECT_DOUBLE_EQ(low, -10);
  EXPECT_DOUBLE_EQ(high, 0);
}

// Exactly the six single grid lines and five of their unions are taken.
TEST_F(Tables, BorderLineValues)
{
  vqTable* table = insert(3, 2);
  vqColor* green = color(3, table);
  const std::set<long> accepted = {1, 2, 4, 8, 16, 32, 7, 56, 45, 18, 63};
  for (long v = -1; v <= 64; ++v) {
    const bool ok = accepted.count(v) > 0;
    vqTableBordersLineType_e line = vqTableBordersLineType_e(v);
    EXPECT_EQ(table->SetBordersColor(H, line, green), int(ok)) << v;
    EXPECT_EQ(table->SetCellBordersVisibility(1, 1, line, true), int(ok)) << v;
    vqLineWeight_e weight = vqLineWeight_e(0);
    EXPECT_EQ(table->GetBordersLineWeight(D, line, &weight), int(ok)) << v;
  }
  vqColor* got = nullptr;
  ASSERT_TRUE(table->GetBordersColor(H, vqTableBordersLineType_VerticalInside, &got));
  long index = 0;
  ASSERT_TRUE(got->GetColorIndex(&index));
  EXPECT_EQ(index, 3);
  delete got;   // colour values are handed out to the caller
  ASSERT_TRUE(table->GetBordersColor(D, vqTableBordersLineType_VerticalInside, &got));
  ASSERT_TRUE(got->GetColorIndex(&index));
  EXPECT_EQ(index, 0) << "data rows keep their lines by block";
  delete got;
  EXPECT_FALSE(table->SetBordersColor(vqTableCellType_e(4), vqTableBordersLineType_e(63), green));
  vqLineWeight_e weight = vqLineWeight_e(0);
  ASSERT_TRUE(table->GetBordersLineWeight(D, vqTableBordersLineType_HorizontalTop, &weight));
  EXPECT_EQ(int(weight), -1) << "by layer";
  // The block draws the header's lines green: the header row's three
  // vertical lines and its top line pieces.
  int greens = 0;
  for (const OdDbLinePtr& l : blockParts<OdDbLine>())
    greens += l->colorIndex() == 3;
  EXPECT_EQ(greens, 2 + 3) << "two top pieces and three vertical lines of row 1";
}

// Alignments 1 to 9 are taken as they are; any other value makes the rows
// or the cell top left.
TEST_F(Tables, Alignments)
{
  vqTable* table = insert(3, 2);
  vqTableCellAlignment_e got = vqTableCellAlignment_e(0);
  for (long a = -1; a <= 12; ++a) {
    const vqTableCellAlignment_e taken = a >= 1 && a <= 9 ? vqTableCellAlignment_e(a) : vqTableCellAlignment_TopLeft;
    EXPECT_EQ(table->SetAlignment(D, vqTableCellAlignment_e(a)), 1) << a;
    ASSERT_TRUE(table->GetAlignment(D, &got));
    EXPECT_EQ(got, taken) << a;
    EXPECT_EQ(table->SetCellAlignment(1, 1, vqTableCellAlignment_e(a)), 1) << a;
    ASSERT_TRUE(table->GetCellAlignment(1, 1, &got));
    EXPECT_EQ(got, taken) << a;
  }
  ASSERT_TRUE(table->SetAlignment(D, vqTableCellAlignment_BottomRight));
  ASSERT_TRUE(table->GetAlignment(D, &got));
  EXPECT_EQ(got, vqTableCellAlignment_BottomRight);
  vqTableCellAlignment_e untouched = vqTableCellAlignment_e(42);
  EXPECT_FALSE(table->GetAlignment(vqTableCellType_e(4), &untouched));
  EXPECT_EQ(int(untouched), 42);
  // A row type's alignment replaces its cells' own; the block's text goes
  // to the cell's top left corner within the margins.
  ASSERT_TRUE(table->SetCellAlignment(2, 0, vqTableCellAlignment_MiddleCenter));
  ASSERT_TRUE(table->SetAlignment(D, vqTableCellAlignment_TopLeft));
  ASSERT_TRUE(table->GetCellAlignment(2, 0, &got));
  EXPECT_EQ(got, vqTableCellAlignment_TopLeft);
  ASSERT_TRUE(table->SetText(2, 0, QStringLiteral("x")));
  ASSERT_TRUE(table->SetCellHorizontalMargin(2, 0, 0.5));
  double margin = 0;
  ASSERT_TRUE(table->GetCellVerticalMargin(2, 0, &margin));
  EXPECT_NE(margin, 0.5) << "only the horizontal margin";
  const auto texts = blockParts<OdDbMText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->attachment(), OdDbMText::kTopLeft);
  EXPECT_NEAR(texts[0]->location().x, 0.5, 1e-9);
  EXPECT_NEAR(texts[0]->location().y, -4 - margin, 1e-9);
}

// Text heights, colours and styles by row type and by cell; unknown names
// are refused and keep the style.
TEST_F(Tables, TextFormats)
{
  vqTable* table = insert(3, 2);
  double h = 9;
  EXPECT_FALSE(table->GetTextHeight(vqTableCellType_e(0), &h));
  EXPECT_EQ(h, 0) << "cleared first";
  EXPECT_TRUE(table->SetTextHeight(H, 1.25));
  EXPECT_FALSE(table->SetTextHeight(H, 0));
  ASSERT_TRUE(table->GetTextHeight(H, &h));
  EXPECT_DOUBLE_EQ(h, 1.25);
  ASSERT_TRUE(table->GetCellTextHeight(1, 1, &h));
  EXPECT_DOUBLE_EQ(h, 1.25);
  QString style;
  ASSERT_TRUE(table->GetTextStyle(T, &style));
  EXPECT_EQ(style, QStringLiteral("Standard"));
  EXPECT_FALSE(table->SetTextStyle(T, QStringLiteral("NOSUCH")));
  EXPECT_FALSE(table->SetCellTextStyle(0, 0, QStringLiteral("NOSUCH")));
  ASSERT_TRUE(table->GetTextStyle(T, &style));
  EXPECT_EQ(style, QStringLiteral("Standard"));
  vqColor* red = color(1, table);
  EXPECT_TRUE(table->SetCellTextColor(2, 1, red));
  EXPECT_FALSE(table->SetCellTextColor(3, 1, red));
  EXPECT_FALSE(table->SetCellTextColor(2, 1, nullptr));
  vqColor* got = reinterpret_cast<vqColor*>(1);
  EXPECT_FALSE(table->GetCellTextColor(-1, 0, &got));
  ASSERT_TRUE(table->GetCellTextColor(2, 1, &got));
  long index = 0;
  ASSERT_TRUE(got->GetColorIndex(&index));
  EXPECT_EQ(index, 1);
  delete got;   // colour values are handed out to the caller
  ASSERT_TRUE(table->SetText(2, 1, QStringLiteral("red")));
  const auto texts = blockParts<OdDbMText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->colorIndex(), 1);
}

// The file's layout, quoting of cells that would break it, and refusals:
// no rows, a folder in the way; a file in the way is replaced whole.
TEST_F(Tables, CsvFile)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  vqTable* table = insert(4, 2, T, D, D);
  const char* cells[][2] = {{"T", "hidden"}, {"a", "b"}, {"c", "x,y"}, {" lead", "say \"hi\"\nnext"}};
  for (long r = 0; r < 4; ++r)
    for (long c = 0; c < 2; ++c)
      ASSERT_TRUE(table->SetText(r, c, QString::fromUtf8(cells[r][c])));
  const QString path = dir.filePath(QStringLiteral("t.csv"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4096, 'z'));
  }
  bool done = false;
  ASSERT_TRUE(table->SaveAsCSVFile(path, &done));
  EXPECT_TRUE(done);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("T\na, b\nc, \"x,y\"\n\" lead\", \"say \"\"hi\"\"\nnext\"\n\n\n"));
  EXPECT_FALSE(table->SaveAsCSVFile(dir.path(), &done)) << "a folder is no file to replace";
  EXPECT_FALSE(done);
  EXPECT_FALSE(table->SaveAsCSVFile(QString(), &done));
}

// A locked layer refuses every change and still answers the getters; an
// erased table refuses changes, its formats (opened as for a change) are
// not read, its texts and counts are.
TEST_F(Tables, LockedAndErasedTables)
{
  vqTable* table = insert(3, 2);
  ASSERT_TRUE(table->SetText(1, 0, QStringLiteral("kept")));
  {
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::cast(layers->getAt(L"0").openObject(OdDb::kForWrite).get());
    zero->setIsLocked(true);
  }
  vqColor* red = color(1, table);
  EXPECT_FALSE(table->SetText(1, 0, QStringLiteral("x")));
  EXPECT_FALSE(table->SetAlignment(D, vqTableCellAlignment_MiddleLeft));
  EXPECT_FALSE(table->SetBordersColor(H, vqTableBordersLineType_e(63), red));
  bool done = true;
  EXPECT_FALSE(table->InsertRow(0, 2, &done));
  EXPECT_FALSE(done);
  vqTableCellAlignment_e a = vqTableCellAlignment_e(0);
  EXPECT_TRUE(table->GetAlignment(D, &a));
  QString text;
  EXPECT_TRUE(table->GetText(1, 0, &text));
  EXPECT_EQ(text, QStringLiteral("kept"));
  {
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::cast(layers->getAt(L"0").openObject(OdDb::kForWrite).get());
    zero->setIsLocked(false);
  }
  ASSERT_TRUE(table->put_Erased(true));
  EXPECT_FALSE(table->SetText(1, 0, QStringLiteral("x")));
  EXPECT_TRUE(table->GetText(1, 0, &text));
  vqColor* got = reinterpret_cast<vqColor*>(this);
  EXPECT_FALSE(table->GetTextColor(D, &got));
  EXPECT_EQ(got, nullptr);
  a = vqTableCellAlignment_e(42);
  EXPECT_FALSE(table->GetAlignment(D, &a));
  EXPECT_EQ(int(a), 42);
  double height = 7;
  EXPECT_FALSE(table->GetCellTextHeight(1, 0, &height));
  EXPECT_EQ(height, 0);
  QString style = QStringLiteral("kept");
  EXPECT_FALSE(table->GetTextStyle(D, &style));
  EXPECT_EQ(style, QStringLiteral("kept"));
  long rows = 0;
  EXPECT_TRUE(table->TotalRowCount(&rows));
  EXPECT_EQ(rows, 3);
}

// A copied table draws from a block of its own: changing the copy leaves
// the first table's block alone.
TEST_F(Tables, ACopyHasItsOwnBlock)
{
  vqTable* table = insert(2, 2, D, D, D);
  ASSERT_TRUE(table->SetText(0, 0, QStringLiteral("first")));
  OdDbObjectIdArray ids;
  ids.push_back(tableId);
  OdDbIdMapping map;
  try {
    db()->deepCloneObjects(ids, db()->getModelSpaceId(), map);
  } catch (const OdError& e) {
    FAIL() << "copy refused: " << int(e.code());
  }
  OdDbIdPair pair(tableId);
  ASSERT_TRUE(map.compute(pair));
  const OdDbObjectId copy = pair.value();
  {
    OdDbTablePtr a = kit();
    OdDbTablePtr b = OdDbTable::cast(copy.openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(b.isNull());
    EXPECT_NE(a->blockTableRecord(), b->blockTableRecord());
    b->setTextString(0, 0, L"second");
    b->recomputeTableBlock();
  }
  const auto texts = blockParts<OdDbMText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->contents(), OdString(L"first"));
}

} // namespace

TEST_F(Tables, TheTableStyleIsReadAndSetAsItsObject)
{
  vqTable* table = insert(3, 2);
  ASSERT_NE(table, nullptr);
  vqTableStyle* style = nullptr;
  ASSERT_EQ(table->get_TableStyle(&style), 1);
  ASSERT_NE(style, nullptr);
  QString name;
  ASSERT_EQ(style->get_Name(&name), 1);
  EXPECT_EQ(name, QStringLiteral("Standard"));
  vqTableStyle* again = nullptr;
  ASSERT_EQ(table->get_TableStyle(&again), 1);
  EXPECT_EQ(again, style) << "one object per style";

  vqTableStyleManager* manager = nullptr;
  ASSERT_EQ(document->GetTableStyleManager(&manager), 1);
  vqTableStyle* sched = nullptr;
  vqCreateObjectResult_e made{};
  ASSERT_EQ(manager->CreateTableStyle(QStringLiteral("Sched"), &sched, &made), 1);
  ASSERT_NE(sched, nullptr);
  EXPECT_EQ(table->put_TableStyle(sched), 1);
  OdDbTablePtr kit = OdDbTable::cast(tableId.openObject().get());
  ASSERT_FALSE(kit.isNull());
  vqTableStyle* now = nullptr;
  ASSERT_EQ(table->get_TableStyle(&now), 1);
  ASSERT_EQ(now->get_Name(&name), 1);
  EXPECT_EQ(name, QStringLiteral("Sched"));
  EXPECT_EQ(table->put_TableStyle(nullptr), 0);
  EXPECT_EQ(table->get_TableStyle(nullptr), 0);
  // A style a table uses is not removed.
  bool removed = true;
  manager->RemoveTableStyle(QStringLiteral("Sched"), &removed);
  EXPECT_FALSE(removed);
  ASSERT_EQ(table->get_TableStyle(&now), 1);
  ASSERT_EQ(now->get_Name(&name), 1);
  EXPECT_EQ(name, QStringLiteral("Sched"));
}
