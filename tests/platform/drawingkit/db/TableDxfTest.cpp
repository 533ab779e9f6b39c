// A table through DXF: everything its setters give it (the cells' grid
// lines with their inside lines, true colours, formats of cells and row
// types, margins, merged ranges, texts, styles and layout) reads back the
// same and keeps telling a cell's own value from its row type's; the file
// is one ezdxf reads without errors; and a table written by another
// program (ezdxf rewriting the table's groups in the reference's layout,
// with the cell override flags, value records and the table's own
// overrides after the cells) reads without loss.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbObjectIterator.h>
#include <OdDbTable.h>
#include <OdDbTableStyle.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <sstream>

namespace {

using Kit = DbTestKit;

// Runs the Python helper through the shell and returns what it prints, with error output merged in
// by 2>&1 so that a failure message reaches the test log. The arguments go into the command
// unquoted, so callers put single quotes round each path.
std::string tables(const std::string& args, bool& ok)
{
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/tables.py' " + args + " 2>&1";
  std::string out;
  // Cleared first, so a pipe that can't be opened also counts as a failed run.
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  // Reads to the end of the output before pclose; closing earlier could cut off a helper that is
  // still writing.
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // pclose gives the wait status, which is 0 when the command ended normally with exit code 0.
  ok = pclose(pipe) == 0;
  return out;
}

// ezdxf's view of the first table of a file: its table groups in order,
// the applications of its extended data and the audit's error count.
struct EzdxfTable {
  // Kept in file order with repeats, since a group's meaning depends on its place: cell() splits
  // the list by position.
  std::vector<std::pair<int, std::string>> groups;
  std::vector<std::string> apps;
  // Stays -1 until an errors line has been read, so a failed helper run can't pass for a drawing
  // with 0 errors.
  int errors = -1;
  // The helper's raw output, kept for the failure messages of the tests.
  std::string text;
  // The groups of cell n (from its 171 up to the next 171 or the end).
  std::vector<std::pair<int, std::string>> cell(size_t n) const
  {
    std::vector<std::pair<int, std::string>> out;
    // Counts the 171 groups met so far. For n = 0 the groups taken are those with seen == 1; what
    // precedes the first 171 belongs to the table and is skipped. The last cell also collects the
    // table's groups that follow it.
    size_t seen = 0;
    for (const auto& g : groups) {
      if (g.first == 171)
        ++seen;
      if (seen == n + 1)
        out.push_back(g);
      else if (seen > n + 1)
        break;
    }
    return out;
  }
};

// Parses the helper's dump line by line, the first word telling what the line is. Extended data
// and groups count while the first table is the current one; the error count is taken wherever it
// stands. If the helper fails, the result holds its text, no groups and errors = -1.
EzdxfTable ezdxfTable(const std::filesystem::path& file)
{
  EzdxfTable t;
  bool ok = false;
  t.text = tables("dump '" + file.string() + "'", ok);
  if (!ok)
    return t;
  std::istringstream in(t.text);
  std::string line;
  int tablesSeen = 0;
  while (std::getline(in, line)) {
    // Splits at the first space, so a value keeps its own spaces; a line without one gives an
    // empty value.
    const size_t space = line.find(' ');
    const std::string head = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (head == "table")
      ++tablesSeen;
    else if (head == "errors")
      t.errors = std::stoi(rest);
    else if (tablesSeen == 1 && head == "xdata")
      t.apps.push_back(rest);
    else if (tablesSeen == 1 && !head.empty() && (std::isdigit(head[0]) || head[0] == '-'))
      t.groups.emplace_back(std::stoi(head), rest);
  }
  return t;
}

// Returns the first group with the code, so for a repeated code such as 141 the later ones are not
// seen. The "(none)" tells an absent group from one with an empty value.
std::string value(const std::vector<std::pair<int, std::string>>& groups, int code)
{
  for (const auto& g : groups)
    if (g.first == code)
      return g.second;
  return "(none)";
}

std::string hex(OdUInt32 v)
{
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

std::string number(double v)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

// Gives the style's name rather than its id, because ids belong to one database and the snapshots
// compared come from different ones. An id that opens to no text style record gives "(none)".
std::string styleName(const OdDbObjectId& id)
{
  OdDbTextStyleTableRecordPtr r = OdDbTextStyleTableRecord::cast(id.openObject().get());
  return r.isNull() ? "(none)" : r->getName().toUtf8();
}

const OdDb::GridLineType kLines[] = {OdDb::kHorzTop, OdDb::kHorzInside, OdDb::kHorzBottom,
                                     OdDb::kVertLeft, OdDb::kVertInside, OdDb::kVertRight};
const OdDb::RowType kRowTypes[] = {OdDb::kDataRow, OdDb::kTitleRow, OdDb::kHeaderRow};

// Everything the table's getters tell, and what it draws.
std::vector<std::string> snapshot(const OdDbTable* t)
{
  // One string per property in a fixed order, so two snapshots can be compared index by index and
  // a difference names the property by itself. A getter added here is covered by each setter case
  // at once.
  std::vector<std::string> out;
  auto add = [&](const std::string& what, const std::string& v) { out.push_back(what + " = " + v); };
  add("rows", std::to_string(t->numRows()));
  add("columns", std::to_string(t->numColumns()));
  for (OdUInt32 r = 0; r < t->numRows(); ++r)
    add("height " + std::to_string(r), number(t->rowHeight(r)));
  for (OdUInt32 c = 0; c < t->numColumns(); ++c)
    add("width " + std::to_string(c), number(t->columnWidth(c)));
  const OdGeVector3d d = t->direction();
  add("direction", number(d.x) + " " + number(d.y) + " " + number(d.z));
  add("flow", std::to_string(int(t->flowDirection())));
  // The table style is compared by its handle, so the file has to bring back the same handle and
  // not just an equal style.
  add("table style", t->tableStyle().getHandle().ascii().toUtf8());
  add("margins", number(t->horzCellMargin()) + " " + number(t->vertCellMargin()));
  // The row types are asked apart from the cells, so a value that moves from a row type into its
  // cells, or back, shows up even where the cells look the same.
  for (OdDb::RowType type : kRowTypes) {
    const std::string p = "row type " + std::to_string(int(type)) + " ";
    add(p + "alignment", std::to_string(int(t->alignment(type))));
    add(p + "background", hex(t->backgroundColor(type).color()));
    add(p + "content", hex(t->contentColor(type).color()));
    add(p + "text height", number(t->textHeight(type)));
    add(p + "text style", styleName(t->textStyle(type)));
    for (OdDb::GridLineType line : kLines)
      add(p + "line " + std::to_string(int(line)),
          hex(t->gridColor(line, type).color()) + " " + std::to_string(int(t->gridLineWeight(line, type))) + " " +
            std::to_string(int(t->gridVisibility(line, type))));
  }
  for (OdUInt32 r = 0; r < t->numRows(); ++r)
    for (OdUInt32 c = 0; c < t->numColumns(); ++c) {
      const std::string p = "cell " + std::to_string(r) + "," + std::to_string(c) + " ";
      add(p + "text", t->textString(r, c).toUtf8());
      add(p + "style", t->cellStyle(r, c).toUtf8() + " " + std::to_string(t->cellStyleNumber(r, c)));
      // Filled in by isMergedCell. The condition of the ?: is evaluated before its branches, so
      // the four numbers are set by the time they are printed.
      OdUInt32 r0 = 0, r1 = 0, c0 = 0, c1 = 0;
      add(p + "merged", t->isMergedCell(r, c, &r0, &r1, &c0, &c1)
                          ? std::to_string(r0) + "-" + std::to_string(r1) + " " + std::to_string(c0) + "-" +
                              std::to_string(c1)
                          : "no");
      add(p + "alignment", std::to_string(int(t->alignment(r, c))));
      add(p + "background", hex(t->backgroundColor(r, c).color()));
      add(p + "content", hex(t->contentColor(r, c).color()));
      add(p + "text height", number(t->textHeight(r, c)));
      add(p + "text style", styleName(t->textStyle(r, c)));
      // The sides are asked one by one, since a cell can have its own margin on one side and take
      // the others from the table.
      for (OdDb::CellMargin m : {OdDb::kCellMarginTop, OdDb::kCellMarginLeft, OdDb::kCellMarginBottom,
                                 OdDb::kCellMarginRight})
        add(p + "margin " + std::to_string(int(m)), number(t->margin(r, c, m)));
      for (OdDb::GridLineType line : kLines)
        add(p + "line " + std::to_string(int(line)),
            hex(t->gridColor(r, c, line).color()) + " " + std::to_string(int(t->gridLineWeight(r, c, line))) + " " +
              std::to_string(int(t->gridVisibility(r, c, line))));
    }
  std::vector<OdDbTable::GridLine> lines;
  std::vector<OdDbTable::CellText> texts;
  std::vector<OdDbTable::CellFill> fills;
  // Besides the getters, the snapshot holds the lines, texts and fills the table would draw, in
  // the order layout gives them, so a change of that order counts as a difference too.
  t->layout(lines, texts, &fills);
  for (const OdDbTable::GridLine& l : lines)
    add("drawn line", number(l.from.x) + " " + number(l.from.y) + " " + number(l.to.x) + " " + number(l.to.y) + " " +
                        hex(l.color.color()) + " " + std::to_string(int(l.weight)));
  for (const OdDbTable::CellText& x : texts)
    add("drawn text", x.text.toUtf8() + " " + number(x.location.x) + " " + number(x.location.y) + " " +
                        number(x.width) + " " + number(x.height) + " " + std::to_string(int(x.alignment)) + " " +
                        styleName(x.style) + " " + hex(x.color.color()));
  for (const OdDbTable::CellFill& f : fills)
    add("drawn fill", number(f.corners[0].x) + " " + number(f.corners[0].y) + " " + hex(f.color.color()));
  return out;
}

// Compares two snapshots by position. The ASSERT leaves just this function, so the calling test
// goes on after snapshots of unequal length; past it, an index valid in want is valid in got as
// well.
void expectSame(const std::vector<std::string>& want, const std::vector<std::string>& got)
{
  ASSERT_EQ(want.size(), got.size());
  // At most 12 differences are reported, because one wrong row type value can show in many cells
  // and drawn items.
  int reported = 0;
  for (size_t i = 0; i < want.size() && reported < 12; ++i)
    if (want[i] != got[i]) {
      ADD_FAILURE() << "was  " << want[i] << "\nread " << got[i];
      ++reported;
    }
}

// The database pointer keeps the drawing alive and the ids point into it, so the ids are of use no
// longer than db is held.
struct Drawing {
  OdDbDatabasePtr db;
  OdDbObjectId tableId, narrow, secondStyle;
};

// A drawing with a text style NARROW, a second table style and a table of
// four rows and three columns with a few texts.
Drawing makeDrawing()
{
  Drawing d;
  d.db = Kit::services().createDatabase(true, OdDb::kMetric);
  OdDbTextStyleTablePtr styles =
    OdDbTextStyleTable::cast(d.db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(L"NARROW");
  d.narrow = styles->add(style);
  // Asked for with create set, before the second style goes into the table style dictionary.
  OdDbTableStyle::standardStyleOf(d.db, true);
  OdDbDictionaryPtr dict =
    OdDbDictionary::cast(d.db->getTableStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite).get());
  OdDbTableStylePtr second = OdDbTableStyle::createObject();
  // The style gets its id when it enters the dictionary; that id is what the table style case
  // hands to the table.
  d.secondStyle = dict->setAt(L"SECOND", second);
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbTablePtr table = OdDbTable::createObject();
  table->setDatabaseDefaults(d.db);
  // Put into model space before it is sized and filled; the returned id is how the tests open the
  // table again later.
  d.tableId = ms->appendOdDbEntity(table);
  table->setNumColumns(3);
  // With four rows the tests have a header row at index 1 and data rows at 2 and 3, and the setter
  // cases choose their cells by that.
  table->setNumRows(4);
  table->setColumnWidth(2.0);
  table->setTextString(0, 0, L"Doors");
  table->setTextString(1, 0, L"Number");
  table->setTextString(2, 1, L"D-12");
  // The sharp s is outside ASCII, so the text encoding of the file is tested in each case that
  // keeps this cell.
  table->setTextString(3, 2, L"Straße");
  // The objects opened for write above close as their pointers go out of scope here, which lets a
  // caller open the table for write again.
  return d;
}

// Walks model space and returns the first entity that casts to a table, opened in the mode asked
// for, or a null pointer when there is none; the tests check for null after reading a file. Pass
// kForWrite if the table is to be changed.
OdDbTablePtr firstTable(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
    OdDbTablePtr t = OdDbTable::cast(it->objectId().openObject(mode).get());
    if (!t.isNull())
      return t;
  }
  return OdDbTablePtr();
}

struct SetterCase {
  const char* name;
  // Gets the table opened for write, and the drawing for the ids of its text style and second
  // table style.
  std::function<void(OdDbTable*, const Drawing&)> set;
  // Done to the table in memory and to the one read back before they are
  // compared again: what a cell's own value and its row type's do next.
  std::function<void(OdDbTable*)> then;
};

const OdCmColor kTrue = OdCmColor::fromRGB(10, 20, 30);

// Each case starts from a fresh table of four rows and three columns, so cases don't build on each
// other. A nullptr as the last member makes an empty function, and the test then skips its last
// step.
const SetterCase kSetterCases[] = {
  {"a cell's inside lines",
   [](OdDbTable* t, const Drawing&) {
     // The two inside lines get different colours and weights, so a reader that swaps them is
     // caught.
     t->setGridColor(1, 1, OdDb::kHorzInside, OdCmColor::fromIndex(3));
     t->setGridColor(1, 1, OdDb::kVertInside, kTrue);
     t->setGridLineWeight(1, 1, OdDb::kHorzInside, OdDb::kLnWt050);
     t->setGridLineWeight(1, 1, OdDb::kVertInside, OdDb::kLnWt035);
     t->setGridVisibility(1, 1, OdDb::kHorzInside | OdDb::kVertInside, OdDb::kInvisible);
   },
   nullptr},
  {"a cell's edges",
   [](OdDbTable* t, const Drawing&) {
     t->setGridColor(2, 0, OdDb::kHorzTop | OdDb::kVertLeft, OdCmColor::fromIndex(1));
     // A colour by layer is a method without a palette index or RGB value, so it has to survive as
     // such.
     OdCmColor byLayer;
     byLayer.setColorMethod(OdCmColor::kByLayer);
     t->setGridColor(2, 0, OdDb::kHorzBottom | OdDb::kVertRight, byLayer);
     t->setGridLineWeight(2, 0, OdDb::kHorzTop, OdDb::kLnWt070);
     // By block is a code and not a width, unlike the 0.70 mm above.
     t->setGridLineWeight(2, 0, OdDb::kVertRight, OdDb::kLnWtByBlock);
     t->setGridVisibility(2, 0, OdDb::kHorzBottom, OdDb::kInvisible);
     t->setGridVisibility(2, 0, OdDb::kVertLeft, OdDb::kVisible);
   },
   nullptr},
  {"every line of a cell in true colours",
   [](OdDbTable* t, const Drawing&) {
     // The lines, the text and the fill get three different true colours, so one read in place of
     // another shows.
     t->setGridColor(1, 2, OdDb::kAllGridLines, kTrue);
     t->setContentColor(1, 2, OdCmColor::fromRGB(200, 100, 50));
     t->setBackgroundColor(1, 2, OdCmColor::fromRGB(1, 2, 3));
   },
   nullptr},
  {"a cell without fill in filled rows",
   [](OdDbTable* t, const Drawing&) {
     t->setBackgroundColor(OdCmColor::fromIndex(4), OdDb::kDataRow);
     // No fill is a value of its own here: if it were lost on the way, cell (2, 2) would read back
     // with the data rows' colour 4.
     t->setBackgroundColor(2, 2, OdCmColor(OdCmColor::kNone));
   },
   nullptr},
  {"a cell's alignment, text height and text style",
   [](OdDbTable* t, const Drawing& d) {
     t->setAlignment(3, 1, OdDb::kBottomRight);
     t->setTextHeight(3, 1, 0.75);
     t->setTextStyle(3, 1, d.narrow);
   },
   nullptr},
  {"a cell's margins and the table's",
   [](OdDbTable* t, const Drawing&) {
     // The four margins of this case are four different numbers, so one that lands on the wrong
     // side or on the table instead of the cell is noticed.
     t->setMargin(2, 1, OdDb::kCellMarginLeft, 0.5);
     t->setMargin(2, 1, OdDb::kCellMarginBottom, 0.25);
     t->setHorzCellMargin(0.125);
     t->setVertCellMargin(0.375);
   },
   nullptr},
  {"row types' formats",
   [](OdDbTable* t, const Drawing& d) {
     // Row types combine as bits, so one call sets data and header rows while the title row keeps
     // its alignment.
     t->setAlignment(OdDb::kTopRight, OdDb::kDataRow | OdDb::kHeaderRow);
     t->setBackgroundColor(OdCmColor::fromRGB(9, 8, 7), OdDb::kTitleRow);
     t->setContentColor(OdCmColor::fromIndex(5), OdDb::kDataRow);
     t->setGridColor(OdCmColor::fromRGB(50, 60, 70), OdDb::kAllGridLines, OdDb::kDataRow);
     t->setGridLineWeight(OdDb::kLnWt070, OdDb::kHorzInside, OdDb::kHeaderRow);
     // Comes after the colour of the data rows' lines: hiding the inside vertical line must leave
     // its colour as it is.
     t->setGridVisibility(OdDb::kInvisible, OdDb::kVertInside, OdDb::kDataRow);
     t->setTextHeight(0.5, OdDb::kTitleRow);
     t->setTextStyle(d.narrow, OdDb::kDataRow);
   },
   nullptr},
  {"a row type's values stay its own, a cell's own equal to them its own",
   [](OdDbTable* t, const Drawing& d) {
     t->setGridColor(OdCmColor::fromIndex(2), OdDb::kHorzTop, OdDb::kDataRow);
     // The cell's own colour equals the one it would inherit, so the getters give 2 either way and
     // the first comparison can't tell them apart. The step after reading changes the cell's row
     // type to bring the difference out.
     t->setGridColor(2, 1, OdDb::kHorzTop, OdCmColor::fromIndex(2));
     t->setTextHeight(0.5, OdDb::kDataRow);
     t->setContentColor(OdCmColor::fromRGB(0, 128, 255), OdDb::kDataRow);
     t->setTextStyle(d.narrow, OdDb::kDataRow);
     // Cell (2, 2) has NARROW as its own style, while the other data cells have it from the row
     // type set just before.
     t->setTextStyle(2, 2, d.narrow);
   },
   [](OdDbTable* t) {
     // Made header cells, the inherited values follow the header rows,
     // the cells' own stay.
     t->setCellStyle(2, 1, L"_HEADER");
     t->setCellStyle(3, -1, L"_HEADER");
     t->setCellStyle(2, 2, L"_HEADER");
   }},
  {"a row type set again after reading drops the cells' own values",
   [](OdDbTable* t, const Drawing&) {
     // The data rows' 0.30 mm is set first and the cell's own 1.00 mm after it. The step after
     // reading sets the data rows' bottom line to 0.13 mm, and the table in memory and the one
     // from the file must respond alike.
     t->setGridLineWeight(OdDb::kLnWt030, OdDb::kAllGridLines, OdDb::kDataRow);
     t->setGridLineWeight(3, 0, OdDb::kHorzInside | OdDb::kHorzBottom, OdDb::kLnWt100);
   },
   [](OdDbTable* t) { t->setGridLineWeight(OdDb::kLnWt013, OdDb::kHorzBottom, OdDb::kDataRow); }},
  {"rows, columns, merged ranges and cell styles",
   [](OdDbTable* t, const Drawing&) {
     // The indexes in these steps hold only in this order. The coloured cell (2, 2) moves to
     // column 3 with the inserted column, up to row 1 with the deleted row and down to row 3 with
     // the two inserted ones.
     t->setGridColor(2, 2, OdDb::kVertInside, OdCmColor::fromIndex(6));
     t->setRowHeight(1, 2.5);
     t->setColumnWidth(2, 4.0);
     t->insertColumns(1, 1.5);
     // Merges rows 2 to 3 over columns 0 to 1. After the deletion and insertion below, the range
     // is at rows 3 to 4 in a table of five rows and four columns.
     t->mergeCells(2, 3, 0, 1);
     t->setCellStyle(1, -1, L"_TITLE");
     t->deleteRows(0);
     t->insertRows(1, 0.75, 2);
   },
   nullptr},
  {"a long text",
   [](OdDbTable* t, const Drawing&) {
     std::wstring text;
     // Gives 10 pieces of 10 characters and 51 of 11, 661 in all, more than two chunks of 250. The
     // running numbers show a chunk lost, doubled or out of order, and the text ends in a space
     // that must be kept.
     for (int i = 0; i < 61; ++i)
       text += L"Zeile " + std::to_wstring(i) + L" ä ";
     t->setTextString(1, 1, OdString(text.c_str()));
   },
   nullptr},
  {"direction, flow and table style",
   [](OdDbTable* t, const Drawing& d) {
     // A vertical direction and an upward flow also change the drawn lines and texts, so the
     // layout part of the snapshot is tested along with the getters.
     t->setDirection(OdGeVector3d(0, 1, 0));
     t->setFlowDirection(OdDbTable::kBtoT);
     t->setTableStyle(d.secondStyle);
   },
   nullptr},
};

// For each case: set, save, read and compare; let ezdxf audit the file; save what was read and
// compare again; then, if the case has a further step, do it to the original and to the table read
// back and compare those two.
TEST(TableDxf, EverySetterReadsBackFromTheFile)
{
  for (const SetterCase& c : kSetterCases) {
    SCOPED_TRACE(c.name);
    Kit::TempDir dir;
    Drawing d = makeDrawing();
    OdDbTablePtr table = OdDbTable::cast(d.tableId.safeOpenObject(OdDb::kForWrite).get());
    c.set(table.get(), d);
    // Brings the table's block up to date before the snapshot and the save.
    table->recomputeTableBlock();
    const std::vector<std::string> before = snapshot(table.get());
    // Closes the table, which is open for write, before the database is saved.
    table.release();
    const std::filesystem::path file = dir.path("table.dxf");
    // Writes the drawing to the file and returns the database read from it; the file stays in the
    // temporary folder for ezdxf.
    OdDbDatabasePtr back = Kit::roundTrip(d.db, file);
    OdDbTablePtr read = firstTable(back);
    ASSERT_FALSE(read.isNull());
    expectSame(before, snapshot(read.get()));
    // Closed here because the same table is opened for write just below.
    read.release();
    const EzdxfTable ez = ezdxfTable(file);
    EXPECT_EQ(ez.errors, 0) << ez.text;
    EXPECT_FALSE(ez.groups.empty()) << "ezdxf sees the table: " << ez.text;
    // Written again from what was read, the file holds the same.
    {
      OdDbTablePtr again = firstTable(back, OdDb::kForWrite);
      // Setting the text to what it already is leaves the expected snapshot unchanged, yet takes
      // the table through a setter before it is written.
      again->setTextString(0, 0, again->textString(0, 0));
      again.release();
      OdDbDatabasePtr twice = Kit::roundTrip(back, dir.path("again.dxf"));
      OdDbTablePtr t2 = firstTable(twice);
      ASSERT_FALSE(t2.isNull());
      // Compared with the snapshot of the original table, not of the first reading, so a loss that
      // comes only with the second save is found.
      expectSame(before, snapshot(t2.get()));
    }
    if (c.then) {
      // The original is still in its own database, untouched by the saves, so it shows what the
      // step does to a table that never went through a file.
      OdDbTablePtr mem = OdDbTable::cast(d.tableId.safeOpenObject(OdDb::kForWrite).get());
      c.then(mem.get());
      const std::vector<std::string> want = snapshot(mem.get());
      mem.release();
      OdDbTablePtr fromFile = firstTable(back, OdDb::kForWrite);
      c.then(fromFile.get());
      // Added to the case's name in failure messages, to tell this comparison from the ones
      // before.
      SCOPED_TRACE("and then");
      expectSame(want, snapshot(fromFile.get()));
    }
  }
}

// The cell's border groups: the four edges, each group named by the cell
// override flag; the inside lines and true colours in the table's data.
TEST(TableDxf, ACellsBorderGroupsAndOverrideFlags)
{
  Kit::TempDir dir;
  Drawing d = makeDrawing();
  {
    // The enclosing block closes the table before the drawing is saved.
    OdDbTablePtr t = OdDbTable::cast(d.tableId.safeOpenObject(OdDb::kForWrite).get());
    // Each edge gets a different kind of property, so each override shows as a separate bit and a
    // separate group.
    t->setGridColor(2, 0, OdDb::kHorzTop, OdCmColor::fromIndex(1));
    t->setGridColor(2, 0, OdDb::kVertRight, OdCmColor::fromRGB(255, 0, 0));
    t->setGridLineWeight(2, 0, OdDb::kHorzBottom, OdDb::kLnWt050);
    t->setGridVisibility(2, 0, OdDb::kVertLeft, OdDb::kInvisible);
    t->setGridColor(2, 0, OdDb::kHorzInside | OdDb::kVertInside, OdCmColor::fromIndex(4));
  }
  const std::filesystem::path file = dir.path("borders.dxf");
  Kit::roundTrip(d.db, file);
  const EzdxfTable ez = ezdxfTable(file);
  ASSERT_EQ(ez.errors, 0) << ez.text;
  // Cells are written row by row, so cell (2, 0) of a table with three columns is number 2 * 3 + 0
  // = 6, the one begun by the seventh 171.
  const auto cell = ez.cell(2 * 3 + 0);
  ASSERT_FALSE(cell.empty()) << ez.text;
  EXPECT_EQ(value(cell, 69), "1");
  EXPECT_EQ(value(cell, 65), "1") << "a true red is written as the nearest palette red";
  // Weights are written in hundredths of a millimetre, so 0.50 mm is 50.
  EXPECT_EQ(value(cell, 276), "50");
  EXPECT_EQ(value(cell, 288), "0");
  // The bottom edge has its own weight but no colour of its own, so its colour group must be left
  // out.
  EXPECT_EQ(value(cell, 66), "(none)");
  // Top colour 0x40, right colour 0x80, bottom weight 0x1000, left visibility 0x20000.
  EXPECT_EQ(value(cell, 91), std::to_string(0x40 | 0x80 | 0x1000 | 0x20000));
  // Cell (0, 0) was given text but no format, so its override flag has no bit set.
  EXPECT_EQ(value(ez.cell(0), 91), "0");
  EXPECT_NE(std::find(ez.apps.begin(), ez.apps.end(), "TSR_TABLE_FORMATS"), ez.apps.end()) << ez.text;
}

std::string repeat(char c, size_t n)
{
  return std::string(n, c);
}

// A 2 by 2 table as another program writes it: texts in 2 chunks before
// the 1, a value record after each cell's groups, the cell override flag,
// and the table's own overrides (flow, margins, row types' borders) after
// the last cell, which must not take them.
TEST(TableDxf, ATableWrittenByAnotherProgramReadsWhole)
{
  Kit::TempDir dir;
  Drawing d = makeDrawing();
  {
    OdDbTablePtr t = OdDbTable::cast(d.tableId.safeOpenObject(OdDb::kForWrite).get());
    // Cut down to 2 by 2, the table has row 1 as a header row, which is why the checks below
    // compare cell (1, 1) with kHeaderRow.
    t->setNumRows(2);
    t->setNumColumns(2);
    // Takes the first row's merge away, so that cells (0, 0) and (0, 1) each hold a text and
    // borders of their own.
    t->unmergeCells(0, 0, 0, 1);
    t->recomputeTableBlock();
  }
  const std::filesystem::path kit = dir.path("kit.dxf");
  Kit::roundTrip(d.db, kit);
  const EzdxfTable mine = ezdxfTable(kit);
  ASSERT_EQ(mine.errors, 0) << mine.text;
  const std::string chunk = repeat('x', 250);
  std::ostringstream tags;
  // These two handles are copied from the kit's file, since they must point to objects in it.
  // Without this check a missing one would put "(none)" into the tags.
  ASSERT_NE(value(mine.groups, 342), "(none)") << mine.text;
  ASSERT_NE(value(mine.groups, 343), "(none)") << mine.text;
  // Ahead of the first 171, groups 91 and 92 are the row and column counts; inside a cell, 91 is
  // the override flag and 92 belongs to the value record. The 141s are row heights and the 142s
  // column widths, hence 2.5 and 4.0 expected at index 1.
  tags << "280 0\n342 " << value(mine.groups, 342) << "\n343 " << value(mine.groups, 343) << "\n"
       << "11 1.0\n21 0.0\n31 0.0\n90 22\n91 2\n92 2\n93 28\n94 0\n95 0\n96 0\n"
       << "141 1.5\n141 2.5\n142 3.0\n142 4.0\n";
  // Begins a cell with its 171 and puts the override flag in 91; the caller adds the text and the
  // groups named by the flag.
  auto cellHead = [&](int flags) {
    tags << "171 1\n172 0\n173 0\n174 0\n175 1\n176 1\n91 " << flags << "\n178 0\n145 0.0\n";
  };
  // Holds further groups 1 and 2 after the cell's own. A reader that took them for cell text would
  // give cell (0, 0) "dup" or "not the text" on top of its real text.
  auto valueRecord = [&](const std::string& text) {
    tags << "92 0\n301 CELL_VALUE\n93 6\n90 4\n1 " << text << "\n2 not the text\n94 0\n300 \n302 " << text
         << "\n304 ACVALUE_END\n";
  };
  // Top edge: 0x40 is its colour (69), 0x400 its weight (279) and 0x4000 its visibility (289).
  cellHead(0x40 | 0x400 | 0x4000);
  tags << "2 " << chunk << "\n1 tail\n69 1\n279 50\n289 0\n";
  valueRecord("dup");
  // Written as the kit once wrote long texts: the 1 first.
  cellHead(0x80 | 0x800);
  tags << "1 " << chunk << "\n2 B\n65 3\n275 35\n";
  valueRecord("B");
  cellHead(0x100 | 0x10000);
  tags << "1 C\n66 5\n286 0\n";
  valueRecord("C");
  // 0x8 is the text colour (64); 0x200, 0x2000 and 0x20000 are the left edge's colour (68), weight
  // (278) and visibility (288).
  cellHead(0x8 | 0x200 | 0x2000 | 0x20000);
  tags << "1 D\n64 2\n68 6\n278 70\n288 0\n";
  valueRecord("D");
  // Codes 64, 68 and 69 also occur in cells, here with other values: cell (1, 1) must keep 2 for
  // its text and 6 for its left line, not take 1 and 7.
  tags << "70 1\n40 0.25\n41 0.125\n280 0\n281 0\n63 4\n64 1\n69 7\n68 7\n274 30\n284 0\n";
  const std::filesystem::path tagFile = dir.path("tags.txt"), foreign = dir.path("foreign.dxf");
  Kit::writeText(tagFile, tags.str());
  bool ok = false;
  const std::string out =
    tables("rewrite '" + kit.string() + "' '" + foreign.string() + "' '" + tagFile.string() + "'", ok);
  ASSERT_TRUE(ok) << out;
  const EzdxfTable theirs = ezdxfTable(foreign);
  ASSERT_EQ(theirs.errors, 0) << theirs.text;
  // Rewritten without the word keep, the table has no extended data, so what is read below comes
  // from its groups alone.
  EXPECT_TRUE(theirs.apps.empty()) << theirs.text;

  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(foreign));
  ASSERT_FALSE(db.isNull());
  // Run on the table as first read and again after the kit has written it. A failed ASSERT ends
  // just this call, not the test.
  auto check = [&](const OdDbTable* t) {
    ASSERT_EQ(t->numRows(), 2u);
    ASSERT_EQ(t->numColumns(), 2u);
    EXPECT_DOUBLE_EQ(t->rowHeight(1), 2.5);
    EXPECT_DOUBLE_EQ(t->columnWidth(1), 4.0);
    EXPECT_EQ(t->textString(0, 0).toUtf8(), chunk + "tail");
    // The text pieces join in the order they stand in the file, so a 1 followed by a 2 works as
    // well as a 2 followed by a 1.
    EXPECT_EQ(t->textString(0, 1).toUtf8(), chunk + "B");
    EXPECT_EQ(t->textString(1, 1).toUtf8(), "D");
    EXPECT_EQ(t->gridColor(0, 0, OdDb::kHorzTop).colorIndex(), 1);
    EXPECT_EQ(t->gridLineWeight(0, 0, OdDb::kHorzTop), OdDb::kLnWt050);
    EXPECT_EQ(t->gridVisibility(0, 0, OdDb::kHorzTop), OdDb::kInvisible);
    EXPECT_EQ(t->gridColor(0, 1, OdDb::kVertRight).colorIndex(), 3);
    EXPECT_EQ(t->gridLineWeight(0, 1, OdDb::kVertRight), OdDb::kLnWt035);
    // The flag of this cell has no visibility bit, so the line keeps the visibility it inherits.
    EXPECT_EQ(t->gridVisibility(0, 1, OdDb::kVertRight), OdDb::kVisible);
    EXPECT_EQ(t->gridColor(1, 0, OdDb::kHorzBottom).colorIndex(), 5);
    EXPECT_EQ(t->gridVisibility(1, 0, OdDb::kHorzBottom), OdDb::kInvisible);
    EXPECT_EQ(t->contentColor(1, 1).colorIndex(), 2);
    EXPECT_EQ(t->gridColor(1, 1, OdDb::kVertLeft).colorIndex(), 6);
    EXPECT_EQ(t->gridLineWeight(1, 1, OdDb::kVertLeft), OdDb::kLnWt070);
    EXPECT_EQ(t->gridVisibility(1, 1, OdDb::kVertLeft), OdDb::kInvisible);
    // The table's own groups after the last cell are not that cell's.
    EXPECT_EQ(t->backgroundColor(1, 1).color(), t->backgroundColor(OdDb::kHeaderRow).color());
    EXPECT_EQ(t->gridColor(1, 1, OdDb::kHorzTop).color(), t->gridColor(OdDb::kHorzTop, OdDb::kHeaderRow).color());
    EXPECT_EQ(t->gridLineWeight(1, 1, OdDb::kHorzTop), t->gridLineWeight(OdDb::kHorzTop, OdDb::kHeaderRow));
    EXPECT_EQ(t->flowDirection(), OdDbTable::kBtoT);
    EXPECT_DOUBLE_EQ(t->horzCellMargin(), 0.25);
    EXPECT_DOUBLE_EQ(t->vertCellMargin(), 0.125);
  };
  // Opened for write because the same pointer is used to change a text after the check.
  OdDbTablePtr read = firstTable(db, OdDb::kForWrite);
  ASSERT_FALSE(read.isNull());
  {
    SCOPED_TRACE("as read");
    check(read.get());
  }
  // Changed and written by the kit, it keeps all of it.
  read->setTextString(1, 0, L"C");
  read.release();
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("back.dxf"));
  OdDbTablePtr again = firstTable(back);
  ASSERT_FALSE(again.isNull());
  SCOPED_TRACE("written again");
  check(again.get());
  const EzdxfTable ez = ezdxfTable(dir.path("back.dxf"));
  EXPECT_EQ(ez.errors, 0) << ez.text;
}

// A program that keeps the table's extended data but changes a cell's
// groups: the changed group wins, what the groups still say keeps the
// exact value of the data (true colours), and the inside lines, which no
// group carries, stay.
TEST(TableDxf, AGroupChangedElsewhereWinsOverTheTablesData)
{
  Kit::TempDir dir;
  Drawing d = makeDrawing();
  // True colours, for which a border group holds just the nearest palette index; the exact values
  // are in the table's extended data.
  const OdCmColor teal = OdCmColor::fromRGB(10, 120, 130), plum = OdCmColor::fromRGB(120, 20, 90);
  {
    OdDbTablePtr t = OdDbTable::cast(d.tableId.safeOpenObject(OdDb::kForWrite).get());
    t->setGridColor(2, 1, OdDb::kHorzTop, teal);
    t->setGridColor(2, 1, OdDb::kVertRight, plum);
    t->setGridColor(2, 1, OdDb::kHorzInside, plum);
    // Set on the row type alone, so that cell (3, 0) has no height of its own until its group is
    // changed in the file.
    t->setTextHeight(0.5, OdDb::kDataRow);
    t->recomputeTableBlock();
  }
  const std::filesystem::path kit = dir.path("kit.dxf");
  Kit::roundTrip(d.db, kit);
  const EzdxfTable mine = ezdxfTable(kit);
  ASSERT_EQ(mine.errors, 0) << mine.text;
  // The groups as they are, but for the top colour of cell (2, 1) (the
  // eighth) and the text height of cell (3, 0), as another program would
  // change them.
  std::ostringstream tags;
  // Counts from 1, as it goes up at each 171: cell (2, 1) has index 2 * 3 + 1 = 7 and is the
  // eighth, cell (3, 0) has index 9 and is the tenth.
  size_t cell = 0;
  bool changedColor = false, changedHeight = false;
  for (const auto& g : mine.groups) {
    if (g.first == 171)
      ++cell;
    // The direction is a point, so it is written out as one tag for each coordinate, 11, 21 and
    // 31, instead of being copied from the dump.
    if (g.first == 11) {
      tags << "11 1.0\n21 0.0\n31 0.0\n";
      continue;
    }
    if (cell == 8 && g.first == 69) {
      tags << "69 5\n";
      changedColor = true;
    } else if (cell == 10 && g.first == 140) {
      tags << "140 0.875\n";
      changedHeight = true;
    } else
      tags << g.first << " " << g.second << "\n";
  }
  // Makes sure both groups were there to change; otherwise the checks below would run on an
  // unchanged cell.
  ASSERT_TRUE(changedColor && changedHeight) << mine.text;
  const std::filesystem::path tagFile = dir.path("tags.txt"), changed = dir.path("changed.dxf");
  Kit::writeText(tagFile, tags.str());
  bool ok = false;
  // With keep, the rewritten table retains its extended data, so the old teal is still there to
  // compete with the new 69.
  const std::string out =
    tables("rewrite '" + kit.string() + "' '" + changed.string() + "' '" + tagFile.string() + "' keep", ok);
  ASSERT_TRUE(ok) << out;
  const EzdxfTable theirs = ezdxfTable(changed);
  ASSERT_EQ(theirs.errors, 0) << theirs.text;
  ASSERT_NE(std::find(theirs.apps.begin(), theirs.apps.end(), "TSR_TABLE_FORMATS"), theirs.apps.end()) << theirs.text;

  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(changed));
  ASSERT_FALSE(db.isNull());
  OdDbTablePtr t = firstTable(db);
  ASSERT_FALSE(t.isNull());
  EXPECT_EQ(t->gridColor(2, 1, OdDb::kHorzTop).colorIndex(), 5);
  // The index must come without the true colour of the old data, or the line would still be teal.
  EXPECT_FALSE(t->gridColor(2, 1, OdDb::kHorzTop).isByColor());
  // The right edge's group is unchanged, so the exact plum comes back rather than the palette
  // colour nearest to it.
  EXPECT_EQ(t->gridColor(2, 1, OdDb::kVertRight).color(), plum.color());
  EXPECT_EQ(t->gridColor(2, 1, OdDb::kHorzInside).color(), plum.color());
  EXPECT_DOUBLE_EQ(t->textHeight(3, 0), 0.875);
  // The neighbour and the row type keep 0.5: the height changed in one cell's groups stays with
  // that cell.
  EXPECT_DOUBLE_EQ(t->textHeight(3, 1), 0.5);
  EXPECT_DOUBLE_EQ(t->textHeight(OdDb::kDataRow), 0.5);
}

} // namespace
