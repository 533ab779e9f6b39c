#pragma once
// The text that a menu or button label shows. Labels are shown as written:
// the drawing's DIESEL expressions are not evaluated in labels yet, and a
// label without "$(" is its own value in any case.
#include <CJxString.h>

inline CJxString JxEvaluateMenuLabel(const CJxString& label) { return label; }
