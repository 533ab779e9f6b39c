#pragma once
// The hit test of the objects under the pointer and what kind they are, for
// context menus and double clicks: the entities within the pick box of a
// pixel of a drawing's active view, the class the entities of a selection
// have in common, named by its DXF name (an object the kit keeps whole,
// such as a hatch, by the DXF name it was read with), and the queries that
// name special kinds of block references (attributes, external reference,
// dynamic block, extended data of an application).
#include <CJxString.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <QPoint>

class CJxDocument;
class OdDbBlockReference;
class OdDbObject;
class OdRxClass;

class CJxHitTestObjects {
public:
  // The entities that a pick within the pick box at the pixel of the
  // document's active view finds, the nearest first; only that one with
  // single.
  static OdArray<OdDbObjectId> UnderPointer(CJxDocument* document, const QPoint& pixel, bool single);

  // The most derived class every object of the ids is of; null for none
  // (no ids, or one that does not open).
  static OdRxClass* CommonClass(const OdArray<OdDbObjectId>& ids);
  // The DXF name of the selection's kind: the name every object was read
  // with when they agree (so objects kept whole keep their own), else the
  // DXF name of the common class; empty without a common class.
  static CJxString CommonDxfName(const OdArray<OdDbObjectId>& ids);

  // Whether the reference has attributes.
  static bool HasAttributes(const OdDbBlockReference& reference);
  // Whether its block definition comes from an external reference.
  static bool IsExternalReference(const OdDbBlockReference& reference);
  // The dynamic block the reference shows: its definition when that keeps
  // the dynamic block's data, or the definition an anonymous
  // representation names ("AcDbBlockRepBTag"); null for a plain block.
  static OdDbObjectId DynamicBlockId(const OdDbBlockReference& reference);
  // The name of the reference's block definition; empty when it has none.
  static CJxString BlockName(const OdDbBlockReference& reference);
  // Whether the object carries extended data of the application.
  static bool HasXData(const OdDbObject& object, const CJxString& application);
};
