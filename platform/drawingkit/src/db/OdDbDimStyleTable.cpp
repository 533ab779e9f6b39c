/*
 * Writes the dimension style table's own DXF subclass data, a count and one reference per live
 * record, and on reading skips that data, since the records come from the table itself. Both
 * directions run the base class first.
 */
#include "OdDbDimStyleTable.h"
#include "OdDbDxfFiler.h"
#include "OdDbStub.h"

KIT_RX_DEFINE(OdDbDimStyleTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbDimStyleTable))

OdRxClass* OdDbDimStyleTable::recordClass() const { return OdDbDimStyleTableRecord::desc(); }

void OdDbDimStyleTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTable::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDimStyleTable");
  // Filtered just as in the loop below, so that group 71 matches the number of 340 items.
  OdInt16 count = 0;
  for (OdDbStub* s : records())
    if (s->object && !s->isErased())
      ++count;
  pFiler->wrInt16(71, count);
  for (OdDbStub* s : records())
    if (s->object && !s->isErased())
      pFiler->wrObjectId(340, OdDbObjectId(s));
}

OdResult OdDbDimStyleTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTable::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbDimStyleTable"))
    return eOk;
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    switch (pFiler->nextItem()) {
    case 71:
    case 340:
      break;   // the count and the records follow from the table itself
    default:
      pFiler->keepItem();
    }
  }
  return eOk;
}
