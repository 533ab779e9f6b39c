/*
 * Implements an elliptical arc over a kit curve held in m_arc, which the getters read and the
 * setters change in place. Arguments arrive as interface pointers and are cast to the concrete
 * classes, so a null or foreign object makes the call return 0. Closest points to a line are
 * worked out by the line class, and the two radius setters consult each other's getter to keep the
 * major radius at or above the minor.
 */
#include "vqMathEllipArc_o.h"
#include "vqMathCircArc_o.h"
#include "vqMathLine_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <OdGePlane.h>

vqMathEllipArc_o::vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis,
                                   vqMathVector* minorAxis, double majorRadius, double minorRadius)
    : vqMathArcImpl(vqMathPointOf(center), vqMathVectorOf(majorAxis), vqMathVectorOf(minorAxis), majorRadius,
                    minorRadius)
{
  setVqType(vqMathEllipArcType);
  if (parent)
    setVqParent(parent);
}

vqMathEllipArc_o::vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis,
                                   vqMathVector* minorAxis, double majorRadius, double minorRadius, double startAngle,
                                   double endAngle)
    : vqMathArcImpl(vqMathPointOf(center), vqMathVectorOf(majorAxis), vqMathVectorOf(minorAxis), majorRadius,
                    minorRadius, startAngle, endAngle)
{
  setVqType(vqMathEllipArcType);
  if (parent)
    setVqParent(parent);
}

vqMathEllipArc_o::~vqMathEllipArc_o() = default;

int vqMathEllipArc_o::IsSame(vqMathEllipArc* other)
{
  vqMathEllipArc_o* o = dynamic_cast<vqMathEllipArc_o*>(other);
  // A failed cast gives null, so a null or foreign argument compares as different.
  return o && m_arc == o->m_arc;
}

int vqMathEllipArc_o::GetMajorAxis(vqMathVector** axis)
{
  if (!axis)
    return 0;
  *axis = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_arc.majorAxis()));
  return 1;
}

int vqMathEllipArc_o::GetMinorAxis(vqMathVector** axis)
{
  if (!axis)
    return 0;
  *axis = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_arc.minorAxis()));
  return 1;
}

int vqMathEllipArc_o::SetAxes(vqMathVector* majorAxis, vqMathVector* minorAxis)
{
  vqMathVector_o* a = dynamic_cast<vqMathVector_o*>(majorAxis);
  vqMathVector_o* b = dynamic_cast<vqMathVector_o*>(minorAxis);
  if (!a || !b)
    return 0;
  m_arc.setAxes(a->m_vector, b->m_vector);
  return 1;
}

int vqMathEllipArc_o::GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis)
{
  vqMathLine_o* l = dynamic_cast<vqMathLine_o*>(line);
  if (!l || !onLine || !onThis)
    return 0;
  // The line's method reports the arc's point first, so the two outputs are handed over in swapped
  // order.
  return l->GetClosestPointToEllipArc(this, onThis, onLine);
}

int vqMathEllipArc_o::get_MajorRadius(double* radius)
{
  if (!radius)
    return 0;
  *radius = m_arc.majorRadius();
  return 1;
}

int vqMathEllipArc_o::put_MajorRadius(double radius)
{
  // A major radius below the minor one is ignored; the call still succeeds.
  double minor = 0;
  get_MinorRadius(&minor);
  // Order matters when both radii change: going from 5 and 3 down to 2 and 1, a major radius of 2
  // set first is ignored because 2 < 3, so the minor must go first. Equal radii are accepted.
  if (radius >= minor)
    m_arc.setMajorRadius(radius);
  return 1;
}

int vqMathEllipArc_o::get_MinorRadius(double* radius)
{
  if (!radius)
    return 0;
  *radius = m_arc.minorRadius();
  return 1;
}

int vqMathEllipArc_o::put_MinorRadius(double radius)
{
  // A minor radius above the major one is ignored; the call still succeeds.
  double major = 0;
  get_MajorRadius(&major);
  // Growing is the mirror case: from 5 and 3 to 9 and 7 the major must be set first, since a minor
  // of 7 is dropped while the major is still 5.
  if (radius <= major)
    m_arc.setMinorRadius(radius);
  return 1;
}
