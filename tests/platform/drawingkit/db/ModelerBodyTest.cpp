// Modeller bodies in files of R2013 and later: the binary form made from
// body text and read back, bodies the converter cannot type refused, and
// regions whose bodies go to the ACDSDATA section (read by ezdxf, read back
// by the kit), earlier versions keeping them in the entity, and bodies
// ezdxf wrote kept byte for byte.
#include "DbTestKit.h"
#include <OdDb3dSolid.h>
#include <OdDbArc.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbModelerBinary.h>
#include <OdDbRegion.h>
#include <OdRxObject.h>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

const double kPi = 3.14159265358979323846;

// What /usr/bin/python3 prints for the code, run in the folder.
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

OdDbEntityPtr line(double x0, double y0, double x1, double y1)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(x0, y0, 0));
  l->setEndPoint(OdGePoint3d(x1, y1, 0));
  return l;
}

OdDbEntityPtr arc(double cx, double cy, double r, double a0, double a1)
{
  OdDbArcPtr a = OdDbArc::createObject();
  a->setCenter(OdGePoint3d(cx, cy, 0));
  a->setRadius(r);
  a->setStartAngle(a0);
  a->setEndAngle(a1);
  return a;
}

OdDbEntityPtr circle(double cx, double cy, double r)
{
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setCenter(OdGePoint3d(cx, cy, 0));
  c->setRadius(r);
  return c;
}

// A square of 10 with a half-circle side out to x = 15 and a round hole of
// radius 2: two loops, lines and arcs both ways.
OdDbRegionPtr holedRegion()
{
  std::vector<OdDbRegionPtr> regions;
  EXPECT_EQ(OdDbRegion::createFromCurves({line(0, 0, 10, 0), arc(10, 5, 5, -kPi / 2, kPi / 2), line(10, 10, 0, 10),
                                          line(0, 10, 0, 0), circle(4, 5, 2)},
                                         regions),
            eOk);
  EXPECT_EQ(regions.size(), 1u);
  return regions.empty() ? OdDbRegionPtr() : regions[0];
}

const double kHoledArea = 100 + kPi * 25 / 2 - kPi * 4;

std::string hex(const std::vector<std::uint8_t>& bytes)
{
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::vector<std::uint8_t> unhex(const std::string& text)
{
  std::vector<std::uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out.push_back(std::uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

// Host services that keep the warnings they are given.
class RecordingServices : public OdDbHostAppServices {
public:
  void warning(const OdString& message) override { warnings.push_back(message.toUtf8()); }
  std::vector<std::string> warnings;
};

OdUInt64 handleOf(const std::string& text)
{
  OdUInt64 h = 0;
  OdDbHandle::parse(text.data(), text.size(), h);
  return h;
}

// A short fingerprint of bytes (FNV-1a), for pinning what a file holds.
std::string fingerprint(const std::string& bytes)
{
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string fingerprint(const std::vector<std::uint8_t>& bytes)
{
  return fingerprint(std::string(bytes.begin(), bytes.end()));
}

std::string fingerprint(const std::vector<DbTestKit::Pair>& pairs)
{
  std::string text;
  for (const DbTestKit::Pair& p : pairs)
    text += std::to_string(p.code) + "\n" + p.value + "\n";
  return fingerprint(text);
}

} // namespace

// The kit's body text and ezdxf's binary bodies survive the way to the
// other form and back unchanged: the binary of the text read as text gives
// the same binary, and that text still holds the kit's loops.
TEST(ModelerBinary, BodiesComeBackTheSame)
{
  OdDbRegionPtr region = holedRegion();
  ASSERT_FALSE(region.isNull());
  const std::vector<std::string> text = region->modellerText();
  std::vector<std::uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(OdDbModelerBinary::fromText(text, bytes, why)) << why;
  std::vector<std::string> back;
  ASSERT_TRUE(OdDbModelerBinary::toText(bytes.data(), bytes.size(), back, why)) << why;
  ASSERT_EQ(back.size(), text.size());
  std::vector<std::uint8_t> again;
  ASSERT_TRUE(OdDbModelerBinary::fromText(back, again, why)) << why;
  EXPECT_EQ(hex(again), hex(bytes));
  std::vector<OdDbRegion::Loop> loops;
  OdGeVector3d normal;
  ASSERT_TRUE(OdDbRegion::parseModellerText(back, loops, normal));
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].size(), 4u);
  EXPECT_EQ(loops[1].size(), 1u);
  OdDbRegionPtr copy = OdDbRegion::createObject();
  copy->setModellerText(back);
  EXPECT_FALSE(copy->hasForeignModellerData());
  EXPECT_NEAR(copy->area(), kHoledArea, 1e-9);

  // ezdxf's binary body of a cube, with records of other layouts than the kit's.
  DbTestKit::TempDir dir;
  const std::string sab = python(dir.dir(), "from ezdxf.render import forms\n"
                                            "from ezdxf.acis import api\n"
                                            "print(api.export_sab([api.body_from_mesh(forms.cube())]).hex())\n");
  const std::vector<std::uint8_t> cube = unhex(sab);
  ASSERT_GT(cube.size(), 100u);
  std::vector<std::string> cubeText;
  ASSERT_TRUE(OdDbModelerBinary::toText(cube.data(), cube.size(), cubeText, why)) << why;
  EXPECT_EQ(cubeText.front().substr(0, 6), "21800 ");
  EXPECT_EQ(cubeText.back(), "End-of-ACIS-data");
  size_t faces = 0;
  for (const std::string& l : cubeText)
    faces += l.compare(0, 5, "face ") == 0;
  EXPECT_EQ(faces, 6u);
  std::vector<std::uint8_t> cubeAgain;
  ASSERT_TRUE(OdDbModelerBinary::fromText(cubeText, cubeAgain, why)) << why;
  EXPECT_EQ(hex(cubeAgain), hex(cube));
}

// A body whose records cannot all be typed is refused with the reason, in
// either direction, and nothing half-made is given.
TEST(ModelerBinary, WhatCannotBeTypedIsRefused)
{
  const std::vector<std::string> head{"21800 0 1 0", "@5 other @9 ASM 218.0 @24 Thu Jan 01 00:00:00 1970",
                                      "1 9.9999999999999995e-07 1e-10"};
  struct Case {
    const char* what;
    std::vector<std::string> records;
    const char* reason;
  } cases[] = {
    {"a kind without layout", {"body $-1 -1 $-1 $1 $-1 $-1 #", "spline-surface $-1 -1 $-1 forward { exactsur 0 } I I I I #",
                               "End-of-ASM-data"}, "\"spline-surface\""},
    {"a word of no meaning there", {"face $-1 -1 $-1 $-1 $-1 $-1 $-1 $-1 sideways single #", "End-of-ASM-data"},
     "(face) does not have the fields"},
    {"a number where a pointer goes", {"body $-1 -1 $-1 2 $-1 $-1 #", "End-of-ASM-data"}, "(body)"},
    {"too few coordinates", {"point $-1 -1 $-1 1 2 #", "End-of-ASM-data"}, "(point)"},
    {"no end marker", {"body $-1 -1 $-1 $-1 $-1 $-1 #"}, "no end marker"},
    {"a record without end", {"body $-1 -1 $-1 $-1 $-1 $-1", "End-of-ASM-data"}, "has no end"},
    {"a string longer than the text", {"asmheader $-1 -1 @40 208 #", "End-of-ASM-data"}, "broken string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = head;
    lines.insert(lines.end(), c.records.begin(), c.records.end());
    std::vector<std::uint8_t> bytes{1, 2, 3};
    std::string why;
    EXPECT_FALSE(OdDbModelerBinary::fromText(lines, bytes, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  std::vector<std::uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(OdDbModelerBinary::fromText(holedRegion()->modellerText(), bytes, why)) << why;
  struct Broken {
    const char* what;
    std::vector<std::uint8_t> data;
    const char* reason;
  } broken[] = {
    {"cut inside a record", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2)), "ends inside"},
    {"no signature", std::vector<std::uint8_t>(bytes.begin() + 1, bytes.end()), "no binary body"},
    {"an unknown tag", [&] {
       // Before the first record: past the signature, the four numbers, the
       // header's three strings and its three numbers.
       size_t at = 31;
       for (int i = 0; i < 3; ++i)
         at += 2 + bytes[at + 1];
       at += 27;
       std::vector<std::uint8_t> d = bytes;
       d.insert(d.begin() + long(at), 0x33);
       return d;
     }(), "tag 0x33"},
  };
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.what);
    std::vector<std::string> lines{"x"};
    EXPECT_FALSE(OdDbModelerBinary::toText(b.data.data(), b.data.size(), lines, why));
    EXPECT_NE(why.find(b.reason), std::string::npos) << why;
  }
}

// A region saved as R2013 or R2018 has its body in the ACDSDATA section:
// ezdxf finds one body of one face with both loops there and audits the
// file clean, the entity has no group 1 lines, and the kit reads the same
// region back. R2010 keeps the body in the entity's group 1 lines and has
// no such section.
TEST(ModelerSection, RegionBodiesGoWhereTheVersionKeepsThem)
{
  DbTestKit::TempDir dir;
  for (OdDb::DwgVersion version : {OdDb::vAC24, OdDb::vAC27, OdDb::vAC32}) {
    SCOPED_TRACE(int(version));
    OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
    OdDbObjectId id;
    {
      OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
      OdDbRegionPtr region = holedRegion();
      ASSERT_FALSE(region.isNull());
      id = model->appendOdDbEntity(region.get());
    }
    const std::string handle = id.getHandle().ascii().toUtf8();
    const std::filesystem::path file = dir.path("region.dxf");
    db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, version);
    const std::string text = DbTestKit::readText(file);
    const bool binary = version >= OdDb::vAC27;
    EXPECT_EQ(text.find("ACDSDATA") != std::string::npos, binary);
    bool groupOne = false;
    for (const DbTestKit::Pair& p : DbTestKit::objectPairs(DbTestKit::pairs(text), handle))
      groupOne = groupOne || p.code == 1;
    EXPECT_EQ(groupOne, !binary);
    EXPECT_EQ(python(dir.dir(), "import ezdxf\n"
                                "from ezdxf.acis import api\n"
                                "r = ezdxf.readfile('region.dxf').modelspace().query('REGION')[0]\n"
                                "bodies = api.load_dxf(r)\n"
                                "faces = [f for b in bodies for l in b.lumps() for s in l.shells() for f in s.faces()]\n"
                                "print(len(bodies), len(faces), [len(f.loops()) for f in faces],\n"
                                "      [len(lp.coedges()) for f in faces for lp in f.loops()])\n"),
              "1 1 [2] [4, 1]");
    const DbTestKit::Audit audit = DbTestKit::audit(file);
    EXPECT_EQ(audit.errors, 0) << audit.text;

    OdDbDatabasePtr back = DbTestKit::services().readFile(DbTestKit::odPath(file));
    OdDbRegionPtr read = OdDbRegion::cast(back->getOdDbObjectId(OdDbHandle(handleOf(handle))).openObject().get());
    ASSERT_FALSE(read.isNull());
    EXPECT_FALSE(read->hasForeignModellerData());
    ASSERT_EQ(read->loops().size(), 2u);
    EXPECT_EQ(read->loops()[0].size(), 4u);
    EXPECT_NEAR(read->area(), kHoledArea, 1e-9);
    OdGeExtents3d box;
    ASSERT_EQ(read->getGeomExtents(box), eOk);
    EXPECT_NEAR(box.maxPoint().x, 15, 1e-9);
  }
}

// Bodies ezdxf wrote into an R2018 file (a 3D solid, which the kit keeps as
// it came, and a region, whose body the kit reads as text) come out of the
// kit's R2018 file byte for byte, one record each, beside the section's
// own schemas, once; saved as R2010 the region's body is in the entity.
TEST(ModelerSection, BodiesOfOtherProgramsKeepTheirBytes)
{
  DbTestKit::TempDir dir;
  const std::string handles = python(dir.dir(), "import ezdxf\n"
                                                "from ezdxf.render import forms, MeshBuilder\n"
                                                "from ezdxf.acis import api\n"
                                                "doc = ezdxf.new('R2018')\n"
                                                "msp = doc.modelspace()\n"
                                                "s = msp.add_3dsolid()\n"
                                                "api.export_dxf(s, [api.body_from_mesh(forms.cube())])\n"
                                                "m = MeshBuilder()\n"
                                                "m.add_face([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)])\n"
                                                "r = msp.add_region()\n"
                                                "api.export_dxf(r, [api.body_from_mesh(m)])\n"
                                                "doc.saveas('ezdxf.dxf')\n"
                                                "print(s.dxf.handle, r.dxf.handle)\n");
  const std::string regionHandle = handles.substr(handles.find(' ') + 1);
  OdDbDatabasePtr db = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("ezdxf.dxf")));
  OdDbRegionPtr region = OdDbRegion::cast(db->getOdDbObjectId(OdDbHandle(handleOf(regionHandle))).openObject().get());
  ASSERT_FALSE(region.isNull());
  EXPECT_TRUE(region->hasForeignModellerData());
  const std::vector<std::string> text = region->modellerText();
  ASSERT_GT(text.size(), 4u);
  EXPECT_EQ(text.back(), "End-of-ACIS-data");
  db->writeFile(DbTestKit::odPath(dir.path("kit.dxf")), OdDb::kDxf, OdDb::vAC32);
  db->writeFile(DbTestKit::odPath(dir.path("kit2010.dxf")), OdDb::kDxf, OdDb::vAC24);
  const char* compare = "import ezdxf\n"
                        "from ezdxf.acis import api\n"
                        "def bodies(name):\n"
                        "    doc = ezdxf.readfile(name)\n"
                        "    return {e.dxf.handle: bytes(doc.acdsdata.get_acis_data(e.dxf.handle)) for e in\n"
                        "            doc.modelspace().query('3DSOLID REGION')}\n"
                        "a, b = bodies('ezdxf.dxf'), bodies('kit.dxf')\n"
                        "text = open('kit.dxf').read()\n"
                        "print(a == b, len(a), all(len(v) > 100 for v in a.values()),\n"
                        "      text.count('ACDSRECORD\\n 90\\n1\\n'), text.count('AcDb3DSolid_ASM_Data'),\n"
                        "      text.count('AcDb_Thumbnail_Schema'), text.count('AcDbDs::HandleAttributeSchema'))\n"
                        "r = ezdxf.readfile('kit2010.dxf').modelspace().query('REGION')[0]\n"
                        "print(len(r.sat) > 4, len([f for b in api.load_dxf(r) for l in b.lumps() for s in l.shells()\n"
                        "                          for f in s.faces()]))\n";
  EXPECT_EQ(python(dir.dir(), compare), "True 2 True 2 1 1 1\nTrue 1");
  EXPECT_NE(DbTestKit::readText(dir.path("kit.dxf")).find("ASM_Data\n280\n15\n 94"), std::string::npos);
  EXPECT_EQ(DbTestKit::readText(dir.path("kit2010.dxf")).find("ACDSDATA"), std::string::npos);
  for (const char* name : {"kit.dxf", "kit2010.dxf"}) {
    const DbTestKit::Audit audit = DbTestKit::audit(dir.path(name));
    EXPECT_EQ(audit.errors, 0) << name << audit.text;
  }
  // Read back again and saved once more: nothing doubles.
  OdDbDatabasePtr again = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("kit.dxf")));
  again->writeFile(DbTestKit::odPath(dir.path("kit.dxf")), OdDb::kDxf, OdDb::vAC32);
  EXPECT_EQ(python(dir.dir(), compare), "True 2 True 2 1 1 1\nTrue 1");
}

// A region whose body the converter cannot type keeps its text, is written
// without a record, and the host is warned naming the entity; a record of a
// file the converter cannot read stays in the section as read, with a
// warning, and is written back.
TEST(ModelerSection, UntypableBodiesAreRefusedWithAWarning)
{
  DbTestKit::TempDir dir;
  OdStaticRxObject<RecordingServices> services;
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kMetric);
  const std::vector<std::string> foreign{"21800 0 1 0", "@5 other @9 ASM 218.0 @24 Thu Jan 01 00:00:00 1970",
                                         "1 9.9999999999999995e-07 1e-10", "body $-1 -1 $-1 $1 $-1 $-1 #",
                                         "torus-surface $-1 -1 $-1 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I #",
                                         "End-of-ASM-data"};
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbRegionPtr region = OdDbRegion::createObject();
    region->setModellerText(foreign);
    id = model->appendOdDbEntity(region.get());
  }
  const std::string handle = id.getHandle().ascii().toUtf8();
  const std::filesystem::path file = dir.path("refused.dxf");
  db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, OdDb::vAC32);
  ASSERT_EQ(services.warnings.size(), 1u);
  EXPECT_NE(services.warnings[0].find("REGION " + handle), std::string::npos) << services.warnings[0];
  EXPECT_NE(services.warnings[0].find("torus-surface"), std::string::npos) << services.warnings[0];
  EXPECT_EQ(OdDbRegion::cast(id.openObject().get())->modellerText(), foreign);
  EXPECT_EQ(DbTestKit::readText(file).find("ASM_Data\n280\n15\n 94"), std::string::npos);
  // The body stays in the file with its region, as text: nothing of it is lost.
  {
    OdDbDatabasePtr back = services.readFile(DbTestKit::odPath(file));
    OdDbRegionPtr region = OdDbRegion::cast(back->getOdDbObjectId(id.getHandle()).openObject().get());
    ASSERT_FALSE(region.isNull());
    EXPECT_EQ(region->modellerText(), foreign);
  }

  // ezdxf's file with the region's record made unreadable (a tag no body has).
  python(dir.dir(), "import ezdxf\n"
                    "from ezdxf.render import MeshBuilder\n"
                    "from ezdxf.acis import api\n"
                    "doc = ezdxf.new('R2018')\n"
                    "m = MeshBuilder()\n"
                    "m.add_face([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)])\n"
                    "r = doc.modelspace().add_region()\n"
                    "data = bytearray(api.export_sab([api.body_from_mesh(m)]))\n"
                    "at = data.index(b'\\x0d\\x04body')\n"
                    "data[at:at] = b'\\x33'\n"
                    "r.sab = bytes(data)\n"
                    "doc.saveas('bad.dxf')\n"
                    "print(r.dxf.handle)\n");
  services.warnings.clear();
  OdDbDatabasePtr bad = services.readFile(DbTestKit::odPath(dir.path("bad.dxf")));
  ASSERT_EQ(services.warnings.size(), 1u);
  EXPECT_NE(services.warnings[0].find("kept in the file's ACDSDATA section as read"), std::string::npos)
    << services.warnings[0];
  bad->writeFile(DbTestKit::odPath(dir.path("bad2.dxf")), OdDb::kDxf, OdDb::vAC32);
  EXPECT_EQ(python(dir.dir(), "import ezdxf\n"
                              "def body(name):\n"
                              "    doc = ezdxf.readfile(name)\n"
                              "    r = doc.modelspace().query('REGION')[0]\n"
                              "    return bytes(doc.acdsdata.get_acis_data(r.dxf.handle))\n"
                              "print(body('bad.dxf') == body('bad2.dxf'), len(body('bad2.dxf')) > 100)\n"),
            "True True");

  // The region gone, its record kept as read goes with it.
  OdDbObjectId gone = bad->getOdDbObjectId(OdDbHandle(handleOf(python(dir.dir(), "import ezdxf\n"
                                                                                 "doc = ezdxf.readfile('bad.dxf')\n"
                                                                                 "print(doc.modelspace().query('REGION')[0].dxf.handle)\n"))));
  ASSERT_EQ(gone.openObject(OdDb::kForWrite)->erase(), eOk);
  bad->writeFile(DbTestKit::odPath(dir.path("bad3.dxf")), OdDb::kDxf, OdDb::vAC32);
  EXPECT_EQ(DbTestKit::readText(dir.path("bad3.dxf")).find("ASM_Data\n280\n15\n 94"), std::string::npos);
}

// Bodies given as modeller text (a region's, a solid's moved by a
// transform, another modeller's the converter cannot type) come out of an
// R2013 file as they always have, to the byte: their binary forms, the
// section that holds them and the entities; read back, each has its text
// (a solid the text of its binary form), and saved again the file is the
// same.
TEST(ModelerSection, BodiesFromTextAreWrittenTheSame)
{
  const std::vector<std::string> regionText = holedRegion()->modellerText();
  // The region's body moved by (10, 20, 30), its transform the last record.
  std::vector<std::string> solidText = regionText;
  const size_t transform = solidText.size() - 4;
  ASSERT_EQ(solidText[4], "body $-1 -1 $-1 $2 $-1 $-1 #");
  solidText[4] = "body $-1 -1 $-1 $2 $-1 $" + std::to_string(transform) + " #";
  solidText.insert(solidText.end() - 1,
                   "transform $-1 -1 1 0 0 0 1 0 0 0 1 10 20 30 1 no_rotate no_reflect no_shear #");
  const std::vector<std::string> foreign{"21800 0 1 0", "@5 other @9 ASM 218.0 @24 Thu Jan 01 00:00:00 1970",
                                         "1 9.9999999999999995e-07 1e-10", "body $-1 -1 $-1 $1 $-1 $-1 #",
                                         "torus-surface $-1 -1 $-1 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I #",
                                         "End-of-ASM-data"};
  // The text of each binary form, which a solid read back has: the same
  // records, the header's numbers written the shortest way.
  std::vector<std::string> solidBack;
  struct Body {
    const char* what;
    const std::vector<std::string>& text;
    const char* sab;
    std::vector<std::string>* back;
  } bodies[] = {
    {"region", regionText, "27303a43079db037", nullptr},
    {"solid", solidText, "26da43bfab1732c2", &solidBack},
  };
  for (const Body& b : bodies) {
    SCOPED_TRACE(b.what);
    std::vector<std::uint8_t> bytes;
    std::string why;
    ASSERT_TRUE(OdDbModelerBinary::fromText(b.text, bytes, why)) << why;
    EXPECT_EQ(fingerprint(bytes), b.sab) << bytes.size() << " bytes";
    std::vector<std::string> back;
    ASSERT_TRUE(OdDbModelerBinary::toText(bytes.data(), bytes.size(), back, why)) << why;
    ASSERT_EQ(back.size(), b.text.size());
    EXPECT_EQ(back[2], "1 1e-06 1e-10");
    EXPECT_EQ(std::vector<std::string>(back.begin() + 3, back.end()),
              std::vector<std::string>(b.text.begin() + 3, b.text.end()));
    std::vector<std::uint8_t> again;
    ASSERT_TRUE(OdDbModelerBinary::fromText(back, again, why)) << why;
    EXPECT_EQ(fingerprint(again), b.sab);
    if (b.back)
      *b.back = back;
  }

  DbTestKit::TempDir dir;
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
  std::vector<std::string> handles;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbRegionPtr region = OdDbRegion::createObject();
    region->setModellerText(regionText);
    ASSERT_FALSE(region->hasForeignModellerData());
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    solid->setModellerText(solidText);
    OdDbRegionPtr other = OdDbRegion::createObject();
    other->setModellerText(foreign);
    for (OdDbEntity* e : {static_cast<OdDbEntity*>(region.get()), static_cast<OdDbEntity*>(solid.get()),
                          static_cast<OdDbEntity*>(other.get())})
      handles.push_back(model->appendOdDbEntity(e).getHandle().ascii().toUtf8());
  }
  // The section from its name to its end, and each entity's pairs.
  auto pinned = [&](const std::filesystem::path& file) {
    const std::vector<DbTestKit::Pair> all = DbTestKit::pairs(DbTestKit::readText(file));
    std::vector<std::string> prints;
    size_t from = 0;
    while (from < all.size() && !(all[from].code == 2 && all[from].value == "ACDSDATA"))
      ++from;
    size_t to = from;
    while (to < all.size() && !(all[to].code == 0 && all[to].value == "ENDSEC"))
      ++to;
    EXPECT_LT(to, all.size());
    prints.push_back(fingerprint(std::vector<DbTestKit::Pair>(all.begin() + long(from), all.begin() + long(to))));
    for (const std::string& h : handles)
      prints.push_back(fingerprint(DbTestKit::objectPairs(all, h)));
    return prints;
  };
  // The section, the region, the solid (which keeps its lines too) and the
  // region of the other modeller's text.
  const std::vector<std::string> expected{"5f6de7d60ab9fac0", "726a1be1c792a6bb", "d8544506a5becc56",
                                          "f150f3413c7f2084"};
  const std::filesystem::path file = dir.path("bodies.dxf");
  db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, OdDb::vAC27);
  EXPECT_EQ(pinned(file), expected);
  const DbTestKit::Audit audit = DbTestKit::audit(file);
  EXPECT_EQ(audit.errors, 0) << audit.text;

  OdDbDatabasePtr back = DbTestKit::services().readFile(DbTestKit::odPath(file));
  const std::vector<std::string>* texts[] = {&regionText, &solidBack, &foreign};
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(handles[i]);
    OdDbObjectPtr obj = back->getOdDbObjectId(OdDbHandle(handleOf(handles[i]))).openObject();
    const OdDbModelerData* data = dynamic_cast<const OdDbModelerData*>(obj.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->modellerText(), *texts[i]);
  }
  // Saved again from what was read: the same file but for the solid's
  // lines, now its binary form's text.
  const std::filesystem::path again = dir.path("again.dxf");
  back->writeFile(DbTestKit::odPath(again), OdDb::kDxf, OdDb::vAC27);
  std::vector<std::string> expectedAgain = expected;
  expectedAgain[2] = "977bba41cbf325b8";
  EXPECT_EQ(pinned(again), expectedAgain);
}
