#pragma once
// A named selection of entities kept in the group dictionary (the file's
// GROUP): a description, whether it is anonymous and selectable, and its
// members in order.
#include "OdDbObject.h"
#include <vector>

class ODKIT_API OdDbGroup : public OdDbObject {
  KIT_RX_DECLARE(OdDbGroup)
public:
  OdString description() const { return m_description; }
  void setDescription(const OdString& description);
  bool isAnonymous() const { return m_anonymous; }
  void setAnonymous();
  bool isSelectable() const { return m_selectable; }
  void setSelectable(bool selectable);
  // The members that are in the drawing and not erased, in order.
  void allEntityIds(OdDbObjectIdArray& ids) const;
  OdUInt32 numEntities() const;
  void append(const OdDbObjectId& id);
  void remove(const OdDbObjectId& id);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  OdString m_description;
  std::vector<OdDbObjectId> m_members;
  bool m_anonymous = false;
  bool m_selectable = true;
  std::vector<OdInt16> m_order;
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;
