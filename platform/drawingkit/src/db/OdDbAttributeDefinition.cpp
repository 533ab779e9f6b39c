/*
 * Describes an attribute of a block: text with a tag, a prompt, flag bits, a field length and a
 * position lock. DXF filing shares its helpers with the attribute class and goes to OdDbEntity
 * directly, since the helper takes in the text subclass as well. DWG filing runs through OdDbText
 * and then adds the extra values.
 */
#include "OdDbAttributeDefinition.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbAttributeFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbAttributeDefinition, OdDbText, KIT_RX_CREATOR(OdDbAttributeDefinition), L"ATTDEF", nullptr)

void OdDbAttributeDefinition::setTag(const OdString& tag) { assertWriteEnabled(); m_tag = tag; }
void OdDbAttributeDefinition::setPrompt(const OdString& prompt) { assertWriteEnabled(); m_prompt = prompt; }
// This setter and the next three share m_attFlags, with bits 1, 2, 4 and 8 in turn, and DXF files
// the combined number as group 70.
void OdDbAttributeDefinition::setInvisible(bool v) { assertWriteEnabled(); m_attFlags = withBits(m_attFlags, 1, v); }
void OdDbAttributeDefinition::setConstant(bool v) { assertWriteEnabled(); m_attFlags = withBits(m_attFlags, 2, v); }
void OdDbAttributeDefinition::setVerifiable(bool v) { assertWriteEnabled(); m_attFlags = withBits(m_attFlags, 4, v); }
void OdDbAttributeDefinition::setPreset(bool v) { assertWriteEnabled(); m_attFlags = withBits(m_attFlags, 8, v); }
void OdDbAttributeDefinition::setFieldLength(OdInt16 length) { assertWriteEnabled(); m_fieldLength = length; }
void OdDbAttributeDefinition::setLockPositionInBlock(bool lock) { assertWriteEnabled(); m_lockPosition = lock; }

OdResult OdDbAttributeDefinition::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Passing the prompt's address is what turns on group 3 in the shared reader; the other entries
  // refer straight to this object's members.
  const OdDbAttributeFields fields{&m_prompt, m_tag, m_attFlags, m_fieldLength, m_vertMode, m_lockPosition};
  // Without an alignment point in the data, the insertion position stands in for it.
  if (dxfInAttribute(pFiler, L"AcDbAttributeDefinition", fields, [&](int code) { return dxfInTextItem(pFiler, code); }) &&
      !m_hasAlignmentPoint)
    m_alignment = m_position;
  return eOk;
}

void OdDbAttributeDefinition::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  dxfOutTextFields(pFiler, false);
  dxfOutAttribute(pFiler, L"AcDbAttributeDefinition", &m_prompt, m_tag, m_attFlags, m_fieldLength, m_vertMode, m_lockPosition);
}

OdResult OdDbAttributeDefinition::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbText::dwgInFields(pFiler);
  // The prompt sits between tag and flags, so this layout differs from the attribute's own. Any
  // change here must be made in dwgOutFields too.
  rdAll(pFiler, m_tag, m_prompt, m_attFlags, m_fieldLength, m_lockPosition);
  return res;
}

void OdDbAttributeDefinition::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbText::dwgOutFields(pFiler);
  wrAll(pFiler, m_tag, m_prompt, m_attFlags, m_fieldLength, m_lockPosition);
}
