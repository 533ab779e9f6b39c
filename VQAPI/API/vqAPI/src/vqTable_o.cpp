/*
 * Reads and changes one table entity, whether it lies in a drawing or in none yet: its cells,
 * rows, columns, placement, style and formatting. Readers fetch the table through table(), check
 * any cell position and copy a value out. Changes pass through changeTable(), which hands the
 * table to a small function that checks and edits it, and then rebuilds the table's block. That
 * function answers true for done and false for refused, which callers see as 1 or 0. RowTypeOf()
 * and IsBorderLineType() vet the cell types and border values that callers send.
 */
#include "vqTable_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbDatabase.h>
#include <OdDbTableStyle.h>
#include "vqTableStyle_o.h"
#include "vqDocument_o.h"
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdGeContext.h>
#include <OdGeMatrix3d.h>
#include <CJxReplacingWrite.h>

vqTable_o::vqTable_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqTableType);
}

// Wraps a table given as an object instead of an id, so it also works for one that no database
// holds. Methods that need a database therefore test database() first.
vqTable_o::vqTable_o(vqObject* parent, OdSmartPtr<OdDbTable> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqTableType);
}

namespace {

// Values 2 to 9 pass as they are; any other alignment the kit reports
// is top left.
vqTableCellAlignment_e fromKit(OdDb::CellAlignment a)
{
  return a >= 2 && a <= 9 ? vqTableCellAlignment_e(a) : vqTableCellAlignment_TopLeft;
}

// The alignment a caller asks for, as the kit takes it: 1 to 9 as they are,
// any other value top left.
OdDb::CellAlignment toKit(vqTableCellAlignment_e a)
{
  return OdDb::CellAlignment(a >= 2 && a <= 9 ? long(a) : long(vqTableCellAlignment_TopLeft));
}

// A cell that holds a separator, a quote, a line break or starts with a
// blank is quoted, its quotes doubled, so that it reads back as one cell.
QString csvCell(QString const& text)
{
  const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                     text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                     (!text.isEmpty() && text.at(0).isSpace());
  if (!quote)
    return text;
  // For example, 5" pipe has its quote doubled and is then wrapped, giving "5"" pipe".
  QString doubled = text;
  doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

vqColor* colorValue(const OdCmColor& color) { return vqColor_o::MakeValue(color); }

} // namespace

// Translates a cell type into the kit's row type, with 0 for an unknown one. The methods of this
// class take 0 as a refusal, so the three row constants must stay nonzero. vqTableStyle_o passes
// the result on to the kit.
int vqTable_o::RowTypeOf(long cellType)
{
  switch (cellType) {
  case vqTableCellType_Title: return OdDb::kTitleRow;
  case vqTableCellType_Header: return OdDb::kHeaderRow;
  case vqTableCellType_Data: return OdDb::kDataRow;
  default: return 0;
  }
}

// Accepts the single bits 1 to 32 and five of their sums: 7 is 1+2+4, 56 is 8+16+32, 45 is
// 1+4+8+32, 18 is 2+16 and 63 is all six. Any other mix is refused, for example 3.
bool vqTable_o::IsBorderLineType(long lineType)
{
  switch (lineType) {
  case 1: case 2: case 4: case 8: case 16: case 32:
  case 7: case 56: case 45: case 18: case 63:
    return true;
  default:
    return false;
  }
}

// forWrite does not alter how the table is opened; it only turns an erased table into a null
// result. The formatting getters pass true as well, so they fail on an erased table, while calls
// such as GetPosition make no such test. The result is also null when the object is not a table.
OdDbTablePtr vqTable_o::table(bool forWrite)
{
  // Opened as for a change, an erased table is not there; on a locked
  // layer the table is there to read.
  OdDbTablePtr t = OdDbTable::cast(GetObjectPtr(false, true).get());
  if (forWrite && !t.isNull() && t->isErased())
    return OdDbTablePtr();
  return t;
}

// Negative values are refused and the counts are cast to long, so the comparison stays signed. In
// a table of 3 rows and 2 columns, row 2 with column 1 is the last cell held.
bool vqTable_o::holds(const OdDbTable& t, long row, long column)
{
  return row >= 0 && column >= 0 && row < long(t.numRows()) && column < long(t.numColumns());
}

// Every edit of the table runs through here. act gets the open table, must check its indexes
// against it, and returns false before touching anything if it refuses. A refusal skips the
// rebuild below and is passed on to change.
template <class Change> int vqTable_o::changeTable(Change act)
{
  return change([&](OdDbEntity* e) {
    OdDbTable* t = OdDbTable::cast(e).get();
    if (!t || !act(*t))
      return false;
    // The block that draws the table lives in a database, so a table outside any drawing has
    // nothing to rebuild. In a drawing, the rebuild makes the edit show.
    if (t->database())
      t->recomputeTableBlock();
    return true;
  });
}

// Reads one cell value after the checks shared by the cell getters. read runs only on a cell the
// table holds and receives unsigned indexes, which is why negative ones are turned away first.
template <class T, class Read>
int vqTable_o::readCell(long row, long column, T* out, Read read, bool zeroFirst, bool forWrite)
{
  if (!out || row < 0 || column < 0)
    return 0;
  // Zeroing comes after the sign check and before the upper bound check. With zeroFirst, row -1
  // leaves *out alone, while a row past the end sets it to zero; both return 0.
  if (zeroFirst)
    *out = T();
  OdDbTablePtr t = table(forWrite);
  if (t.isNull() || !holds(*t, row, column))
    return 0;
  *out = read(*t, OdUInt32(row), OdUInt32(column));
  return 1;
}

// Negative indexes are refused without opening the table; the upper bounds need the open table and
// are tested inside the change. apply must return true for the edit to count.
template <class Change> int vqTable_o::changeCell(long row, long column, Change apply)
{
  if (row < 0 || column < 0)
    return 0;
  return changeTable([&](OdDbTable& t) { return holds(t, row, column) && apply(t, OdUInt32(row), OdUInt32(column)); });
}

// *style is null on any failure past the pointer check. A table without a style, or one whose
// style does not open, gives 0.
int vqTable_o::get_TableStyle(vqTableStyle** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  OdDbTablePtr t = table();
  if (t.isNull() || t->tableStyle().isNull())
    return 0;
  OdDbObjectPtr record = OdDbTableStyle::cast(t->tableStyle().openObject().get());
  if (record.isNull())
    return 0;
  // An existing wrapper for this record is looked for first and reused; only if there is none is a
  // new one made, with the document as its parent.
  vqObject* found = nullptr;
  vqDocument_o::FindvqObjectByPtr<vqTableStyle_o>(record, &found);
  *style = found ? static_cast<vqTableStyle_o*>(found) : new vqTableStyle_o(GetvqDoc(), record->objectId());
  return 1;
}

int vqTable_o::put_TableStyle(vqTableStyle* style)
{
  if (!style)
    return 0;
  // A null id stands for a style object of another class, so the single check below covers that
  // case together with styles that were never stored.
  auto* object = dynamic_cast<vqTableStyle_o*>(style);
  const OdDbObjectId id = object ? object->GetObjectId() : OdDbObjectId();
  // The id must also open as a table style; an id of some other kind of object is refused before
  // the table is touched.
  if (id.isNull() || id.isErased() || OdDbTableStyle::cast(id.openObject().get()).isNull())
    return 0;
  return changeTable([&](OdDbTable& t) {
    // A table of one drawing never refers to another drawing's style; a
    // temporary table, of no drawing yet, takes the style it is given.
    if (t.database() && id.database() != t.database())
      return false;
    t.setTableStyle(id);
    return true;
  });
}

int vqTable_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbTablePtr t = table();
  if (t.isNull()) {
    NimbrelAssertFuncW(L"!pTablePtr.isNull()", L"vqTable_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), t->normal()));
  return 1;
}

int vqTable_o::SetNormal(vqMathVector* normal)
{
  OdGeVector3d n;
  // The zero length test has to come before normalize, because a vector without length has no
  // direction to keep. An input of (0, 0, 5) passes and is stored as (0, 0, 1).
  if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changeTable([&](OdDbTable& t) {
    t.setNormal(n);
    return true;
  });
}

int vqTable_o::GetText(long row, long column, QString* text)
{
  return readCell(row, column, text, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return vqUtility::ConvertOdStringToQString(t.textString(r, c)); });
}

int vqTable_o::SetText(long row, long column, QString const& text)
{
  // The comma drops the result of the kit call and yields true, which tells changeTable that the
  // edit was made. The other one-line setters use the same form.
  return changeCell(row, column, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return t.setTextString(r, c, vqUtility::ConvertQStringToOdString(text)), true; });
}

// *done says the same as the return value: it is cleared first and set only once the change has
// gone through.
int vqTable_o::DeleteColumn(long index, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  if (index < 0)
    return 0;
  // The last column stays: a table keeps one.
  if (!changeTable([&](OdDbTable& t) {
        // With 3 columns the indexes 0 to 2 can be deleted; with 1 column none can. The count is
        // read from the open table, so it is the one the deletion acts on.
        if (index >= long(t.numColumns()) || t.numColumns() < 2)
          return false;
        t.deleteColumns(OdUInt32(index), 1);
        return true;
      }))
    return 0;
  *done = true;
  return 1;
}

// Works like DeleteColumn, and likewise never removes the last row.
int vqTable_o::DeleteRow(long index, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  if (index < 0)
    return 0;
  if (!changeTable([&](OdDbTable& t) {
        if (index >= long(t.numRows()) || t.numRows() < 2)
          return false;
        t.deleteRows(OdUInt32(index), 1);
        return true;
      }))
    return 0;
  *done = true;
  return 1;
}

int vqTable_o::TotalColumnCount(long* count)
{
  OdDbTablePtr t = table();
  if (!count || t.isNull())
    return 0;
  *count = long(t->numColumns());
  return 1;
}

int vqTable_o::TotalRowCount(long* count)
{
  OdDbTablePtr t = table();
  if (!count || t.isNull())
    return 0;
  *count = long(t->numRows());
  return 1;
}

int vqTable_o::InsertColumn(long index, double width, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  // Written as a negated comparison so that a NaN width is refused too, since any comparison with
  // NaN is false. The height and width checks below follow the same pattern.
  if (!(width > 0) || index < 0)
    return 0;
  if (!changeTable([&](OdDbTable& t) {
        // An index equal to the count is allowed and adds the column after the last one. With 3
        // columns, 0 to 3 are accepted and 4 is refused.
        if (index > long(t.numColumns()))
          return false;
        t.insertColumns(OdUInt32(index), width, 1);
        return true;
      }))
    return 0;
  *done = true;
  return 1;
}

int vqTable_o::InsertRow(long index, double height, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  if (!(height > 0) || index < 0)
    return 0;
  if (!changeTable([&](OdDbTable& t) {
        // As with columns, an index equal to the row count appends the row at the end.
        if (index > long(t.numRows()))
          return false;
        t.insertRows(OdUInt32(index), height, 1);
        return true;
      }))
    return 0;
  *done = true;
  return 1;
}

int vqTable_o::GetRowHeight(long row, double* height)
{
  // A null pointer or a negative row returns before *height is written; from here on a failure
  // leaves it at 0.
  if (!height || row < 0)
    return 0;
  *height = 0;
  OdDbTablePtr t = table();
  if (t.isNull() || row >= long(t->numRows()))
    return 0;
  *height = t->rowHeight(OdUInt32(row));
  return 1;
}

int vqTable_o::SetRowHeight(double height)
{
  if (!(height > 0))
    return 0;
  // The overload without an index applies the height to the table as a whole; SetRowHeightAt uses
  // the one that takes a row.
  return changeTable([&](OdDbTable& t) { return t.setRowHeight(height), true; });
}

int vqTable_o::SetRowHeightAt(long row, double height)
{
  if (!(height > 0) || row < 0)
    return 0;
  return changeTable([&](OdDbTable& t) {
    if (row >= long(t.numRows()))
      return false;
    t.setRowHeight(OdUInt32(row), height);
    return true;
  });
}

int vqTable_o::GetColumnWidth(long column, double* width)
{
  // The order is that of GetRowHeight: a negative column leaves *width untouched, one past the end
  // leaves it at 0.
  if (!width || column < 0)
    return 0;
  *width = 0;
  OdDbTablePtr t = table();
  if (t.isNull() || column >= long(t->numColumns()))
    return 0;
  *width = t->columnWidth(OdUInt32(column));
  return 1;
}

int vqTable_o::SetColumnWidth(double width)
{
  if (!(width > 0))
    return 0;
  return changeTable([&](OdDbTable& t) { return t.setColumnWidth(width), true; });
}

int vqTable_o::SetColumnWidthAt(long column, double width)
{
  if (!(width > 0) || column < 0)
    return 0;
  return changeTable([&](OdDbTable& t) {
    if (column >= long(t.numColumns()))
      return false;
    t.setColumnWidth(OdUInt32(column), width);
    return true;
  });
}

// Builds the whole text in memory first and writes it in one go, so an error while reading cells
// leaves the target file as it was.
int vqTable_o::SaveAsCSVFile(QString const& fileName, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  OdDbTablePtr t = table();
  if (t.isNull() || fileName.isEmpty())
    return 0;
  const long rows = long(OdInt32(t->numRows())), columns = long(OdInt32(t->numColumns()));
  if (rows < 1)
    return 0;
  QString text;
  try {
    for (long r = 0; r < rows; ++r) {
      const bool title = t->rowType(OdUInt32(r)) == OdDb::kTitleRow;
      // A title row gives only its first cell. In a table of 4 columns, the title row writes one
      // value and each other row writes four, separated by a comma and a blank.
      for (long c = 0; c < (title ? 1 : columns); ++c) {
        if (c > 0)
          text += QLatin1String(", ");
        text += csvCell(vqUtility::ConvertOdStringToQString(t->textString(OdUInt32(r), OdUInt32(c))));
      }
      text += QLatin1Char('\n');
    }
  } catch (const OdError&) {
    return 0;
  }
  // Each row has already ended its own line, so the text finishes with two more line ends after
  // the last row's.
  text += QLatin1String("\n\n");
  // The text is complete, so the table is let go before the disk work starts.
  t.release();
  // Written aside and renamed; only a regular file is replaced, a link, a
  // folder or a device is left.
  const QByteArray bytes = text.toUtf8();
  // The byte count is compared with the full size, so a short write counts as failure and *done
  // stays false.
  if (!JxExportFiles::writeReplacing(fileName, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); }))
    return 0;
  *done = true;
  return 1;
}

int vqTable_o::GetPosition(double* x, double* y, double* z)
{
  // All three pointers are needed. They are zeroed together next, so a table that does not open
  // leaves the point at the origin with a result of 0.
  if (!x || !y || !z)
    return 0;
  *x = *y = *z = 0;
  OdDbTablePtr t = table();
  if (t.isNull())
    return 0;
  const OdGePoint3d p = t->position();
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

int vqTable_o::SetPosition(double x, double y, double z)
{
  return changeTable([&](OdDbTable& t) { return t.setPosition(OdGePoint3d(x, y, z)), true; });
}

int vqTable_o::get_Direction(vqTableDirection_e* direction)
{
  OdDbTablePtr t = table();
  if (!direction || t.isNull())
    return 0;
  const int flow = int(t->flowDirection());
  // Only 0 and 1 have a matching direction. Another flow leaves *direction as it was, and the call
  // still returns 1.
  if (flow == 0 || flow == 1)
    *direction = vqTableDirection_e(flow);
  return 1;
}

// Turns the flow round and then shifts the table by its height, so that it keeps covering the same
// area, since its position marks the top edge in one flow and the bottom edge in the other.
int vqTable_o::put_Direction(vqTableDirection_e direction)
{
  return changeTable([&](OdDbTable& t) {
    const int current = int(t.flowDirection());
    // A value other than 0 or 1, or the direction already in use, changes nothing yet counts as
    // success.
    if ((direction != 0 && direction != 1) || int(direction) == current)
      return true;
    // The table's up direction is the normal crossed with the row direction: (0, 0, 1) and (1, 0,
    // 0) give (0, 1, 0). If the two are parallel there is no such direction, and the call is
    // refused before the flow is changed.
    OdGeVector3d up = t.normal().crossProduct(t.direction());
    if (up.isZeroLength(OdGeContext::gTol))
      return false;
    up.normalize(OdGeContext::gTol);
    const double h = t.height();
    t.setFlowDirection(direction == 0 ? OdDbTable::kTtoB : OdDbTable::kBtoT);
    // Say the table flows upwards from y = 0 with height 10 and covers 0 to 10. Flowing down from
    // there it would cover -10 to 0, so it moves by +10; the opposite switch moves it by -10.
    const OdGeVector3d move = up * (direction == 0 ? h : -h);
    // A table without height needs no shift. Otherwise the result of the move decides whether the
    // change counts as done.
    if (!move.isZeroLength(OdGeContext::gTol))
      return t.transformBy(OdGeMatrix3d::translation(move)) == eOk;
    return true;
  });
}

int vqTable_o::GetCellType(long row, long column, vqTableCellType_e* type)
{
  if (!type || row < 0 || column < 0)
    return 0;
  OdDbTablePtr t = table();
  if (t.isNull() || !holds(*t, row, column))
    return 0;
  // A cell whose style is not named (a table of another reader) is of its
  // row's type.
  QString n = vqUtility::ConvertOdStringToQString(t->cellStyle(OdUInt32(row), OdUInt32(column)));
  if (n.isEmpty()) {
    // The number yields the title or header name, and any other number falls back to "_DATA", so
    // an unnamed style always finds a match in the table below.
    const int number = t->cellStyleNumber(OdUInt32(row), OdUInt32(column));
    n = QLatin1String(number == OdDbTableStyle::kTitle ? "_TITLE" : number == OdDbTableStyle::kHeader ? "_HEADER" : "_DATA");
  }
  const struct {
    const char* name;
    vqTableCellType_e type;
  } names[] = {{"_TITLE", vqTableCellType_Title}, {"_HEADER", vqTableCellType_Header}, {"_DATA", vqTableCellType_Data}};
  // Names are compared without regard to case. A cell with a custom style name matches none of
  // them, so the call returns 0 and leaves *type alone.
  for (const auto& entry : names)
    if (n.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
      *type = entry.type;
      return 1;
    }
  return 0;
}

// A negative row or column means all of them. Row -1 with column 2 sets the third column in each
// row, and -1 for both sets the whole table.
int vqTable_o::SetCellType(long row, long column, vqTableCellType_e type)
{
  return changeTable([&](OdDbTable& t) {
    OdDbTableStylePtr style = OdDbTableStyle::cast(t.tableStyle().openObject().get());
    if (style.isNull())
      return false;
    // The name comes from the table's own style and is checked before the loops, so an unknown
    // type is refused before any cell changes.
    const OdString name = style->cellStyleName(int(type));
    if (name.isEmpty())
      return false;
    const long rows = long(t.numRows()), columns = long(t.numColumns());
    // Only the upper bounds are tested here, because negative values are the request for all rows
    // or columns.
    if (row >= rows || column >= columns)
      return false;
    // With row 3 this runs for r = 3 only; with row -1 it runs from 0 to rows - 1. The column loop
    // follows the same rule.
    for (long r = row < 0 ? 0 : row; r < (row < 0 ? rows : row + 1); ++r)
      for (long c = column < 0 ? 0 : column; c < (column < 0 ? columns : column + 1); ++c)
        t.setCellStyle(OdUInt32(r), int(c), name);
    return true;
  });
}

// Both ends of each range are included: rows 0 to 1 with columns 2 to 3 join four cells into one.
int vqTable_o::MergeCells(long minRow, long maxRow, long minColumn, long maxColumn)
{
  if (minRow < 0 || maxRow < 0 || minColumn < 0 || maxColumn < 0 || minRow > maxRow || minColumn > maxColumn)
    return 0;
  return changeTable([&](OdDbTable& t) {
    // Testing the upper ends is enough, because the lower ones were already found to be no greater
    // and not negative.
    if (maxRow >= long(t.numRows()) || maxColumn >= long(t.numColumns()))
      return false;
    t.mergeCells(OdUInt32(minRow), OdUInt32(maxRow), OdUInt32(minColumn), OdUInt32(maxColumn));
    return true;
  });
}

// Takes the same inclusive ranges as MergeCells and refuses the same bad input.
int vqTable_o::UnmergeCells(long minRow, long maxRow, long minColumn, long maxColumn)
{
  if (minRow < 0 || maxRow < 0 || minColumn < 0 || maxColumn < 0 || minRow > maxRow || minColumn > maxColumn)
    return 0;
  return changeTable([&](OdDbTable& t) {
    if (maxRow >= long(t.numRows()) || maxColumn >= long(t.numColumns()))
      return false;
    t.unmergeCells(OdUInt32(minRow), OdUInt32(maxRow), OdUInt32(minColumn), OdUInt32(maxColumn));
    return true;
  });
}

// --- formatting

int vqTable_o::GetAlignment(vqTableCellType_e type, vqTableCellAlignment_e* alignment)
{
  // The type comes from the caller and is translated before use; an unknown one gives 0 and ends
  // the call with *alignment untouched.
  const int rowType = RowTypeOf(type);
  OdDbTablePtr t = table(true);
  if (!alignment || !rowType || t.isNull())
    return 0;
  *alignment = fromKit(t->alignment(OdDb::RowType(rowType)));
  return 1;
}

int vqTable_o::SetAlignment(vqTableCellType_e type, vqTableCellAlignment_e alignment)
{
  const int rowType = RowTypeOf(type);
  if (!rowType)
    return 0;
  // toKit replaces an alignment out of range with top left, so unlike the style's SetAlignment
  // this call does not refuse one.
  return changeTable([&](OdDbTable& t) { return t.setAlignment(toKit(alignment), rowType), true; });
}

int vqTable_o::GetCellAlignment(long row, long column, vqTableCellAlignment_e* alignment)
{
  // The last two arguments mean that *alignment is not zeroed beforehand and that an erased table
  // is refused.
  return readCell(row, column, alignment, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return fromKit(t.alignment(r, c)); }, false, true);
}

int vqTable_o::SetCellAlignment(long row, long column, vqTableCellAlignment_e alignment)
{
  if (row < 0 || column < 0)
    return 0;
  return changeTable([&](OdDbTable& t) {
    // holds is evaluated first, and && stops there for a cell outside the table, so the kit is not
    // called with a bad index. The comma then turns the finished edit into true.
    return holds(t, row, column) &&
           (t.setAlignment(OdUInt32(row), OdUInt32(column), toKit(alignment)), true);
  });
}

// Row-type and cell getters and setters of a colour, a weight and the
// like share their checks: a known cell type or a cell in the table, an
// accepted border value, a colour object.
#define VQ_ROW_COLOR(GET, SET, KITGET, KITSET)                                                               \
  int vqTable_o::GET(vqTableCellType_e type, vqColor** color)                                                \
  {                                                                                                          \
    const int rowType = RowTypeOf(type);                                                                     \
    if (!color || !rowType)                                                                                  \
      return 0;                                                                                              \
    *color = nullptr;                                                                                        \
    OdDbTablePtr t = table(true);                                                                            \
    if (t.isNull())                                                                                          \
      return 0;                                                                                              \
    *color = colorValue(t->KITGET(OdDb::RowType(rowType)));                                                  \
    return 1;                                                                                                \
  }                                                                                                          \
  int vqTable_o::SET(vqTableCellType_e type, vqColor* color)                                                 \
  {                                                                                                          \
    const int rowType = RowTypeOf(type);                                                                     \
    vqColor_o* value = dynamic_cast<vqColor_o*>(color);                                                      \
    if (!value || !rowType)                                                                                  \
      return 0;                                                                                              \
    const OdCmColor kit = value->GetOdColor();                                                               \
    return changeTable([&](OdDbTable& t) { return t.KITSET(kit, rowType), true; });                          \
  }

// Makes a getter and setter pair for one colour of a single cell. The getter clears *color after
// the argument checks, so a cell past the end returns 0 with a null colour, while a negative index
// leaves the pointer alone. The setter copies the kit colour out of the object before the table is
// changed.
#define VQ_CELL_COLOR(GET, SET, KITGET, KITSET)                                                              \
  int vqTable_o::GET(long row, long column, vqColor** color)                                                 \
  {                                                                                                          \
    if (!color || row < 0 || column < 0)                                                                     \
      return 0;                                                                                              \
    *color = nullptr;                                                                                        \
    OdDbTablePtr t = table(true);                                                                            \
    if (t.isNull() || !holds(*t, row, column))                                                               \
      return 0;                                                                                              \
    *color = colorValue(t->KITGET(OdUInt32(row), OdUInt32(column)));                                         \
    return 1;                                                                                                \
  }                                                                                                          \
  int vqTable_o::SET(long row, long column, vqColor* color)                                                  \
  {                                                                                                          \
    vqColor_o* value = dynamic_cast<vqColor_o*>(color);                                                      \
    if (!value || row < 0 || column < 0)                                                                     \
      return 0;                                                                                              \
    const OdCmColor kit = value->GetOdColor();                                                               \
    return changeTable([&](OdDbTable& t) {                                                                   \
      return holds(t, row, column) && (t.KITSET(OdUInt32(row), OdUInt32(column), kit), true);                \
    });                                                                                                      \
  }

// The last two names are the kit's getter and setter; the text colour is called content colour
// there. The same kit names serve the row and the cell pairs, and the arguments select the
// overload.
VQ_ROW_COLOR(GetBackgroundColor, SetBackgroundColor, backgroundColor, setBackgroundColor)
VQ_ROW_COLOR(GetTextColor, SetTextColor, contentColor, setContentColor)
VQ_CELL_COLOR(GetCellBackgroundColor, SetCellBackgroundColor, backgroundColor, setBackgroundColor)
VQ_CELL_COLOR(GetCellTextColor, SetCellTextColor, contentColor, setContentColor)

int vqTable_o::GetBordersColor(vqTableCellType_e type, vqTableBordersLineType_e line, vqColor** color)
{
  const int rowType = RowTypeOf(type);
  // The arguments are vetted before *color is cleared, so a null colour together with 0 means that
  // the table could not be read.
  if (!color || !rowType || !IsBorderLineType(line))
    return 0;
  *color = nullptr;
  OdDbTablePtr t = table(true);
  if (t.isNull())
    return 0;
  *color = colorValue(t->gridColor(OdDb::GridLineType(line), OdDb::RowType(rowType)));
  return 1;
}

int vqTable_o::SetBordersColor(vqTableCellType_e type, vqTableBordersLineType_e line, vqColor* color)
{
  const int rowType = RowTypeOf(type);
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value || !rowType || !IsBorderLineType(line))
    return 0;
  const OdCmColor kit = value->GetOdColor();
  // The kit takes the colour first in the row type form, and the indexes first with the colour
  // last in the cell form used by SetCellBordersColor.
  return changeTable([&](OdDbTable& t) { return t.setGridColor(kit, int(line), rowType), true; });
}

int vqTable_o::GetCellBordersColor(long row, long column, vqTableBordersLineType_e line, vqColor** color)
{
  if (!color || row < 0 || column < 0 || !IsBorderLineType(line))
    return 0;
  *color = nullptr;
  OdDbTablePtr t = table(true);
  // The indexes are known not to be negative here, so this adds the upper bounds, which need the
  // open table.
  if (t.isNull() || !holds(*t, row, column))
    return 0;
  *color = colorValue(t->gridColor(OdUInt32(row), OdUInt32(column), OdDb::GridLineType(line)));
  return 1;
}

int vqTable_o::SetCellBordersColor(long row, long column, vqTableBordersLineType_e line, vqColor* color)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value || row < 0 || column < 0 || !IsBorderLineType(line))
    return 0;
  // Taken as a value before the change begins, so the edit does not go back to the caller's colour
  // object.
  const OdCmColor kit = value->GetOdColor();
  return changeTable([&](OdDbTable& t) {
    return holds(t, row, column) && (t.setGridColor(OdUInt32(row), OdUInt32(column), int(line), kit), true);
  });
}

// The kit's weight is cast to vqLineWeight_e by number, and the setters cast it back, so the
// numbers of both enums must agree. *weight is written only on success.
int vqTable_o::GetBordersLineWeight(vqTableCellType_e type, vqTableBordersLineType_e line, vqLineWeight_e* weight)
{
  const int rowType = RowTypeOf(type);
  OdDbTablePtr t = table(true);
  if (!weight || !rowType || !IsBorderLineType(line) || t.isNull())
    return 0;
  *weight = vqLineWeight_e(t->gridLineWeight(OdDb::GridLineType(line), OdDb::RowType(rowType)));
  return 1;
}

int vqTable_o::SetBordersLineWeight(vqTableCellType_e type, vqTableBordersLineType_e line, vqLineWeight_e weight)
{
  const int rowType = RowTypeOf(type);
  if (!rowType || !IsBorderLineType(line))
    return 0;
  // The weight itself is not checked here; only the row type and the border value are.
  return changeTable(
    [&](OdDbTable& t) { return t.setGridLineWeight(OdDb::LineWeight(weight), int(line), rowType), true; });
}

int vqTable_o::GetCellBordersLineWeight(long row, long column, vqTableBordersLineType_e line, vqLineWeight_e* weight)
{
  if (!weight || row < 0 || column < 0 || !IsBorderLineType(line))
    return 0;
  OdDbTablePtr t = table(true);
  if (t.isNull() || !holds(*t, row, column))
    return 0;
  *weight = vqLineWeight_e(t->gridLineWeight(OdUInt32(row), OdUInt32(column), OdDb::GridLineType(line)));
  return 1;
}

int vqTable_o::SetCellBordersLineWeight(long row, long column, vqTableBordersLineType_e line, vqLineWeight_e weight)
{
  if (row < 0 || column < 0 || !IsBorderLineType(line))
    return 0;
  // The position is tested inside the change, against the table being edited, and a cell outside
  // it ends the call without an edit.
  return changeTable([&](OdDbTable& t) {
    return holds(t, row, column) &&
           (t.setGridLineWeight(OdUInt32(row), OdUInt32(column), int(line), OdDb::LineWeight(weight)), true);
  });
}

// Anything the kit reports other than kVisible reads as false, so *visible is set on every
// successful call.
int vqTable_o::GetBordersVisibility(vqTableCellType_e type, vqTableBordersLineType_e line, bool* visible)
{
  const int rowType = RowTypeOf(type);
  OdDbTablePtr t = table(true);
  if (!visible || !rowType || !IsBorderLineType(line) || t.isNull())
    return 0;
  *visible = t->gridVisibility(OdDb::GridLineType(line), OdDb::RowType(rowType)) == OdDb::kVisible;
  return 1;
}

int vqTable_o::SetBordersVisibility(vqTableCellType_e type, vqTableBordersLineType_e line, bool visible)
{
  const int rowType = RowTypeOf(type);
  if (!rowType || !IsBorderLineType(line))
    return 0;
  // The flag is turned into the kit's two states; line may be a sum of bits, such as 63, so one
  // call can cover several borders.
  return changeTable([&](OdDbTable& t) {
    return t.setGridVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, int(line), rowType), true;
  });
}

int vqTable_o::GetCellBordersVisibility(long row, long column, vqTableBordersLineType_e line, bool* visible)
{
  if (!visible || row < 0 || column < 0 || !IsBorderLineType(line))
    return 0;
  OdDbTablePtr t = table(true);
  if (t.isNull() || !holds(*t, row, column))
    return 0;
  *visible = t->gridVisibility(OdUInt32(row), OdUInt32(column), OdDb::GridLineType(line)) == OdDb::kVisible;
  return 1;
}

int vqTable_o::SetCellBordersVisibility(long row, long column, vqTableBordersLineType_e line, bool visible)
{
  if (row < 0 || column < 0 || !IsBorderLineType(line))
    return 0;
  return changeTable([&](OdDbTable& t) {
    return holds(t, row, column) &&
           (t.setGridVisibility(OdUInt32(row), OdUInt32(column), int(line),
                                visible ? OdDb::kVisible : OdDb::kInvisible),
            true);
  });
}

// This margin belongs to the table as a whole; GetCellHorizontalMargin asks for the margin of a
// single cell.
int vqTable_o::GetHorizontalMargin(double* margin)
{
  OdDbTablePtr t = table(true);
  if (!margin || t.isNull())
    return 0;
  *margin = t->horzCellMargin();
  return 1;
}

int vqTable_o::SetHorizontalMargin(double margin)
{
  // The margin is passed on without a range check, and the table's block is rebuilt afterwards by
  // changeTable.
  return changeTable([&](OdDbTable& t) { return t.setHorzCellMargin(margin), true; });
}

int vqTable_o::GetVerticalMargin(double* margin)
{
  OdDbTablePtr t = table(true);
  if (!margin || t.isNull())
    return 0;
  *margin = t->vertCellMargin();
  return 1;
}

int vqTable_o::SetVerticalMargin(double margin)
{
  return changeTable([&](OdDbTable& t) { return t.setVertCellMargin(margin), true; });
}

int vqTable_o::GetCellHorizontalMargin(long row, long column, double* margin)
{
  // The left margin stands for the horizontal one, and SetCellHorizontalMargin writes that same
  // side. *margin is not zeroed first, so it keeps its value on failure.
  return readCell(row, column, margin, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return t.margin(r, c, OdDb::kCellMarginLeft); }, false, true);
}

int vqTable_o::SetCellHorizontalMargin(long row, long column, double margin)
{
  return changeCell(row, column, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return t.setMargin(r, c, OdDb::kCellMarginLeft, margin), true; });
}

int vqTable_o::GetCellVerticalMargin(long row, long column, double* margin)
{
  // The top margin stands for the vertical one, as in the setter that follows.
  return readCell(row, column, margin, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return t.margin(r, c, OdDb::kCellMarginTop); }, false, true);
}

int vqTable_o::SetCellVerticalMargin(long row, long column, double margin)
{
  return changeCell(row, column, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return t.setMargin(r, c, OdDb::kCellMarginTop, margin), true; });
}

int vqTable_o::GetTextHeight(vqTableCellType_e type, double* height)
{
  if (!height)
    return 0;
  *height = 0;
  // *height is already 0 at this point, so an unknown type or a missing table returns 0 with a
  // height of 0.
  const int rowType = RowTypeOf(type);
  OdDbTablePtr t = table(true);
  if (!rowType || t.isNull())
    return 0;
  *height = t->textHeight(OdDb::RowType(rowType));
  return 1;
}

int vqTable_o::SetTextHeight(vqTableCellType_e type, double height)
{
  const int rowType = RowTypeOf(type);
  if (!rowType)
    return 0;
  return changeTable([&](OdDbTable& t) { return t.setTextHeight(height, rowType), true; });
}

int vqTable_o::GetCellTextHeight(long row, long column, double* height)
{
  // Here zeroing is asked for, so a cell past the end gives a height of 0, in line with
  // GetTextHeight.
  return readCell(row, column, height, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return t.textHeight(r, c); }, true, true);
}

int vqTable_o::SetCellTextHeight(long row, long column, double height)
{
  return changeCell(row, column, [&](OdDbTable& t, OdUInt32 r, OdUInt32 c) { return t.setTextHeight(r, c, height), true; });
}

namespace {
// The name of a text style record; false when it does not open as one.
bool styleName(const OdDbObjectId& id, QString* name)
{
  // The cast of a null or foreign object gives null, so an id that leads to no text style record
  // is reported as false and *name stays as it was.
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(id.openObject().get());
  if (record.isNull())
    return false;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return true;
}
} // namespace

// Finds a text style by name in the table's own drawing, so the id that is set belongs to the same
// database as the table. It fails for an empty name and for a table outside any drawing.
int vqTable_o::styleIdByName(const OdDbTable& t, QString const& name, OdDbObjectId& id)
{
  OdDbDatabase* db = t.database();
  if (!db || name.isEmpty())
    return 0;
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
  if (styles.isNull())
    return 0;
  id = styles->getAt(vqUtility::ConvertQStringToOdString(name));
  // The result is used as a truth value in the setters' && chains, where 0 stops the chain before
  // the kit is called.
  return id.isNull() ? 0 : 1;
}

int vqTable_o::GetTextStyle(vqTableCellType_e type, QString* style)
{
  const int rowType = RowTypeOf(type);
  if (!style || !rowType)
    return 0;
  OdDbTablePtr t = table(true);
  if (t.isNull())
    return 0;
  // Cleared once the table is known to be there, so a style record that does not open leaves an
  // empty name and not an old one.
  style->clear();
  return styleName(t->textStyle(OdDb::RowType(rowType)), style) ? 1 : 0;
}

int vqTable_o::SetTextStyle(vqTableCellType_e type, QString const& style)
{
  const int rowType = RowTypeOf(type);
  if (!rowType)
    return 0;
  // The lookup needs the table's database, so it runs inside the change. An unknown name makes the
  // function return false, and the table is not edited.
  return changeTable([&](OdDbTable& t) {
    OdDbObjectId id;
    return styleIdByName(t, style, id) && (t.setTextStyle(id, rowType), true);
  });
}

int vqTable_o::GetCellTextStyle(long row, long column, QString* style)
{
  if (!style || row < 0 || column < 0)
    return 0;
  OdDbTablePtr t = table(true);
  // The cell is checked before the name is cleared, so a position outside the table leaves *style
  // as the caller had it.
  if (t.isNull() || !holds(*t, row, column))
    return 0;
  style->clear();
  return styleName(t->textStyle(OdUInt32(row), OdUInt32(column)), style) ? 1 : 0;
}

int vqTable_o::SetCellTextStyle(long row, long column, QString const& style)
{
  if (row < 0 || column < 0)
    return 0;
  return changeTable([&](OdDbTable& t) {
    OdDbObjectId id;
    // The order matters: first the cell, then the name, and only then the edit, so id is filled in
    // before setTextStyle uses it.
    return holds(t, row, column) && styleIdByName(t, style, id) &&
           (t.setTextStyle(OdUInt32(row), OdUInt32(column), id), true);
  });
}
