/*
 * Extends text with a tag, flag bits, a field length and a position lock, and can take its values
 * from an attribute definition. DWG filing chains to OdDbText and appends the extra values. DXF
 * filing starts from OdDbEntity instead, because the shared attribute helper reads the text
 * subclass itself before the attribute's own.
 */
#include "OdDbAttribute.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbAttributeFiling.h"
#include "OdDbAttributeDefinition.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbAttribute, OdDbText, KIT_RX_CREATOR(OdDbAttribute), L"ATTRIB", nullptr)

void OdDbAttribute::setTag(const OdString& tag) { assertWriteEnabled(); m_tag = tag; }
void OdDbAttribute::setInvisible(bool v) { assertWriteEnabled(); m_attFlags = withBits(m_attFlags, 1, v); }
void OdDbAttribute::setFieldLength(OdInt16 length) { assertWriteEnabled(); m_fieldLength = length; }

OdResult OdDbAttribute::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Holds references to the members, so the helper fills this object directly. The null prompt
  // makes it pass group 3 on to the text reader.
  const OdDbAttributeFields fields{nullptr, m_tag, m_attFlags, m_fieldLength, m_vertMode, m_lockPosition};
  // Text that came without an alignment point takes its insertion position for one, provided no
  // item was handed back.
  if (dxfInAttribute(pFiler, L"AcDbAttribute", fields, [&](int code) { return dxfInTextItem(pFiler, code); }) &&
      !m_hasAlignmentPoint)
    m_alignment = m_position;
  return eOk;
}

void OdDbAttribute::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  dxfOutTextFields(pFiler, false);
  dxfOutAttribute(pFiler, L"AcDbAttribute", nullptr, m_tag, m_attFlags, m_fieldLength, m_vertMode, m_lockPosition);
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

// A null definition leaves the attribute unchanged. Positions are copied just as the definition
// has them, with no block transform applied, so placing the attribute for an insertion is up to
// the caller.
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
  m_rotation = pAttDef->rotation();
  m_styleId = pAttDef->textStyle();
  m_horzMode = OdInt16(pAttDef->horizontalMode());
  m_vertMode = OdInt16(pAttDef->verticalMode());
  setRare(pAttDef->normal(), pAttDef->thickness(), pAttDef->oblique());
}
