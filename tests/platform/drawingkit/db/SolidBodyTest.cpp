// Solids and their modeller bodies: a box and a cylinder that ezdxf builds
// are read as solids with ezdxf's body text, written back (R2000 and
// R2010) with every item kept and read by ezdxf unchanged; bodies of the
// analytic surfaces (cylinders, tubes with holes, cones, spheres, half
// spheres, tori; versions 400 and 700; moved and turned by their
// transform) are covered by closed meshes that keep within the deviation
// and hold the body's volume; bodies the reader cannot take whole are
// refused, never half made.
#include "DbTestKit.h"
#include <OdDb3dSolid.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbModelerBody.h>
#include <OdDbRegion.h>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

namespace {

const double kPi = 3.14159265358979323846;

std::string python(const std::filesystem::path& dir, const std::string& code)
{
  const std::filesystem::path script = dir / "probe.py";
  DbTestKit::writeText(script, code);
  const std::string command = "cd '" + dir.string() + "' && /usr/bin/python3 probe.py 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
    out.pop_back();
  return out;
}

// What a mesh is: its triangles, whether every side is met by exactly one
// other triangle running it the other way, and the volume it encloses.
struct MeshFacts {
  size_t triangles = 0;
  bool closed = false;
  double volume = 0;
};

MeshFacts factsOf(const std::vector<OdDbModelerBody::Triangle>& tris)
{
  MeshFacts f;
  f.triangles = tris.size();
  typedef std::tuple<double, double, double> P;
  std::map<std::pair<P, P>, int> sides;
  for (const OdDbModelerBody::Triangle& t : tris) {
    const OdGePoint3d& a = t.points[0];
    const OdGePoint3d& b = t.points[1];
    const OdGePoint3d& c = t.points[2];
    f.volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6;
    for (int k = 0; k < 3; ++k) {
      const OdGePoint3d& p = t.points[k];
      const OdGePoint3d& q = t.points[(k + 1) % 3];
      ++sides[{P(p.x, p.y, p.z), P(q.x, q.y, q.z)}];
    }
  }
  f.closed = !tris.empty();
  for (const auto& s : sides) {
    auto back = sides.find({s.first.second, s.first.first});
    if (s.second != 1 || back == sides.end() || back->second != 1)
      f.closed = false;
  }
  return f;
}

// Modeller text of the version from records written with placeholders: %H
// the start every entity has, %P0 and %P1 an edge's parameters and %C its
// convexity where the version has them; $name a pointer to the record of
// that name.
std::vector<std::string> satText(int version, const std::vector<std::pair<std::string, std::string>>& records)
{
  std::map<std::string, int> index;
  for (size_t i = 0; i < records.size(); ++i)
    index[records[i].first] = int(i);
  std::vector<std::string> lines;
  lines.push_back(std::to_string(version) + " 0 1 0");
  lines.push_back(version >= 700 ? "@9 Tessarine @12 ACIS 7.0 NT @24 Thu Jan 01 00:00:00 1970"
                                 : "9 Tessarine 12 ACIS 4.0 NT 24 Thu Jan 01 00:00:00 1970");
  lines.push_back("1 9.9999999999999995e-07 1e-10");
  for (const auto& r : records) {
    std::istringstream in(r.second);
    std::string token, out;
    auto put = [&](const std::string& t) { out += (out.empty() ? "" : " ") + t; };
    while (in >> token) {
      if (token == "%H")
        put(version >= 700 ? "$-1 -1 $-1" : "$-1");
      else if (token == "%HX")
        put(version >= 700 ? "$-1 -1" : "$-1");
      else if (token == "%P0" || token == "%P1") {
        if (version >= 500)
          put(token == "%P0" ? "0" : "6.2831853071795862");
      } else if (token == "%C") {
        if (version >= 700)
          put("@7 unknown");
        else if (version >= 500)
          put("7 unknown");
      } else if (token.size() > 1 && token[0] == '$' && std::isalpha(static_cast<unsigned char>(token[1]))) {
        EXPECT_TRUE(index.count(token.substr(1))) << token;
        put("$" + std::to_string(index[token.substr(1)]));
      } else {
        put(token);
      }
    }
    lines.push_back(out);
  }
  lines.push_back("End-of-ACIS-data");
  return lines;
}

std::string num(double v)
{
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

typedef std::vector<std::pair<std::string, std::string>> Records;

// A cylinder of radius R about the z axis from 0 to h, less a hole of
// radius r (none for 0): its side, the hole's side, the top and the bottom,
// each circle one edge. transform: the body's transform record, or "".
Records tube(double R, double r, double h, const std::string& transform = "")
{
  const bool hole = r > 0;
  Records rec;
  auto add = [&](const std::string& key, const std::string& text) { rec.push_back({key, text}); };
  add("body", "body %H $lump $-1 " + std::string(transform.empty() ? "$-1" : "$xf") + " #");
  if (!transform.empty())
    add("xf", "transform %HX " + transform + " #");
  add("lump", "lump %H $-1 $shell $body #");
  add("shell", "shell %H $-1 $-1 $fOut $-1 $lump #");
  add("fOut", "face %H " + std::string(hole ? "$fIn" : "$fTop") + " $lOutB $shell $-1 $sOut forward single #");
  if (hole)
    add("fIn", "face %H $fTop $lInB $shell $-1 $sIn reversed single #");
  add("fTop", "face %H $fBot $lTopO $shell $-1 $sTop forward single #");
  add("fBot", "face %H $-1 $lBotO $shell $-1 $sBot forward single #");
  add("lOutB", "loop %H $lOutT $cOutB $fOut #");
  add("lOutT", "loop %H $-1 $cOutT $fOut #");
  if (hole) {
    add("lInB", "loop %H $lInT $cInB $fIn #");
    add("lInT", "loop %H $-1 $cInT $fIn #");
  }
  add("lTopO", "loop %H " + std::string(hole ? "$lTopI" : "$-1") + " $cTopO $fTop #");
  add("lBotO", "loop %H " + std::string(hole ? "$lBotI" : "$-1") + " $cBotO $fBot #");
  if (hole) {
    add("lTopI", "loop %H $-1 $cTopI $fTop #");
    add("lBotI", "loop %H $-1 $cBotI $fBot #");
  }
  auto coedge = [&](const std::string& key, const std::string& partner, const std::string& edge, const char* sense,
                    const std::string& loop) {
    add(key, "coedge %H $" + key + " $" + key + " $" + partner + " $" + edge + " " + sense + " $" + loop + " $-1 #");
  };
  coedge("cOutB", "cBotO", "eOB", "reversed", "lOutB");
  coedge("cOutT", "cTopO", "eOT", "forward", "lOutT");
  coedge("cTopO", "cOutT", "eOT", "reversed", "lTopO");
  coedge("cBotO", "cOutB", "eOB", "forward", "lBotO");
  if (hole) {
    coedge("cInB", "cBotI", "eIB", "forward", "lInB");
    coedge("cInT", "cTopI", "eIT", "reversed", "lInT");
    coedge("cTopI", "cInT", "eIT", "forward", "lTopI");
    coedge("cBotI", "cInB", "eIB", "reversed", "lBotI");
  }
  auto circle = [&](const std::string& e, const std::string& c, double radius, double z) {
    add(e, "edge %H $v" + e + " %P0 $v" + e + " %P1 $" + c + " $k" + e + " forward %C #");
    add("v" + e, "vertex %H $" + e + " $p" + e + " #");
    add("k" + e, "ellipse-curve %H 0 0 " + num(z) + " 0 0 1 " + num(radius) + " 0 0 1 I I #");
    add("p" + e, "point %H " + num(radius) + " 0 " + num(z) + " #");
  };
  circle("eOB", "cOutB", R, 0);
  circle("eOT", "cOutT", R, h);
  if (hole) {
    circle("eIB", "cInB", r, 0);
    circle("eIT", "cInT", r, h);
  }
  add("sOut", "cone-surface %H 0 0 0 0 0 1 " + num(R) + " 0 0 1 I I 0 1 " + num(R) + " forward I I I I #");
  if (hole)
    add("sIn", "cone-surface %H 0 0 0 0 0 1 " + num(r) + " 0 0 1 I I 0 1 " + num(r) + " forward I I I I #");
  add("sTop", "plane-surface %H 0 0 " + num(h) + " 0 0 1 1 0 0 forward_v I I I I #");
  add("sBot", "plane-surface %H 0 0 0 0 0 -1 1 0 0 forward_v I I I I #");
  return rec;
}

// A body of one face on the surface record, bounded by nothing (a whole
// sphere or torus).
Records wholeSurface(const std::string& surface)
{
  return {{"body", "body %H $lump $-1 $-1 #"},
          {"lump", "lump %H $-1 $shell $body #"},
          {"shell", "shell %H $-1 $-1 $face $-1 $lump #"},
          {"face", "face %H $-1 $-1 $shell $-1 $surf forward single #"},
          {"surf", surface}};
}

// The half of the sphere of radius r about the origin above z = 0, or a
// cone on the circle of radius r in z = 0 up to its apex at z = h: the
// curved face bounded by the circle alone, and the disc below.
Records capped(bool sphere, double r, double h)
{
  const double s = -r / std::sqrt(r * r + h * h), c = h / std::sqrt(r * r + h * h);
  return {{"body", "body %H $lump $-1 $-1 #"},
          {"lump", "lump %H $-1 $shell $body #"},
          {"shell", "shell %H $-1 $-1 $fCurved $-1 $lump #"},
          {"fCurved", "face %H $fDisc $lCurved $shell $-1 $sCurved forward single #"},
          {"fDisc", "face %H $-1 $lDisc $shell $-1 $sDisc forward single #"},
          {"lCurved", "loop %H $-1 $cCurved $fCurved #"},
          {"lDisc", "loop %H $-1 $cDisc $fDisc #"},
          {"cCurved", "coedge %H $cCurved $cCurved $cDisc $edge forward $lCurved $-1 #"},
          {"cDisc", "coedge %H $cDisc $cDisc $cCurved $edge reversed $lDisc $-1 #"},
          {"edge", "edge %H $vertex %P0 $vertex %P1 $cCurved $curve forward %C #"},
          {"vertex", "vertex %H $edge $point #"},
          {"curve", "ellipse-curve %H 0 0 0 0 0 1 " + num(r) + " 0 0 1 I I #"},
          {"point", "point %H " + num(r) + " 0 0 #"},
          {"sCurved", sphere ? "sphere-surface %H 0 0 0 " + num(r) + " 1 0 0 0 0 1 forward_v I I I I #"
                             : "cone-surface %H 0 0 0 0 0 1 " + num(r) + " 0 0 1 I I " + num(s) + " " + num(c) + " " +
                                 num(r) + " forward I I I I #"},
          {"sDisc", "plane-surface %H 0 0 0 0 0 -1 1 0 0 forward_v I I I I #"}};
}

struct Shape {
  const char* name;
  int version;
  Records records;
  double volume;
  double area;
  // The distance of a point from the body's surface.
  std::function<double(const OdGePoint3d&)> distance;
};

double cylinderDistance(const OdGePoint3d& p, double R, double r, double h)
{
  const double rho = std::hypot(p.x, p.y);
  double d = std::min(std::fabs(rho - R), r > 0 ? std::fabs(rho - r) : 1e300);
  if ((std::fabs(p.z) < 1e-9 || std::fabs(p.z - h) < 1e-9) && rho <= R + 1e-9 && rho >= r - 1e-9)
    d = 0;
  return d;
}

} // namespace

// ezdxf's box and cylinder (as it builds them from meshes) are read as
// solids holding ezdxf's body text; written back for R2000 and R2010 they
// keep every item of the file, ezdxf reads the same body, and the box's
// triangles close around its 10 x 20 x 30 volume with every corner on its
// faces.
TEST(Solid, EzdxfBodiesAreKeptAndTriangulated)
{
  DbTestKit::TempDir dir;
  for (const char* version : {"R2000", "R2010"}) {
    SCOPED_TRACE(version);
    const std::string handles = python(dir.dir(), std::string("import ezdxf\n"
                                                              "from ezdxf.acis import api as acis\n"
                                                              "from ezdxf.render import forms\n"
                                                              "doc = ezdxf.new('") +
                                                    version +
                                                    "')\n"
                                                    "msp = doc.modelspace()\n"
                                                    "box = msp.add_3dsolid(dxfattribs={'layer': 'BODIES', 'color': 3})\n"
                                                    "acis.export_dxf(box, [acis.body_from_mesh(forms.cube().scale(10, 20, "
                                                    "30).translate(5, 10, 15))])\n"
                                                    "cyl = msp.add_3dsolid()\n"
                                                    "acis.export_dxf(cyl, [acis.body_from_mesh(forms.cylinder(count=32, "
                                                    "radius=5, top_center=(0, 0, 10)))])\n"
                                                    "doc.saveas('solids.dxf')\n"
                                                    "print(box.dxf.handle, cyl.dxf.handle)\n");
    const std::string boxHandle = handles.substr(0, handles.find(' '));
    OdDbDatabasePtr db = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("solids.dxf")));
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    std::vector<OdDb3dSolidPtr> solids;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDb3dSolidPtr s = OdDb3dSolid::cast(it->objectId().openObject().get());
      ASSERT_FALSE(s.isNull()) << "every entity is read as a solid";
      solids.push_back(s);
    }
    ASSERT_EQ(solids.size(), 2u);
    const std::string satOfEzdxf = python(dir.dir(), "import ezdxf\n"
                                                     "for s in ezdxf.readfile('solids.dxf').modelspace():\n"
                                                     "    print('|'.join(s.sat))\n");
    std::string ours;
    for (const OdDb3dSolidPtr& s : solids) {
      std::string joined;
      for (const std::string& line : s->modellerText())
        joined += (joined.empty() ? "" : "|") + line;
      ours += (ours.empty() ? "" : "\n") + joined;
    }
    EXPECT_EQ(ours, satOfEzdxf);

    OdDbModelerBody body;
    ASSERT_EQ(body.read(solids[0]->modellerText()), eOk) << body.message();
    EXPECT_EQ(body.version(), 700);
    EXPECT_EQ(body.faceCount(), 6u);
    std::vector<OdDbModelerBody::Triangle> tris;
    ASSERT_EQ(body.tessellate(0.01, tris), eOk) << body.message();
    const MeshFacts box = factsOf(tris);
    EXPECT_EQ(box.triangles, 12u);
    EXPECT_TRUE(box.closed);
    EXPECT_NEAR(box.volume, 6000, 6000 * 1e-9);
    for (const OdDbModelerBody::Triangle& t : tris)
      for (const OdGePoint3d& p : t.points) {
        const bool onFace = std::fabs(p.x) < 1e-9 || std::fabs(p.x - 10) < 1e-9 || std::fabs(p.y) < 1e-9 ||
                            std::fabs(p.y - 20) < 1e-9 || std::fabs(p.z) < 1e-9 || std::fabs(p.z - 30) < 1e-9;
        EXPECT_TRUE(onFace) << p.x << " " << p.y << " " << p.z;
      }
    OdGeExtents3d extents;
    ASSERT_EQ(solids[0]->getGeomExtents(extents), eOk);
    EXPECT_NEAR(extents.maxPoint().y, 20, 1e-9);

    const std::vector<DbTestKit::Pair> before = DbTestKit::pairs(DbTestKit::readText(dir.path("solids.dxf")));
    solids.clear();
    model.release();
    const OdDb::DwgVersion out = std::string(version) == "R2000" ? OdDb::vAC15 : OdDb::vAC24;
    db->writeFile(DbTestKit::odPath(dir.path("again.dxf")), OdDb::kDxf, out);
    const std::vector<DbTestKit::Pair> after = DbTestKit::pairs(DbTestKit::readText(dir.path("again.dxf")));
    EXPECT_EQ(DbTestKit::objectPairs(after, boxHandle), DbTestKit::objectPairs(before, boxHandle));
    EXPECT_EQ(python(dir.dir(), "import ezdxf\n"
                                "for s in ezdxf.readfile('again.dxf').modelspace():\n"
                                "    print('|'.join(s.sat))\n"),
              satOfEzdxf);
    const DbTestKit::Audit audit = DbTestKit::audit(dir.path("again.dxf"));
    EXPECT_EQ(audit.errors, 0) << audit.text;
  }
}

// A solid made in the kit keeps the body it is given, as text without the
// files' transform, through a file; a region takes text of its own loops
// and keeps another modeller's text as given.
TEST(Solid, ModellerTextIsSetAndKept)
{
  DbTestKit::TempDir dir;
  const std::vector<std::string> text = satText(700, tube(5, 0, 10));
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_TRUE(solid->isNull());
  solid->setModellerText(text);
  const OdDbObjectId id = model->appendOdDbEntity(solid.get());
  const std::string handle = id.getHandle().ascii().toUtf8();
  solid.release();
  model.release();
  const std::filesystem::path file = dir.path("made.dxf");
  db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, OdDb::vAC24);
  EXPECT_EQ(python(dir.dir(), "import ezdxf\n"
                              "s = ezdxf.readfile('made.dxf').modelspace().query('3DSOLID')[0]\n"
                              "print(len(s.sat), s.sat[3], s.sat[-1])\n"),
            std::to_string(text.size()) + " " + text[3] + " End-of-ACIS-data");
  OdDbDatabasePtr back = DbTestKit::services().readFile(DbTestKit::odPath(file));
  OdUInt64 h = 0;
  OdDbHandle::parse(handle.data(), handle.size(), h);
  OdDb3dSolidPtr read = OdDb3dSolid::cast(back->getOdDbObjectId(OdDbHandle(h)).openObject().get());
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read->modellerText(), text);

  OdDbRegionPtr region = OdDbRegion::createObject();
  OdDbModelerData* data = region.get();
  data->setModellerText(text);
  EXPECT_TRUE(region->hasForeignModellerData());
  EXPECT_EQ(data->modellerText(), text);
}

// Each body is covered by a closed mesh whose every corner and middle of a
// triangle lies within the deviation of the body's surface, and whose
// volume is the body's within its area times the deviation; at the finest deviation the
// cylinder's triangles still keep within it.
TEST(ModelerBody, AnalyticBodiesMakeClosedMeshesWithinTheDeviation)
{
  // Turned a quarter about x (z goes to -y), then moved by (100, 0, 50).
  const std::string turned = "1 0 0 0 0 1 0 -1 0 100 0 50 1 rotate no_reflect no_shear";
  const std::vector<Shape> shapes = {
    {"cylinder 700", 700, tube(5, 0, 10), kPi * 25 * 10, 2 * kPi * 5 * 15,
     [](const OdGePoint3d& p) { return cylinderDistance(p, 5, 0, 10); }},
    {"cylinder 400", 400, tube(5, 0, 10), kPi * 25 * 10, 2 * kPi * 5 * 15,
     [](const OdGePoint3d& p) { return cylinderDistance(p, 5, 0, 10); }},
    {"tube 600", 600, tube(5, 2, 10), kPi * 21 * 10, 2 * kPi * (70 + 21),
     [](const OdGePoint3d& p) { return cylinderDistance(p, 5, 2, 10); }},
    {"turned tube", 700, tube(5, 2, 10, turned), kPi * 21 * 10, 2 * kPi * (70 + 21),
     [](const OdGePoint3d& q) { return cylinderDistance(OdGePoint3d(q.x - 100, q.z - 50, -q.y), 5, 2, 10); }},
    {"sphere", 700, wholeSurface("sphere-surface %H 1 2 3 3 1 0 0 0 0 1 forward_v I I I I #"), 4 * kPi * 27 / 3, 4 * kPi * 9,
     [](const OdGePoint3d& p) { return std::fabs(std::sqrt((p.x - 1) * (p.x - 1) + (p.y - 2) * (p.y - 2) + (p.z - 3) * (p.z - 3)) - 3); }},
    {"torus", 700, wholeSurface("torus-surface %H 0 0 0 0 0 1 4 1 1 0 0 forward_v I I I I #"), 2 * kPi * kPi * 4, 4 * kPi * kPi * 4,
     [](const OdGePoint3d& p) { return std::fabs(std::hypot(std::hypot(p.x, p.y) - 4, p.z) - 1); }},
    {"half sphere", 700, capped(true, 3, 0), 2 * kPi * 27 / 3, 3 * kPi * 9,
     [](const OdGePoint3d& p) {
       return p.z < 1e-9 ? 0.0 : std::fabs(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) - 3);
     }},
    {"cone", 700, capped(false, 3, 4), kPi * 9 * 4 / 3, kPi * 3 * 5 + kPi * 9,
     [](const OdGePoint3d& p) {
       // The side is the line from (3, 0) to (0, 4) in (rho, z).
       return p.z < 1e-9 ? 0.0 : std::fabs(4 * std::hypot(p.x, p.y) + 3 * p.z - 12) / 5;
     }},
  };
  const double deviation = 0.01;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    OdDbModelerBody body;
    ASSERT_EQ(body.read(satText(shape.version, shape.records)), eOk) << body.message();
    EXPECT_EQ(body.version(), shape.version);
    std::vector<OdDbModelerBody::Triangle> tris;
    ASSERT_EQ(body.tessellate(deviation, tris), eOk) << body.message();
    const MeshFacts facts = factsOf(tris);
    EXPECT_GT(facts.triangles, 0u);
    EXPECT_TRUE(facts.closed);
    // Every point of the mesh within the deviation of the surface: the
    // volumes differ by no more than the area times the deviation.
    EXPECT_NEAR(facts.volume, shape.volume, shape.area * deviation);
    double worst = 0;
    for (const OdDbModelerBody::Triangle& t : tris) {
      const OdGePoint3d c((t.points[0].x + t.points[1].x + t.points[2].x) / 3,
                          (t.points[0].y + t.points[1].y + t.points[2].y) / 3,
                          (t.points[0].z + t.points[1].z + t.points[2].z) / 3);
      worst = std::max(worst, shape.distance(c));
      for (const OdGePoint3d& p : t.points)
        worst = std::max(worst, shape.distance(p));
      EXPECT_NEAR(t.normal.length(), 1, 1e-9);
    }
    EXPECT_LE(worst, deviation * 1.001);
  }

  OdDbModelerBody cylinder;
  ASSERT_EQ(cylinder.read(satText(700, tube(5, 0, 10))), eOk);
  std::vector<OdDbModelerBody::Triangle> fine;
  ASSERT_EQ(cylinder.tessellate(1e-4, fine), eOk) << cylinder.message();
  const MeshFacts facts = factsOf(fine);
  EXPECT_TRUE(facts.closed);
  EXPECT_NEAR(facts.volume, kPi * 250, kPi * 250 * 1e-4);
  for (const OdDbModelerBody::Triangle& t : fine) {
    const OdGePoint3d c((t.points[0].x + t.points[1].x + t.points[2].x) / 3,
                        (t.points[0].y + t.points[1].y + t.points[2].y) / 3,
                        (t.points[0].z + t.points[1].z + t.points[2].z) / 3);
    ASSERT_LE(cylinderDistance(c, 5, 0, 10), 1e-4 * 1.001);
    // Outwards: the side's normals point away from the axis, the caps' along it.
    const double radial = t.normal.x * c.x + t.normal.y * c.y;
    if (std::fabs(c.z) > 1e-9 && std::fabs(c.z - 10) > 1e-9)
      ASSERT_GT(radial, 0);
    else
      ASSERT_NEAR(t.normal.z, c.z > 5 ? 1 : -1, 1e-9);
  }
}

// Text that is no body the reader takes whole is refused with a message,
// and no triangles come of it.
TEST(ModelerBody, BodiesThatCannotBeReadAreRefused)
{
  auto with = [](Records r, const std::string& key, const std::string& text) {
    for (auto& rec : r)
      if (rec.first == key)
        rec.second = text;
    return r;
  };
  const Records cylinder = tube(5, 0, 10);
  struct Case {
    const char* name;
    std::vector<std::string> text;
    OdResult read;
    const char* says;
  };
  std::vector<std::string> oldVersion = satText(700, cylinder);
  oldVersion[0] = "300 0 1 0";
  std::vector<std::string> noUnits = satText(700, cylinder);
  noUnits[2] = "millimetres";
  std::vector<std::string> cut = satText(700, cylinder);
  cut.resize(cut.size() / 2);
  cut.back() += " $4";
  const std::vector<Case> cases = {
    {"spline face", satText(700, with(cylinder, "sOut", "spline-surface %H forward { exactsur full nubs 3 3 open open "
                                                        "none none 2 2 0 3 1 3 0 3 1 3 } I I I I #")),
     eNotImplementedYet, "spline-surface"},
    {"spline edge", satText(700, with(cylinder, "keOB", "intcurve-curve %H forward { exactcur nubs 3 open 2 0 3 1 3 } I I #")),
     eNotImplementedYet, "intcurve-curve"},
    {"short point", satText(700, with(cylinder, "peOB", "point %H 5 0 #")), eInvalidInput, "point"},
    {"pointer past the end", satText(700, with(cylinder, "fBot", "face %H $-1 $99 $shell $-1 $sBot forward single #")),
     eInvalidInput, "loop"},
    {"pointer to another kind", satText(700, with(cylinder, "fBot", "face %H $-1 $sBot $shell $-1 $sBot forward single #")),
     eInvalidInput, "plane-surface"},
    {"open loop", satText(700, with(cylinder, "cBotO", "coedge %H $-1 $-1 $cOutB $eOB forward $lBotO $-1 #")),
     eInvalidInput, "close"},
    {"version 300", oldVersion, eInvalidInput, "300"},
    {"no units", noUnits, eInvalidInput, "units"},
    {"cut off", cut, eInvalidInput, "end"},
    {"no body", satText(700, {{"point", "point %H 0 0 0 #"}}), eInvalidInput, "no body"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbModelerBody body;
    EXPECT_EQ(body.read(c.text), c.read);
    EXPECT_NE(body.message().find(c.says), std::string::npos) << body.message();
    std::vector<OdDbModelerBody::Triangle> tris;
    EXPECT_NE(body.tessellate(0.01, tris), eOk);
    EXPECT_TRUE(tris.empty());
  }
  // A face missing from the box leaves its neighbours open: refused.
  Records open = tube(5, 0, 10);
  open = with(open, "fTop", "face %H $-1 $lTopO $shell $-1 $sTop forward single #");
  OdDbModelerBody body;
  ASSERT_EQ(body.read(satText(700, open)), eOk) << body.message();
  std::vector<OdDbModelerBody::Triangle> tris;
  EXPECT_EQ(body.tessellate(0.01, tris), eInvalidInput);
  EXPECT_NE(body.message().find("do not close"), std::string::npos) << body.message();
  EXPECT_TRUE(tris.empty());
  OdDbModelerBody whole;
  ASSERT_EQ(whole.read(satText(700, tube(5, 0, 10))), eOk);
  EXPECT_EQ(whole.tessellate(0, tris), eInvalidInput);
  EXPECT_EQ(whole.tessellate(-1, tris), eInvalidInput);
  // Cuts finer than any body needs are refused at once, not made.
  EXPECT_EQ(whole.tessellate(1e-13, tris), eInvalidInput);
  EXPECT_NE(whole.message().find("too fine"), std::string::npos) << whole.message();
  EXPECT_TRUE(tris.empty());
  // A sphere so far out that its radius is lost to rounding.
  OdDbModelerBody far;
  ASSERT_EQ(far.read(satText(700, wholeSurface("sphere-surface %H 1e300 0 0 3 1 0 0 0 0 1 forward_v I I I I #"))), eOk);
  EXPECT_EQ(far.tessellate(0.01, tris), eInvalidInput);
  EXPECT_NE(far.message().find("too far out"), std::string::npos) << far.message();
}
