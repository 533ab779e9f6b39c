#include "OdDbGroup.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbStub.h"
#include "OdDbDxfFiling.h"
#include <algorithm>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbGroup, OdDbObject, KIT_RX_CREATOR(OdDbGroup), L"GROUP", nullptr)

void OdDbGroup::setDescription(const OdString& description) { assertWriteEnabled(); m_description = description; }
void OdDbGroup::setAnonymous() { assertWriteEnabled(); m_anonymous = true; }
void OdDbGroup::setSelectable(bool selectable) { assertWriteEnabled(); m_selectable = selectable; }

void OdDbGroup::allEntityIds(OdDbObjectIdArray& ids) const
{
  assertReadEnabled();
  ids.clear();
  for (const OdDbObjectId& id : m_members)
    if (id.isValid() && !id.isErased())
      ids.push_back(id);
}

OdUInt32 OdDbGroup::numEntities() const
{
  OdDbObjectIdArray ids;
  allEntityIds(ids);
  return OdUInt32(ids.size());
}

void OdDbGroup::append(const OdDbObjectId& id)
{
  if (id.isNull())
    throw OdError(eNullObjectId);
  assertWriteEnabled();
  if (std::find(m_members.begin(), m_members.end(), id) == m_members.end())
    m_members.push_back(id);
}

void OdDbGroup::remove(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_members.erase(std::remove(m_members.begin(), m_members.end(), id), m_members.end());
}

void OdDbGroup::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbObject::dxfInClearLists(pFiler);
  if (pFiler->holdsGroup(340))
    m_members.clear();
}

OdResult OdDbGroup::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbGroup", [&](int code) {
    switch (code) {
    case 300: m_description = pFiler->rdString(); break;
    case 70: m_anonymous = pFiler->rdInt16() != 0; break;
    case 71: m_selectable = pFiler->rdInt16() != 0; break;
    case 340: {
      const OdDbObjectId id = pFiler->rdObjectId();
      if (!id.isNull())
        m_members.push_back(id);
      break;
    }
    default: return false;
    }
    noteField(m_order, code);
    return true;
  });
  return eOk;
}

void OdDbGroup::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbGroup");
  writeFields(m_order, {300, 70, 71, 340}, [&](int code, bool) {
    switch (code) {
    case 300: pFiler->wrString(300, m_description); break;
    case 70: pFiler->wrInt16(70, m_anonymous ? 1 : 0); break;
    case 71: pFiler->wrInt16(71, m_selectable ? 1 : 0); break;
    case 340:
      for (const OdDbObjectId& id : m_members)
        if (id.isValid() && !id.isErased())
          pFiler->wrObjectId(340, id);
      break;
    }
  });
}

OdResult OdDbGroup::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  rdAll(pFiler, m_description, m_members, m_anonymous, m_selectable, m_order);
  return res;
}

void OdDbGroup::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  wrAll(pFiler, m_description, m_members, m_anonymous, m_selectable, m_order);
}
