/*
 * Keeps a linetype as a list of dashes, with its description, pattern length and fit flag beside
 * it. The indexed getters and setters each concern one entry of the list, which starts empty, so
 * the entries must exist before they are filled. The pattern length is a field of its own, which
 * its getter does not sum from the dashes.
 */
#pragma once
// A linetype: its description and dash pattern; dashes may carry a shape
// or a text of a text style.
#include "OdDbSymbolTableRecord.h"
#include "OdGeVector2d.h"
#include <vector>

class ODKIT_API OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbLinetypeTableRecord)
public:
  OdString comments() const { return m_comments; }
  void setComments(const OdString& comments);
  // Scaled to fit: the file's alignment 'A' (always set by this kit's files).
  bool isScaledToFit() const { return m_scaledToFit; }
  void setIsScaledToFit(bool scaledToFit);
  double patternLength() const { return m_patternLength; }
  void setPatternLength(double length);
  int numDashes() const { return int(m_dashes.size()); }
  void setNumDashes(int count);
  double dashLengthAt(int index) const;
  void setDashLengthAt(int index, double length);
  OdDbObjectId shapeStyleAt(int index) const;
  void setShapeStyleAt(int index, OdDbObjectId styleId);
  OdUInt16 shapeNumberAt(int index) const;
  void setShapeNumberAt(int index, OdUInt16 shapeNumber);
  OdGeVector2d shapeOffsetAt(int index) const;
  void setShapeOffsetAt(int index, const OdGeVector2d& offset);
  double shapeScaleAt(int index) const;
  void setShapeScaleAt(int index, double scale);
  double shapeRotationAt(int index) const;
  void setShapeRotationAt(int index, double rotation);
  bool shapeIsUcsOrientedAt(int index) const;
  void setShapeIsUcsOrientedAt(int index, bool isUcsOriented);
  OdString textAt(int index) const;
  void setTextAt(int index, const OdString& text);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

  struct Dash {
    double length = 0;
    // The bits combine: 3 is a text (2) at an absolute rotation (1), while 4 is a shape without
    // one.
    OdInt16 complexType = 0;   // bits: 1 absolute rotation, 2 text, 4 shape
    // Signed, while the accessors use OdUInt16: 40000 is held here as -25536.
    OdInt16 shapeNumber = 0;
    OdDbObjectId styleId;
    double scale = 1;
    double rotation = 0;
    OdGeVector2d offset;
    OdString text;
  };
protected:
  // Called before a bag filer's items are read in, so that dashes the filer holds do not join the
  // old ones.
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  Dash& dash(int index);
  const Dash& dash(int index) const;
  OdString m_comments;
  double m_patternLength = 0;
  bool m_scaledToFit = true;
  std::vector<Dash> m_dashes;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;
