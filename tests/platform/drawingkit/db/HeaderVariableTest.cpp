// Header variables: typed getters and setters, access by name through the
// kit's variable dictionary (header, host and computed variables alike),
// checks of values, filing in DXF, and the variables the kit computes from
// the current viewport, layout, file and variables dictionary.
#include "DbTestKit.h"
#include <OdDbDictionary.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <OdSysVarInfo.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Kit = DbTestKit;

// The names the application looks up in the kit's variable dictionary at
// start-up (several of which it takes over).
const char* const kExpectedNames[] = {
    "BACKZ", "CTAB", "CPLOTSTYLE", "CVPORT", "DWGNAME", "DWGPREFIX", "DWGTITLED", "ELEVATION", 
    "EXTMAX", "EXTMIN", "FRONTZ", "GRIDMODE", "GRIDUNIT", "INSBASE", "LENSLENGTH", "LIMCHECK", 
    "LIMMAX", "LIMMIN", "SNAPANG", "SNAPBASE", "SNAPISOPAIR", "SNAPMODE", "SNAPSTYL", "SNAPUNIT", 
    "SYSCODEPAGE", "TARGET", "UCSFOLLOW", "UCSICON", "UCSVP", "UCSNAME", "UCSORG", "UCSXDIR", 
    "UCSYDIR", "VIEWCTR", "VIEWDIR", "VIEWMODE", "VIEWSIZE", "VIEWTWIST", "WORLDUCS", "LOGINNAME", 
    "DATE", "CDATE", "CANNOSCALEVALUE", "PERSPECTIVE", "DIMUNIT", "IMAGEFRAME", "FRAME", "PDFFRAME", 
    "XCLIPFRAME", "DWFFRAME", "DGNFRAME", "OLEFRAME", "WIPEOUTFRAME", "POINTCLOUDCLIPFRAME", "TEXTSTYLE", "TEXTSIZE", 
    "GRIDDISPLAY", "GRIDMAJOR", "ANGBASE", "ANGDIR", "ORTHOMODE", "REGENMODE", "FILLMODE", "QTEXTMODE", 
    "MIRRTEXT", "LTSCALE", "ATTMODE", "TRACEWID", "CLAYER", "CELTYPE", "CECOLOR", "CELTSCALE", 
    "CHAMFERA", "CHAMFERB", "CHAMFERC", "CHAMFERD", "DISPSILH", "DIMSTYLE", "DIMASO", "DIMSHO", 
    "LUNITS", "LUPREC", "SKETCHINC", "FILLETRAD", "AUNITS", "AUPREC", "MENUNAME", "PELEVATION", 
    "THICKNESS", "SKPOLY", "TDUCREATE", "TDUUPDATE", "TDINDWG", "TDUSRTIMER", "USRTIMER", "PDMODE", 
    "PDSIZE", "PLINEWID", "SPLFRAME", "SPLINETYPE", "SPLINESEGS", "SURFTAB1", "SURFTAB2", "SURFTYPE", 
    "SURFU", "SURFV", "USERI1", "USERI2", "USERI3", "USERI4", "USERI5", "USERR1", 
    "USERR2", "USERR3", "USERR4", "USERR5", "WORLDVIEW", "SHADEDGE", "SHADEDIF", "TILEMODE", 
    "MAXACTVP", "PINSBASE", "PLIMCHECK", "PEXTMIN", "PEXTMAX", "PLIMMIN", "PLIMMAX", "PUCSNAME", 
    "UNITMODE", "VISRETAIN", "PLINEGEN", "PSLTSCALE", "TREEDEPTH", "CMLSTYLE", "CMLJUST", "CMLSCALE", 
    "PROXYGRAPHICS", "MEASUREMENT", "CELWEIGHT", "ENDCAPS", "JOINSTYLE", "LWDISPLAY", "INSUNITS", "TSTACKALIGN", 
    "TSTACKSIZE", "HYPERLINKBASE", "STYLESHEET", "XEDIT", "CEPSNTYPE", "CEPSNID", "PSTYLEMODE", "FINGERPRINTGUID", 
    "VERSIONGUID", "EXTNAMES", "PSVPSCALE", "OLESTARTUP", "PELLIPSE", "ISOLINES", "TEXTQLTY", "FACETRES", 
    "PUCSBASE", "PUCSORG", "PUCSXDIR", "PUCSYDIR", "PUCSORTHOVIEW", "PUCSORGTOP", "PUCSORGBOTTOM", "PUCSORGLEFT", 
    "PUCSORGRIGHT", "PUCSORGFRONT", "PUCSORGBACK", "UCSBASE", "UCSORTHOVIEW", "UCSORGTOP", "UCSORGBOTTOM", "UCSORGLEFT", 
    "UCSORGRIGHT", "UCSORGFRONT", "UCSORGBACK", "DWGCODEPAGE", "CTABLESTYLE", "CMLEADERSTYLE", "CANNOSCALE", "ANNOALLVISIBLE", 
    "ANNOTATIVEDWG", "MSLTSCALE", "LAYEREVAL", "LAYERNOTIFY", "LIGHTINGUNITS", "LIGHTSINBLOCKS", "DBCSTATE", "INTERSECTIONCOLOR", 
    "INTERSECTIONDISPLAY", "HALOGAP", "OBSCUREDCOLOR", "OBSCUREDLTYPE", "INDEXCTL", "PROJECTNAME", "SORTENTS", "DIMASSOC", 
    "HIDETEXT", "DRAWORDERCTL", "HPINHERIT", "HPORIGIN", "FIELDEVAL", "MSOLESCALE", "UPDATETHUMBNAIL", "SOLIDHIST", 
    "SHOWHIST", "PSOLWIDTH", "LOFTPARAM", "LOFTNORMALS", "LOFTANG1", "LOFTANG2", "LOFTMAG1", "LOFTMAG2", 
    "LATITUDE", "LONGITUDE", "NORTHDIRECTION", "TIMEZONE", "LIGHTGLYPHDISPLAY", "TILEMODELIGHTSYNCH", "INTERFERECOLOR", "INTERFEREOBJVS", 
    "INTERFEREVPVS", "DRAGVS", "CSHADOW", "SHADOWPLANELOCATION", "CAMERADISPLAY", "CAMERAHEIGHT", "STEPSPERSEC", "STEPSIZE", 
    "3DDWFPREC", "PSOLHEIGHT", "CMATERIAL", "REALWORLDSCALE", "DXEVAL", "GEOLATLONGFORMAT", "GEOMARKERVISIBILITY", "PREVIEWTYPE", 
    "EXPORTMODELSPACE", "EXPORTPAPERSPACE", "EXPORTPAGESETUP", "MESHTYPE", "SKYSTATUS", "REQUIREDVERSIONS", "CETRANSPARENCY", "CVIEWDETAILSTYLE", 
    "CVIEWSECTIONSTYLE", "ATTREQ", "ATTDIA", "BLIPMODE", "DELOBJ", "FILEDIA", "COORDS", "DRAGMODE", 
    "OSMODE", "PICKFIRST", "PICKBOX", "PICKADD", "PICKSTYLE", "LWDISPSCALE", "LWDEFAULT", "FONTALT", 
    "PLINETYPE", "SAVEROUNDTRIP", "PROXYSHOW", "TEXTFILL", "GRIPHOVER", "GRIPOBJLIMIT", "GRIPTIPS", "HPASSOC", 
    "LOCALROOTPREFIX", "LOGFILEMODE", "MAXHATCHDENSITY", "FIELDDISPLAY", "R12SaveDeviation", "R12SaveAccuracy", "AcisSaveAsMode", "AcisProxyMode", 
    "UCSVIEW", "SAVEDWGCHECKSUM", "GRIPBLOCK", "GRIPCOLOR", "GRIPDYNCOLOR", "GRIPHOT", "GRIPS", "GRIPSIZE", 
    "SAVEFIDELITY", "DWFOSNAP", "DGNOSNAP", "THUMBSIZE", "PUBLISHHATCH", "OPENPARTIAL", "DGNIMPORTMAX", "PDFOSNAP", 
    "XFADECTL", "POINTCLOUDAUTOUPDATE", "POINTCLOUDBOUNDARY", "POINTCLOUDDENSITY", "POINTCLOUDLOCK", "POINTCLOUDPOINTMAX", "POINTCLOUDRTDENSITY", "PLINECACHE", 
    "DxfTextAdjustAlignment", "RecomputeDimBlocksRequired", "MtMode", 
};

// Puts an int into a result buffer of type 5003, the kind that carries a 16-bit integer. The cast
// narrows, so callers must stay within -32768 to 32767; the largest value passed in these tests is
// 32767 itself, for DIMDEC and SURFTAB1.
OdResBufPtr shortRb(int v)
{
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(OdInt16(v));
  return rb;
}

// Checks the dictionary from two sides: the hand-kept list above must be found and readable, and
// the names the database itself reports must be found too. A variable added to the database but
// not to the dictionary fails in the second loop even if nobody extends the list.
TEST(HeaderVariables, DictionaryHoldsEveryNameTheHostExpects)
{
  OdSysVarDictionary* dict = odSysVarDictionary();
  ASSERT_NE(dict, nullptr);
  OdDbDatabasePtr db = Kit::services().createDatabase();
  for (const char* name : kExpectedNames) {
    OdSysVarInfo* info = dict->find(OdString(name));
    // A fatal check, because the pointer is used just below; the test stops at the first missing
    // name and prints it.
    ASSERT_NE(info, nullptr) << name;
    // Every entry answers for a new drawing.
    OdResBufPtr value = info->get(db);
    EXPECT_FALSE(value.isNull()) << name;
  }
  // A lookup is enough for these names, so a miss does not end the test and one run lists all the
  // gaps.
  for (const OdString& name : OdDbDatabase::headerVariableNames())
    EXPECT_NE(dict->find(name), nullptr) << name.toUtf8();
}

// Writes through one route and reads through the other, so the typed accessors and the by-name
// accessors must share one stored value. The second half feeds in writes that must be refused and
// then checks that an earlier value came through them unharmed.
TEST(HeaderVariables, TypedAndByNameAccessAgree)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  db->setLTSCALE(2.5);
  // The lower-case name here, and the mixed-case OrthoMode below, also require that lookup by name
  // ignores case.
  EXPECT_DOUBLE_EQ(db->getSysVar(L"ltscale")->getDouble(), 2.5);
  db->setSysVar(L"LTSCALE", OdResBuf::newRb(5001, 0.75));
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 0.75);
  db->setSysVar(L"OrthoMode", shortRb(1));
  EXPECT_TRUE(db->getORTHOMODE());
  db->setSysVar(L"INSBASE", OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(db->getINSBASE(), OdGePoint3d(1, 2, 3));

  // One refused write: the name, the value offered and the error code that must come back. The
  // codes keep three reasons apart: eInvalidSysvarValue for a known variable with a wrong value or
  // a wrong type (LTSCALE given 0.0, or given text), eInvalidInput for an unknown name, and
  // eIsWriteProtected for a variable that cannot be written by name, whatever the value.
  struct Refused { const wchar_t* name; OdResBufPtr value; OdResult code; };
  const Refused refused[] = {
      {L"LTSCALE", OdResBuf::newRb(5001, 0.0), eInvalidSysvarValue},
      {L"LTSCALE", OdResBuf::newRb(5005, OdString(L"big")), eInvalidSysvarValue},
      {L"ORTHOMODE", shortRb(7), eInvalidSysvarValue},
      {L"NO_SUCH_VARIABLE", shortRb(1), eInvalidInput},
      {L"ACADVER", OdResBuf::newRb(5005, OdString(L"AC1009")), eIsWriteProtected},
      {L"DWGNAME", OdResBuf::newRb(5005, OdString(L"x.dwg")), eIsWriteProtected},
      {L"MENUNAME", OdResBuf::newRb(5005, OdString(L"custom")), eIsWriteProtected},
      {L"GRIDMAJOR", shortRb(0), eInvalidSysvarValue},
      {L"CETRANSPARENCY", OdResBuf::newRb(5005, OdString(L"95")), eInvalidSysvarValue},
      {L"CTAB", OdResBuf::newRb(5005, OdString(L"No such layout")), eInvalidSysvarValue},
  };
  for (const Refused& r : refused) {
    try {
      db->setSysVar(r.name, r.value);
      // Reached when setSysVar returns without throwing. The failure is not fatal, so the
      // remaining rows are still tried.
      ADD_FAILURE() << "accepted " << OdString(r.name).toUtf8();
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), r.code) << OdString(r.name).toUtf8();
    }
  }
  // 0.75 was stored by name before the refusals. Two rows aimed at LTSCALE, so this shows that a
  // refused write leaves the old value in place instead of clearing it or storing half of it.
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 0.75);
  // The menu name is read by name only; the drawing's own setter stays.
  EXPECT_EQ(db->getSysVar(L"MENUNAME")->getString(), OdString(L"."));
  // The same text was refused by name in the table above, which is why the variable still read "."
  // a moment ago. The typed setter takes it, and the by-name getter must then show the change.
  db->setMENUNAME(L"custom");
  EXPECT_EQ(db->getSysVar(L"MENUNAME")->getString(), OdString(L"custom"));
  try {
    db->getSysVar(L"NO_SUCH_VARIABLE");
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

// The values the drawing format defines for a variable are the only ones a
// setter takes: the bounds and listed values are accepted, the values just
// beyond them refused with the variable's name, and the variable keeps its
// value.
struct FormatRange {
  // The name also becomes the suffix of the test's name, so it has to be unique in the table and
  // made of characters gtest allows there. The order of the accepted values matters: the last one
  // is what the variable holds while the refused ones are tried.
  const wchar_t* name;
  std::vector<int> accepted;
  std::vector<int> refused;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of FormatRange.
// Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const FormatRange& r, std::ostream* os) { *os << OdString(r.name).toUtf8(); }

class FormatRanges : public ::testing::TestWithParam<FormatRange> {};

TEST_P(FormatRanges, AreTheOnlyValuesSetvarTakes)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const FormatRange& r = GetParam();
  // The values go into one database one after another, so each write after the first also replaces
  // an earlier accepted value. For PDMODE the variable goes through 0, 4, 32, 35 and 66 and ends
  // at 100.
  for (int v : r.accepted) {
    EXPECT_NO_THROW(db->setSysVar(r.name, shortRb(OdInt16(v)))) << v;
    EXPECT_EQ(db->getSysVar(r.name)->getInt64(), v);
  }
  // Whatever the last accepted write left. For CELWEIGHT that is 211, and after each of the
  // refused values -4, 1 and 212 the variable must still read 211.
  const OdInt64 kept = db->getSysVar(r.name)->getInt64();
  for (int v : r.refused) {
    try {
      db->setSysVar(r.name, shortRb(OdInt16(v)));
      ADD_FAILURE() << "accepted " << v;
    } catch (const OdError_InvalidSysvarValue& e) {
      // The handler names the derived error type, so an error of another type is not caught here
      // and fails the test. The name must come back in the spelling that was passed in.
      EXPECT_EQ(e.name(), OdString(r.name));
    }
    EXPECT_EQ(db->getSysVar(r.name)->getInt64(), kept);
  }
}

// Several rows refuse a value that lies between accepted ones, so a plain minimum and maximum
// check would not pass: SURFTYPE takes 6 and 8 but not 7, CELWEIGHT takes 0 and 211 but not 1, and
// PDMODE takes 4 and 32 but neither 5 nor 31. When a limit changes, move the accepted bound and
// the refused neighbour together.
INSTANTIATE_TEST_SUITE_P(Variables, FormatRanges, ::testing::Values(
  FormatRange{L"INSUNITS", {0, 20}, {-1, 21, 999}},
  FormatRange{L"DIMDEC", {0, 8}, {-1, 9, 32767}},
  FormatRange{L"DIMADEC", {-1, 8}, {-2, 9}},
  FormatRange{L"MEASUREMENT", {0, 1}, {-1, 2}},
  FormatRange{L"PDMODE", {0, 4, 32, 35, 66, 100}, {-1, 5, 31, 101}},
  FormatRange{L"ATTMODE", {0, 2}, {-1, 3}},
  FormatRange{L"DIMZIN", {0, 12, 15}, {-1, 16}},
  FormatRange{L"DIMLUNIT", {1, 6}, {0, 7}},
  FormatRange{L"DIMALTU", {1, 8}, {0, 9}},
  FormatRange{L"SPLINETYPE", {5, 6}, {4, 7}},
  FormatRange{L"SURFTYPE", {5, 6, 8}, {7, 9}},
  FormatRange{L"SHADEDIF", {1, 100}, {0, 101}},
  FormatRange{L"CELWEIGHT", {-3, -1, 0, 211}, {-4, 1, 212}},
  FormatRange{L"DIMLWD", {-2, 50}, {-4, 51}},
  FormatRange{L"ENDCAPS", {0, 3}, {-1, 4}},
  FormatRange{L"SORTENTS", {0, 127}, {-1, 128}},
  FormatRange{L"OBSCUREDCOLOR", {0, 257}, {-1, 258}},
  FormatRange{L"OBSCUREDLTYPE", {0, 11}, {-1, 12}},
  FormatRange{L"LOFTNORMALS", {0, 6}, {-1, 7}},
  FormatRange{L"XCLIPFRAME", {0, 2}, {-1, 3}},
  FormatRange{L"LUNITS", {1, 5}, {0, 6}},
  FormatRange{L"SURFTAB1", {2, 32766}, {1, 32767}}),
  [](const ::testing::TestParamInfo<FormatRange>& i) { return OdString(i.param.name).toUtf8(); });

// Sets variables of different kinds (real, point, flag, layer, text, viewport setting), sends the
// drawing through a DXF file and compares what the reread database holds.
TEST(HeaderVariables, ValuesSurviveDxf)
{
  Kit::TempDir dir;
  // The metric choice made here is itself one of the values under test: nothing sets MEASUREMENT
  // later, yet it must read as metric after the trip.
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kMetric);
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Annotations");
  layers->add(layer);
  // The two smart pointers hold the record and its table open for write. They are let go before
  // CLAYER is set, since that has to find the layer by name in this same table.
  layer.release();
  layers.release();
  db->setLTSCALE(0.1);
  // Text goes in, but the typed getter used after the trip returns an object id, so the name has
  // to be resolved to a record. The layer must therefore exist before this line.
  db->setSysVar(L"CLAYER", OdResBuf::newRb(5005, OdString(L"Annotations")));
  db->setINSBASE(OdGePoint3d(10, 20.5, -3));
  db->setORTHOMODE(true);
  db->setDIMSCALE(12.5);
  db->setSysVar(L"GRIDMODE", shortRb(1));
  // The buffer is made empty and then filled through setPoint2d; the lambda is called on the spot
  // to do both in one argument. The two spacings differ so that swapped axes would show.
  db->setSysVar(L"SNAPUNIT", [] { OdResBufPtr rb = OdResBuf::newRb(5002); rb->setPoint2d(OdGePoint2d(0.25, 2)); return rb; }());
  db->setSysVar(L"XCLIPFRAME", shortRb(1));
  db->setSysVar(L"CETRANSPARENCY", OdResBuf::newRb(5005, OdString(L"40")));

  // From here on the checks read the reread database, so a value that is merely still present in
  // the first one cannot satisfy them.
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("vars.dxf"), OdDb::kDHL_CURRENT);
  EXPECT_DOUBLE_EQ(back->getLTSCALE(), 0.1);
  OdDbLayerTableRecordPtr current = OdDbLayerTableRecord::cast(back->getCLAYER().safeOpenObject().get());
  EXPECT_EQ(current->getName(), OdString(L"Annotations"));
  EXPECT_EQ(back->getINSBASE(), OdGePoint3d(10, 20.5, -3));
  EXPECT_TRUE(back->getORTHOMODE());
  EXPECT_DOUBLE_EQ(back->getDIMSCALE(), 12.5);
  EXPECT_EQ(back->getMEASUREMENT(), OdDb::kMetric);
  EXPECT_EQ(back->getSysVar(L"GRIDMODE")->getInt16(), 1);
  EXPECT_EQ(back->getSysVar(L"SNAPUNIT")->getPoint2d(), OdGePoint2d(0.25, 2));
  EXPECT_EQ(back->getSysVar(L"XCLIPFRAME")->getInt16(), 1);
  EXPECT_EQ(back->getSysVar(L"CETRANSPARENCY")->getString(), OdString(L"40"));
  EXPECT_TRUE(back->getCETRANSPARENCY().isByAlpha());
  // The text "40" has to become a transparency given by alpha, not by layer or block. The
  // half-percent tolerance leaves room for rounding when a percentage is kept as an alpha value.
  EXPECT_NEAR(back->getCETRANSPARENCY().alphaPercent(), 40, 0.5);
  // The audit reads the written file again, so the temporary directory must still exist; it is
  // declared first and is destroyed last.
  const Kit::Audit audit = Kit::audit(dir.path("vars.dxf"));
  EXPECT_EQ(audit.errors, 0) << audit.text;
}

TEST(HeaderVariables, ComputedVariablesFollowTheDrawing)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  // The current layout by name (the id is mapped to its name for users).
  OdResBufPtr ctab = db->getSysVar(L"CTAB");
  // The mapping acts on the buffer passed in, so the same variable can be read as text on the next
  // line.
  odDbMapTypeNamedId(db, ctab, OdSysVarInfo::kToExternal);
  EXPECT_EQ(ctab->getString(), OdString(L"Model"));
  EXPECT_EQ(db->getSysVar(L"CVPORT")->getInt16(), 2);
  // Reading CTAB gave an id, but writing takes the layout's name. Going to a paper layout has to
  // show in two other variables: TILEMODE turns off and CVPORT goes from 2 to 1.
  db->setSysVar(L"CTAB", OdResBuf::newRb(5005, OdString(L"Layout1")));
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(db->getSysVar(L"CVPORT")->getInt16(), 1);
  // Back to the model tab before the snap variables are set, because the check below looks for
  // them in the *Active record of the viewport table.
  db->setTILEMODE(true);

  // Grid and snap are the active viewport's.
  db->setSysVar(L"SNAPMODE", shortRb(1));
  db->setSysVar(L"SNAPISOPAIR", shortRb(2));
  OdDbViewportTablePtr vports = OdDbViewportTable::cast(db->getViewportTableId().safeOpenObject().get());
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(vports->getAt(L"*Active").safeOpenObject().get());
  // Reads the viewport record itself, not the variable again, so it proves that the by-name write
  // reached the viewport.
  EXPECT_TRUE(active->isSnapEnabled());
  EXPECT_EQ(active->snapPair(), 2);
  active.release();

  // The file's name once it has one.
  EXPECT_EQ(db->getSysVar(L"DWGTITLED")->getInt16(), 0);
  db->writeFile(Kit::odPath(dir.path("named.dxf")), OdDb::kDxf, OdDb::vAC27);
  OdDbDatabasePtr back = Kit::services().readFile(Kit::odPath(dir.path("named.dxf")));
  EXPECT_EQ(back->getSysVar(L"DWGNAME")->getString(), OdString(L"named.dxf"));
  // The prefix keeps its closing slash and DWGNAME has no directory, so the two joined give the
  // full path.
  EXPECT_EQ(back->getSysVar(L"DWGPREFIX")->getString(), Kit::odPath(dir.dir()) + L"/");
  EXPECT_EQ(back->getSysVar(L"DWGTITLED")->getInt16(), 1);
  EXPECT_EQ(back->getSysVar(L"WORLDUCS")->getInt16(), 1);
  // DATE is a Julian day count taken from the clock, so it can only be held against a lower bound.
  EXPECT_GT(back->getSysVar(L"DATE")->getDouble(), 2451545.0);   // after 2000
  EXPECT_DOUBLE_EQ(back->getSysVar(L"CANNOSCALEVALUE")->getDouble(), 1.0);
}

} // namespace
