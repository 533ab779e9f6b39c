#pragma once
// A solid body (the file's 3DSOLID): its shape is the modeller's text of the
// body, which the file holds as the group 1 and 3 lines of the subclass
// AcDbModelerGeometry (the files' character transform applied), followed
// by the subclass AcDb3dSolid. The kit keeps the lines as the file gave
// them, so that a body another program wrote is written back unchanged;
// OdDbModelerBody reads them into faces and triangles.
#include "OdDbEntity.h"
#include "OdDbModelerData.h"
#include <string>
#include <vector>

class OdDb3dSolid;
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;

class ODKIT_API OdDb3dSolid : public OdDbEntity, public OdDbModelerData {
  KIT_RX_DECLARE(OdDb3dSolid)
public:
  std::vector<std::string> modellerText() const override;
  void setModellerText(const std::vector<std::string>& lines) override;
  // Whether the solid holds a body at all.
  bool isNull() const;
  // The version of the modeller data's filing (group 70; 1 in every file
  // the kit knows of).
  OdInt16 modelerFormatVersion() const { return m_version; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  // The box of the body's vertices and of the points its faces are
  // triangulated through; eInvalidExtents for a body the kit cannot read.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

private:
  std::vector<std::string> m_lines; // as the file has them (transformed)
  OdInt16 m_version = 1;
  bool m_versionWritten = true;     // a file of R2013 on leaves group 70 out
  bool m_solidMarker = true;        // older files end with the modeller subclass
};
