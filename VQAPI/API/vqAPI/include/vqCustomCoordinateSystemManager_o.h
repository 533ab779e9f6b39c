#pragma once
// vqCustomCoordinateSystemManager_o: the coordinate systems of one document
// (type id 80), a child of the document object, made once per document. It
// hands out the special systems (made once, its children), finds, removes
// and saves named ones, and moves the current system; every move first
// pushes the current system on the drawing's history of previous ones, and
// input it refuses leaves that history and the drawing untouched.
#include <vqCustomCoordinateSystemManager_d.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdGeVector3d.h>

class vqDocument_o;
class vqCustomCoordinateSystem_o;

class vqCustomCoordinateSystemManager_o : public vqCustomCoordinateSystemManager_d
{
public:
  explicit vqCustomCoordinateSystemManager_o(vqDocument_o* document);

  int IsSame(vqCustomCoordinateSystemManager* other) override;
  int GetWorldCustomCoordinateSystem(vqCustomCoordinateSystem** out) override;
  int GetPreviousCustomCoordinateSystem(vqCustomCoordinateSystem** out) override;
  int GetNamedCustomCoordinateSystemList(QList<QString*>* names) override;
  int GetNamedCustomCoordinateSystem(QString const& name, vqCustomCoordinateSystem** out) override;
  int RemoveCustomCoordinateSystem(QString const& name, bool* removed) override;
  int GetActiveCustomCoordinateSystem(vqCustomCoordinateSystem** out) override;
  int GetDefaultCustomCoordinateSystem(vqDefaultCustomCoordinateSystem_e which,
                                       vqCustomCoordinateSystem** out) override;
  int AlignActiveCustomCoordinateSystemByEntity(vqObject* entity, QList<double> const& point) override;
  int AlignActiveCustomCoordinateSystemByView() override;
  int SetActiveCustomCoordinateSystemOrigin(double x, double y, double z) override;
  int AlignActiveCustomCoordinateSystemZAxis(double ox, double oy, double oz, double px, double py,
                                             double pz) override;
  int SaveActiveViewAs(QString const& name, vqCustomCoordinateSystem** out, vqCreateObjectResult_e* result) override;
  int AlignActiveCustomCoordinateSystemXYPlane(vqMathPoint* origin, vqMathPoint* onX, vqMathPoint* onY) override;

  // Saves the current system, then makes (origin, x, y) current, the axes
  // made orthonormal first; false, nothing changed, for zero or parallel
  // axes, a document without a drawing or a kit error.
  bool SetUCS(OdGePoint3d const& origin, OdGeVector3d const& x, OdGeVector3d const& y);

private:
  vqDocument_o* document() const;
  // The special system of a kind, made on the first call.
  vqCustomCoordinateSystem_o* special(vqCustomCoordinateSystem_o*& slot, int kind, int flag = 0);

  vqCustomCoordinateSystem_o* m_world = nullptr;
  vqCustomCoordinateSystem_o* m_previous = nullptr;
  vqCustomCoordinateSystem_o* m_active = nullptr;
  vqCustomCoordinateSystem_o* m_orthographic[6] = {};
};
