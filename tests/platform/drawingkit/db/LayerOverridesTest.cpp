// Layers' overrides for viewports as drawing files keep them, read from and
// written for another program (python3-ezdxf through layer_overrides.py),
// and the purge test that tells which layers nothing uses.
#include "DbTestKit.h"
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLinetypeTable.h>
#include <OdDbSymbolTable.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>

namespace {

// Runs a Python helper script in a child process, once to make a DXF drawing and again after each
// save to describe the result, and checks the kit's layer records against what it prints. Each
// test builds its own Made, whose constructor has the script make the file, reads it into a
// database and finds the viewport by the printed handle. The tests change layers through open(),
// then call saved(), which writes the database and returns the script's JSON. That JSON is
// searched as plain text, so the expected strings depend on its key order and spacing.
std::string run(const std::string& args, bool& ok)
{
  // args reaches the shell as it stands, so callers quote the paths in it. Error output is merged
  // in, so a failed run's message ends up in the returned text that the expectations print.
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/layer_overrides.py' " + args + " 2>&1";
  std::string out;
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  // Reads to end of file before pclose, so the script is never stuck on a full pipe.
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // pclose waits for the script and gives its exit status; only a normal exit with 0 counts as ok.
  ok = pclose(pipe) == 0;
  return out;
}

// dir is declared first and so destroyed last, after db is let go.
struct Made {
  DbTestKit::TempDir dir;
  OdDbDatabasePtr db;
  OdDbObjectId viewport;
  std::string viewportHandle;

  Made()
  {
    bool ok = false;
    const std::filesystem::path file = dir.path("made.dxf");
    viewportHandle = run("make '" + file.string() + "'", ok);
    EXPECT_TRUE(ok) << viewportHandle;
    // The printed line ending has to go: the handle is parsed below and later spliced into the
    // JSON strings searched for.
    while (!viewportHandle.empty() && (viewportHandle.back() == '\n' || viewportHandle.back() == '\r'))
      viewportHandle.pop_back();
    db = DbTestKit::services().readFile(DbTestKit::odPath(file));
    OdUInt64 h = 0;
    OdDbHandle::parse(viewportHandle.data(), viewportHandle.size(), h);
    viewport = db->getOdDbObjectId(OdDbHandle(h));
  }
  OdDbObjectId layer(const wchar_t* name) const
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLayerTableId().openObject().get());
    return table->getAt(name);
  }
  OdDbLayerTableRecordPtr open(const wchar_t* name, OdDb::OpenMode mode = OdDb::kForWrite) const
  {
    return OdDbLayerTableRecord::cast(layer(name).openObject(mode).get());
  }
  // Saves the drawing and answers what ezdxf reads of it.
  std::string saved()
  {
    const std::filesystem::path file = dir.path("saved.dxf");
    // A second call writes over the same file, so each answer shows the database as it is at that
    // call.
    db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, OdDb::vAC27);
    bool ok = false;
    const std::string json = run("read '" + file.string() + "'", ok);
    EXPECT_TRUE(ok) << json;
    return json;
  }
};

TEST(LayerOverrides, OverridesTheOtherProgramWroteAreReadAndRemovedOnePropertyAtATime)
{
  Made m;
  ASSERT_FALSE(m.viewport.isNull());
  OdDbLayerTableRecordPtr layer = m.open(L"OVR", OdDb::kForRead);
  ASSERT_FALSE(layer.isNull());
  bool over = false;
  EXPECT_EQ(layer->color(m.viewport, over).colorIndex(), 3);
  EXPECT_TRUE(over);
  OdDbSymbolTablePtr linetypes = OdDbSymbolTable::cast(m.db->getLinetypeTableId().openObject().get());
  EXPECT_EQ(layer->linetypeObjectId(m.viewport, over), linetypes->getAt(L"DASHED"));
  EXPECT_TRUE(over);
  EXPECT_EQ(int(layer->lineWeight(m.viewport, over)), 50);
  EXPECT_TRUE(over);
  const OdCmTransparency t = layer->transparency(m.viewport, over);
  EXPECT_TRUE(over);
  EXPECT_TRUE(t.isByAlpha());
  EXPECT_NEAR(t.alphaPercent(), 50, 1);
  // Another viewport (here: the layer's own id) has none.
  EXPECT_EQ(layer->color(m.layer(L"USED"), over).colorIndex(), layer->colorIndex());
  // over was still true from the transparency call, so this also shows that the getter clears the
  // flag.
  EXPECT_FALSE(over);
  EXPECT_FALSE(layer->hasOverrides(m.layer(L"USED")));
  layer.release();

  // The temporary pointer ends with this statement, so the layer is closed again before saved()
  // writes the drawing.
  m.open(L"OVR")->removeColorOverride(m.viewport);
  std::string json = m.saved();
  EXPECT_NE(json.find("\"color\": []"), std::string::npos) << json;
  EXPECT_NE(json.find("\"lineweight\": [\"" + m.viewportHandle + "\"]"), std::string::npos) << json;

  m.open(L"OVR")->removeViewportOverrides(m.viewport);
  EXPECT_FALSE(m.open(L"OVR", OdDb::kForRead)->hasAnyOverrides());
  json = m.saved();
  EXPECT_NE(json.find("\"color\": [], \"linetype\": [], \"lineweight\": [], \"transparency\": []"), std::string::npos)
      << json;
}

TEST(LayerOverrides, OverridesMadeHereAreReadByTheOtherProgram)
{
  Made m;
  {
    OdDbLayerTableRecordPtr layer = m.open(L"OVR");
    // Clears what the script's file brought, so that the lists checked below hold only what is set
    // here.
    layer->removeAllOverrides();
    EXPECT_FALSE(layer->hasAnyOverrides());
    layer->setColor(OdCmColor::fromIndex(5), m.viewport);
    // Set twice: one entry, the last value.
    layer->setColor(OdCmColor::fromIndex(6), m.viewport);
    layer->setLineWeight(OdDb::kLnWt035, m.viewport);
    // A null viewport id is refused. The exact one-handle list below also shows that it left no
    // entry.
    EXPECT_THROW(layer->setColor(OdCmColor::fromIndex(1), OdDbObjectId()), OdError);
  }
  const std::string json = m.saved();
  EXPECT_NE(json.find("\"color\": [\"" + m.viewportHandle + "\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"colors\": [6]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"transparency\": []"), std::string::npos) << json;
}

TEST(LayerPurge, OnlyLayersNothingNeedsStayInTheArrayAndAPurgedOneIsGoneFromTheFile)
{
  Made m;
  m.db->setCLAYER(m.layer(L"OVR"));
  struct Case {
    const wchar_t* name;
    bool purgeable;
  } const cases[] = {{L"UNUSED", true}, {L"USED", false}, {L"0", false}, {L"Defpoints", false}, {L"OVR", false}};
  for (const Case& c : cases) {
    OdDbObjectIdArray ids;
    ids.append(m.layer(c.name));
    // purge erases nothing; it takes the ids still needed out of the array, so USED goes from one
    // id to none while UNUSED stays.
    m.db->purge(ids);
    EXPECT_EQ(ids.size(), c.purgeable ? 1u : 0u) << OdString(c.name).c_str();
  }
  OdDbObjectIdArray all;
  for (const Case& c : cases)
    all.append(m.layer(c.name));
  m.db->purge(all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], m.layer(L"UNUSED"));
  all[0].openObject(OdDb::kForWrite)->erase();
  const std::string json = m.saved();
  EXPECT_EQ(json.find("UNUSED"), std::string::npos) << json;
  // The quotes matter: a bare USED would also match inside UNUSED.
  EXPECT_NE(json.find("\"USED\""), std::string::npos) << json;
}

} // namespace
