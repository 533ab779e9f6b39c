// Plot styles by name of layers and entities, and the style sheets of
// layouts, as drawing files keep them: checked against another program's
// drawing and read back by it (python3-ezdxf through plot_styles.py).
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbPlaceHolder.h>
#include <OdDbPlotSettingsValidator.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>

namespace {

// Runs the helper script and returns what it prints, errors included, so that a failing test can
// show it. The arguments go to the shell as they are: a caller has to quote its paths.
std::string run(const std::string& args, bool& ok)
{
  // The script is taken from the source tree by its full path, so the working directory of the
  // test run does not matter.
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/plot_styles.py' " + args + " 2>&1";
  std::string out;
  // Set first, so that a pipe that cannot be opened returns empty text together with a failure.
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  // Reads up to the end of the output before the pipe is closed. The bytes are appended by count,
  // since the buffer has no terminating zero.
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // pclose waits for the script and gives its exit status, so ok means that the script itself
  // ended with 0.
  ok = pclose(pipe) == 0;
  return out;
}

std::string utf8(const OdString& s) { return std::string(s.toUtf8().c_str()); }

// The table is opened for read even when the layer is wanted for write, since changing a layer's
// properties does not change the table.
OdDbLayerTableRecordPtr layer(OdDbDatabase* db, const OdString& name, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  return OdDbLayerTableRecord::cast(table->getAt(name, mode).get());
}

OdDbLayoutPtr modelLayout(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  return OdDbLayout::cast(space->getLayoutId().openObject(mode).get());
}

// Adds an entry to the drawing's plot style names.
void addPlotStyle(OdDbDatabase* db, const OdString& name)
{
  OdDbDictionaryPtr names = OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(false).openObject(OdDb::kForWrite).get());
  // An ASSERT in a helper leaves only the helper. The calling test goes on and then fails where it
  // uses the missing name.
  ASSERT_FALSE(names.isNull());
  // The entry has no content of its own: the key it is stored under is the plot style's name.
  OdDbPlaceHolderPtr entry = OdDbPlaceHolder::createObject();
  names->setAt(name, entry.get());
}

TEST(PlotStyles, LayersNameTheirPlotStyleAndRefuseNamesTheDrawingLacks)
{
  OdDbDatabasePtr db = DbTestKit::services().createDatabase();
  addPlotStyle(db.get(), L"Thick");
  OdDbLayerTableRecordPtr zero = layer(db.get(), L"0", OdDb::kForWrite);
  ASSERT_FALSE(zero.isNull());
  EXPECT_EQ(utf8(zero->plotStyleName()), "Normal");
  // The name is given in lower case but read back as the dictionary spells it.
  EXPECT_EQ(zero->setPlotStyleName(OdString(L"thick")), eOk) << "names compare without regard to case";
  EXPECT_EQ(utf8(zero->plotStyleName()), "Thick");
  // ByLayer is refused here although entities accept it below: a layer has no layer of its own to
  // take the style from.
  for (const wchar_t* bad : {L"Missing", L"", L"ByLayer"}) {
    EXPECT_EQ(zero->setPlotStyleName(OdString(bad)), eKeyNotFound);
    EXPECT_EQ(utf8(zero->plotStyleName()), "Thick") << "a refused name changes nothing";
  }
  zero.release();

  // Names are looked up in the drawing's dictionary, so a record outside a drawing can neither set
  // a name nor report one.
  OdDbLayerTableRecordPtr loose = OdDbLayerTableRecord::createObject();
  EXPECT_EQ(loose->setPlotStyleName(OdString(L"Normal")), eNoDatabase);
  EXPECT_TRUE(loose->plotStyleName().isEmpty());

  // The new record is given a name and no plot style. Once it is in the table, it belongs to the
  // drawing and can answer with the default.
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr fresh = OdDbLayerTableRecord::createObject();
  fresh->setName(L"FRESH");
  table->add(fresh.get());
  EXPECT_EQ(utf8(fresh->plotStyleName()), "Normal") << "a layer without one has the dictionary's default";
}

TEST(PlotStyles, EntitiesTakeEveryKindOfPlotStyleByName)
{
  OdDbDatabasePtr db = DbTestKit::services().createDatabase();
  addPlotStyle(db.get(), L"Thick");
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  space->appendOdDbEntity(line.get());
  // The cases run in order on one line, so a refused name shows what the case before it left:
  // Missing keeps Normal, and the empty name keeps ByLayer. Names taken in another case come back
  // in their standard spelling, as byblock does.
  struct Case {
    const wchar_t* name;
    OdResult result;
    const char* after;
    OdDb::PlotStyleNameType type;
  };
  const Case cases[] = {
    {L"Thick", eOk, "Thick", OdDb::kPlotStyleNameById},
    {L"byblock", eOk, "ByBlock", OdDb::kPlotStyleNameByBlock},
    {L"NORMAL", eOk, "Normal", OdDb::kPlotStyleNameById},
    {L"Missing", eKeyNotFound, "Normal", OdDb::kPlotStyleNameById},
    {L"ByLayer", eOk, "ByLayer", OdDb::kPlotStyleNameByLayer},
    {L"", eKeyNotFound, "ByLayer", OdDb::kPlotStyleNameByLayer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.name));
    EXPECT_EQ(line->setPlotStyleName(OdString(c.name)), c.result);
    EXPECT_EQ(utf8(line->plotStyleName()), c.after);
    // The kind is the return value; the id is needed for the call but not checked.
    OdDbObjectId id;
    EXPECT_EQ(line->getPlotStyleNameId(id), c.type);
  }
  OdDbLinePtr loose = OdDbLine::createObject();
  // A named style needs a dictionary to be found in, while ByBlock is a kind by itself and works
  // without one.
  EXPECT_EQ(loose->setPlotStyleName(OdString(L"Thick")), eNoDatabase);
  EXPECT_EQ(loose->setPlotStyleName(OdString(L"ByBlock")), eOk) << "by block needs no drawing";
}

TEST(PlotStyles, TheValidatorSetsOnlyStyleSheetsOfTheDrawingsKind)
{
  OdDbDatabasePtr db = DbTestKit::services().createDatabase();
  // The cases below rest on this: in a drawing of this mode the .ctb sheets are accepted and the
  // .stb sheets refused.
  ASSERT_TRUE(db->getPSTYLEMODE()) << "a new drawing's plot styles depend on colour";
  OdDbPlotSettingsValidator* validator = DbTestKit::services().plotSettingsValidator();
  ASSERT_NE(validator, nullptr);
  OdDbLayoutPtr model = modelLayout(db.get(), OdDb::kForWrite);
  ASSERT_FALSE(model.isNull());
  struct Case {
    const wchar_t* name;
    OdResult result;
    const char* after;
  };
  // The ending is compared without regard to case, and the name is kept as typed. Refused are the
  // other kind of sheet, a name with a folder in either slash style, and an ending with nothing
  // before it. An empty name is taken and clears the sheet. Refused rows repeat the last accepted
  // name.
  const Case cases[] = {
    {L"mono.ctb", eOk, "mono.ctb"},     {L"Grey.CTB", eOk, "Grey.CTB"},  {L"mono.stb", eInvalidInput, "Grey.CTB"},
    {L"dir/mono.ctb", eInvalidInput, "Grey.CTB"}, {L"c:\\mono.ctb", eInvalidInput, "Grey.CTB"},
    {L".ctb", eInvalidInput, "Grey.CTB"}, {L"", eOk, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.name));
    EXPECT_EQ(validator->setCurrentStyleSheet(model.get(), OdString(c.name)), c.result);
    EXPECT_EQ(utf8(model->getCurrentStyleSheet()), c.after);
  }
  EXPECT_EQ(validator->setCurrentStyleSheet(nullptr, OdString(L"mono.ctb")), eInvalidInput);
  // A layout in no drawing has no plot style mode to check the sheet against, so even a .ctb name
  // is refused.
  OdDbLayoutPtr loose = OdDbLayout::createObject();
  EXPECT_EQ(validator->setCurrentStyleSheet(loose.get(), OdString(L"mono.ctb")), eInvalidInput);

  // 32 is the bit that setPlotPlotStyles switches. It is masked out, so that the rest can be
  // compared after switching it off and on.
  const OdInt16 others = OdInt16(model->plotLayoutFlags() & ~32);
  model->setPlotPlotStyles(false);
  EXPECT_FALSE(model->plotPlotStyles());
  model->setPlotPlotStyles(true);
  EXPECT_TRUE(model->plotPlotStyles());
  EXPECT_EQ(model->plotLayoutFlags() & ~32, others) << "the other flags stay";
}

TEST(PlotStyles, TheOtherProgramsPlotStylesAreReadAndOursReadByIt)
{
  DbTestKit::TempDir dir;
  const std::filesystem::path in = dir.path("styles.dxf");
  bool ok = false;
  // The script writes the input drawing, so the reading below is tested on a file this kit did not
  // produce.
  const std::string made = run("make '" + in.string() + "'", ok);
  ASSERT_TRUE(ok) << made;
  OdDbDatabasePtr db = DbTestKit::services().readFile(DbTestKit::odPath(in));
  ASSERT_FALSE(db.isNull());
  // This drawing uses named plot styles, the opposite of a new one here, which is why its sheets
  // end in .stb.
  EXPECT_FALSE(db->getPSTYLEMODE());
  EXPECT_EQ(utf8(layer(db.get(), L"INK")->plotStyleName()), "Thick");
  EXPECT_EQ(utf8(layer(db.get(), L"0")->plotStyleName()), "Normal");
  EXPECT_EQ(utf8(modelLayout(db.get())->getCurrentStyleSheet()), "mono.stb");

  // The two layers swap their styles, so both differ from the input file. Each layer is held by a
  // temporary that ends with its statement, so the change is complete before the drawing is
  // written.
  EXPECT_EQ(layer(db.get(), L"0", OdDb::kForWrite)->setPlotStyleName(OdString(L"Thick")), eOk);
  EXPECT_EQ(layer(db.get(), L"INK", OdDb::kForWrite)->setPlotStyleName(OdString(L"Normal")), eOk);
  {
    OdDbLayoutPtr model = modelLayout(db.get(), OdDb::kForWrite);
    // The accented letter checks that names outside ASCII survive the file.
    EXPECT_EQ(DbTestKit::services().plotSettingsValidator()->setCurrentStyleSheet(model.get(), OdString(L"Étage.stb")),
              eOk);
    model->setPlotPlotStyles(true);
  }
  const std::filesystem::path out = dir.path("saved.dxf");
  db->writeFile(DbTestKit::odPath(out), OdDb::kDxf, OdDb::vAC24);
  const std::string read = run("read '" + out.string() + "'", ok);
  ASSERT_TRUE(ok) << read;
  // The script prints JSON, and the checks look for pieces of its text. The accented letter is
  // expected in its escaped form, a backslash followed by u00c9, hence the doubled backslash in
  // the literal below.
  EXPECT_NE(read.find("\"0\": \"Thick\""), std::string::npos) << read;
  EXPECT_NE(read.find("\"INK\": \"Normal\""), std::string::npos) << read;
  EXPECT_NE(read.find("\"Model\": [\"\\u00c9tage.stb\", true]"), std::string::npos) << read;
  EXPECT_NE(read.find("\"errors\": 0"), std::string::npos) << read;
}

} // namespace
