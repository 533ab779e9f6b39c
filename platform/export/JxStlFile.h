#pragma once
// STL (stereolithography) files of a drawing: the faceted surfaces of its
// model (3D faces, polyface meshes and polygon meshes) as triangles in the
// binary form, an 80-byte header, the triangle count, then per triangle
// its unit normal, its three corners and a zero attribute word, all
// little-endian. The drawing's 3D solids are not modelled by the kit and
// give nothing.
#include <OdGePoint3d.h>
#include <array>
#include <vector>

class OdDbDatabase;
class QIODevice;

namespace JxStlFile {

using Triangle = std::array<OdGePoint3d, 3>;

// The triangles of the model's faceted entities, in drawing order; a face
// whose corners fall together (no area) is left out.
std::vector<Triangle> ModelTriangles(OdDbDatabase* db);

// Writes the triangles in the binary form; false when the device refuses.
bool Write(const std::vector<Triangle>& triangles, QIODevice& device);

} // namespace JxStlFile
