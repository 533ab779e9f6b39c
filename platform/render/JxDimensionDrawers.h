#pragma once
// The drawing function of dimensions of every kind: the entities of the
// block the kit recomputes after each change (lines, arcs, arrowheads,
// the text, the definition points).
class CJxEntityDrawTable;

void JxRegisterDimensionDrawers(CJxEntityDrawTable& table);
