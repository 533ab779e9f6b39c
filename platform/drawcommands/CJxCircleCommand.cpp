/*
 * Asks for a centre or one of two keywords, works out a centre and radius from the answers, and
 * appends the circle to the current space. The user input reports Enter and keywords as
 * exceptions, so the catch blocks are ordinary branches of the dialogue. Each branch ends in
 * addCircle, which also remembers the radius as the next default, or returns with nothing drawn.
 */
#include "CJxCircleCommand.h"
#include "JxDrawSpace.h"
#include <OdDbCircle.h>
#include <OdEdUserIO.h>
#include <cmath>

namespace {
OdString tr(const char* text) { return JxDrawSpace::Tr("CJxCircleCommand", text); }

// The radius of the last circle, offered as the default of the next one.
double g_lastRadius = 1.0;

// The centre of the circle through three points; false when they lie on a line.
bool circumcentre(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& centre)
{
  // Four times the signed area of the triangle in plan, so it nears zero as the points line up.
  // For (0,0), (4,0), (0,3) it is 24, and the centre comes out at (48 / 24, 36 / 24) = (2, 1.5).
  // The z of a is kept, so the distance from the centre to a is the radius in plan.
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12)
    return false;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  centre = OdGePoint3d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z);
  return true;
}

void addCircle(OdDbDatabase* database, const OdGePoint3d& centre, double radius)
{
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter(centre);
  circle->setRadius(radius);
  JxDrawSpace::Append(database, circle.get());
  // Set only once Append has succeeded; the value is shared by all drawings.
  g_lastRadius = radius;
}

// A distance from the centre (the drawing's last point); asked again until positive.
double positiveDistance(OdEdUserIO* io, const OdString& prompt, double defaultValue, const OdString& keywords)
{
  // Left by a positive value or by an exception from getDist, such as a keyword, which the caller
  // handles.
  for (;;) {
    const double value = io->getDist(prompt, OdEd::kInpFromLastPoint, defaultValue, keywords);
    if (value > 0)
      return value;
    io->putString(tr("\nValue must be positive and nonzero."));
  }
}
}

const OdString CJxCircleCommand::localName() const { return tr("CIRCLE"); }

void CJxCircleCommand::execute(OdEdCommandContext* pCmdCtx)
{
  OdDbDatabase* database = JxDrawSpace::DatabaseOf(pCmdCtx);
  OdEdUserIO* io = JxDrawSpace::UserIOOf(pCmdCtx);
  OdGePoint3d centre;
  try {
    centre = io->getPoint(tr("\nSpecify center point for circle or [3P/2P]: "), OdEd::kInpThrowEmpty, nullptr,
                          tr("3P 2P") + OdString(L" _3P 2P"));
  } catch (const OdEdEmptyInput&) {
    return;
  } catch (const OdEdKeyword& keyword) {
    // The index follows the order in the keyword list: 0 is 3P, and the other one, 2P, falls
    // through to the code below.
    if (keyword.keywordIndex() == 0) {
      const OdGePoint3d a = io->getPoint(tr("\nSpecify first point on circle: "));
      io->setLASTPOINT(a);
      const OdGePoint3d b = io->getPoint(tr("\nSpecify second point on circle: "), OdEd::kInpFromLastPoint);
      io->setLASTPOINT(b);
      const OdGePoint3d c = io->getPoint(tr("\nSpecify third point on circle: "), OdEd::kInpFromLastPoint);
      OdGePoint3d m;
      if (!circumcentre(a, b, c, m)) {
        io->putString(tr("\nThe three points lie on a line; no circle passes through them."));
        return;
      }
      addCircle(database, m, m.distanceTo(a));
      return;
    }
    const OdGePoint3d a = io->getPoint(tr("\nSpecify first end point of circle's diameter: "));
    io->setLASTPOINT(a);
    const OdGePoint3d b = io->getPoint(tr("\nSpecify second end point of circle's diameter: "), OdEd::kInpFromLastPoint);
    const double radius = a.distanceTo(b) / 2;
    // Two equal end points give a radius of zero.
    if (radius <= 0) {
      io->putString(tr("\nValue must be positive and nonzero."));
      return;
    }
    addCircle(database, OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2), radius);
    return;
  }
  // positiveDistance measures from the last point, so the centre must be set before it is called.
  io->setLASTPOINT(centre);
  double radius;
  try {
    const OdString prompt = tr("\nSpecify radius of circle or [Diameter] <%1>: ");
    radius = positiveDistance(io, OdString(QString::fromStdWString(prompt.str()).arg(g_lastRadius).toStdWString()),
                              g_lastRadius, tr("Diameter") + OdString(L" _Diameter"));
  } catch (const OdEdKeyword&) {
    const OdString prompt = tr("\nSpecify diameter of circle <%1>: ");
    // Prompt, default and answer are diameters here, halved at the end: a last radius of 1 offers
    // 2, and accepting it gives 1 again.
    radius = positiveDistance(io, OdString(QString::fromStdWString(prompt.str()).arg(2 * g_lastRadius).toStdWString()),
                              2 * g_lastRadius, OdString()) / 2;
  }
  addCircle(database, centre, radius);
}
