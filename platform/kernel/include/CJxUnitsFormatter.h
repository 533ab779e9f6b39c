#pragma once
// Reads and writes the values of one drawing in its units: typed points
// (absolute "x,y[,z]", relative "@dx,dy[,dz]", polar "d<a", relative polar
// "@d<a", world "*x,y"), distances, reals, integers and angles, and writes
// them back with the drawing's LUNITS, LUPREC, AUNITS, AUPREC, ANGBASE,
// ANGDIR and UNITMODE. Every reading and writing answers 5100 on success
// and -5001 otherwise.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdGePoint3d.h>

class OdDbDatabase;
class QString;

class JXKERNEL_API CJxUnitsFormatter {
public:
  CJxUnitsFormatter() = default;
  explicit CJxUnitsFormatter(OdDbDatabase* database) : m_database(database) {}
  void SetJxDatabase(OdDbDatabase* database) { m_database = database; }
  OdDbDatabase* GetJxDatabase() const { return m_database; }

  // A typed point, in world coordinates. What is typed is in the current
  // user coordinate system, but for a leading "*" (world coordinates).
  // basePoint (world coordinates): where relative input starts (null: the
  // origin). flags: reserved, 0.
  int StringToPoint(const CJxString& text, int flags, const OdGePoint3d* basePoint, OdGePoint3d& point) const;
  // A number. realNumber: a plain real (decimal or scientific) only; else
  // a distance, which may also be written in feet and inches or with a
  // fraction. drawingUnits: feet and inch marks only when the drawing's
  // units are engineering or architectural.
  int StringToReal(double& value, const CJxString& text, bool realNumber, bool drawingUnits) const;
  int StringToInt(int& value, const CJxString& text) const;
  // An angle as typed in the drawing's angle system (measured from
  // ANGBASE, clockwise when ANGDIR is set), answered as the angle from the
  // world X axis counterclockwise, in radians. aunits: how a plain number
  // is read (0 degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians, 4
  // surveyor's units); -1: a plain number is read in the drawing's AUNITS.
  // Degrees "30d15'10\"", grads "50g", radians "1.2r" and bearings "N45dE"
  // are read in every case.
  int StringToAngle(double& value, const CJxString& text, int aunits) const;
  // The same reading for orientations.
  int StringToOrient(double& value, const CJxString& text, int aunits) const;

  int IntToString(CJxString& text, int value) const;
  // lunits: 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5
  // fractional, -1 the drawing's LUNITS; precision -1: LUPREC.
  int RealToString(CJxString& text, int lunits, int precision, int reserved, double value) const;
  // flags: kRelativePoint writes the point as a relative one ("@x,y").
  enum { kRelativePoint = 1 };
  int PointToString(CJxString& text, const OdGePoint2d& point, int flags, int lunits, int precision,
                    wchar_t separator) const;
  int PointToString(CJxString& text, const OdGePoint3d& point, int flags, int lunits, int precision,
                    wchar_t separator) const;
  // The same as a QString, for displays that show it at once.
  int PointToString(QString& text, const OdGePoint3d& point, int flags, int lunits, int precision,
                    wchar_t separator) const;
  // aunits, precision -1: the drawing's AUNITS and AUPREC. absolute: the
  // value is measured from the world X axis (it is then written in the
  // drawing's angle system); else it is measured from ANGBASE already.
  int AngleToString(CJxString& text, int aunits, int precision, int reserved, bool absolute, double value) const;

  // Points between the drawing's current user coordinate system (its
  // UCSORG, UCSXDIR and UCSYDIR) and the world system. Each takes the
  // result and the source (they may be the same point) and answers 5100.
  int UcsToWcs(OdGePoint3d& result, const OdGePoint3d& source) const;
  int WcsToUcs(OdGePoint3d& result, const OdGePoint3d& source) const;
  OdGePoint3d UcsToWcs(const OdGePoint3d& point) const;
  OdGePoint3d WcsToUcs(const OdGePoint3d& point) const;

  // The pieces, with every setting given.
  static CJxString FormatDistance(double value, int lunits, int precision, int unitmode);
  static CJxString FormatAngle(double radians, int aunits, int precision, int unitmode);
  // A distance in any notation; false when the text is none.
  static bool ParseDistance(const std::wstring& text, double& value, bool allowFeetInches);
  static bool ParseReal(const std::wstring& text, double& value);
  // An angle in the notation of the units code (-1: only with a mark);
  // the number as written, in radians, without ANGBASE or ANGDIR.
  static bool ParseAngle(const std::wstring& text, int aunits, double& radians);

private:
  // The user system's origin and unit axes in world coordinates.
  void UcsAxes(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z) const;
  int lunits() const;
  int luprec() const;
  int aunits() const;
  int auprec() const;
  int unitmode() const;
  double angbase() const;
  bool angdir() const;

  OdDbDatabase* m_database = nullptr;
};
