// Drawings whose structure other programs got wrong (dxflib-based writers
// ending the HEADER after $HANDSEED, sections inside sections, groups
// outside any section): the strict read refuses them, and recovery keeps
// every entity, reports each fault it read over, and says how many objects
// of the file it could not keep.
#include "DbTestKit.h"
#include <OdDbArc.h>
#include <OdDbAuditInfo.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdMemoryStream.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <sstream>

namespace {

using Kit = DbTestKit;

// How a writer lays out its pairs: dxflib right-aligns group codes in three
// places and ends lines as its platform does; others write codes as they
// are.
struct Layout {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and it
  // must differ from layout to layout.
  const char* name;
  // When set, code 0 is written as two spaces and 0, code 10 as one space and 10, while 999 fills
  // the three places by itself.
  bool rightAligned;
  bool crlf;
};
const Layout kLayouts[] = {{"RightAlignedLf", true, false}, {"LeftAlignedCrlf", false, true}};

// Pairs of a DXF text, laid out when written.
struct Text {
  std::vector<std::pair<int, std::string>> pairs;
  // Returns the object itself so that pairs chain in the order they are written. The helpers below
  // chain on a temporary and return Text by value: the copy is made before the temporary dies,
  // which a returned reference would outlive.
  Text& operator()(int code, const std::string& value)
  {
    pairs.emplace_back(code, value);
    return *this;
  }
  Text& operator+=(const Text& more)
  {
    pairs.insert(pairs.end(), more.pairs.begin(), more.pairs.end());
    return *this;
  }
  std::string write(const Layout& layout) const
  {
    const char* end = layout.crlf ? "\r\n" : "\n";
    std::string out;
    for (const auto& [code, value] : pairs) {
      // The length is compared before it is subtracted because it is unsigned: for a code of four
      // digits, 3 - size would wrap round to a huge count of spaces.
      std::string c = std::to_string(code);
      if (layout.rightAligned && c.size() < 3)
        c.insert(0, 3 - c.size(), ' ');
      out += c + end + value + end;
    }
    return out;
  }
};
// The left side is a copy that is added to, so joining parts leaves the parts themselves as they
// were.
Text operator+(Text a, const Text& b) { return a += b; }

// Opens a section without closing it. The cases place the ENDSEC themselves, which lets them leave
// it out, double it or move it.
Text section(const char* name) { return Text()(0, "SECTION")(2, name); }
Text endsec() { return Text()(0, "ENDSEC"); }
Text comment() { return Text()(999, "dxflib 2.0.4.8"); }

// The parts of the drawing a dxflib-based program writes as R12.
Text headerStart() { return Text()(9, "$ACADVER")(1, "AC1009")(9, "$HANDSEED")(5, "FFFF"); }
// Holds $INSUNITS 4 and $LTSCALE 2.5, the two values the test asks the recovered drawing for. A
// case that puts this part after a stray ENDSEC therefore proves that the variables there were
// read.
Text headerRest()
{
  return Text()(9, "$INSUNITS")(70, "4")(9, "$EXTMIN")(10, "0.0")(20, "0.0")(30, "0.0")(9, "$EXTMAX")(10, "100.0")(
    20, "50.0")(30, "0.0")(9, "$LTSCALE")(40, "2.5");
}
// Two whole tables, each closed by its ENDTAB, so a case can break the text after them without
// cutting a table in two.
Text firstTables()
{
  return Text()(0, "TABLE")(2, "VPORT")(70, "1")(0, "VPORT")(2, "*ACTIVE")(70, "0")(10, "0.0")(20, "0.0")(11, "1.0")(
           21, "1.0")(12, "50.0")(22, "25.0")(40, "60.0")(41, "1.6")(0, "ENDTAB")(0, "TABLE")(2, "LTYPE")(70, "1")(
           0, "LTYPE")(2, "CONTINUOUS")(70, "0")(3, "Solid line")(72, "65")(73, "0")(40, "0.0")(0, "ENDTAB");
}
// Stops inside the LAYER table, after layer 0 and before its ENDTAB. Used without layerTableEnd()
// directly behind it, it leaves the table open where another section begins.
Text layerTableStart() { return Text()(0, "TABLE")(2, "LAYER")(70, "2")(0, "LAYER")(2, "0")(70, "0")(62, "7")(6, "CONTINUOUS"); }
// The layer "walls" stands in this second half on purpose: when a section is put between the
// halves, finding "walls" later shows that the table was taken up again after the interruption.
Text layerTableEnd() { return Text()(0, "LAYER")(2, "walls")(70, "0")(62, "1")(6, "CONTINUOUS")(0, "ENDTAB"); }
Text lastTables()
{
  return Text()(0, "TABLE")(2, "STYLE")(70, "1")(0, "STYLE")(2, "STANDARD")(70, "0")(40, "0.0")(41, "1.0")(50, "0.0")(
           71, "0")(42, "2.5")(3, "txt")(4, "")(0, "ENDTAB")(0, "TABLE")(2, "APPID")(70, "1")(0, "APPID")(2, "ACAD")(
           70, "0")(0, "ENDTAB");
}
// Stops inside the block "box", after the first of its two lines and before ENDBLK, so that a
// section can be put into the block.
Text blockStart()
{
  return Text()(0, "BLOCK")(8, "0")(2, "box")(70, "0")(10, "0.0")(20, "0.0")(30, "0.0")(3, "box")(1, "")(0, "LINE")(
    8, "0")(10, "0.0")(20, "0.0")(30, "0.0")(11, "1.0")(21, "0.0")(31, "0.0");
}
// The second line of "box" and its end. The test counts two entities in the block, so losing this
// half after an interruption gives 1 and fails.
Text blockEnd()
{
  return Text()(0, "LINE")(8, "0")(10, "1.0")(20, "0.0")(30, "0.0")(11, "1.0")(21, "1.0")(31, "0.0")(0, "ENDBLK")(8, "0");
}
// Gives the first three strings of kEntities, in that order. The arc's 50 and 51 are degrees,
// which the read turns into radians and modelSpace() turns back.
Text firstEntities()
{
  return Text()(0, "LINE")(8, "walls")(62, "256")(6, "BYLAYER")(10, "0.0")(20, "0.0")(30, "0.0")(11, "100.0")(21, "0.0")(
           31, "0.0")(0, "LINE")(8, "walls")(10, "100.0")(20, "0.0")(30, "0.0")(11, "100.0")(21, "50.0")(31, "0.0")(
           0, "ARC")(8, "0")(10, "50.0")(20, "25.0")(30, "0.0")(40, "10.0")(50, "0.0")(51, "90.0");
}
// Gives the last string of kEntities, "INSERT box (5,5,0) 2 30": the 2 is the x scale from code 41
// and the 30 the rotation from code 50.
Text insert()
{
  return Text()(0, "INSERT")(8, "0")(2, "box")(10, "5.0")(20, "5.0")(30, "0.0")(41, "2.0")(42, "2.0")(43, "1.0")(50, "30.0");
}
// Starts with its own code 0 and belongs to no section by itself; where a case puts it decides
// whether it comes before or after the other entities in model space.
Text strayLine() { return Text()(0, "LINE")(8, "0")(10, "7.0")(20, "8.0")(30, "0.0")(11, "9.0")(21, "8.0")(31, "0.0"); }

Text header() { return section("HEADER") + headerStart() + headerRest() + endsec(); }
// The well-formed order of the table parts. Cases that break the tables spell out the same parts
// again with something added, moved or left out.
Text tables() { return section("TABLES") + firstTables() + layerTableStart() + layerTableEnd() + lastTables() + endsec(); }
Text blocks() { return section("BLOCKS") + blockStart() + blockEnd() + endsec(); }
Text entities() { return section("ENTITIES") + firstEntities() + insert() + endsec(); }
Text eof() { return Text()(0, "EOF"); }

// The same drawing as a dxflib-based program writes it as R2000: handles,
// subclass markers, the block records and the fixed objects it always writes.
Text dxflib2000()
{
  // The pairs that follow the code 0 of a table's record: its handle, the marker common to records
  // and the marker of its own kind.
  auto record = [](const char* handle, const char* marker) {
    return Text()(5, handle)(100, "AcDbSymbolTableRecord")(100, marker);
  };
  auto table = [](const char* name, const char* handle, const char* count) {
    return Text()(0, "TABLE")(2, name)(5, handle)(100, "AcDbSymbolTable")(70, count);
  };
  auto line = [](const char* handle, const char* layer, const char* x1, const char* y1, const char* x2, const char* y2) {
    return Text()(0, "LINE")(5, handle)(100, "AcDbEntity")(8, layer)(62, "256")(370, "-1")(6, "ByLayer")(100, "AcDbLine")(
      10, x1)(20, y1)(30, "0.0")(11, x2)(21, y2)(31, "0.0");
  };
  // For the paper space block code 67 goes between the entity marker and the layer, so the text is
  // built in two steps.
  auto block = [](const char* handle, const char* name, bool paper) {
    Text t = Text()(0, "BLOCK")(5, handle)(100, "AcDbEntity");
    if (paper)
      t(67, "1");
    return t(8, "0")(100, "AcDbBlockBegin")(2, name)(70, "0")(10, "0.0")(20, "0.0")(30, "0.0")(3, name)(1, "");
  };
  // Hides the function blockEnd() for the rest of this function: the calls below write an ENDBLK
  // with a handle and markers, without the second line of "box".
  auto blockEnd = [](const char* handle, bool paper) {
    Text t = Text()(0, "ENDBLK")(5, handle)(100, "AcDbEntity");
    if (paper)
      t(67, "1");
    return t(8, "0")(100, "AcDbBlockEnd");
  };
  // An empty dictionary that names C, the root dictionary written below, both as its reactor and
  // as its owner.
  auto dictionary = [](const char* handle) {
    return Text()(0, "DICTIONARY")(5, handle)(102, "{ACAD_REACTORS")(330, "C")(102, "}")(330, "C")(100, "AcDbDictionary")(
      280, "0")(281, "1");
  };
  Text t = Text()(999, "dxflib 2.2.0.0") + section("HEADER") +
           Text()(9, "$ACADVER")(1, "AC1015")(9, "$HANDSEED")(5, "FFFF") + endsec() +
           Text()(9, "$INSUNITS")(70, "4")(9, "$LTSCALE")(40, "2.5")(9, "$DIMSTYLE")(2, "Standard") + endsec();
  t += section("TABLES") + table("VPORT", "8", "1") + Text()(0, "VPORT") + record("30", "AcDbViewportTableRecord") +
       Text()(2, "*Active")(70, "0")(10, "0.0")(20, "0.0")(11, "1.0")(21, "1.0")(12, "50.0")(22, "25.0")(40, "60.0")(
         41, "1.6")(0, "ENDTAB");
  t += table("LTYPE", "5", "3");
  for (const auto& [handle, name] : {std::pair{"14", "ByBlock"}, {"15", "ByLayer"}, {"16", "CONTINUOUS"}})
    t += Text()(0, "LTYPE") + record(handle, "AcDbLinetypeTableRecord") +
         Text()(2, name)(70, "0")(3, std::string(name) == "CONTINUOUS" ? "Solid line" : "")(72, "65")(73, "0")(40, "0.0");
  t += Text()(0, "ENDTAB") + table("LAYER", "2", "2");
  // Code 390 names handle F, the placeholder object written in the OBJECTS section at the end.
  for (const auto& [handle, name, color] : {std::tuple{"10", "0", "7"}, {"31", "walls", "1"}})
    t += Text()(0, "LAYER") + record(handle, "AcDbLayerTableRecord") +
         Text()(2, name)(70, "0")(62, color)(6, "CONTINUOUS")(370, "-3")(390, "F");
  t += Text()(0, "ENDTAB") + table("STYLE", "3", "1") + Text()(0, "STYLE") + record("11", "AcDbTextStyleTableRecord") +
       Text()(2, "Standard")(70, "0")(40, "0.0")(41, "0.75")(50, "0.0")(71, "0")(42, "2.5")(3, "txt")(4, "")(0, "ENDTAB");
  t += table("VIEW", "6", "0") + Text()(0, "ENDTAB") + table("UCS", "7", "0") + Text()(0, "ENDTAB");
  t += table("APPID", "9", "1") + Text()(0, "APPID") + record("12", "AcDbRegAppTableRecord") +
       Text()(2, "ACAD")(70, "0")(0, "ENDTAB");
  // A DIMSTYLE record carries its handle under code 105 instead of 5, so it is spelled out here
  // and doesn't go through record().
  t += table("DIMSTYLE", "A", "1") + Text()(100, "AcDbDimStyleTable")(71, "0")(0, "DIMSTYLE")(105, "27")(
         100, "AcDbSymbolTableRecord")(100, "AcDbDimStyleTableRecord")(2, "Standard")(41, "2.5")(42, "0.625")(
         43, "3.75")(44, "1.25")(70, "0")(0, "ENDTAB");
  // The handles after code 340, 22 and 1E, belong to no object of this text, so the recovery meets
  // references that lead nowhere.
  t += table("BLOCK_RECORD", "1", "1") + Text()(0, "BLOCK_RECORD") + record("1F", "AcDbBlockTableRecord") +
       Text()(2, "*Model_Space")(340, "22")(0, "BLOCK_RECORD") + record("1B", "AcDbBlockTableRecord") +
       Text()(2, "*Paper_Space")(340, "1E")(0, "BLOCK_RECORD") + record("32", "AcDbBlockTableRecord") +
       Text()(2, "box")(0, "ENDTAB") + endsec();
  // The handles of the BLOCK entities differ from those of their block records: "box" is record 32
  // with BLOCK 33 and ENDBLK 34. The two lines between them keep the expected count of two.
  t += section("BLOCKS") + block("20", "*Model_Space", false) + blockEnd("21", false) + block("1C", "*Paper_Space", true) +
       blockEnd("1D", true) + block("33", "box", false) + line("41", "0", "0.0", "0.0", "1.0", "0.0") +
       line("42", "0", "1.0", "0.0", "1.0", "1.0") + blockEnd("34", false) + endsec();
  // The same geometry as firstEntities() and insert(), so this case shares kEntities with those
  // built from the R12 parts.
  t += section("ENTITIES") + line("43", "walls", "0.0", "0.0", "100.0", "0.0") +
       line("44", "walls", "100.0", "0.0", "100.0", "50.0") +
       Text()(0, "ARC")(5, "45")(100, "AcDbEntity")(8, "0")(100, "AcDbCircle")(10, "50.0")(20, "25.0")(30, "0.0")(
         40, "10.0")(100, "AcDbArc")(50, "0.0")(51, "90.0") +
       Text()(0, "INSERT")(5, "46")(100, "AcDbEntity")(8, "0")(100, "AcDbBlockReference")(2, "box")(10, "5.0")(
         20, "5.0")(30, "0.0")(41, "2.0")(42, "2.0")(43, "1.0")(50, "30.0") +
       endsec();
  // The handles listed in the root dictionary, D, 1A, 17, 19 and E, each have their object further
  // down; F is reached through E.
  t += section("OBJECTS") +
       Text()(0, "DICTIONARY")(5, "C")(330, "0")(100, "AcDbDictionary")(280, "0")(281, "1")(3, "ACAD_GROUP")(350, "D")(
         3, "ACAD_LAYOUT")(350, "1A")(3, "ACAD_MLINESTYLE")(350, "17")(3, "ACAD_PLOTSETTINGS")(350, "19")(
         3, "ACAD_PLOTSTYLENAME")(350, "E") +
       dictionary("D") +
       Text()(0, "ACDBDICTIONARYWDFLT")(5, "E")(102, "{ACAD_REACTORS")(330, "C")(102, "}")(330, "C")(
         100, "AcDbDictionary")(281, "1")(3, "Normal")(350, "F")(100, "AcDbDictionaryWithDefault")(340, "F") +
       Text()(0, "ACDBPLACEHOLDER")(5, "F")(102, "{ACAD_REACTORS")(330, "E")(102, "}")(330, "E") + dictionary("17") +
       dictionary("19") + dictionary("1A") + endsec();
  return t + eof();
}

// What every case keeps of model space, in order, and the stray line some
// cases add.
const std::vector<std::string> kEntities = {"LINE (0,0,0) (100,0,0)", "LINE (100,0,0) (100,50,0)",
                                            "ARC (50,25,0) 10 0 90", "INSERT box (5,5,0) 2 30"};
// Like kEntities it must be defined before kCases, whose initialisers copy both: globals of one
// source file are initialised in the order they stand in.
const std::string kStrayLine = "LINE (7,8,0) (9,8,0)";

// Filled by position, so a new field belongs at the end with a default; the cases that give fewer
// values then stay as they are.
struct StructureCase {
  const char* name;
  // A function, so the text is built when the test runs, and it knows nothing of the layout, which
  // is applied afterwards.
  std::function<Text()> text;
  OdResult strictError;   // eOk: the strict read takes the file as it is
  // Each part has to be found somewhere in the report. The order of the parts isn't tested, and
  // further lines in the report don't fail the case.
  std::vector<std::string> report;   // parts of lines of the recovery's report
  // The test compares this with zero to know whether the report must speak of dropped objects; the
  // number itself is tested through the sentence given in report.
  unsigned dropped = 0;
  // The order counts. A stray line read before the ENTITIES section comes first in the list, one
  // read after it comes last.
  std::vector<std::string> entities = kEntities;
  // Needs a last pair with an empty value, since just the line end after that value is taken off.
  bool endsAfterAGroupCode = false;   // the last value line is cut off
};

const StructureCase kCases[] = {
  {"StrayEndsecInTheHeader",
   [] {
     // As dxflib writes it: the HEADER ended after $HANDSEED, the program's
     // own variables after that, and an ENDSEC of their own.
     return comment() + section("HEADER") + headerStart() + endsec() + headerRest() + endsec() + tables() +
            blocks() + entities() + eof();
   },
   eBadDxfFile,
   {"line 17: groups of the HEADER section after its ENDSEC, read into it"}},
  {"Dxflib2000",
   [] { return dxflib2000(); },
   eBadDxfFile,
   {"line 17: groups of the HEADER section after its ENDSEC, read into it"}},
  {"EndsecBetweenSections",
   [] { return comment() + header() + tables() + endsec() + blocks() + entities() + eof(); },
   eBadDxfFile,
   {"an ENDSEC outside any section, passed over"}},
  {"GroupsBeforeTheFirstSection",
   [] { return comment() + Text()(5, "1F")(70, "1") + strayLine() + header() + tables() + blocks() + entities() + eof(); },
   eBadDxfFile,
   {"lines 3 to 6: groups outside any section, passed over", "line 7: LINE outside any section, read as in the ENTITIES section"},
   0,
   {kStrayLine, kEntities[0], kEntities[1], kEntities[2], kEntities[3]}},
  {"ARecordOutsideAnySection",
   [] {
     // A layer after the end of the tables: no section takes it.
     return comment() + header() + tables() + Text()(0, "LAYER")(2, "lost")(70, "0")(62, "3")(6, "CONTINUOUS") +
            blocks() + entities() + eof();
   },
   eBadDxfFile,
   {"groups outside any section, passed over", "1 object of the file is not in the drawing, dropped"},
   1},
  {"ATableWithoutAName",
   [] {
     // Neither the table nor its record has a name to be kept under.
     return comment() + header() + section("TABLES") + Text()(0, "TABLE")(70, "1")(0, "LAYER")(2, "nameless")(70, "0") +
            Text()(0, "ENDTAB") + firstTables() + layerTableStart() + layerTableEnd() + lastTables() + endsec() +
            blocks() + entities() + eof();
   },
   eBadDxfFile,
   {"a table without a name, dropped", "2 objects of the file are not in the drawing, dropped"},
   2},
  {"GroupsBetweenSections",
   [] { return comment() + header() + Text()(5, "1F")(70, "1") + tables() + blocks() + entities() + eof(); },
   eBadDxfFile,
   {"groups outside any section, passed over"}},
  {"EntitiesAfterTheirEndsec",
   [] { return comment() + header() + tables() + blocks() + entities() + strayLine() + eof(); },
   eBadDxfFile,
   {"groups of the ENTITIES section after its ENDSEC, read into it"},
   0,
   {kEntities[0], kEntities[1], kEntities[2], kEntities[3], kStrayLine}},
  {"EntitiesOutsideAnySection",
   [] { return comment() + header() + tables() + blocks() + strayLine() + entities() + eof(); },
   eBadDxfFile,
   {"line 229: LINE outside any section, read as in the ENTITIES section"},
   0,
   {kStrayLine, kEntities[0], kEntities[1], kEntities[2], kEntities[3]}},
  {"BlocksWithoutTheirSection",
   [] { return comment() + header() + tables() + blockStart() + blockEnd() + endsec() + entities() + eof(); },
   eBadDxfFile,
   {"BLOCK outside any section, read as in the BLOCKS section"}},
  {"TablesWithoutTheirSection",
   [] {
     // Leaves out just the two pairs that open the section; the ENDSEC after the tables stays and
     // closes the section the recovery took them to be in.
     return comment() + header() + firstTables() + layerTableStart() + layerTableEnd() + lastTables() + endsec() +
            blocks() + entities() + eof();
   },
   eBadDxfFile,
   {"TABLE outside any section, read as in the TABLES section"}},
  {"SectionInsideTables",
   [] {
     // The break falls between two whole tables: LAYER has had its ENDTAB and STYLE has not begun,
     // so no table is reported as open, only the section.
     return comment() + header() + section("TABLES") + firstTables() + layerTableStart() + layerTableEnd() + blocks() +
            lastTables() + endsec() + entities() + eof();
   },
   eBadDxfFile,
   {"the TABLES section has no ENDSEC, it ends there", "the TABLES section goes on after the section inside it, read on"}},
  {"SectionInsideATable",
   [] {
     // The break falls between the layers "0" and "walls", so the second layer comes back without
     // a TABLE in front of it and has to find its way into the LAYER table.
     return comment() + header() + section("TABLES") + firstTables() + layerTableStart() + blocks() + layerTableEnd() +
            lastTables() + endsec() + entities() + eof();
   },
   eBadDxfFile,
   {"the LAYER table has no ENDTAB, it ends there", "the TABLES section goes on after the section inside it, read on"}},
  {"SectionInsideTablesEndedAfterIt",
   [] {
     // The inner section, then the ENDSEC of the outer one.
     return comment() + header() + section("TABLES") + firstTables() + layerTableStart() + layerTableEnd() +
            lastTables() + blocks() + endsec() + entities() + eof();
   },
   eBadDxfFile,
   {"the ENDSEC of the TABLES section comes after the section inside it, it ends there"}},
  {"SectionInsideABlock",
   [] {
     // The ENTITIES section comes between the two lines of "box", so the INSERT refers to a block
     // that isn't complete yet, and the second line must still end up in the block and not in
     // model space.
     return comment() + header() + tables() + section("BLOCKS") + blockStart() + entities() + blockEnd() + endsec() + eof();
   },
   eBadDxfFile,
   {"the block box has no ENDBLK", "the BLOCKS section goes on after the section inside it, read on"}},
  {"SectionInsideEntities",
   [] { return comment() + header() + tables() + section("ENTITIES") + firstEntities() + blocks() + insert() + endsec() + eof(); },
   eBadDxfFile,
   {"the ENTITIES section has no ENDSEC, it ends there", "the ENTITIES section goes on after the section inside it, read on"}},
  {"NoEndsecBeforeEof",
   [] { return comment() + header() + tables() + blocks() + section("ENTITIES") + firstEntities() + insert() + eof(); },
   eBadDxfFile,
   {"the ENTITIES section has no ENDSEC, it ends there"}},
  {"CommentsAnywhere",
   [] {
     const Text c = Text()(999, "a comment");
     // Comments go where a reader is likely to be waiting for one certain group: between a
     // variable's name and its value, between SECTION and the section's name, inside an entity,
     // and after EOF. The strict read has to pass over them all.
     return c + section("HEADER") + headerStart() + c + Text()(9, "$INSUNITS") + c + Text()(70, "4") +
            Text()(9, "$LTSCALE")(40, "2.5") + endsec() + c + Text()(0, "SECTION") + c + Text()(2, "TABLES") +
            firstTables() + c + layerTableStart() + c + layerTableEnd() + lastTables() + endsec() + c + blocks() +
            section("ENTITIES") + c + Text()(0, "LINE")(8, "walls") + c +
            Text()(10, "0.0")(20, "0.0")(30, "0.0")(11, "100.0")(21, "0.0")(31, "0.0") + c +
            Text()(0, "LINE")(8, "walls")(10, "100.0")(20, "0.0")(30, "0.0")(11, "100.0")(21, "50.0")(31, "0.0") +
            Text()(0, "ARC")(8, "0")(10, "50.0")(20, "25.0")(30, "0.0")(40, "10.0")(50, "0.0") + c +
            Text()(51, "90.0") + insert() + c + endsec() + c + eof() + c;
   },
   eOk,
   {}},
  {"TruncatedAfterAGroupCode",
   [] {
     // The file ends after the INSERT's first group code: the insert is lost.
     return comment() + header() + tables() + blocks() + section("ENTITIES") + firstEntities() +
            Text()(0, "INSERT")(8, "0")(2, "box")(10, "");
   },
   eDxfPartiallyRead,
   {"ends after the group code", "1 object of the file is not in the drawing, dropped"},
   1,
   {kEntities[0], kEntities[1], kEntities[2]},
   true},
};

// The audit that keeps its lines.
class KeptAudit : public OdDbAuditInfo {
public:
  KeptAudit() { setPrintDest(kSilent); }
  // Keeps an entry as "name: value, default" on a line of its own, without the validation text,
  // then lets the base class do its own work with it.
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    text += name.toUtf8() + ": " + value.toUtf8() + ", " + defaultValue.toUtf8() + "\n";
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
  }
  std::string text;
};

// Values nearer to zero than 1e-9 become 0, so a tiny remainder doesn't print as 1e-17 or -0. The
// stream's six significant digits round off the rest: 29.9999999999 degrees prints as 30.
std::string number(double v)
{
  std::ostringstream s;
  s << (std::fabs(v) < 1e-9 ? 0.0 : v);
  return s.str();
}
std::string point(const OdGePoint3d& p) { return "(" + number(p.x) + "," + number(p.y) + "," + number(p.z) + ")"; }
double degrees(double radians) { return radians * 180 / M_PI; }

// Model space as the kit holds it: each entity's kind and geometry.
std::vector<std::string> modelSpace(OdDbDatabase* db)
{
  // The strings take the form of kEntities, so one comparison covers kinds, geometry and order
  // together, and a failure prints both lists.
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr obj = it->objectId().safeOpenObject();
    if (OdDbLine* line = dynamic_cast<OdDbLine*>(obj.get())) {
      out.push_back("LINE " + point(line->startPoint()) + " " + point(line->endPoint()));
    } else if (OdDbArc* arc = dynamic_cast<OdDbArc*>(obj.get())) {
      out.push_back("ARC " + point(arc->center()) + " " + number(arc->radius()) + " " +
                    number(degrees(arc->startAngle())) + " " + number(degrees(arc->endAngle())));
    } else if (OdDbBlockReference* ref = dynamic_cast<OdDbBlockReference*>(obj.get())) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ref->blockTableRecord().safeOpenObject().get());
      out.push_back("INSERT " + block->getName().toUtf8() + " " + point(ref->position()) + " " +
                    number(ref->scaleFactors().sx) + " " + number(degrees(ref->rotation())));
    } else {
      // An entity of a kind no case expects is listed by its class name, so it shows up as a
      // difference instead of being passed over.
      out.push_back(obj->isA()->name().toUtf8());
    }
  }
  return out;
}

// Answers -1 for a missing block, so that a failed test tells a lost block from one that was kept
// but is empty.
int entitiesOfBlock(OdDbDatabase* db, const OdString& name)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject().get());
  if (!table->has(name))
    return -1;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(table->getAt(name).safeOpenObject().get());
  int count = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ++count;
  return count;
}

class DxfStructure : public ::testing::TestWithParam<std::tuple<StructureCase, Layout>> {
protected:
  const StructureCase& theCase() const { return std::get<0>(GetParam()); }
  std::string text() const
  {
    const Layout& layout = std::get<1>(GetParam());
    // Calls the function held in the case's field of that name, not this method again.
    std::string out = theCase().text().write(layout);
    // The last pair (10, "") was written as the code line and an empty line. Taking off one line
    // end, one character for LF and two for CRLF, leaves the text ending right after the code
    // line.
    if (theCase().endsAfterAGroupCode)
      out.resize(out.size() - (layout.crlf ? 2 : 1));
    return out;
  }
};

TEST_P(DxfStructure, RecoveryKeepsEveryEntityAndReportsTheFaults)
{
  const StructureCase& c = theCase();
  const std::string content = text();

  // The strict read takes the file or says why not.
  OdMemoryStreamPtr strict = OdMemoryStream::createFrom(content.data(), content.size());
  // Both ways out are tested: a read that succeeds fails the case unless eOk was expected, and an
  // error has to carry the expected code.
  try {
    OdDbDatabasePtr db = Kit::services().readFile(strict.get());
    EXPECT_EQ(c.strictError, eOk) << "read without error";
    if (!db.isNull()) {
      EXPECT_EQ(modelSpace(db), c.entities);
    }
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), c.strictError) << e.description().toUtf8();
  }

  // A second stream over the same bytes, so the recovery starts at the beginning however far the
  // strict read got.
  OdMemoryStreamPtr stream = OdMemoryStream::createFrom(content.data(), content.size());
  KeptAudit audit;
  OdDbDatabasePtr db = Kit::services().recoverFile(stream.get(), &audit);
  // Stops here when there is no drawing, as everything below uses it.
  ASSERT_FALSE(db.isNull()) << audit.text;
  EXPECT_EQ(modelSpace(db), c.entities) << audit.text;
  // Asked in every case, since a break inside or around the BLOCKS section could lose either line
  // of the block.
  EXPECT_EQ(entitiesOfBlock(db, L"box"), 2) << audit.text;
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject().get());
  EXPECT_TRUE(layers->has(L"walls")) << audit.text;
  // The header variables after a stray ENDSEC are read as well.
  EXPECT_EQ(db->getINSUNITS(), 4) << audit.text;
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 2.5) << audit.text;

  for (const std::string& line : c.report)
    EXPECT_NE(audit.text.find(line), std::string::npos) << line << "\n--- report:\n" << audit.text;
  // A file the strict read takes must not be reported as faulty by the recovery either.
  if (c.strictError == eOk) {
    EXPECT_EQ(audit.text.find("DXF file:"), std::string::npos) << audit.text;
  }
  // The count of what was not kept is there exactly when something was not.
  const bool saysDropped = audit.text.find("of the file is not in the drawing") != std::string::npos ||
                           audit.text.find("of the file are not in the drawing") != std::string::npos;
  // Works in both directions: a loss without the sentence fails, and so does the sentence without
  // a loss. The two searches cover its singular and plural forms.
  EXPECT_EQ(saysDropped, c.dropped > 0) << audit.text;

  // What recovery answers, written, is a drawing ezdxf takes without fault.
  Kit::TempDir out;
  const auto file = out.path("recovered.dxf");
  db->writeFile(Kit::odPath(file), OdDb::kDxf, OdDb::vAC27);
  const Kit::Audit ezdxf = Kit::audit(file);
  EXPECT_EQ(ezdxf.errors, 0) << ezdxf.text;
}

// GoogleTest finds these by the type of the argument and prints the name when a test fails, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const StructureCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

INSTANTIATE_TEST_SUITE_P(Cases, DxfStructure, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kLayouts)),
                         [](const auto& info) {
                           // Gives names such as Dxflib2000_LeftAlignedCrlf, which can be used to
                           // run one case in one layout.
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
