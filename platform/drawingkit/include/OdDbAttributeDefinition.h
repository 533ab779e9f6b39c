#pragma once
// The definition of an attribute in a block: tag, prompt and default text.
#include "OdDbText.h"

class ODKIT_API OdDbAttributeDefinition : public OdDbText {
  KIT_RX_DECLARE(OdDbAttributeDefinition)
public:
  OdString tag() const { return m_tag; }
  void setTag(const OdString& tag);
  OdString prompt() const { return m_prompt; }
  void setPrompt(const OdString& prompt);
  // Bits: 1 invisible, 2 constant, 4 verify, 8 preset.
  OdInt16 attributeFlags() const { return m_attFlags; }
  bool isInvisible() const { return (m_attFlags & 1) != 0; }
  void setInvisible(bool invisible);
  bool isConstant() const { return (m_attFlags & 2) != 0; }
  void setConstant(bool constant);
  bool isVerifiable() const { return (m_attFlags & 4) != 0; }
  void setVerifiable(bool verify);
  bool isPreset() const { return (m_attFlags & 8) != 0; }
  void setPreset(bool preset);
  OdInt16 fieldLength() const { return m_fieldLength; }
  void setFieldLength(OdInt16 length);
  bool lockPositionInBlock() const { return m_lockPosition; }
  void setLockPositionInBlock(bool lock);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdString m_tag, m_prompt;
  OdInt16 m_attFlags = 0, m_fieldLength = 0;
  bool m_lockPosition = false;
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
