#pragma once
// The style of multilines (MLINESTYLE): its elements, each a line at an
// offset from the multiline's reference line with a colour and a line type
// (by name), the fill colour, the end angles and the flags. Styles live in
// the named-objects dictionary's entry "ACAD_MLINESTYLE".
#include "OdCmColor.h"
#include "OdDbObject.h"
#include <vector>

class ODKIT_API OdDbMlineStyle : public OdDbObject {
  KIT_RX_DECLARE(OdDbMlineStyle)
public:
  struct Element {
    double offset = 0;
    OdCmColor color = OdCmColor::fromIndex(256);
    OdString linetype = L"BYLAYER";
  };

  // The two elements at +0.5 and -0.5, by layer, as a new drawing has them.
  void initMlineStyle();
  OdString name() const;
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);
  OdInt16 flags() const;
  void setFlags(OdInt16 flags);
  OdCmColor fillColor() const;
  void setFillColor(const OdCmColor& color);
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

  int numElements() const;
  OdResult getElementAt(int index, double& offset, OdCmColor& color, OdString& linetype) const;
  // Adds an element in offset order (largest first); answers its index.
  int addElement(double offset, const OdCmColor& color, const OdString& linetype);
  // Rewrites the element at the index in its place; eInvalidIndex when there
  // is none.
  OdResult setElementAt(int index, double offset, const OdCmColor& color, const OdString& linetype);
  void removeElementAt(int index);
  const std::vector<Element>& elements() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdString m_name;
  OdString m_description;
  OdInt16 m_flags = 0;
  OdCmColor m_fill = OdCmColor::fromIndex(256);
  double m_startAngle = 1.5707963267948966, m_endAngle = 1.5707963267948966;
  std::vector<Element> m_elements;
};
typedef OdSmartPtr<OdDbMlineStyle> OdDbMlineStylePtr;
