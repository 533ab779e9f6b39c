#pragma once
// The command window's height on a first start, when nothing is kept: a few
// lines of history over the input line. Given once to a dock; the layout
// holds it from then on.
class CJxDockWidgetImpl;
class CJxMainWindowImpl;

void GiveCommandWindowFirstHeight(CJxMainWindowImpl* window, CJxDockWidgetImpl* dock);
