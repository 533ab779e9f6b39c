#pragma once
// The arrowheads of dimensions and leaders. An arrowhead is a block: a
// null id is the default closed filled arrow; the built-in arrows are
// blocks named after the arrow with a leading underscore ("_Dot",
// "_ArchTick"), made in a drawing the first time they are asked for; any
// other block of the drawing serves under its own name. The blocks are
// drawn at unit size with the tip at the origin and the body along -x, so a
// reference scaled by DIMASZ and turned along the dimension line shows the
// arrow.
#include "OdDbObjectId.h"
#include "OdString.h"

class OdDbDatabase;

class ODKIT_API OdDmUtil {
public:
  OdDmUtil() = delete;

  // The arrow a block stands for: the built-in arrow's name in its own
  // spelling ("ClosedBlank" for "_CLOSEDBLANK"), else the block's name;
  // empty for a null id or an id that is no block.
  static OdString arrowName(const OdDbObjectId& arrowBlockId);
  // The block of an arrow by name, letter case ignored: null for the
  // default ("ClosedFilled", or an empty name); a built-in arrow's block,
  // made when the drawing lacks it (the drawing's block table is opened
  // for write then); else the drawing's block of that name, null when
  // there is none.
  static OdDbObjectId getArrowId(const OdString& name, OdDbDatabase* db);
  // Whether the name is that of a built-in arrow ("Dot", "_Dot", any case).
  static bool isBuiltInArrow(const OdString& name);
  // The built-in arrow's name in its own spelling, without the underscore;
  // empty for another name.
  static OdString builtInArrowName(const OdString& name);
};
