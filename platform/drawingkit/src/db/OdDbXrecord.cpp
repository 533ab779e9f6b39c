#include "OdDbXrecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdError.h"

KIT_RX_DEFINE_DXF(OdDbXrecord, OdDbObject, KIT_RX_CREATOR(OdDbXrecord), L"XRECORD", nullptr)

OdResBufPtr OdDbXrecord::rbChain() const
{
  assertReadEnabled();
  return m_data.toResBuf();
}

void OdDbXrecord::setFromRbChain(const OdResBuf* pRb)
{
  for (const OdResBuf* rb = pRb; rb; rb = rb->next().get())
    // Extended-data codes are refused, but for the braces 1002 "{" and "}"
    // that group items, which records of other programs hold too.
    if (rb->restype() < 1 ||
        (rb->restype() >= 1000 && rb->restype() <= 1071 &&
         !(rb->restype() == 1002 && (rb->getString() == OdString(L"{") || rb->getString() == OdString(L"}")))))
      throw OdError(eInvalidResBuf);
  assertWriteEnabled();
  m_data.clear();
  m_data.fromResBuf(pRb);
}

void OdDbXrecord::setMergeStyle(OdDb::DuplicateRecordCloning style) { assertWriteEnabled(); m_mergeStyle = OdInt16(style); }

void OdDbXrecord::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbObject::dxfInClearLists(pFiler);
  // The items behind the marker are the record's data, all of it.
  m_data.clear();
}

OdResult OdDbXrecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbXrecord");
  bool first = true;
  // Every item is the record's, subclass markers and all, up to its
  // extended data.
  while (!pFiler->atEOF()) {
    const int code = pFiler->nextItem();
    if (first && code == 280) {
      m_mergeStyle = pFiler->rdInt16();
      first = false;
      continue;
    }
    first = false;
    m_data.append(code, pFiler->rdText());
  }
  return eOk;
}

void OdDbXrecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbXrecord");
  pFiler->wrInt16(280, m_mergeStyle);
  m_data.dxfOut(pFiler);
}

OdResult OdDbXrecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_mergeStyle = pFiler->rdInt16();
  m_data.dwgIn(pFiler);
  return res;
}

void OdDbXrecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrInt16(m_mergeStyle);
  m_data.dwgOut(pFiler);
}
