#pragma once
// The value of an attribute on a block reference (owned by it).
#include "OdDbText.h"

class OdDbAttributeDefinition;

class ODKIT_API OdDbAttribute : public OdDbText {
  KIT_RX_DECLARE(OdDbAttribute)
public:
  OdString tag() const { return m_tag; }
  void setTag(const OdString& tag);
  OdInt16 attributeFlags() const { return m_attFlags; }
  bool isInvisible() const { return (m_attFlags & 1) != 0; }
  void setInvisible(bool invisible);
  bool isConstant() const { return (m_attFlags & 2) != 0; }
  bool isVerifiable() const { return (m_attFlags & 4) != 0; }
  bool isPreset() const { return (m_attFlags & 8) != 0; }
  OdInt16 fieldLength() const { return m_fieldLength; }
  void setFieldLength(OdInt16 length);
  bool lockPositionInBlock() const { return m_lockPosition; }
  // Takes the definition's tag, flags, text and geometry.
  void setAttributeFromBlock(const OdDbAttributeDefinition* pAttDef);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdString m_tag;
  OdInt16 m_attFlags = 0, m_fieldLength = 0;
  bool m_lockPosition = false;
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
