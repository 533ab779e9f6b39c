#pragma once
// The settings a hatch made by the automation helper receives, filled
// from the drawing's HP variables at the start of every creation.
#include <CJxString.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdHatchPattern.h>

class CJxDatabase;
class OdDbHatch;

class VQAPI_HatchCommandSettings {
public:
  bool m_retainBoundary = false;       // nothing sets it: boundaries never stay as entities
  bool m_boundaryAsRegions = false;    // without effect, as boundaries are not retained
  bool m_keepBoundaryEntities = false; // false: boundary entities go once their loop is in
  bool m_unused = false;
  bool m_detectIslands = true;
  CJxString m_patternName;
  OdInt32 m_hatchStyle = 0;
  OdArray<OdDbObjectId> m_boundarySet; // empty: every object
  OdInt32 m_associative = 1;           // HPASSOC
  OdInt32 m_separate = 0;              // HPSEPARATE
  double m_scale = 1.0;
  double m_angle = 0.0;
  double m_spacing = 1.0;
  OdInt32 m_patternType = 1;           // 0 user-defined, 1 predefined, 2 custom
  OdHatchPattern m_pattern;

  // HPSCALE, HPANG, HPNAME, HPSPACE of the drawing, HPASSOC and HPSEPARATE.
  void Fill(const CJxDatabase* database);
  // Style, pattern type, name (without "ACAD_"), angle, spacing and scale
  // of the hatch; HPASSOC and HPSEPARATE.
  void Fill(const OdDbHatch* hatch);
};
