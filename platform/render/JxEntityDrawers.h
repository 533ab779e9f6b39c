#pragma once
// The drawing functions of the entity kinds this library draws: lines,
// arcs, circles, ellipses, light-weight, 2D and 3D polylines (bulges and
// widths), splines (flattened), points, texts, attributes, notes, solids,
// 3D faces, block references with their blocks and attributes, rays and
// infinite lines.
class CJxEntityDrawTable;

void JxRegisterStandardDrawers(CJxEntityDrawTable& table);
// Hatches (pattern lines or a fill over their loops, islands left out)
// and regions (their loops).
void JxRegisterAreaDrawers(CJxEntityDrawTable& table);
