#include "OdDbAttributeDefinition.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbAttributeDefinition, OdDbText, KIT_RX_CREATOR(OdDbAttributeDefinition), L"ATTDEF", nullptr)

void OdDbAttributeDefinition::setTag(const OdString& tag) { assertWriteEnabled(); m_tag = tag; }
void OdDbAttributeDefinition::setPrompt(const OdString& prompt) { assertWriteEnabled(); m_prompt = prompt; }
void OdDbAttributeDefinition::setInvisible(bool v) { assertWriteEnabled(); m_attFlags = OdInt16(v ? (m_attFlags | 1) : (m_attFlags & ~1)); }
void OdDbAttributeDefinition::setConstant(bool v) { assertWriteEnabled(); m_attFlags = OdInt16(v ? (m_attFlags | 2) : (m_attFlags & ~2)); }
void OdDbAttributeDefinition::setVerifiable(bool v) { assertWriteEnabled(); m_attFlags = OdInt16(v ? (m_attFlags | 4) : (m_attFlags & ~4)); }
void OdDbAttributeDefinition::setPreset(bool v) { assertWriteEnabled(); m_attFlags = OdInt16(v ? (m_attFlags | 8) : (m_attFlags & ~8)); }
void OdDbAttributeDefinition::setFieldLength(OdInt16 length) { assertWriteEnabled(); m_fieldLength = length; }
void OdDbAttributeDefinition::setLockPositionInBlock(bool lock) { assertWriteEnabled(); m_lockPosition = lock; }

OdResult OdDbAttributeDefinition::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbText");
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    const int code = pFiler->nextItem();
    if (!dxfInTextItem(pFiler, code) && !pFiler->keepItem())
      break;
  }
  pFiler->atSubclassData(L"AcDbAttributeDefinition");
  bool versionRead = false;
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    switch (pFiler->nextItem()) {
    case 280:
      if (!versionRead && pFiler->dwgVersion() >= OdDb::vAC24) {
        pFiler->rdInt16();
        versionRead = true;
      } else {
        m_lockPosition = pFiler->rdInt16() != 0;
      }
      break;
    case 3: m_prompt = pFiler->rdString(); break;
    case 2: m_tag = pFiler->rdString(); break;
    case 70: m_attFlags = pFiler->rdInt16(); break;
    case 73: m_fieldLength = pFiler->rdInt16(); break;
    case 74: m_vertMode = pFiler->rdInt16(); break;
    default:
      if (!dxfInTextItem(pFiler, pFiler->currentCode()) && !pFiler->keepItem())
        return eOk;
    }
  }
  if (!m_hasAlignmentPoint)
    m_alignment = m_position;
  return eOk;
}

void OdDbAttributeDefinition::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  dxfOutTextFields(pFiler, false);
  pFiler->wrSubclassMarker(L"AcDbAttributeDefinition");
  const bool r2010 = pFiler->dwgVersion() >= OdDb::vAC24;
  if (r2010)
    pFiler->wrInt16(280, 0);
  pFiler->wrString(3, m_prompt);
  pFiler->wrString(2, m_tag);
  pFiler->wrInt16(70, m_attFlags);
  pFiler->wrInt16Opt(73, m_fieldLength);
  pFiler->wrInt16Opt(74, m_vertMode);
  if (r2010 && m_lockPosition)
    pFiler->wrInt16(280, 1);
}

OdResult OdDbAttributeDefinition::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbText::dwgInFields(pFiler);
  rdAll(pFiler, m_tag, m_prompt, m_attFlags, m_fieldLength, m_lockPosition);
  return res;
}

void OdDbAttributeDefinition::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbText::dwgOutFields(pFiler);
  wrAll(pFiler, m_tag, m_prompt, m_attFlags, m_fieldLength, m_lockPosition);
}
