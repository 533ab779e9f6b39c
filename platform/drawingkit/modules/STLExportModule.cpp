// The STL module "TD_STLExport": a solid's body triangulated by the kit's
// modeller reader and written as binary or ASCII STL. The file is made in
// memory first, so that a body that cannot be read writes nothing.
#include <OdDb3dSolid.h>
#include <OdDbModelerBody.h>
#include <OdError.h>
#include <STLModule.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Shifts the bits out lowest byte first, so the result is little-endian whatever the host's byte
// order: 1.0 is 0x3F800000 and becomes 00 00 80 3F.
void putFloat(std::string& out, double value)
{
  const float f = float(value);
  std::uint32_t bits;
  // Copying the bytes reads the float's bit pattern without breaking the aliasing rules.
  std::memcpy(&bits, &f, 4);
  for (int i = 0; i < 4; ++i)
    out += char((bits >> (8 * i)) & 0xFF);
}

void putVector(std::string& out, double x, double y, double z)
{
  putFloat(out, x);
  putFloat(out, y);
  putFloat(out, z);
}

std::string text(double v)
{
  char buf[40];
  // Nine significant digits are enough to bring a 32-bit float back unchanged.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

class CJxSTLExportModule : public TD_STL_EXPORT::STLModule {
public:
  void initApp() override {}
  void uninitApp() override {}

  OdResult exportSTL(OdDbDatabase*, const OdDbEntity* solid, OdStreamBuf* file, bool textMode,
                     double deviation) override
  {
    if (!solid || !file)
      return eInvalidInput;
    const OdDb3dSolid* body3d = dynamic_cast<const OdDb3dSolid*>(solid);
    if (!body3d)
      return eNotThatKindOfClass;
    if (body3d->isNull())
      return eInvalidInput;
    OdDbModelerBody body;
    OdResult res = body.read(body3d->modellerText());
    std::vector<OdDbModelerBody::Triangle> triangles;
    if (res == eOk)
      res = body.tessellate(deviation, triangles);
    if (res != eOk)
      return res;
    // The binary format counts triangles in 32 bits, so a larger mesh is refused, as is an empty
    // one; the limit applies to text output too.
    if (triangles.empty() || triangles.size() > 0xFFFFFFFFu)
      return eInvalidInput;
    std::string out;
    // Serves as both the opening line and, after "end", the closing one, so the two match: "solid
    // 2A" and "endsolid 2A" for handle 2A. A solid without an object id is plain "solid".
    const std::string name = "solid" + std::string(solid->objectId().isNull() ? "" : " " + solid->objectId().getHandle().ascii().toUtf8());
    if (textMode) {
      out += name + "\n";
      for (const OdDbModelerBody::Triangle& t : triangles) {
        out += "  facet normal " + text(t.normal.x) + " " + text(t.normal.y) + " " + text(t.normal.z) + "\n";
        out += "    outer loop\n";
        for (const OdGePoint3d& p : t.points)
          out += "      vertex " + text(p.x) + " " + text(p.y) + " " + text(p.z) + "\n";
        out += "    endloop\n  endfacet\n";
      }
      out += "end" + name + "\n";
    } else {
      // A binary header must not start as an ASCII file does ("solid").
      std::string header = "Binary STL of the drawing kit";
      // Pads with spaces to exactly 80 bytes, since readers expect the count at offset 80.
      header.resize(80, ' ');
      // 84 is the header plus the 4-byte count; 50 is twelve 4-byte floats plus the 2-byte
      // attribute. A box of 12 triangles takes 84 + 600 = 684 bytes.
      out.reserve(84 + triangles.size() * 50);
      out += header;
      const std::uint32_t count = std::uint32_t(triangles.size());
      for (int i = 0; i < 4; ++i)
        out += char((count >> (8 * i)) & 0xFF);
      for (const OdDbModelerBody::Triangle& t : triangles) {
        putVector(out, t.normal.x, t.normal.y, t.normal.z);
        for (const OdGePoint3d& p : t.points)
          putVector(out, p.x, p.y, p.z);
        out += '\0';
        out += '\0';
      }
    }
    try {
      // Pieces of 16 MiB keep each length within the 32-bit count that putBytes is given, even
      // when the whole output exceeds 4 GiB.
      const size_t chunk = size_t(1) << 24;
      for (size_t at = 0; at < out.size(); at += chunk)
        file->putBytes(out.data() + at, OdUInt32(std::min(chunk, out.size() - at)));
    } catch (const OdError&) {
      return eFileWriteError;
    }
    return eOk;
  }
};

} // namespace

KIT_DEFINE_MODULE(CJxSTLExportModule)
