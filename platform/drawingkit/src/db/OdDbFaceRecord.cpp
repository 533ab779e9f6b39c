/*
 * Files one face of a mesh as a vertex that carries four vertex numbers beside its position and
 * flags. The DXF reader notes which fields it met, and the writer uses that record to give them
 * back. The record is part of the binary form too, so it survives that trip.
 */
#include "OdDbFaceRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

// Shares the file's VERTEX with the other vertices; the reader tells it by
// its flags.
KIT_RX_DEFINE(OdDbFaceRecord, OdDbVertex, KIT_RX_CREATOR(OdDbFaceRecord))

OdResult OdDbFaceRecord::getVertexAt(OdUInt16 faceIndex, OdInt16& vertexIndex) const
{
  if (faceIndex > 3)
    return eInvalidIndex;
  vertexIndex = m_indices[faceIndex];
  return eOk;
}

OdResult OdDbFaceRecord::setVertexAt(OdUInt16 faceIndex, OdInt16 vertexIndex)
{
  // Only the slot is checked; the vertex number itself is stored as given, zero and negative ones
  // included.
  if (faceIndex > 3)
    return eInvalidIndex;
  assertWriteEnabled();
  m_indices[faceIndex] = vertexIndex;
  return eOk;
}

OdResult OdDbFaceRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Files write the face without the vertex's own marker; some have it.
  pFiler->atSubclassData(L"AcDbVertex");
  dxfInSubclass(pFiler, L"AcDbFaceRecord", [&](int code) {
    switch (code) {
    case 10: m_position = pFiler->rdPoint3d(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 71:
    case 72:
    case 73:
    // The code gives the slot: 73 - 71 = 2 fills m_indices[2].
    case 74: m_indices[code - 71] = pFiler->rdInt16(); break;
    default: return false;
    }
    // Reached only for codes handled above, so the noted order holds no foreign code.
    noteField(m_order, code);
    return true;
  });
  return eOk;
}

void OdDbFaceRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbFaceRecord");
  writeFields(m_order, {10, 70, 71, 72, 73, 74}, [&](int code, bool read) {
    switch (code) {
    case 10: pFiler->wrPoint3d(10, m_position); break;
    // Bit 128 is forced on and bit 64 off in the file, so flags of 192 go out as 128; m_flags
    // itself stays as it is.
    case 70: pFiler->wrInt16(70, OdInt16((m_flags | 128) & ~64)); break;
    default:
      // A zero number is written only if it was read: a new face with 1, 2, 3, 0 gets 71 to 73 and
      // no 74.
      if (read || m_indices[code - 71] != 0)
        pFiler->wrInt16(code, m_indices[code - 71]);
      break;
    }
  });
}

OdResult OdDbFaceRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbVertex::dwgInFields(pFiler);
  rdAll(pFiler, m_position, m_indices[0], m_indices[1], m_indices[2], m_indices[3], m_flags, m_order);
  return res;
}

void OdDbFaceRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbVertex::dwgOutFields(pFiler);
  wrAll(pFiler, m_position, m_indices[0], m_indices[1], m_indices[2], m_indices[3], m_flags, m_order);
}
