#pragma once
// vqMathLine_o: a segment, a ray or an unbounded line of the automation
// interface (type id 77). It owns its kit line, of the class its line type
// selects; the type never changes.
#include <OdGeLinearEnt3d.h>
#include <memory>
#include <vqMathLine_d.h>

class vqMathLine_o : public vqMathLine_d
{
public:
  vqMathLine_o(vqObject* parent, vqMathLineType_e type);
  vqMathLine_o(vqObject* parent, double x1, double y1, double z1, double x2, double y2, double z2,
               vqMathLineType_e type);
  vqMathLine_o(vqObject* parent, double x, double y, double z, const OdGeVector3d& direction, vqMathLineType_e type);
  ~vqMathLine_o() override;

  int IsSame(vqMathLine* other) override;
  int get_StartPoint(vqMathPoint** point) override;
  // The end point stays.
  int put_StartPoint(vqMathPoint* point) override;
  int get_EndPoint(vqMathPoint** point) override;
  // The start point stays.
  int put_EndPoint(vqMathPoint* point) override;
  int GetType(vqMathLineType_e* type) override;
  int GetDirection(vqMathVector** direction) override;
  // Only a bounded line has a length: 0 (with 0 written) for the others.
  int GetLength(double* length) override;
  int IsParallelToLine(vqMathLine* line, double tolerance, bool* result) override;
  int IsPerpendicularToLine(vqMathLine* line, double tolerance, bool* result) override;
  int TransformBy(vqMathTransform* transform) override;
  // 1 with no point when they do not meet.
  int IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point) override;
  int IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point) override;
  int GetClosestPointTo(vqMathPoint* point, vqMathPoint** result) override;
  // The point on the other line first, then the one on this line.
  int GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onOther, vqMathPoint** onThis) override;
  // The point on the arc first, then the one on this line: the pair by
  // which they come closest, the line taken within its own bounds (a ray
  // from its start, an unbounded line both ways).
  int GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onArc, vqMathPoint** onThis) override;
  int GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onArc, vqMathPoint** onThis) override;

  // The point of this line nearest a math line or a math point; false for
  // any other object.
  int GetClosestPointTo(vqObject* object, vqMathPoint** result);
  int IsParallelToPlane(vqMathPlane* plane, double tolerance, bool* result);
  int IsPerpendicularToPlane(vqMathPlane* plane, double tolerance, bool* result);

  // The start point and the point at parameter 1 (the end of a segment).
  OdGePoint3d StartPoint() const { return m_line->pointOnLine(); }
  OdGePoint3d EndPoint() const { return m_line->evalPoint(1); }

  std::unique_ptr<OdGeLinearEnt3d> m_line;
  vqMathLineType_e m_type;

private:
  void setPoints(const OdGePoint3d& start, const OdGePoint3d& end);
};

// The kit line of a math line; null for none.
const OdGeLinearEnt3d* vqMathLineValue(vqMathLine* line);
