// The STL module "TD_STLExport" loaded by name: ezdxf's box and cylinder
// written as binary and as ASCII STL, read back facet by facet (closed,
// facing out, on the solid's faces, holding its volume); what is no solid,
// or a body with a spline face, writes nothing and says so.
#include "DbTestKit.h"
#include <OdDb3dSolid.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdKit.h>
#include <OdRxDynamicLinker.h>
#include <OdRxSystemServices.h>
#include <STLModule.h>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace {

// Loads the STL export module by name, has it write solids from a drawing and judges the files
// with parsers of its own. A Python script makes the drawing with ezdxf, the kit reads it, and the
// entities of model space are exported one by one into a temporary directory. The files are parsed
// back into facets, from which closure, orientation and volume are computed, so the checks depend
// on the geometry and not on how the module divides a face. A second test feeds in unsuitable
// input and expects an error code and an empty file.
const double kPi = 3.14159265358979323846;

// Runs the code as a script inside dir, so relative names such as solids.dxf land there. Error
// output is merged into the returned text, which puts a traceback into the failure message when
// the script exits with an error.
std::string python(const std::filesystem::path& dir, const std::string& code)
{
  DbTestKit::writeText(dir / "probe.py", code);
  const std::string command = "cd '" + dir.string() + "' && /usr/bin/python3 probe.py 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  // Reads until the script closes its output. Calling pclose earlier could break the pipe while
  // the script is still writing.
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  return out;
}

// One triangle: the normal as stored in the file and the three corners in file order, which
// decides the facing.
struct Facet {
  double n[3];
  double p[3][3];
};

// The facets of a binary STL file; false when its size is not its count's.
bool readBinary(const std::string& bytes, std::vector<Facet>& facets, std::string& header)
{
  // An 80-byte header and a 4-byte facet count come first.
  if (bytes.size() < 84)
    return false;
  header = bytes.substr(0, 80);
  std::uint32_t count = 0;
  // Puts the count together from the lowest byte up, whatever the byte order of the machine.
  // Without the cast to unsigned char a byte such as 0x80 could be sign-extended and fill the
  // higher bits.
  for (int i = 0; i < 4; ++i)
    count |= std::uint32_t(static_cast<unsigned char>(bytes[80 + size_t(i)])) << (8 * i);
  // A facet takes 50 bytes: twelve 4-byte floats and two more bytes. Twelve facets therefore need
  // exactly 84 + 600 = 684 bytes; a shorter or longer file is refused. The size_t product can't
  // wrap at 32 bits.
  if (bytes.size() != 84 + size_t(count) * 50)
    return false;
  auto f32 = [&](size_t at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
      bits |= std::uint32_t(static_cast<unsigned char>(bytes[at + size_t(i)])) << (8 * i);
    float f;
    std::memcpy(&f, &bits, 4);
    return double(f);
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    // The normal fills the first 12 bytes and the corners follow, 12 bytes apiece. The last
    // number, z of corner 2, starts at 12 + 24 + 8 = 44 and ends right before the two closing
    // bytes.
    const size_t at = 84 + size_t(i) * 50;
    Facet f;
    for (int k = 0; k < 3; ++k)
      f.n[k] = f32(at + 4 * size_t(k));
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < 3; ++k)
        f.p[v][k] = f32(at + 12 + 12 * size_t(v) + 4 * size_t(k));
    // The two attribute bytes have to be zero.
    if (bytes[at + 48] != 0 || bytes[at + 49] != 0)
      return false;
    facets.push_back(f);
  }
  return true;
}

// The facets of an ASCII STL file, which must follow the grammar whole.
bool readText(const std::string& text, std::vector<Facet>& facets, std::string& name)
{
  // Extraction with >> skips any white space, so the words and their order are checked but not
  // indentation or line breaks.
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "solid")
    return false;
  // Takes the rest of the first line, including the blank after "solid"; the caller's expected
  // label starts with that blank.
  std::getline(in, name);
  while (in >> word) {
    // The one way to succeed. Text that runs out before this word falls through to the false at
    // the end.
    if (word == "endsolid")
      return true;
    Facet f;
    std::string w2, w3, w4;
    if (word != "facet" || !(in >> w2 >> f.n[0] >> f.n[1] >> f.n[2]) || w2 != "normal" || !(in >> w3 >> w4) ||
        w3 != "outer" || w4 != "loop")
      return false;
    for (int v = 0; v < 3; ++v)
      if (!(in >> w2 >> f.p[v][0] >> f.p[v][1] >> f.p[v][2]) || w2 != "vertex")
        return false;
    if (!(in >> w2 >> w3) || w2 != "endloop" || w3 != "endfacet")
      return false;
    facets.push_back(f);
  }
  return false;
}

// What the facets show as a whole: whether they close, whether their stored normals match their
// corner order, and the volume they enclose.
struct Facts {
  bool closed = true;
  bool normalsAgree = true;
  double volume = 0;
};

// Works from the triangles alone. Sides are counted by direction to judge closure, and signed
// volumes are added up, so a mesh facing inwards would give a negative volume.
Facts factsOf(const std::vector<Facet>& facets)
{
  Facts f;
  typedef std::tuple<double, double, double> P;
  std::map<std::pair<P, P>, int> sides;
  for (const Facet& t : facets) {
    const double* a = t.p[0];
    const double* b = t.p[1];
    const double* c = t.p[2];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Cross product of two sides, pointing towards the viewer who sees the corners run
    // counter-clockwise.
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Slivers are left out because their direction is mostly rounding. The stored normal is taken
    // as a unit vector; a cosine of 0.999 allows about 2.6 degrees.
    if (len > 1e-9 && (n[0] * t.n[0] + n[1] * t.n[1] + n[2] * t.n[2]) / len < 0.999)
      f.normalsAgree = false;
    // Signed volume of the tetrahedron from the origin to this facet, a sixth of the corners'
    // determinant. Corners (1, 0, 0), (0, 1, 0), (0, 0, 1) give 1/6. Over a closed mesh the parts
    // outside the solid cancel.
    f.volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
    // Sides are keyed by their exact end points, without a tolerance, so neighbouring facets must
    // have been written with identical coordinates.
    for (int k = 0; k < 3; ++k) {
      const double* p = t.p[k];
      const double* q = t.p[(k + 1) % 3];
      ++sides[{P(p[0], p[1], p[2]), P(q[0], q[1], q[2])}];
    }
  }
  for (const auto& s : sides) {
    // Two neighbours facing the same way run along their shared side in opposite directions. Each
    // directed side must therefore occur once and its reverse once: a missing facet leaves a side
    // without its reverse, and a flipped one doubles a side.
    auto back = sides.find({s.first.second, s.first.first});
    if (s.second != 1 || back == sides.end() || back->second != 1)
      f.closed = false;
  }
  // With no facets the loop finds nothing wrong, so an empty mesh has to be ruled out here.
  f.closed = f.closed && !facets.empty();
  return f;
}

// A module of another class makes the cast give null, which the tests check with isNull before
// going on.
TD_STL_EXPORT::STLModulePtr stlModule()
{
  DbTestKit::services();
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(L"TD_STLExport", true);
  return TD_STL_EXPORT::STLModulePtr(dynamic_cast<TD_STL_EXPORT::STLModule*>(module.get()));
}

// Writes the entity to the file through the module; the module's result.
OdResult exportTo(const std::filesystem::path& file, OdDbDatabase* db, const OdDbEntity* entity, bool text)
{
  // The file is created before the export starts, so it exists even when the export is refused;
  // kCreateAlways also replaces what an earlier case wrote under the same name.
  OdStreamBufPtr out = odrxSystemServices()->createFile(DbTestKit::odPath(file), Oda::kFileWrite, Oda::kShareDenyNo,
                                                        Oda::kCreateAlways);
  return stlModule()->exportSTL(db, entity, out.get(), text, 0.001);
}

// The unit cube is centred on the origin, so scaling and moving it gives the box from (0, 0, 0) to
// (10, 20, 30). The order of creation matters: the tests take entity 0 as the box, 1 as the
// cylinder and 2 as the line.
const char* const kSolids = "import ezdxf\n"
                            "from ezdxf.acis import api as acis\n"
                            "from ezdxf.render import forms\n"
                            "doc = ezdxf.new('R2000')\n"
                            "msp = doc.modelspace()\n"
                            "box = msp.add_3dsolid()\n"
                            "acis.export_dxf(box, [acis.body_from_mesh(forms.cube().scale(10, 20, 30).translate(5, 10, 15))])\n"
                            "cyl = msp.add_3dsolid()\n"
                            "acis.export_dxf(cyl, [acis.body_from_mesh(forms.cylinder(count=32, radius=5, "
                            "top_center=(0, 0, 10)))])\n"
                            "msp.add_line((0, 0), (1, 1))\n"
                            "doc.saveas('solids.dxf')\n";

} // namespace

// The box and the cylinder, in binary and in ASCII: every facet's corners
// lie on the solid's faces, the facets close around it facing out, and
// they hold its volume.
TEST(StlModule, SolidsAreWrittenAsClosedMeshesInBothForms)
{
  ASSERT_FALSE(stlModule().isNull()) << "TD_STLExport loads as the STL module";
  DbTestKit::TempDir dir;
  python(dir.dir(), kSolids);
  OdDbDatabasePtr db = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("solids.dxf")));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  std::vector<OdDbEntityPtr> entities;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    entities.push_back(OdDbEntity::cast(it->objectId().openObject().get()));
  ASSERT_EQ(entities.size(), 3u);
  // The prism of a 32-gon of radius 5, 10 high.
  const double cylinderVolume = 0.5 * 32 * 25 * std::sin(2 * kPi / 32) * 10;
  // Index of the solid in model space, the form to write, and the volume to expect.
  struct Case {
    size_t entity;
    bool text;
    double volume;
  };
  for (const Case& c : {Case{0, false, 6000}, Case{0, true, 6000}, Case{1, false, cylinderVolume},
                        Case{1, true, cylinderVolume}}) {
    SCOPED_TRACE(std::to_string(c.entity) + (c.text ? " text" : " binary"));
    const std::filesystem::path file = dir.path(c.text ? "out.txt.stl" : "out.stl");
    ASSERT_EQ(exportTo(file, db, entities[c.entity].get(), c.text), eOk);
    const std::string bytes = DbTestKit::readText(file);
    std::vector<Facet> facets;
    std::string label;
    if (c.text) {
      ASSERT_TRUE(readText(bytes, facets, label)) << bytes.substr(0, 200);
      // In the ASCII form the solid is named after the entity's handle.
      EXPECT_EQ(label, " " + entities[c.entity]->objectId().getHandle().ascii().toUtf8());
    } else {
      ASSERT_TRUE(readBinary(bytes, facets, label));
      // Many readers take a file that starts with "solid" for ASCII, so the binary header must
      // begin otherwise.
      EXPECT_NE(label.compare(0, 5, "solid"), 0) << "a binary header is not read as ASCII";
    }
    ASSERT_GT(facets.size(), 0u);
    const Facts facts = factsOf(facets);
    EXPECT_TRUE(facts.closed);
    EXPECT_TRUE(facts.normalsAgree);
    // Half a percent is tight enough to tell the prism from a true cylinder: 400 * sin(11.25
    // degrees) * 10 is about 780.4, while the round one would hold about 785.4.
    EXPECT_NEAR(facts.volume, c.volume, c.volume * 0.005);
    for (const Facet& f : facets)
      for (const auto& p : f.p) {
        if (c.entity == 0) {
          // Asks that a corner lie in one of the six face planes. 1e-5 leaves room for the file's
          // floats, which near 30 are about 2e-6 apart.
          const bool onFace = std::fabs(p[0]) < 1e-5 || std::fabs(p[0] - 10) < 1e-5 || std::fabs(p[1]) < 1e-5 ||
                              std::fabs(p[1] - 20) < 1e-5 || std::fabs(p[2]) < 1e-5 || std::fabs(p[2] - 30) < 1e-5;
          ASSERT_TRUE(onFace) << p[0] << " " << p[1] << " " << p[2];
        } else {
          // ezdxf keeps six digits of the corners.
          ASSERT_NEAR(std::hypot(p[0], p[1]), 5, 1e-4);
          // Corners may lie at the two ends and nowhere between, so the side facets have to span
          // the full height.
          ASSERT_TRUE(std::fabs(p[2]) < 1e-5 || std::fabs(p[2] - 10) < 1e-5) << p[2];
        }
      }
  }
}

// A line, no entity, a solid without a body and a body with a spline face
// are refused with their reasons, and the file stays empty.
TEST(StlModule, WhatIsNoReadableSolidWritesNothing)
{
  ASSERT_FALSE(stlModule().isNull());
  DbTestKit::TempDir dir;
  python(dir.dir(), kSolids);
  OdDbDatabasePtr db = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("solids.dxf")));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  // The entities are opened for writing here, because the box's body is changed below.
  std::vector<OdDbEntityPtr> entities;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    entities.push_back(OdDbEntity::cast(it->objectId().openObject(OdDb::kForWrite).get()));
  ASSERT_EQ(entities.size(), 3u);
  // Created on its own and never given a body.
  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  // The box with its first face on a spline surface.
  OdDb3dSolidPtr spline = OdDb3dSolid::cast(entities[0].get());
  std::vector<std::string> text = spline->modellerText();
  // The new record takes the old one's place in the list, so the records that follow keep their
  // positions and references by number still hold. One changed face is enough for the whole body
  // to be refused.
  for (std::string& line : text)
    if (line.compare(0, 13, "plane-surface") == 0) {
      line = "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 0 0 } I I I I #";
      break;
    }
  spline->setModellerText(text);
  // The name also serves as the file name, so no case can see what another one wrote.
  struct Case {
    const char* name;
    const OdDbEntity* entity;
    OdResult result;
  };
  for (const Case& c : {Case{"line", entities[2].get(), eNotThatKindOfClass}, Case{"nothing", nullptr, eInvalidInput},
                        Case{"no body", empty.get(), eInvalidInput}, Case{"spline", spline.get(), eNotImplementedYet}}) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path(std::string(c.name) + ".stl");
    EXPECT_EQ(exportTo(file, db, c.entity, false), c.result);
    // A size of 0 shows that the refusal came before even the header was written.
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
  }
}
