#pragma once
// The drawing the benchmarks work on: lines, circles, arcs, light-weight
// polylines, texts and inserts of a block, spread over ten layers in a
// square of 1000 units, the same for every run; a denser mix without the
// inserts; and a user's mix of those kinds with realistic texts.
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>

namespace BenchDrawing {
// A new drawing of that many entities (without undo).
OdDbDatabasePtr Make(OdDbHostAppServices& services, int entities);
// A denser one: lines, circles, arcs, light-weight polylines and texts on
// ten layers, no inserts (every entity is one to read and write).
OdDbDatabasePtr MakeDense(OdDbHostAppServices& services, int entities);
// A user's mix: lines, circles, arcs, closed light-weight polylines and
// single-line texts of realistic labels (styles, heights, turns) on ten
// layers.
OdDbDatabasePtr MakeMixed(OdDbHostAppServices& services, int entities);
}
