// The angle, orientation and direction prompts.
#include "CJxUserIOImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxUnitsFormatter.h>
#include <CJxUserIOLineTracker.h>
#include <CJxUtils.h>
#include <OdDbDatabase.h>
#include <OdGePlane.h>
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxUserIOImpl", text)); }
const double kTwoPi = 6.283185307179586;

// The result lies in [0, 2pi), measured counterclockwise from the x axis. atan2 gives the lower
// half plane as negative angles, so (0, -1) comes out as -pi/2 and is raised to 3pi/2. A zero
// vector gives 0.
double angleOfVector(double x, double y)
{
  double a = std::atan2(y, x);
  if (a < 0)
    a += kTwoPi;
  // A tiny negative angle such as -1e-20 rounds to exactly kTwoPi when the full turn is added.
  // Without this step the result would leave the half-open range.
  if (a >= kTwoPi)
    a = 0;
  return a;
}

// The angle from a to b about the normal, counterclockwise, in [0, 2pi).
double angleAbout(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& normal)
{
  const OdGeVector3d c = OdGeMatrix3d::cross(a, b);
  // The sine and the cosine both carry the factor |a||b|, so atan2 needs no unit vectors. The
  // length of the normal appears in the sine alone and has to be divided out; the floor of 1e-300
  // keeps a zero normal from dividing by zero. With a = (1,0,0) and b = (0,1,0), the normal
  // (0,0,1) gives pi/2 and (0,0,-1) gives 3pi/2.
  const double sine = (c.x * normal.x + c.y * normal.y + c.z * normal.z) / std::max(normal.length(), 1e-300);
  const double cosine = a.x * b.x + a.y * b.y + a.z * b.z;
  return angleOfVector(cosine, sine);
}

// Rodrigues' rotation formula: the part of v along the axis stays, the rest turns by the
// right-hand rule. (1,0,0) turned by pi/2 about (0,0,1) becomes (0,1,0). The axis may have any
// nonzero length, the angle is in radians.
OdGeVector3d rotateAbout(const OdGeVector3d& v, const OdGeVector3d& axis, double angle)
{
  const OdGeVector3d k = OdGeMatrix3d::unit(axis);
  const double c = std::cos(angle), s = std::sin(angle);
  const OdGeVector3d kxv = OdGeMatrix3d::cross(k, v);
  const double kv = k.x * v.x + k.y * v.y + k.z * v.z;
  return v * c + kxv * s + k * (kv * (1 - c));
}
}

int CJxUserIOImpl::GetAngle(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                            double* result, CJxRange<double>*, CJxEdInputTracker* tracker, const CJxString& errorText,
                            bool unused, std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane)
{
  BeginInput();
  if (workingPlane)
    SetWorkingPlane(*workingPlane);
  double value = 0;
  Fire_BeginGetAngle();
  // Read before the base point replaces LASTPOINT, so that the closing step can put the drawing's
  // own value back.
  const OdGePoint3d kept = GetLASTPOINTOfDrawing();
  if (basePoint)
    SetLASTPOINTImpl(*basePoint);
  CJxString text;
  return runAttempts(
    [&] { return GetAngleInternal(prompt, defaultValue, basePoint, &value, tracker, errorText, false, trackers, text); },
    [&](int code, bool answered) {
      // After a successful prompt with a base point, LASTPOINT stays at that base point. An
      // unanswered prompt, or one that ends with another code, gets the earlier point back.
      if (!answered || (code != 5100 && basePoint))
        SetLASTPOINTImpl(kept);
      // The caller's variable is written on success alone, so a cancel leaves it as it was. The
      // end event is still fired for the other codes, with value at its initial 0 if no angle was
      // taken.
      if (code == 5100 && result)
        *result = value;
      Fire_EndGetAngle(code, value);
    });
}

int CJxUserIOImpl::GetOrient(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                             double* result, CJxRange<double>*, CJxEdInputTracker* tracker, const CJxString& errorText,
                             bool unused, std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane)
{
  BeginInput();
  if (workingPlane)
    SetWorkingPlane(*workingPlane);
  double local = 0;
  // The attempt writes straight through out. The local stands in when the caller wants no result,
  // so that the end event has a number to report.
  double* out = result ? result : &local;
  Fire_BeginGetOrientation();
  const OdGePoint3d kept = GetLASTPOINTOfDrawing();
  if (basePoint)
    SetLASTPOINTImpl(*basePoint);
  CJxString text;
  return runAttempts(
    [&] { return GetOrientInternal(prompt, defaultValue, basePoint, out, tracker, errorText, false, trackers, text); },
    [&](int code, bool answered) {
      if (!answered || (code != 5100 && basePoint))
        SetLASTPOINTImpl(kept);
      Fire_EndGetOrientation(code, *out);
    });
}

// Wraps GetAngle, which works from the plane's own x axis, for callers whose directions are
// measured in the frame that planeToWorld derives from the normal alone. The default is converted
// on the way in and the answer on the way out. The input bracket, the events and LASTPOINT are
// left to GetAngle.
int CJxUserIOImpl::GetDirection(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                                double* result, CJxRange<double>* range, CJxEdInputTracker* tracker,
                                const CJxString& errorText, bool unused, std::vector<CJxTracker*>* trackers,
                                const OdGePlane* workingPlane)
{
  const OdGePlane plane = workingPlane ? *workingPlane : GetWorkingPlane();
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  plane.getCoordSystem(origin, xAxis, yAxis);
  const OdGeVector3d normal = OdGeMatrix3d::unit(OdGeMatrix3d::cross(xAxis, yAxis));
  double given = 0;
  const double* defaultAngle = nullptr;
  if (defaultValue) {
    // The default is a direction in the normal's frame. It is carried into world space and then
    // measured from the plane's x axis. With normal +Z and an x axis turned by 30 degrees, a
    // default of 90 degrees is offered as 60.
    const OdGeVector3d world = rotateAbout(OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1), *defaultValue);
    const OdGeVector3d inPlane = OdGeMatrix3d::planeToWorld(normal) * world;
    given = angleAbout(xAxis, inPlane, normal);
    defaultAngle = &given;
  }
  double angle = 0;
  const int code = GetAngle(prompt, defaultAngle, basePoint, &angle, range, tracker, errorText, unused, trackers,
                            workingPlane);
  if (code == 5100 && result) {
    // The reverse of the default's conversion: the angle is laid off from the plane's x axis,
    // taken into the normal's frame and measured from (1,0,0) there. In the example above, 60
    // degrees from GetAngle becomes 90.
    const OdGeVector3d v = OdGeMatrix3d::worldToPlane(normal) * rotateAbout(xAxis, normal, angle);
    *result = angleAbout(OdGeVector3d(1, 0, 0), v, OdGeVector3d(0, 0, 1));
  }
  return code;
}

int CJxUserIOImpl::GetAngleInternal(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                                    double* result, CJxEdInputTracker* tracker, const CJxString& errorText, bool,
                                    std::vector<CJxTracker*>* trackers, CJxString& text)
{
  return angleBody(false, prompt, defaultValue, basePoint, result, tracker, errorText, trackers, text);
}

int CJxUserIOImpl::GetOrientInternal(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                                     double* result, CJxEdInputTracker* tracker, const CJxString& errorText, bool,
                                     std::vector<CJxTracker*>* trackers, CJxString& text)
{
  return angleBody(true, prompt, defaultValue, basePoint, result, tracker, errorText, trackers, text);
}

// One attempt at an angle or orientation prompt. The first loop finds the starting point, unless a
// base point supplies it, and the second finds the other end of the line. An angle given as such
// ends the attempt in either loop. The result is written when 5100 is returned; the other codes
// leave it alone.
int CJxUserIOImpl::angleBody(bool orient, const CJxString& prompt, const double* defaultValue,
                             const OdGePoint3d* basePoint, double* result, CJxEdInputTracker* tracker,
                             const CJxString& errorText, std::vector<CJxTracker*>* trackers, CJxString& text)
{
  const bool dashed = (InitgetFlags() & 32) != 0;
  m_currentPrompt = prompt;
  m_userInput.clear();
  text.clear();
  OdGePoint3d first, second;
  const OdGePoint3d kept = GetLASTPOINTOfDrawing();
  // The loops return from many places and the calls in them may throw, so LASTPOINT is put back by
  // a destructor. This also undoes the base point set below, going back to the value read on entry
  // to this attempt.
  struct Restore {
    CJxUserIOImpl* io;
    OdGePoint3d point;
    ~Restore() { io->SetLASTPOINTImpl(point); }
  } restore{this, kept};
  OdDbDatabase* db = GetDatabase();
  const int aunits = db ? db->getAUNITS() : 0;
  const bool keywords = !m_keywords.GetKeywords().empty();
  CJxUnitsFormatter* f = GetUnitsFormatter();
  auto reading = [&](const CJxString& t, int units, double& angle) {
    if (!f)
      return false;
    return (orient ? f->StringToOrient(angle, t, units) : f->StringToAngle(angle, t, units)) == 5100;
  };
  // An orientation is returned as measured. An angle goes through getRemAngleOf with ANGDIR and
  // ANGBASE, taken from the active document's drawing if there is one and else from this prompt's.
  // Typed and measured angles both pass here, so they follow the same convention.
  auto answerOf = [&](double angle) {
    if (orient)
      return angle;
    OdDbDatabase* active = db;
    if (CJxDocument* doc = ACTIVE_DOCUMENT())
      if (doc->GetJxDatabase())
        active = doc->GetJxDatabase();
    return active ? CJxUtils::getRemAngleOf(angle, active->getANGDIR(), active->getANGBASE()) : angle;
  };
  auto setResult = [&](double v) {
    if (result)
      *result = v;
  };
  // kNothing means that no reading took the answer, which leads to the error message and another
  // round. kReal, a distance, arises in the second loop only.
  enum Kind { kNothing, kAngle, kPoint, kReal };
  // Text none of the readings took: the default, the text as it is, or 0
  // when the attempt goes on.
  auto untaken = [&](const CJxString& t, int flags, bool freeText) {
    // The default is dereferenced on 5100, which relies on untakenText giving that code only when
    // it was told that a default exists. The default is stored unchanged, without passing through
    // answerOf.
    const int code = untakenText(t, flags, defaultValue != nullptr, freeText);
    if (code == 5100)
      setResult(*defaultValue);
    return code;
  };

  if (basePoint) {
    first = *basePoint;
    SetLASTPOINTImpl(first);
  } else {
    bool gotPoint = false;
    while (!gotPoint) {
      CJxUserIOTracker main(tracker);
      OdResBufPtr answer = waitAnswer(prompt, true, false, &main, nullptr, trackers, !orient);
      const int flags = InitgetFlags();
      if (const int end = endingAnswer(answer))
        return end;
      const int type = answer->restype();
      Kind kind = kNothing;
      double angle = 0, n = 0;
      if (type == 5005) {
        PrintParameter(answer);
        const CJxString t(answer->getString());
        OdGePoint3d p;
        const OdGePoint3d last = GetLASTPOINTOfDrawing();
        // The point reading comes first, so text that both readings would accept counts as a
        // point. An angle is tried in the drawing's AUNITS before the -1 reading.
        if (f && f->StringToPoint(t, 0, &last, p) == 5100) {
          answer = OdResBuf::newRb(5009, p);
          kind = kPoint;
        } else if (reading(t, aunits, angle) || reading(t, -1, angle)) {
          answer = OdResBuf::newRb(5004, angle);
          kind = kAngle;
        } else if (const int code = untaken(t, flags, true)) {
          return code;
        }
      } else if (type == 5002 || type == 5009) {
        kind = kPoint;
      } else if (numberOf(answer, n)) {
        PrintParameter(answer);
        // A plain number counts as an angle in the drawing's AUNITS and is converted. A 5004
        // answer, handled next, is taken as an angle already. If the conversion fails, kind stays
        // kNothing and the prompt asks again.
        if (CJxUtils::ConvertAngle(&angle, n, aunits) == 5100) {
          answer = OdResBuf::newRb(5004, angle);
          kind = kAngle;
        }
      } else if (type == 5004) {
        PrintParameter(answer);
        angle = answer->getDouble();
        kind = kAngle;
      } else {
        CJxString t;
        if (!CJxUtils::ConvertToString(answer, t))
          return -5001;
      }
      // Text already recorded for this attempt is kept. Otherwise the answer, by now replaced by
      // the value read from it, supplies the text.
      if (kind != kNothing && m_userInput.empty())
        CJxUtils::ConvertToString(answer, m_userInput);
      if (kind == kAngle) {
        setResult(answerOf(angle));
        return 5100;
      }
      if (kind == kPoint) {
        first = answer->getPoint3d();
        gotPoint = true;
        break;
      }
      wrongKindMessage(errorText, keywords, "Requires valid numeric angle or two points.",
                       "Requires valid numeric angle or two points, or option keyword.");
    }
  }

  const CJxString secondPrompt = basePoint ? prompt : CJxString(L"<b>") + tr("Specify second point") + CJxString(L"</b>&raquo;");
  // The prompt shown again after a transparent command is this one.
  m_currentPrompt = secondPrompt;
  second = OdGePoint3d::kOrigin;
  SetBasePoint(&first);
  for (;;) {
    // Each round gets a new line from the first point. The wait uses the raw pointer, so the
    // object is released only after it returns, and before any message or nested work on the
    // answer.
    std::unique_ptr<CJxUserIOLineTracker> line(new CJxUserIOLineTracker(tracker, first, dashed, false));
    OdResBufPtr answer = waitAnswer(secondPrompt, true, false, line.get(), line.get(), trackers, true);
    line.reset();
    const int flags = InitgetFlags();
    if (const int end = endingAnswer(answer))
      return end;
    const int type = answer->restype();
    Kind kind = kNothing;
    double angle = 0, distance = 0, n = 0;
    if (type == 5005) {
      PrintParameter(answer);
      const CJxString t(answer->getString());
      OdGePoint3d p;
      // Here the reference for a relative point is the first point, not LASTPOINT.
      if (f && f->StringToPoint(t, 0, &first, p) == 5100) {
        answer = OdResBuf::newRb(5009, p);
        kind = kPoint;
      } else if (basePoint && (reading(t, aunits, angle) || reading(t, -1, angle))) {
        answer = OdResBuf::newRb(5004, angle);
        kind = kAngle;
      } else if (!basePoint && f && f->StringToReal(distance, t, false, true) == 5100) {
        answer = OdResBuf::newRb(5001, distance);
        kind = kReal;
      } else if (const int code = untaken(t, flags, false)) {
        return code;
      }
    } else if (type == 5002 || type == 5009) {
      kind = kPoint;
    } else if (numberOf(answer, n)) {
      PrintParameter(answer);
      if (basePoint) {
        if (CJxUtils::ConvertAngle(&angle, n, aunits) == 5100) {
          answer = OdResBuf::newRb(5004, angle);
          kind = kAngle;
        }
      } else {
        distance = n;
        answer = OdResBuf::newRb(5001, n);
        kind = kReal;
      }
    } else if (type == 5004) {
      PrintParameter(answer);
      angle = answer->getDouble();
      kind = kAngle;
    } else {
      // Any other answer that can be put into words ends the attempt with -5005, its text left in
      // m_userInput for the caller.
      if (!CJxUtils::ConvertToString(answer, m_userInput))
        return -5001;
      return -5005;
    }
    if (kind != kNothing && m_userInput.empty())
      CJxUtils::ConvertToString(answer, m_userInput);
    if (kind == kAngle) {
      setResult(answerOf(angle));
      return 5100;
    }
    if (kind == kReal) {
      OdGePoint3d start;
      if (!GetBasePoint(start))
        start = GetLASTPOINTOfDrawing();
      // The distance is laid off from the start towards the cursor. From (0,0) with the cursor at
      // (3,4), 10 gives (6,8). A negative distance points the opposite way, and a cursor on the
      // start gives no direction, so the second point falls on the start.
      const OdGeVector3d d = GetRubberLinePoint() - start;
      second = d.length() > OdGeTol().equalPoint() ? start + d * (distance / d.length()) : start;
    } else if (kind == kPoint) {
      second = answer->getPoint3d();
    } else {
      wrongKindMessage(errorText, keywords, "Requires valid numeric angle or second point.",
                       "Requires valid numeric angle or second point, or option keyword.");
      continue;
    }
    // Both points go into the working plane before measuring, and their height above it is
    // ignored. From (1,1) to (1,3) in plane coordinates the vector is (0,2), an angle of pi/2.
    const OdGeMatrix3d toPlane = WorldToWorkingPlaneMatrix();
    const OdGePoint3d a = toPlane * first, b = toPlane * second;
    const double measured = angleOfVector(b.x - a.x, b.y - a.y);
    setResult(answerOf(measured));
    return 5100;
  }
}
