/*
 * Holds a dimension style as an array of kDvCount values, one per dimension variable, and files it
 * to DXF and DWG. A variable's place in the array leads through g_odDbDimVarHeaderIndex to its
 * definition, whose type and group code drive defaults, reading and writing alike. DXF goes by
 * group code, with gaps allowed; DWG goes by position alone. The record owns the array, which
 * odDbDimValues hands out as a bare pointer.
 */
#include "OdDbDimStyleTableRecord.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiling.h"
#include <unordered_map>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbDimStyleTableRecord), L"DIMSTYLE", nullptr)

namespace {
// Dimension-style group code to the index of its variable.
const std::unordered_map<int, int>& dimByCode()
{
  // Built once, on the first call. Variables without a positive group code are left out, and where
  // two share a code emplace keeps the one with the lower index.
  static const std::unordered_map<int, int> map = [] {
    std::unordered_map<int, int> m;
    for (int i = 0; i < kDvCount; ++i) {
      const int code = g_odDbHeaderVars[g_odDbDimVarHeaderIndex[i]].dimCode;
      if (code > 0)
        m.emplace(code, i);
    }
    return m;
  }();
  return map;
}

const OdDbHeaderVarDef& defOf(int dimIndex) { return g_odDbHeaderVars[g_odDbDimVarHeaderIndex[dimIndex]]; }
} // namespace

OdDbHeaderValue* odDbDimValues(const OdDbDimStyleTableRecord* rec) { return rec->values(); }

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord() : m_values(new OdDbHeaderValue[kDvCount])
{
  for (int i = 0; i < kDvCount; ++i) {
    m_values[i] = odDbHvDefault(g_odDbDimVarHeaderIndex[i], OdDb::kEnglish);
    // Only string variables start with text; for the others any text that comes with the default
    // is dropped and the id or number stands alone.
    m_values[i].s.empty();
    if (defOf(i).type == kHvString)
      m_values[i].s = odDbHvDefault(g_odDbDimVarHeaderIndex[i], OdDb::kEnglish).s;
  }
}

OdDbDimStyleTableRecord::~OdDbDimStyleTableRecord() { delete[] m_values; }

void OdDbDimStyleTableRecord::setFromDatabase(const OdDbDatabase* pDb)
{
  assertWriteEnabled();
  const OdDbDatabaseImpl* impl = pDb->impl();
  for (int i = 0; i < kDvCount; ++i)
    m_values[i] = impl->hv(g_odDbDimVarHeaderIndex[i]);
}

OdResult OdDbDimStyleTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  bool flagsRead = false;
  const auto& byCode = dimByCode();
  dxfInSubclass(pFiler, L"AcDbDimStyleTableRecord", [&](int code) {
    if (code == 2) {
      setNameRaw(pFiler->rdString());
      return true;
    }
    // The first 70 is the record's flags; a later one goes on to the lookup as a variable's code.
    if (code == 70 && !flagsRead) {
      setFlagsRaw(pFiler->rdInt16());
      flagsRead = true;
      return true;
    }
    auto it = byCode.find(code);
    if (it == byCode.end())
      return false;
    OdDbHeaderValue& v = m_values[it->second];
    switch (defOf(it->second).type) {
    case kHvDouble: v.d[0] = pFiler->rdDouble(); break;
    case kHvString: v.s = pFiler->rdString(); break;
    // DXF gives a colour index, memory holds the packed colour; dxfOutFields turns it back.
    case kHvColor: v.i = OdInt64(OdCmColor::fromIndex(pFiler->rdInt16()).color()); break;
    case kHvNamedId: case kHvRef: v.id = static_cast<OdDbStub*>(pFiler->rdObjectId()); v.s.empty(); break;
    default: v.i = pFiler->rdInt16(); break;
    }
    return true;
  });
  return eOk;
}

void OdDbDimStyleTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDimStyleTableRecord");
  dxfOutNameAndFlags(pFiler);
  const int ac = odDbAcNumber(pFiler->dwgVersion());
  for (int i = 0; i < kDvCount; ++i) {
    const OdDbHeaderVarDef& def = defOf(i);
    if (def.dimCode <= 0)
      continue;
    // What newer versions added is left out of older files.
    if (def.minVer > ac)
      continue;
    const OdDbHeaderValue& v = m_values[i];
    switch (def.type) {
    case kHvDouble: pFiler->wrDouble(def.dimCode, v.d[0]); break;
    case kHvString: pFiler->wrString(def.dimCode, v.s); break;
    case kHvColor: {
      OdCmColor c;
      c.setColor(OdUInt32(v.i));
      pFiler->wrInt16(def.dimCode, c.colorIndex());
      break;
    }
    // A null reference is left out, so a reader keeps its default for it.
    case kHvNamedId: case kHvRef:
      if (v.id)
        pFiler->wrObjectId(def.dimCode, OdDbObjectId(v.id));
      break;
    default: pFiler->wrInt16(def.dimCode, OdInt16(v.i)); break;
    }
  }
}

int OdDbDimStyleTableRecord::dxfHandleCode() const { return 105; }

OdResult OdDbDimStyleTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dwgInFields(pFiler);
  // Nothing here names the values in the stream, so count, order and types must match dwgOutFields
  // exactly; one extra variable on either side shifts all that follows.
  for (int i = 0; i < kDvCount; ++i)
    m_values[i] = odDbHvRead(pFiler, defOf(i).type);
  return res;
}

void OdDbDimStyleTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbSymbolTableRecord::dwgOutFields(pFiler);
  for (int i = 0; i < kDvCount; ++i)
    odDbHvWrite(pFiler, defOf(i).type, m_values[i]);
}
