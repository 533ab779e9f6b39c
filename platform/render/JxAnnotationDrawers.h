#pragma once
// The drawing functions of tolerance frames (their boxes and texts),
// leaders (the path and its arrowhead) and tables (their grid and cell
// texts).
class CJxEntityDrawTable;

void JxRegisterAnnotationDrawers(CJxEntityDrawTable& table);
