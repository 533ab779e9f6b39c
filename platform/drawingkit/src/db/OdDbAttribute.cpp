#include "OdDbAttribute.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbAttributeDefinition.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbAttribute, OdDbText, KIT_RX_CREATOR(OdDbAttribute), L"ATTRIB", nullptr)

void OdDbAttribute::setTag(const OdString& tag) { assertWriteEnabled(); m_tag = tag; }
void OdDbAttribute::setInvisible(bool v) { assertWriteEnabled(); m_attFlags = OdInt16(v ? (m_attFlags | 1) : (m_attFlags & ~1)); }
void OdDbAttribute::setFieldLength(OdInt16 length) { assertWriteEnabled(); m_fieldLength = length; }

OdResult OdDbAttribute::dxfInFields(OdDbDxfFiler* pFiler)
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
  pFiler->atSubclassData(L"AcDbAttribute");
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

void OdDbAttribute::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  dxfOutTextFields(pFiler, false);
  pFiler->wrSubclassMarker(L"AcDbAttribute");
  const bool r2010 = pFiler->dwgVersion() >= OdDb::vAC24;
  if (r2010)
    pFiler->wrInt16(280, 0);
  pFiler->wrString(2, m_tag);
  pFiler->wrInt16(70, m_attFlags);
  pFiler->wrInt16Opt(73, m_fieldLength);
  pFiler->wrInt16Opt(74, m_vertMode);
  if (r2010 && m_lockPosition)
    pFiler->wrInt16(280, 1);
}

OdResult OdDbAttribute::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbText::dwgInFields(pFiler);
  rdAll(pFiler, m_tag, m_attFlags, m_fieldLength, m_lockPosition);
  return res;
}

void OdDbAttribute::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbText::dwgOutFields(pFiler);
  wrAll(pFiler, m_tag, m_attFlags, m_fieldLength, m_lockPosition);
}

void OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* pAttDef)
{
  if (!pAttDef)
    return;
  assertWriteEnabled();
  m_tag = pAttDef->tag();
  m_attFlags = pAttDef->attributeFlags();
  m_fieldLength = pAttDef->fieldLength();
  m_lockPosition = pAttDef->lockPositionInBlock();
  m_text = pAttDef->textString();
  m_position = pAttDef->position();
  m_alignment = pAttDef->alignmentPoint();
  m_height = pAttDef->height();
  m_widthFactor = pAttDef->widthFactor();
  m_oblique = pAttDef->oblique();
  m_rotation = pAttDef->rotation();
  m_styleId = pAttDef->textStyle();
  m_horzMode = OdInt16(pAttDef->horizontalMode());
  m_vertMode = OdInt16(pAttDef->verticalMode());
  m_normal = pAttDef->normal();
  m_thickness = pAttDef->thickness();
}
