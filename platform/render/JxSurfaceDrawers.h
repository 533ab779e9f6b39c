#pragma once
// The drawing functions of multilines (each element's line along the
// vertices, with the joins at the ends unless the style leaves them out)
// and traces (filled like solids).
class CJxEntityDrawTable;

void JxRegisterSurfaceDrawers(CJxEntityDrawTable& table);
