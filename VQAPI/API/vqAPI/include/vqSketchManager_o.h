#pragma once
// vqSketchManager_o: the sketch manager of one model or sheet (type id 12),
// through which add-ins and scripts draw into that space. Every insert
// builds a kit entity, fills it from the arguments and hands it to the
// creation pipeline: one labelled undo record, the entity appended to the
// manager's own space, and the API object bound to it returned (found again
// when one is already bound). In the application's temporary-entity mode
// nothing enters the drawing: the entity is only wrapped in a new object
// that has no parent.
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include <CJxDatabase.h>
#include <CJxString.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdGeMatrix3d.h>
#include <vector>
#include <vqSketchManager_d.h>

class vqDbObject;
class OdDbHatch;

class vqSketchManager_o : public vqSketchManager_d
{
public:
  // A manager under its model (type 3) or sheet (type 4).
  explicit vqSketchManager_o(vqObject* parent);

  int IsSame(vqSketchManager* other) override;
  int GetBoundingBox(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2) override;
  int InsertLine(double startX, double startY, double startZ, double endX, double endY, double endZ,
                 vqLine** line) override;
  int InsertCircle(double centerX, double centerY, double centerZ, double radius, vqCircle** circle) override;
  int InsertCircleByDiameter(double centerX, double centerY, double centerZ, double diameter,
                             vqCircle** circle) override;
  int InsertRay(double startX, double startY, double startZ, double throughX, double throughY, double throughZ,
                vqRay** ray) override;
  int InsertInfiniteLine(double x1, double y1, double z1, double x2, double y2, double z2,
                         vqInfiniteLine** line) override;
  int InsertEllipseDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance,
                                       vqEllipseArc** ellipse) override;
  int InsertEllipseRotation(double x1, double y1, double x2, double y2, double rotation,
                            vqEllipseArc** ellipse) override;
  int InsertEllipseArcDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance,
                                          double startAngle, double endAngle, vqEllipseArc** ellipse) override;
  int InsertEllipseArcRotation(double x1, double y1, double x2, double y2, double rotation, double startAngle,
                               double endAngle, vqEllipseArc** ellipse) override;
  int InsertPolyline2D(QList<double> const& coordinates, bool closed, vqPolyLine** polyline) override;
  int InsertPolyline3D(QList<double> const& coordinates, bool closed, vqPolyLine3D** polyline) override;
  int InsertSpline(QList<double> const& coordinates, bool closed, double startTangencyX, double startTangencyY,
                   double startTangencyZ, double endTangencyX, double endTangencyY, double endTangencyZ,
                   vqSpline** spline) override;
  int InsertCircleBy3Points(vqMathPoint* firstPoint, vqMathPoint* secondPoint, vqMathPoint* thirdPoint,
                            vqCircle** circle) override;
  int InsertArcBy3Points(vqMathPoint* firstPoint, vqMathPoint* secondPoint, vqMathPoint* thirdPoint,
                         vqCircleArc** arc) override;
  int InsertArcByCenter2Points2(vqMathPoint* centerPoint, vqMathPoint* firstPoint, vqMathPoint* secondPoint,
                                vqCircleArc** arc) override;
  int InsertPoint(double pointX, double pointY, double pointZ, vqPoint** point) override;
  int GetEntities(vqSelectionFilter* filter, QList<QString*> const& layerNames, QList<long>* types,
                  QList<vqObject*>* entities) override;
  int InsertArc(double centerX, double centerY, double centerZ, double radius, double startAngle, double endAngle,
                vqCircleArc** arc) override;
  int InsertArcByCenter2Points(QList<double> const& centerPoint, QList<double> const& firstPoint,
                               QList<double> const& secondPoint, vqCircleArc** arc) override;

  // Editing: each operation builds one matrix and applies it to the listed
  // entities or to copies of them in this space. Items that are null or no
  // entity take no part; entities on locked layers are passed over.
  int CopyEntities(double dx, double dy, double dz, QList<long> const& types,
                   QList<vqObject*> const& entities) override;
  int MoveEntities(double dx, double dy, double dz, QList<vqObject*> const& entities) override;
  int RotateEntities(double pivotX, double pivotY, double angle, QList<long> const& types,
                     QList<vqObject*> const& entities) override;
  int ScaleEntities(double baseX, double baseY, double baseZ, double factor, QList<long> const& types,
                    QList<vqObject*> const& entities) override;
  int MirrorEntities(double x1, double y1, double z1, double x2, double y2, double z2, bool deleteSource,
                     QList<long> const& types, QList<vqObject*> const& entities) override;
  int Rotate3DEntities(vqMathPoint* first, vqMathPoint* second, double angle,
                       QList<vqObject*> const& entities) override;
  int Mirror3DEntities(vqMathPoint* first, vqMathPoint* second, vqMathPoint* third, bool deleteSource,
                       QList<vqObject*> const& entities) override;
  int AlignEntities1Point(vqMathPoint* source, vqMathPoint* destination, QList<vqObject*> const& entities) override;
  int AlignEntities2Point(vqMathPoint* source1, vqMathPoint* destination1, vqMathPoint* source2,
                          vqMathPoint* destination2, bool scale, QList<vqObject*> const& entities) override;
  int AlignEntities3Point(vqMathPoint* source1, vqMathPoint* destination1, vqMathPoint* source2,
                          vqMathPoint* destination2, vqMathPoint* source3, vqMathPoint* destination3,
                          QList<vqObject*> const& entities) override;
  int Align3DEntities(vqMathPoint* base1, vqMathPoint* base2, vqMathPoint* base3, vqMathPoint* destination1,
                      vqMathPoint* destination2, vqMathPoint* destination3,
                      QList<vqObject*> const& entities) override;
  int AddTemporaryEntity(vqObject* entity) override;

  // Explosion, draw order, hatches, regions and the state of one object.
  // An explosion is one undo record, passes over entities it cannot open
  // for write and stops at the first that fails; its pieces become the
  // host's previous selection and the API's selection.
  int ExplodeEntities(QList<vqObject*> const& entities) override;
  // Draw order through the space's draw-order table (made when missing);
  // entities on locked layers do not move, references count all the same.
  int BringToFrontEntities(QList<vqObject*> const& entities) override;
  int SendToBackEntities(QList<vqObject*> const& entities) override;
  int BringAboveEntities(QList<vqObject*> const& entities, QList<vqObject*> const& references) override;
  int SendToUnderEntities(QList<vqObject*> const& entities, QList<vqObject*> const& references) override;
  // Hatches through the automation helper; a pattern scale of 0 or less
  // is refused before anything is made.
  int InsertHatchByBoundary(QList<long> const& counts, QList<double> const& points, QString const& pattern,
                            double scale, double angle, vqHatch** hatch) override;
  int InsertHatchByEntities(QList<vqObject*> const& entities, QString const& pattern, double scale, double angle,
                            vqHatch** hatch) override;
  int InsertHatchByInternalPoints(QList<double> const& points, QString const& pattern, double scale, double angle,
                                  vqHatch** hatch) override;
  // One region per closed planar loop of the listed curves, appended to
  // the list; with DELOBJ on, the curves a region was made of are erased
  // (never those on locked layers).
  int InsertRegion(QList<vqObject*> const& entities, QList<vqRegion*>* regions) override;
  int IsObjectErased(vqObject* object, bool* erased) override;
  int SetObjectErased(vqObject* object, bool value) override;
  int GetObjectLayer(vqObject* object, QString* layer) override;
  int SetObjectLayer(vqObject* object, QString const& layer) override;
  int IsObjectVisible(vqObject* object, bool* visible) override;
  int SetObjectVisible(vqObject* object, bool visible) override;

  // True when the list is not empty and every item is an entity object of
  // this manager's space.
  bool TestEntities(QList<vqObject*> const& entities);
  // The frame with origin p1, x axis towards p2 and p3 in its XY plane.
  static void MatrixBy3Points(OdGePoint3d const& p1, OdGePoint3d const& p2, OdGePoint3d const& p3,
                              OdGeMatrix3d& result);
  // The point a set of entities is placed by, judged by the last of them;
  // the origin for an empty list.
  OdGePoint3d getBasePoint(OdDbObjectIdArray const& ids);

  // The API document of the model or sheet; null for another parent.
  vqDocument_o* GetvqDoc();
  // The drawing: the host document's, or the one an API document over a
  // drawing alone holds; null when there is none.
  CJxDatabase* GetDatabase();
  // The manager's space opened for write: the model space for a model, the
  // sheet's own layout block for a sheet; null when it does not open.
  OdDbBlockTableRecordPtr GetBlockTableRecord();
  // Starts the operation's undo record unless a command runs.
  void StartUndoRecord(CJxString const& label);

  // The creation pipeline. Returns the API object of the appended entity
  // (or of the wrapped one in temporary-entity mode); null when the kit
  // gave the entity no id. idOut, when given, receives the new id. The
  // space an insert already holds open is appended to; without it the
  // space is opened here.
  template <class T, class K>
  T* createVqObject(OdSmartPtr<K> const& entity, CJxString const& label, OdDbObjectId* idOut = nullptr,
                    OdDbBlockTableRecord* heldSpace = nullptr)
  {
    bool temporary = false;
    if (vqApplication_o* app = vqApplication_o::GetVqApplication())
      app->get_TemporaryEntityMode(&temporary);
    if (temporary)
      return new T(nullptr, entity);
    StartUndoRecord(label);
    OdDbObjectId id;
    if (heldSpace) {
      id = heldSpace->appendOdDbEntity(entity.get());
    } else {
      OdDbBlockTableRecordPtr space = GetBlockTableRecord();
      if (space.isNull())
        return nullptr;
      id = space->appendOdDbEntity(entity.get());
    }
    if (idOut)
      *idOut = id;
    if (id.isNull())
      return nullptr;
    // The entity is in hand: an API object already bound to it (a reactor
    // of the drawing may have made one on the append) is found on it.
    vqObject* found = nullptr;
    if (vqDocument_o::FindvqObjectByPtr<T>(OdDbObjectPtr(entity.get()), &found))
      return static_cast<T*>(found);
    return new T(GetvqDoc(), id);
  }

private:
  // The draw-order moves: 0 to the top, 1 to the bottom, 2 above the
  // topmost reference, 3 below the bottommost.
  int drawOrderMove(QList<vqObject*> const& entities, QList<vqObject*> const* references, int how);
  // The hatch inserts after their own checks: the helper's hatch as the
  // out object.
  int finishHatch(OdSmartPtr<OdDbHatch> const& made, bool success, bool temporary, vqHatch** hatch);

  // The parent GetvqDoc last cast, the cast, and the parent's document when
  // the parent is its child.
  vqObject* m_pCastParent = nullptr;
  vqDbObject* m_pOwner = nullptr;
  vqDocument_o* m_pOwnDoc = nullptr;

  // The copy and the mirror in temporary-entity mode.
  int CopyNonDbEntities(double dx, double dy, double dz, QList<vqObject*> const& entities);
  int MirrorNonDBEntities(OdGeMatrix3d matrix, bool eraseSource, QList<vqObject*> const& entities);
  // Whether the kit entity lies on a locked layer of this drawing.
  bool onLockedLayer(OdDbEntity const* entity);
  // The ids of the listed entities not on locked layers, in list order.
  OdDbObjectIdArray unlockedIds(QList<vqObject*> const& entities);
  // Move, rotate, scale and 3D rotation after their matrix is known.
  int transformEntities(QList<vqObject*> const& entities, OdGeMatrix3d const& matrix, CJxString const& label,
                        bool test);
  // Copies the ids into the space, transforms the copies and keeps their
  // groups; false when an id gave no copy. Runs inside a transaction.
  bool copyTransformed(OdDbObjectIdArray const& ids, OdDbObjectId const& spaceId, OdGeMatrix3d const& matrix,
                       bool mirror);
  // The align operations: every entity item that opens for write.
  static int alignBy(QList<vqObject*> const& entities, std::vector<OdGeMatrix3d> const& steps);

  // The drawing's defaults for a new entity, and its THICKNESS for those
  // that have one.
  static void setDefaults(OdDbEntity& entity, CJxDatabase* db);
  static double thicknessOf(CJxDatabase* db);
  // The math point's position; false for no point or one that does not answer.
  static bool positionOf(vqMathPoint* point, OdGePoint3d& p);
  // The circle inserts, after their radius is checked.
  int insertCircle(OdGePoint3d const& center, double radius, CJxString const& label, vqCircle** circle);
  // A ray or an infinite line through two points, which must differ.
  template <class T, class K, class Out>
  int insertUnbounded(OdGePoint3d const& base, OdGePoint3d const& through, CJxString const& label, Out** out);
  // The opening every insert shares: the space held and the drawing, with
  // the out-pointer cleared; false when either is missing.
  template <class Out>
  bool begin(Out** out, OdDbBlockTableRecordPtr& space, CJxDatabase*& db)
  {
    if (!out)
      return false;
    *out = nullptr;
    space = GetBlockTableRecord();
    db = space.isNull() ? nullptr : GetDatabase();
    return db != nullptr;
  }
  // An ellipse about the middle of two points of the XY plane.
  int insertEllipse(OdGePoint3d const& center, OdGeVector3d const& majorAxis, double ratio, double startAngle,
                    double endAngle, CJxString const& label, vqEllipseArc** ellipse);
  // The arc from the centre towards the first point to the direction of
  // the second, after the points are checked.
  int insertArcByCentre(OdGePoint3d const& c, OdGePoint3d const& first, OdGePoint3d const& second,
                        CJxString const& label, vqCircleArc** arc);
  // The arc inserts, after their arguments are checked.
  int insertArc(OdGePoint3d const& center, double radius, double startAngle, double endAngle,
                CJxString const& label, vqCircleArc** arc);
};
