#pragma once
// One value of the drawing header (or of a dimension style), whatever its
// type: the table of header variables says how to read it.
#include "OdString.h"

class OdDbStub;

struct OdDbHeaderValue {
  double d[3] = {0, 0, 0};   // numbers, points, vectors
  OdInt64 i = 0;             // integers, booleans, code page, line weight, packed colour, handle, Julian day
  OdInt64 j = 0;             // milliseconds of a date
  OdDbStub* id = nullptr;    // a record or object
  OdString s;                // text; for a name that names no record, the name as read
};
