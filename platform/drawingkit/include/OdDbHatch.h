#pragma once
// A hatch: a plane (normal and elevation), boundary loops in the plane's
// coordinates (a polyline of vertices and bulges, or edges: line segments,
// circular and elliptical arcs, splines), each with its type flags and the
// objects it was made from, seed points, a pattern (type, name, angle,
// scale, spacing, double, its lines) or a solid fill, the style and the
// associativity, or a gradient fill (a named pre-defined gradient of one or
// two colours, its angle and shift).
#include "OdDbEntity.h"
#include "OdGeCurve2d.h"
#include "OdCmColor.h"
#include "OdHatchPattern.h"
#include <memory>

class OdGeMatrix3d;

typedef OdArray<OdGeCurve2d*> EdgeArray;

class ODKIT_API OdDbHatch : public OdDbEntity {
  KIT_RX_DECLARE(OdDbHatch)
public:
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchObjectType { kHatchObject = 0, kGradientObject = 1 };
  enum HatchLoopType {
    kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 16,
    kNotClosed = 32, kSelfIntersecting = 64, kTextIsland = 128, kDuplicate = 256
  };
  enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };

  OdDbHatch();
  ~OdDbHatch() override;

  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  bool associative() const { return m_associative; }
  void setAssociative(bool associative);
  HatchStyle hatchStyle() const { return HatchStyle(m_style); }
  void setHatchStyle(HatchStyle style);
  HatchObjectType hatchObjectType() const { return m_gradient ? kGradientObject : kHatchObject; }
  void setHatchObjectType(HatchObjectType type);

  // Gradients. A gradient fill is one of the nine pre-defined names
  // ("LINEAR", "CYLINDER", "INVCYLINDER", "SPHERICAL", "INVSPHERICAL",
  // "HEMISPHERICAL", "INVHEMISPHERICAL", "CURVED", "INVCURVED", matched
  // without regard to case); the shift moves it from centred (0) to off
  // centre (1).
  enum GradientPatternType { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };
  bool isGradient() const { return m_gradient; }
  GradientPatternType gradientType() const { return GradientPatternType(m_gradientType); }
  const OdString& gradientName() const { return m_gradientName; }
  // Raises eInvalidInput for a type other than pre-defined or a name that
  // is none of the nine.
  void setGradient(GradientPatternType type, const OdString& name);
  double gradientAngle() const { return m_gradientAngle; }
  void setGradientAngle(double angle);
  double gradientShift() const { return m_gradientShift; }
  void setGradientShift(double shift);
  bool getGradientOneColorMode() const { return m_gradientOneColor; }
  void setGradientOneColorMode(bool oneColor);
  double getShadeTintValue() const { return m_gradientTint; }
  void setShadeTintValue(double tint);
  // The colours and their values (0 to 1 along the gradient); two at most.
  void getGradientColors(OdArray<OdCmColor>& colors, OdGeDoubleArray& values) const;
  // Raises eInvalidInput for counts that differ or more than two colours.
  void setGradientColors(unsigned count, const OdCmColor* colors, const double* values);

  // Loops.
  int numLoops() const { return int(m_loops.size()); }
  OdInt32 loopTypeAt(int index) const;
  // A polyline loop's vertices and bulges (one per vertex, 0 without);
  // eInvalidInput for an edge loop, eInvalidIndex outside the loops.
  OdResult getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
  // An edge loop's edges, owned by the hatch while the loop lasts.
  OdResult getLoopAt(int index, OdInt32& loopType, EdgeArray& edges) const;
  // A polyline loop (kPolyline is added to its type); bulges empty or one
  // per vertex.
  void appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
  // An edge loop; the hatch takes the edges (and deletes them).
  void appendLoop(OdInt32 loopType, const EdgeArray& edges);
  // A loop of the entities' boundaries in the hatch's plane: one closed
  // light-weight polyline gives a polyline loop, other curves edges, other
  // entities the curves they explode into. The ids become the loop's
  // associated objects. Raises eInvalidInput when no entity gives an edge.
  void appendLoop(OdInt32 loopType, const OdDbObjectIdArray& ids);
  void removeLoopAt(int index);
  OdResult getAssocObjIdsAt(int index, OdDbObjectIdArray& ids) const;
  OdResult setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids);

  // Seed points.
  int numSeedPoints() const { return int(m_seeds.size()); }
  const OdGePoint2d& getSeedPointAt(unsigned index) const;
  void appendSeedPoint(const OdGePoint2d& point);
  void removeSeedPointAt(unsigned index);

  // The pattern.
  HatchPatternType patternType() const { return HatchPatternType(m_patternType); }
  const OdString& patternName() const { return m_patternName; }
  bool isSolidFill() const { return m_solid; }
  double patternAngle() const { return m_patternAngle; }
  void setPatternAngle(double angle);
  double patternScale() const { return m_patternScale; }
  void setPatternScale(double scale);
  double patternSpace() const { return m_patternSpace; }
  void setPatternSpace(double space);
  bool patternDouble() const { return m_patternDouble; }
  void setPatternDouble(bool isDouble);
  // The pattern's lines as the hatch draws them: rotated by the pattern
  // angle, scaled by the scale.
  int numPatternDefinitions() const { return int(m_lines.size()); }
  OdResult getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                  double& offsetY, OdGeDoubleArray& dashes) const;
  // Names the pattern and gives it its lines as the pattern manager holds
  // them (unrotated, unscaled): the rotation and scale are applied here;
  // origin moves the lines' base points. "SOLID" is a solid fill.
  void setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                  const OdHatchPattern& pattern, const OdGePoint2d& origin = OdGePoint2d());
  // The same, the lines asked of the drawing's pattern manager (the
  // default drawing's when the hatch is in none); eKeyNotFound leaves
  // the hatch as it was.
  OdResult setPattern(HatchPatternType type, const OdString& name);
  OdGePoint2d originPoint() const { return m_origin; }
  void setOriginPoint(const OdGePoint2d& origin);
  double pixelSize() const { return m_pixelSize; }
  // How many lines of the pattern cross the box of the loops (0 for a
  // solid fill, for no lines or no loops).
  OdUInt64 numHatchLines() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

  struct Loop {
    OdInt32 type = 0;
    bool polyline = false;
    bool hasBulges = false;
    bool closed = true;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    std::vector<std::shared_ptr<OdGeCurve2d>> edges;
    OdDbObjectIdArray ids;
  };
  // The curves of an entity in the plane of the matrix (world to plane):
  // lines, arcs, circles, ellipses and splines as they are, any other
  // entity through what it explodes into (16 levels deep at most).
  static void planarCurves(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane,
                           std::vector<std::shared_ptr<OdGeCurve2d>>& curves);
  // The box of the loops in the hatch's plane.
  OdGeExtents2d loopsExtents() const;

private:
  OdResult dxfInLoop(OdDbDxfFiler* pFiler, Loop& loop);
  OdGeVector3d m_normal{0, 0, 1};
  double m_elevation = 0;
  OdString m_patternName = L"SOLID";
  bool m_solid = true;
  bool m_associative = false;
  std::vector<Loop> m_loops;
  OdInt16 m_style = 0;
  OdInt16 m_patternType = 1;
  double m_patternAngle = 0;
  double m_patternScale = 1;
  double m_patternSpace = 1;
  bool m_patternDouble = false;
  OdHatchPattern m_lines;
  double m_pixelSize = 1;
  OdGePoint2dArray m_seeds;
  OdGePoint2d m_origin;
  bool m_gradient = false;
  OdInt16 m_gradientType = 0;
  OdString m_gradientName = L"LINEAR";
  double m_gradientAngle = 0;
  double m_gradientShift = 0;
  bool m_gradientOneColor = false;
  double m_gradientTint = 1;
  OdArray<OdCmColor> m_gradientColors;
  OdGeDoubleArray m_gradientValues;
  std::vector<OdInt16> m_read;   // optional codes the file held
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;
