#pragma once
// vqCustomCoordinateSystem_o: a coordinate system of a document (type id
// 81): a named record of the drawing's UCS table, or one of the document's
// special systems, which the coordinate-system manager makes once and owns
// (its children): the world, the previous, one of the six orthographic and
// the active system. A special one holds a record of no drawing and reads
// the document's state anew at every call.
#include "vqDbObjectImpl.h"
#include <OdDbUCSTableRecord.h>
#include <vqCustomCoordinateSystem_d.h>

enum vqCustomCoordinateSystemObjectType {
  vqCustomCoordinateSystemObjectType_Named = 0,
  vqCustomCoordinateSystemObjectType_World = 1,
  vqCustomCoordinateSystemObjectType_Previous = 2,
  vqCustomCoordinateSystemObjectType_Default = 3,
  vqCustomCoordinateSystemObjectType_Active = 4,
};

class vqCustomCoordinateSystem_o
  : public vqDbObjectImpl<vqCustomCoordinateSystem, vqCustomCoordinateSystem_d, OdDbUCSTableRecord>
{
public:
  vqCustomCoordinateSystem_o(vqObject* parent, OdDbObjectId const& id,
                             vqCustomCoordinateSystemObjectType kind = vqCustomCoordinateSystemObjectType_Named);
  vqCustomCoordinateSystem_o(vqObject* parent, OdDbUCSTableRecordPtr const& record,
                             vqCustomCoordinateSystemObjectType kind);

  // The record (null when it does not open or is erased).
  OdDbUCSTableRecordPtr GetUCS(bool forWrite);
  void SetDefaultFlag(vqDefaultCustomCoordinateSystem_e flag) { m_defaultFlag = flag; }
  vqCustomCoordinateSystemObjectType GetKind() const { return m_objectType; }
  // The translated name of an orthographic kind (1 to 6), else empty.
  static QString OrthographicName(int view);

  // A special system's document is its manager's.
  vqDocument_o* GetvqDoc() override;

  int IsSame(vqCustomCoordinateSystem* other) override;
  int GetName(QString* name) override;
  int GetDefaultCustomCoordinateSystemFlag(bool* isDefault, vqDefaultCustomCoordinateSystem_e* which) override;
  int GetOrigin(double* x, double* y, double* z) override;
  int GetXAxisDirection(double* x, double* y, double* z) override;
  int GetYAxisDirection(double* x, double* y, double* z) override;
  int GetZAxisDirection(double* x, double* y, double* z) override;
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
  int Activate() override;
  int CreateExtensionDictionary(vqDictionary** dictionary) override;

private:
  // The origin and axes of this system now; false when it has none.
  bool axes(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y);

  vqCustomCoordinateSystemObjectType m_objectType;
  vqDefaultCustomCoordinateSystem_e m_defaultFlag = vqDefaultCustomCoordinateSystem_e(0);
};
