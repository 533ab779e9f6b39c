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
#include <OdDbDimension.h>
#include <OdDbEntity.h>
#include <OdDbMText.h>
#include <OdGeMatrix3d.h>
#include <array>
#include <vector>
#include <vqSketchManager_d.h>
#include <OdResBuf.h>
#include <OdError.h>

class CJxView;
// The four corners of the crossing box of two opposite corners, its edges
// along the screen axes of the view (world axes without a view).
void MakeRect(OdArray<OdGePoint3d>& corners, OdGePoint3d const& p1, OdGePoint3d const& p2, CJxView const* view);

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

  // Annotations: notes, tolerance frames, leaders with their note,
  // attribute definitions, tables and area links (one undo record each).
  int InsertSimpleNote(double startX, double startY, double startZ, double height, double angle,
                       QString const& value, vqSimpleNote** note) override;
  int InsertNote(double x1, double y1, double z1, double x2, double y2, double z2, QList<QString*> const& lines,
                 vqNote** note) override;
  int InsertNoteWithParameters(double x1, double y1, double z1, double x2, double y2, double z2,
                               QList<QString*> const& lines, double angle, double height,
                               vqNoteJustification_e justify, vqNoteLineSpacingStyle_e lineSpacingStyle,
                               double lineSpaceDistance, QString const& textStyle, double width,
                               vqNote** note) override;
  int InsertTolerance(QList<double> const& position, QString const& text, vqTolerance** tolerance) override;
  int InsertLeader(QList<double> const& vertices, double noteWidth, QString const& noteText,
                   vqLeader** leader) override;
  int InsertAttributeDefinition(QString const& name, QString const& caption, QString const& defaultValue,
                                double positionX, double positionY, double positionZ, QString const& textStyle,
                                vqTextJustification_e justification, double height, double rotation, bool fixed,
                                bool hidden, bool predefined, bool validate, bool lockInBlock,
                                bool positionBelowLastDefinition, vqAttributeDefinition** definition) override;
  int InsertTable(double left, double top, long rows, long columns, double rowHeight, double columnWidth,
                  vqTableCellType_e firstRowStyle, vqTableCellType_e secondRowStyle,
                  vqTableCellType_e otherRowStyle, vqTable** table) override;
  int AttachLinkToArea(double startX, double startY, double startZ, double oppositeX, double oppositeY,
                       double oppositeZ, QString const& address, QString const& description,
                       vqPolyLine3D** polyline, vqHyperLink** hyperLink) override;
  // The multi-line text of the two note inserts, from the corners of its
  // box and its lines, not yet in the drawing; null without a drawing.
  OdSmartPtr<OdDbMText> createNote(double x1, double y1, double z1, double x2, double y2, double z2,
                                   QList<QString*> const& lines);
  // Patterns: copies of the listed entities in a rectangular or polar
  // array through the array engine, one undo record each. Counts that make
  // no placement, or more than the engine's most copies, are refused
  // before anything is cloned.
  int PatternCircular(vqBasePatternOn_e basePatternOn, double angleBetween, double fillAngle, long totalNumber,
                      double elementBasePointX, double elementBasePointY, double axisPointX, double axisPointY,
                      bool orientElementsAboutAxis, QList<long> const& types,
                      QList<vqObject*> const& entities) override;
  int PatternLinear(long rows, long columns, double rowSpacing, double columnSpacing, double patternAngle,
                    QList<long> const& types, QList<vqObject*> const& entities) override;
  int Pattern3DLinear(long rows, long columns, long levels, double rowSpacing, double columnSpacing,
                      double levelSpacing, QList<vqObject*> const& entities) override;
  int Pattern3DCircular(long items, double angleToFill, bool rotateElements, vqMathPoint* centerPoint,
                        vqMathPoint* secondPointOnAxis, QList<vqObject*> const& entities) override;

  // Fillet, chamfer, trim, extend and stretch run the application's
  // editing commands with a prepared input chain; 1 when the command ran to
  // its end.
  int FilletEntities(QList<double> const& points1, QList<vqObject*> const& entities1, QList<double> const& points2,
                     QList<vqObject*> const& entities2) override;
  int ChamferEntities(QList<double> const& points1, QList<vqObject*> const& entities1, QList<double> const& points2,
                      QList<vqObject*> const& entities2) override;
  int TrimEntities(QList<vqObject*> const& edges, QList<vqObject*> const& targets,
                   QList<double> const& points) override;
  int ExtendEntities(QList<vqObject*> const& boundaries, QList<vqObject*> const& targets,
                     QList<double> const& points) override;
  int StretchEntities(double dx, double dy, double dz, QList<vqObject*> const& entities,
                      QList<double> const& startCorner, QList<double> const& oppositeCorner) override;
  int FilletPolyLine(vqPolyLine* polyLine) override;
  int ChamferPolyLine(vqPolyLine* polyLine) override;
  int Fillet_Chamfer(QList<double> const& points1, QList<vqObject*> const& entities1, QList<double> const& points2,
                     QList<vqObject*> const& entities2, QString command);
  int Fillet_ChamferPolyLine(vqPolyLine* polyLine, QString const& command);
  // The shape of the four lists of a fillet or chamfer.
  static bool CheckArraysForFillet(QList<double> const& points1, QList<vqObject*> const& entities1,
                                   QList<double> const& points2, QList<vqObject*> const& entities2);
  // The kinds a chamfer pairs.
  static bool CheckEntitiesForChamfer(vqObject* first, vqObject* second);
  // The pick point lies on an entity of a kind the edit takes.
  static bool CheckPointForFillet(vqObject* entity, OdGePoint3d& point);
  static bool CheckPointForChamfer(vqObject* entity, OdGePoint3d& point);
  // The pick points of one pair.
  static bool CheckAllPointsForFillet(QList<double> const& points1, QList<vqObject*> const& entities1,
                                      QList<double> const& points2, QList<vqObject*> const& entities2, int pair);
  static bool CheckAllPointsForChamfer(QList<double> const& points1, QList<vqObject*> const& entities1,
                                       QList<double> const& points2, QList<vqObject*> const& entities2, int pair);
  // Both picks on straight segments of one polyline picked twice; true
  // when the pair is not one polyline.
  static bool CheckAllPointsForPLine(vqObject* first, vqObject* second, OdGePoint3d const& p1,
                                     OdGePoint3d const& p2);

private:
  void clearHostSelection();
  int runEditCommand(OdResBufPtr const& chain, CJxString const& label);
  // An entity an edit may change (trim's or extend's kinds), or with
  // layerOnly one whose layer is on and thawed (it may be locked).
  bool isValidEdit(vqObject* item, bool trim, bool layerOnly);
  int trimOrExtend(QList<vqObject*> const& edges, QList<vqObject*> const& targets, QList<double> const& points,
                   bool trim);
  // Whether a selection of the user-input mode (a crossing polygon of the
  // points, a pick at the point) finds an entity, by its geometry.
  bool anythingSelected(int mode, OdArray<OdGePoint3d> points);

public:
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
  // Whether the entity is of a drawing other than db: its copy, region or
  // association would point out of the drawing (a temporary entity is of
  // none, and is not).
  static bool OfAnotherDrawing(OdDbEntity const* entity, OdDbDatabase const* db);
  // The frame with origin p1, x axis towards p2 and p3 in its XY plane.
  static void MatrixBy3Points(OdGePoint3d const& p1, OdGePoint3d const& p2, OdGePoint3d const& p3,
                              OdGeMatrix3d& result);
  // The point a set of entities is placed by, judged by the last of them;
  // the origin for an empty list.
  OdGePoint3d getBasePoint(OdDbObjectIdArray const& ids);

  // The API document of the model or sheet; null for another parent.
  vqDocument_o* GetvqDoc();
  // The drawing: the host document's, or the one an API document over a
  // drawing alone holds; null when there is none, and for a sheet whose
  // space is gone.
  CJxDatabase* GetDatabase();
  // The manager's space opened for write: the model space for a model, the
  // sheet's own layout block for a sheet; null when it does not open (a
  // removed sheet, or one whose layout is erased).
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
      return temporaryObject(new T(nullptr, entity));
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
    return makeBound<T>(id, entity.get());
  }
  // The API object of an entity of no drawing: it lives as long as the
  // wrappers that refer to it (until the entity joins a drawing).
  template <class T>
  static T* temporaryObject(T* object)
  {
    object->setVqFreedWithLastLink(true);
    return object;
  }
  // A new API object bound to the appended entity, still open in hand, in
  // one block with its record (defined in vqSketchManager_oMake.h, which
  // the files that insert include).
  template <class T>
  T* makeBound(OdDbObjectId const& id, OdDbObject* entity);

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

  // The API document's drawing, whatever the state of the space.
  CJxDatabase* drawing();
  // A sheet's own layout block while it and its layout stay; null after.
  OdDbObjectId sheetSpaceId();

  // The copy and the mirror in temporary-entity mode.
  int CopyNonDbEntities(double dx, double dy, double dz, QList<vqObject*> const& entities);
  int MirrorNonDBEntities(OdGeMatrix3d matrix, bool eraseSource, QList<vqObject*> const& entities);
  // Whether the kit entity lies on a locked layer of this drawing.
  bool onLockedLayer(OdDbEntity const* entity);
  // The ids of the listed entities not on locked layers, in list order;
  // viewports clipped by a boundary are left out when asked.
  OdDbObjectIdArray unlockedIds(QList<vqObject*> const& entities, bool withoutClipped = false);
  // Move, rotate, scale and 3D rotation after their matrix is known.
  int transformEntities(QList<vqObject*> const& entities, OdGeMatrix3d const& matrix, CJxString const& label,
                        bool test, bool withoutClipped = true);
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
  // The insert every entity made in one go shares: the space and the
  // drawing (begin), the entity make(db) builds (a null one refuses the
  // insert), appended with its API object in out under the label's undo
  // record. A kit error on the way clears out and answers 0. Inline, the
  // make step with it: an add-in draws lines by the thousand.
  template <class T, class Out, class Make>
  int insertMade(Out** out, CJxString const& label, Make&& make)
  {
    OdDbBlockTableRecordPtr space;
    CJxDatabase* db = nullptr;
    if (!begin(out, space, db))
      return 0;
    try {
      auto entity = make(db);
      if (entity.isNull())
        return 0;
      *out = createVqObject<T>(entity, label, nullptr, space.get());
      return 1;
    } catch (const OdError&) {
      *out = nullptr;
      return 0;
    }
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

public:
  // Blocks, external references, pictures and embedded objects. Paths of
  // external references and pictures that are relative are taken in the
  // folder of the drawing's file; only regular files are read.
  int InsertExternalReference(QString const& pathName, double insertX, double insertY, double insertZ, double scale,
                              double rotation, vqBlockInstance** instance) override;
  int InsertBlock(QString const& blockName, double insertX, double insertY, double insertZ, double scale,
                  double rotation, vqBlockInstance** instance) override;
  int InsertBlock2(QString const& blockName, double insertX, double insertY, double insertZ, double scaleX,
                   double scaleY, double scaleZ, double rotation, vqBlockInstance** instance) override;
  int InsertPicture(QString const& pathName, double insertX, double insertY, double insertZ, double scale,
                    double rotation, vqReferenceImage** image) override;
  int InsertEmbeddedObjectFromFile(QString const& filePath, bool link, bool displayAsIcon,
                                   vqEmbeddedObject** object) override;
  int DetachExternalReference(vqExternalReference* reference, bool* detached) override;
  int DetachReferenceImage(vqReferenceImage* image, bool* erased) override;
  // The block name of an external reference's file: the file name without
  // a last ".dwg" or ".dxf" (any case), else the name up to its first dot.
  static QString getBlockName(QString const& path);

  // Faces, solids, traces, meshes, rich lines and shapes, from flat lists
  // of x, y, z triples in world coordinates.
  int InsertFace(QList<double> const& coordinates, bool edge1Visible, bool edge2Visible, bool edge3Visible,
                 bool edge4Visible, vqFace** face) override;
  int InsertSolid(QList<double> const& coordinates, vqSolid** solid) override;
  int InsertTrace(QList<double> const& coordinates, vqTrace** trace) override;
  int InsertPolygonMesh(long mCount, long nCount, QList<double> const& coordinates, vqPolygonMesh** mesh) override;
  int InsertPolyFaceMesh(long verticesCount, QList<double> const& coordinates, QList<long> const& faceCounts,
                         QList<long> const& faceEntries, vqPolyFaceMesh** mesh) override;
  int InsertRichLine(QList<double> const& coordinates, vqRichLineJustification_e justification, double scale,
                     QString const& styleName, bool closed, vqRichLine** richLine) override;
  int InsertShape(QString const& name, double positionX, double positionY, double positionZ, double height,
                  double rotation, vqShape** shape) override;
  // The face records (four vertex numbers each, 0 padding) of a poly-face
  // mesh's faces; false when the counts do not add up to the entries or an
  // entry is 0 or beyond the vertex count (at most 32767).
  static bool polyFaceRecords(long verticesCount, QList<long> const& faceCounts, QList<long> const& faceEntries,
                              std::vector<std::array<short, 4>>& records);

private:
  // The common step of the block inserts: the reference in the current
  // UCS plane at the world point, scaled by the definition's units.
  int insertBlock(vqBlockInstance** instance, OdDbObjectId const& blockId, OdGePoint3d const& point, double rotation,
                  double scaleX, double scaleY, double scaleZ);
  // The folder relative paths are taken in: that of the drawing's file.
  QString drawingFolder();

public:
  // Dimensions: each insert builds one kit dimension from world points and,
  // where it measures a curve, from that curve, and hands it to the
  // dimension pipeline, which follows the drawing's DIMASSOC (0 exploded,
  // 1 plain, otherwise associated with the measured curves).
  int InsertAngularDimension3Point(QList<double> const& center, QList<double> const& first,
                                   QList<double> const& second, QList<double> const& position, QString const& text,
                                   vqAngularDimension** dimension) override;
  int InsertAngularDimensionArc(vqCircleArc* arc, QList<double> const& position, QString const& text,
                                vqAngularDimension** dimension) override;
  int InsertAngularDimension2Line(vqLine* line1, vqLine* line2, QList<double> const& position, QString const& text,
                                  vqAngularDimension** dimension) override;
  int InsertAlignedDimension(QList<double> const& first, QList<double> const& second, QList<double> const& line,
                             QString const& text, vqAlignedDimension** dimension) override;
  int InsertRotatedDimension(QList<double> const& first, QList<double> const& second, QList<double> const& line,
                             QString const& text, double rotation, vqRotatedDimension** dimension) override;
  int InsertLinearDimension(QList<double> const& first, QList<double> const& second, QList<double> const& line,
                            QString const& text, vqRotatedDimension** dimension) override;
  int InsertArcLengthDimension(vqCircleArc* arc, QList<double> const& position, QString const& text,
                               vqArcLengthDimension** dimension) override;
  int InsertArcLengthDimensionPartial(vqCircleArc* arc, QList<double> const& first, QList<double> const& second,
                                      QList<double> const& position, QString const& text,
                                      vqArcLengthDimension** dimension) override;
  int InsertDiameterDimensionArc(vqCircleArc* arc, QList<double> const& position, QString const& text,
                                 vqDiameterDimension** dimension) override;
  int InsertDiameterDimensionCircle(vqCircle* circle, QList<double> const& position, QString const& text,
                                    vqDiameterDimension** dimension) override;
  int InsertRadialDimensionArc(vqCircleArc* arc, QList<double> const& position, QString const& text,
                               vqRadialDimension** dimension) override;
  int InsertRadialDimensionCircle(vqCircle* circle, QList<double> const& position, QString const& text,
                                  vqRadialDimension** dimension) override;
  int InsertJoggedDimensionArc(vqCircleArc* arc, QList<double> const& center, QList<double> const& jog,
                               QList<double> const& position, QString const& text,
                               vqJoggedDimension** dimension) override;
  int InsertJoggedDimensionCircle(vqCircle* circle, QList<double> const& center, QList<double> const& jog,
                                  QList<double> const& position, QString const& text,
                                  vqJoggedDimension** dimension) override;
  int InsertOrdinateDimension(QList<double> const& datum, QList<double> const& position, QString const& text,
                              vqOrdinateDimensionMeasure_e measure, vqOrdinateDimension** dimension) override;

  // The dimension pipeline: appends the dimension and makes its graphics,
  // then explodes it (assocMode 0, null result), keeps it (1) or associates
  // it with the measured entities (any other value); in temporary-entity
  // mode it only wraps it.
  template <class T>
  T* createVqDimension(OdSmartPtr<OdDbDimension> const& dimension, vqDocument_o* document, CJxString const& label,
                       int assocMode, OdDbObjectId const& first, OdDbObjectId const& second,
                       OdGePoint3d* firstPoint, OdGePoint3d* secondPoint);
  // Records which points of which entities the dimension measures in its
  // "ACAD_DIMASSOC" record. Entities of kinds the dimension cannot measure
  // leave it untouched: no record is made or cleared.
  static void associate_dimension(OdDbObjectId dimension, OdDbObjectId first, OdDbObjectId second,
                                  OdGePoint3d* firstPoint, OdGePoint3d* secondPoint);

private:
  // What a dimension insert hands on for association.
  struct DimensionLinks {
    OdDbObjectId first, second;
    bool hasPoints = false;
    OdGePoint3d firstPoint, secondPoint;
  };
  // The frame of every dimension insert: fill sets the kind's geometry and
  // answers false to refuse.
  template <class T, class K, class Out, class Fill>
  int insertDimension(Out** out, CJxString const& label, Fill&& fill);
  template <class T, class K, class Out>
  int insertLinear(QList<double> const& first, QList<double> const& second, QList<double> const& line,
                   QString const& text, double const* rotation, CJxString const& label, Out** out);
  int insertArcLength(vqCircleArc* arc, QList<double> const* first, QList<double> const* second,
                      QList<double> const& position, QString const& text, CJxString const& label,
                      vqArcLengthDimension** dimension);
  template <class Curve, class In>
  int insertRadial(In* curve, QList<double> const& position, QString const& text, CJxString const& label,
                   vqRadialDimension** dimension);
  template <class Curve, class In>
  int insertJogged(In* curve, QList<double> const& center, QList<double> const& jog, QList<double> const& position,
                   QString const& text, CJxString const& label, vqJoggedDimension** dimension);
};

// Makes sure the drawing has the layer of that name, made with colour 1
// when it is missing (an existing one is not changed): 5100, or -5001 when
// the layer table cannot be used.
int createURLLayer(OdSmartPtr<CJxDatabase> database, CJxString name);
