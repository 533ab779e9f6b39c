#pragma once
// The drawing function of OLE frames: their rectangle (there is no OLE
// system to draw the object inside).
class CJxEntityDrawTable;

void JxRegisterFrameDrawers(CJxEntityDrawTable& table);
