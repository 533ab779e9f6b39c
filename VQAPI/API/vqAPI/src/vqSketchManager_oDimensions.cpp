// The dimension inserts of the sketch manager, the dimension pipeline and
// the association of a dimension with the entities it measures.
#include "vqAlignedDimension_o.h"
#include "vqAngularDimension_o.h"
#include "vqArcLengthDimension_o.h"
#include "vqDiameterDimension_o.h"
#include "vqJoggedDimension_o.h"
#include "vqOrdinateDimension_o.h"
#include "vqRadialDimension_o.h"
#include "vqRotatedDimension_o.h"
#include "vqSketchManager_o.h"
#include "vqDbObject.h"
#include "vqUtility.h"
#include <OdDb2LineAngularDimension.h>
#include <OdDb3PointAngularDimension.h>
#include <OdDbAlignedDimension.h>
#include <OdDbArc.h>
#include <OdDbArcDimension.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDiametricDimension.h>
#include <OdDbDictionary.h>
#include <OdDbDimAssoc.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbLine.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbRadialDimension.h>
#include <OdDbRadialDimensionLarge.h>
#include <OdDbRotatedDimension.h>
#include <OdError.h>
#include <OdGeLine3d.h>
#include <OdGePlane.h>
#include <vqCircle.h>
#include <vqCircleArc.h>
#include <vqLine.h>

namespace {

const double kFullTurn = 6.283185307179586;

// Accepts a list of exactly three values, x, y and z. A list of two or four is refused and leaves
// the point untouched.
bool pointOf(QList<double> const& list, OdGePoint3d& p)
{
  if (list.size() != 3)
    return false;
  p.set(list[0], list[1], list[2]);
  return true;
}

// The kit entity of a curve argument, opened for read, as a K; null when
// it does not open, is of another class or is of another drawing than the
// one the dimension goes into (its association would point out of the
// drawing). A temporary curve, of no drawing, is measured as it is.
template <class K>
OdSmartPtr<K> curveOf(vqObject* curve, OdDbDatabase* db)
{
  // The cast also turns a null curve into a null result, so callers need a single isNull test for
  // all the ways an argument can fail.
  vqDbObject* object = dynamic_cast<vqDbObject*>(curve);
  if (!object)
    return OdSmartPtr<K>();
  OdSmartPtr<K> entity = K::cast(object->GetObjectPtr(false, false).get());
  if (entity.isNull() || vqSketchManager_o::OfAnotherDrawing(entity.get(), db))
    return OdSmartPtr<K>();
  return entity;
}

// Centre, radius and the points of a circle or arc in world coordinates.
template <class K>
OdGePoint3d worldCenter(K const& curve)
{
  return vqUtility::OcsToWcs(curve.center(), curve.normal());
}

// The extension arc of a radius or diameter on the curve: an arc's own
// angles, a whole turn on a circle.
template <class D>
void setExtensionArc(D& dimension, OdDbArc const& arc)
{
  dimension.setExtArcStartAngle(arc.startAngle());
  dimension.setExtArcEndAngle(arc.endAngle());
}

template <class D>
void setExtensionArc(D& dimension, OdDbCircle const&)
{
  dimension.setExtArcStartAngle(0.0);
  dimension.setExtArcEndAngle(6.283185307179586);
}

// A curve without a start point is reported by throwing, so the fill functions can use the result
// directly. On the insert path the throw ends in the catch of insertDimension, which answers 0.
OdGePoint3d startOf(OdDbCurve const& curve)
{
  OdGePoint3d p;
  if (curve.getStartPoint(p) != eOk)
    throw OdError(eNotApplicable);
  return p;
}

OdGePoint3d endOf(OdDbCurve const& curve)
{
  OdGePoint3d p;
  if (curve.getEndPoint(p) != eOk)
    throw OdError(eNotApplicable);
  return p;
}

// The unit vector from a to b; eDegenerateGeometry when they meet.
OdGeVector3d unitFrom(OdGePoint3d const& a, OdGePoint3d const& b)
{
  OdGeVector3d d = b - a;
  // Two points that meet give no direction. For (0,0,0) and (3,4,0) the result is (0.6,0.8,0),
  // which callers multiply by a radius to reach the curve.
  if (d.isZeroLength())
    throw OdError(eDegenerateGeometry);
  return d.normalize();
}

// A new dimension of the drawing with its defaults and style.
template <class K>
OdSmartPtr<K> newDimension(CJxDatabase* db, QString const& text)
{
  OdSmartPtr<K> d = K::createObject();
  d->setDatabaseDefaults(db, true);
  // The current style steps in just when the defaults left the dimension without one; a style
  // already set is kept.
  if (d->dimensionStyle().isNull() && !db->getDIMSTYLE().isNull())
    d->setDimensionStyle(db->getDIMSTYLE());
  // An empty text makes the dimension show its measured value.
  d->setDimensionText(vqUtility::ConvertQStringToOdString(text));
  return d;
}

// A point reference of the kinds a dimension's association holds.
enum class RefKind { Start, End, Center };

// Builds a reference to one entity and a world point on it. An end reference sits at parameter 1
// and is marked as an edge, start and centre references sit at parameter 0 and are marked as
// vertices. Exactly one id is appended, and associate_dimension relies on it when it later clears
// a record.
OdDbOsnapPointRefPtr referenceTo(RefKind kind, OdGePoint3d const& point, OdDbObjectId const& entity)
{
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  ref->setOsnapType(kind == RefKind::Start ? OdDbOsnapPointRef::kOsSnapStart
                    : kind == RefKind::End ? OdDbOsnapPointRef::kOsSnapEnd
                                           : OdDbOsnapPointRef::kOsSnapCen);
  ref->setNearPointParam(kind == RefKind::End ? 1.0 : 0.0);
  ref->setPoint(point);
  ref->mainEntityIds().append(entity);
  ref->setMainSubentType(kind == RefKind::End ? OdDbOsnapPointRef::kEdgeSubentType
                                              : OdDbOsnapPointRef::kVertexSubentType);
  return ref;
}

// The working plane as the drawing's user coordinate system: world to
// plane.
OdGeMatrix3d worldToWorkingPlane(CJxDatabase* db)
{
  OdGeVector3d x = db->getUCSXDIR(), y = db->getUCSYDIR();
  // Axes that are zero or parallel span no plane; the identity matrix then makes the world's XY
  // plane the working plane.
  if (x.isZeroLength() || y.isZeroLength() || x.isParallelTo(y))
    return OdGeMatrix3d();
  x.normalize();
  y.normalize();
  OdGeMatrix3d planeToWorld;
  // The matrix set up here leads from plane to world, hence the inverse on return. With the origin
  // at (5,0,0) and world axes, the returned matrix takes (7,1,0) to (2,1,0).
  planeToWorld.setCoordSystem(db->getUCSORG(), x, y, x.crossProduct(y).normalize());
  return planeToWorld.inverse();
}

} // namespace

// Puts a finished dimension into the current space and wraps it as a T. The steps depend on each
// other: undo record, append, graphics, then either the split into pieces or the association,
// which needs the id the append returned. A null result is not an error in itself, since the split
// into pieces has no dimension left to wrap.
template <class T>
T* vqSketchManager_o::createVqDimension(OdSmartPtr<OdDbDimension> const& dimension, vqDocument_o* document,
                                        CJxString const& label, int assocMode, OdDbObjectId const& first,
                                        OdDbObjectId const& second, OdGePoint3d* firstPoint,
                                        OdGePoint3d* secondPoint)
{
  bool temporary = false;
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->get_TemporaryEntityMode(&temporary);
  // In temporary mode the dimension is wrapped without entering the drawing, so there is no undo
  // record, no block and no association.
  if (temporary)
    return temporaryObject(new T(nullptr, dimension));
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (space.isNull())
    return nullptr;
  // The record is opened before the first change, so that the dimension, its graphics and its
  // association belong to the same undo step.
  StartUndoRecord(label);
  // The kit makes a dimension's block only in a drawing: the dimension is
  // appended first, its graphics made, and with DIMASSOC 0 it gives way to
  // its pieces.
  const OdDbObjectId id = space->appendOdDbEntity(dimension.get());
  if (id.isNull())
    return nullptr;
  dimension->recomputeDimBlock(true);
  // The pieces are added as entities of their own, and the dimension and its graphics block are
  // erased. insertDimension then still answers 1, with the caller's pointer null.
  if (assocMode == 0) {
    std::vector<OdDbEntityPtr> pieces;
    dimension->explode(pieces);
    for (OdDbEntityPtr const& piece : pieces)
      space->appendOdDbEntity(piece.get());
    // Read before the dimension is erased, as the block is found through the dimension.
    const OdDbObjectId block = dimension->dimBlockId();
    dimension->erase(true);
    if (OdDbObjectPtr b = block.openObject(OdDb::kForWrite))
      b->erase(true);
    return nullptr;
  }
  // Mode 1 stops at a plain dimension object; other nonzero values, such as the usual 2, go on to
  // tie it to the measured entities.
  if (assocMode != 1)
    associate_dimension(id, first, second, firstPoint, secondPoint);
  return vqDocument_o::getVqObject<T>(id, document);
}

// Ties a dimension to what it measures in three stages: collect the point references, find or
// create the association record, then store the references and register the record as a reactor. A
// null first id ends it at once, which is the case for dimensions given by bare points and for
// temporary curves without an id. The two points matter just for a partial arc length.
void vqSketchManager_o::associate_dimension(OdDbObjectId dimensionId, OdDbObjectId firstId, OdDbObjectId secondId,
                                            OdGePoint3d* firstPoint, OdGePoint3d* secondPoint)
{
  if (dimensionId.isNull() || firstId.isNull())
    return;
  OdDbDimensionPtr dimension = OdDbDimension::cast(dimensionId.openObject(OdDb::kForWrite).get());
  if (dimension.isNull())
    return;
  // The references first, from the measured entities as they are: a kind
  // that does not fit leaves the dimension as it was, with no record.
  std::vector<std::pair<int, OdDbOsnapPointRefPtr>> refs;
  std::vector<OdDbObjectId> measured;
  {
    // Opened for read inside this inner block, so that the pointer is gone before the same entity
    // is opened for write further down to take its reactor.
    OdDbObjectPtr firstObject = firstId.openObject();
    if (firstObject.isNull())
      return;
    // The number beside each reference is its slot in the record. A two-line angle fills slots 0
    // and 1 with the ends of the first line and 2 and 3 with those of the second, and so needs
    // both ids.
    if (dimension->isKindOf(OdDb2LineAngularDimension::desc())) {
      OdDbLinePtr a = OdDbLine::cast(firstObject.get());
      OdDbLinePtr b = secondId.isNull() ? OdDbLinePtr() : OdDbLine::cast(secondId.openObject().get());
      if (a.isNull() || b.isNull())
        return;
      refs.emplace_back(0, referenceTo(RefKind::Start, a->startPoint(), firstId));
      refs.emplace_back(1, referenceTo(RefKind::End, a->endPoint(), firstId));
      refs.emplace_back(2, referenceTo(RefKind::Start, b->startPoint(), secondId));
      refs.emplace_back(3, referenceTo(RefKind::End, b->endPoint(), secondId));
      measured = {firstId, secondId};
    } else if (dimension->isKindOf(OdDb3PointAngularDimension::desc()) ||
               dimension->isKindOf(OdDbArcDimension::desc())) {
      OdDbArcPtr arc = OdDbArc::cast(firstObject.get());
      if (arc.isNull())
        return;
      // Caller's points replace the arc's ends just for an arc length dimension that was given
      // them. A three-point angle and a full arc length use the arc's own ends in slots 0 and 1,
      // with the centre in slot 2.
      const bool partial = dimension->isKindOf(OdDbArcDimension::desc());
      refs.emplace_back(0, referenceTo(RefKind::Start, partial && firstPoint ? *firstPoint : startOf(*arc), firstId));
      refs.emplace_back(1, referenceTo(RefKind::End, partial && secondPoint ? *secondPoint : endOf(*arc), firstId));
      refs.emplace_back(2, referenceTo(RefKind::Center, worldCenter(*arc), firstId));
      measured = {firstId};
    } else if (dimension->isKindOf(OdDbDiametricDimension::desc()) ||
               dimension->isKindOf(OdDbRadialDimension::desc()) ||
               dimension->isKindOf(OdDbRadialDimensionLarge::desc())) {
      OdGePoint3d center;
      if (OdDbCircle* circle = dynamic_cast<OdDbCircle*>(firstObject.get()))
        center = worldCenter(*circle);
      else if (OdDbArc* arc = dynamic_cast<OdDbArc*>(firstObject.get()))
        center = worldCenter(*arc);
      else
        return;
      // Diameter, radius and jogged dimensions need a single reference, the centre, and it goes
      // into slot 1, not slot 0.
      refs.emplace_back(1, referenceTo(RefKind::Center, center, firstId));
      measured = {firstId};
    } else {
      // Other kinds, such as aligned, rotated and ordinate dimensions, end here and get no record.
      return;
    }
  }

  // The record: the one the dimension has, its references cleared, or a
  // new one in its extension dictionary.
  OdDbDimAssocPtr record;
  // Serves as the reactor id in both branches: the id of the record found, or the one setAt
  // returns for a new record. An entry under the key that is not an association record leaves the
  // record null, and a new one is then stored under that key.
  OdDbObjectId recordId;
  if (!dimension->extensionDictionary().isNull()) {
    OdDbDictionaryPtr dict = OdDbDictionary::cast(dimension->extensionDictionary().openObject(OdDb::kForWrite).get());
    if (!dict.isNull()) {
      recordId = dict->getAt(OdString(L"ACAD_DIMASSOC"));
      record = recordId.isNull() ? OdDbDimAssocPtr() : OdDbDimAssoc::cast(recordId.openObject(OdDb::kForWrite).get());
    }
  }
  if (!record.isNull()) {
    // All slots are emptied, not just those about to be filled: a radius writes slot 1 alone, and
    // anything left in the others would still point to what was measured before.
    for (int k = 0; k < OdDbDimAssoc::kMaxPointRefs; ++k) {
      OdDbOsnapPointRefPtr old = record->pointRef(k);
      if (old.isNull())
        continue;
      // The old entity must stop notifying the record before the slot is cleared, because the slot
      // is where its id is read from.
      if (!old->mainEntityIds().isEmpty())
        if (OdDbObjectPtr e = old->mainEntityIds().front().openObject(OdDb::kForWrite))
          e->removePersistentReactor(recordId);
      record->setPointRef(k, nullptr);
    }
  } else {
    record = OdDbDimAssoc::createObject();
    record->setDimObjId(dimensionId);
    // The new record lives in the dimension's extension dictionary, so that dictionary has to
    // exist before it can be opened for write below.
    dimension->createExtensionDictionary();
    OdDbDictionaryPtr dict = OdDbDictionary::cast(dimension->extensionDictionary().openObject(OdDb::kForWrite).get());
    if (dict.isNull())
      return;
    recordId = dict->setAt(OdString(L"ACAD_DIMASSOC"), record.get());
  }
  for (auto const& ref : refs)
    record->setPointRef(ref.first, ref.second.get());
  // The reactor lets the record hear of changes to the measured entities; without it the dimension
  // would not follow them. The test before adding keeps an entity from carrying the same reactor
  // twice.
  for (OdDbObjectId const& id : measured)
    if (OdDbObjectPtr e = id.openObject(OdDb::kForWrite))
      if (!e->hasPersistentReactor(recordId))
        e->addPersistentReactor(recordId);
  // The dimension itself gets the record as a reactor too. A record that is being reused is
  // usually registered already, hence the test.
  if (!dimension->hasPersistentReactor(recordId))
    dimension->addPersistentReactor(recordId);
}

// --- the inserts

template <class T, class K, class Out, class Fill>
int vqSketchManager_o::insertDimension(Out** out, CJxString const& label, Fill&& fill)
{
  OdDbBlockTableRecordPtr space;
  CJxDatabase* db = nullptr;
  if (!begin(out, space, db))
    return 0;
  // createVqDimension fetches the space again for itself, so this one is let go rather than held
  // open across the whole insert.
  space.release();
  try {
    // The text is empty at this point; each fill sets the caller's text itself.
    OdSmartPtr<K> dimension = newDimension<K>(db, QString());
    // Filled in by fill with the ids of the measured entities. A fill that leaves it alone gets a
    // dimension without association, because associate_dimension returns on a null first id.
    DimensionLinks links;
    if (!fill(*dimension, db, links))
      return 0;
    *out = createVqDimension<T>(OdSmartPtr<OdDbDimension>(dimension.get()), GetvqDoc(), label, db->getDIMASSOC(),
                                links.first, links.second, links.hasPoints ? &links.firstPoint : nullptr,
                                links.hasPoints ? &links.secondPoint : nullptr);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Measures between bare points, so the links stay empty and the dimension is not tied to any
// entity. The one position serves both as a point on the dimension arc and as the place of the
// text.
int vqSketchManager_o::InsertAngularDimension3Point(QList<double> const& center, QList<double> const& first,
                                                    QList<double> const& second, QList<double> const& position,
                                                    QString const& text, vqAngularDimension** dimension)
{
  OdGePoint3d c, a, b, p;
  if (!dimension || !pointOf(center, c) || !pointOf(first, a) || !pointOf(second, b) || !pointOf(position, p))
    return 0;
  return insertDimension<vqAngularDimension_o, OdDb3PointAngularDimension>(
    dimension, CJxString(L"InsertAngularDimension3Point"), [&](OdDb3PointAngularDimension& d, CJxDatabase*, DimensionLinks&) {
      d.setCenterPoint(c);
      d.setXLine1Point(a);
      d.setXLine2Point(b);
      d.setArcPoint(p);
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      return true;
    });
}

// Measures the angle an arc spans: its centre becomes the vertex and its ends the points on the
// two legs. The result is a three-point dimension like the one above, but associated with the arc.
int vqSketchManager_o::InsertAngularDimensionArc(vqCircleArc* arc, QList<double> const& position, QString const& text,
                                                 vqAngularDimension** dimension)
{
  OdGePoint3d p;
  if (!dimension || !arc || !pointOf(position, p))
    return 0;
  return insertDimension<vqAngularDimension_o, OdDb3PointAngularDimension>(
    dimension, CJxString(L"InsertAngularDimensionArc"), [&](OdDb3PointAngularDimension& d, CJxDatabase* db, DimensionLinks& links) {
      OdDbArcPtr a = curveOf<OdDbArc>(arc, db);
      if (a.isNull())
        return false;
      d.setCenterPoint(worldCenter(*a));
      d.setXLine1Point(startOf(*a));
      d.setXLine2Point(endOf(*a));
      d.setArcPoint(p);
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      // A temporary arc has a null id here, and the dimension is then made without association.
      links.first = a->objectId();
      return true;
    });
}

// Measures between two lines, which need not touch: the dimension gets both ends of each and the
// vertex follows from where they would cross.
int vqSketchManager_o::InsertAngularDimension2Line(vqLine* line1, vqLine* line2, QList<double> const& position,
                                                   QString const& text, vqAngularDimension** dimension)
{
  OdGePoint3d p;
  if (!dimension || !line1 || !line2 || !pointOf(position, p))
    return 0;
  return insertDimension<vqAngularDimension_o, OdDb2LineAngularDimension>(
    dimension, CJxString(L"InsertAngularDimension2Line"), [&](OdDb2LineAngularDimension& d, CJxDatabase* db, DimensionLinks& links) {
      OdDbLinePtr a = curveOf<OdDbLine>(line1, db), b = curveOf<OdDbLine>(line2, db);
      if (a.isNull() || b.isNull())
        return false;
      // A line of no length has no direction: no angle either.
      if (a->startPoint().isEqualTo(a->endPoint()) || b->startPoint().isEqualTo(b->endPoint()))
        return false;
      const OdGeLine3d u(a->startPoint(), a->endPoint()), v(b->startPoint(), b->endPoint());
      // Parallel lines do not cross, so there is no vertex. Lines running in opposite directions
      // count as parallel as well, for instance (0,0)-(1,0) and (5,2)-(3,2).
      if (u.isParallelTo(v))
        return false;
      d.setXLine1Start(a->startPoint());
      d.setXLine1End(a->endPoint());
      d.setXLine2Start(b->startPoint());
      d.setXLine2End(b->endPoint());
      d.setArcPoint(p);
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      links.first = a->objectId();
      // Both ids have to be handed on: the association of a two-line angle gives up when the
      // second is missing.
      links.second = b->objectId();
      return true;
    });
}

// Shared by the aligned, rotated and linear inserts. A null rotation means that the dimension
// follows the line between its two points and setRotation is not called; a pointer to 0.0 is a
// real angle and is set.
template <class T, class K, class Out>
int vqSketchManager_o::insertLinear(QList<double> const& first, QList<double> const& second, QList<double> const& line,
                                    QString const& text, double const* rotation, CJxString const& label, Out** out)
{
  OdGePoint3d a, b, p;
  if (!out || !pointOf(first, a) || !pointOf(second, b) || !pointOf(line, p))
    return 0;
  return insertDimension<T, K>(out, label, [&](K& d, CJxDatabase*, DimensionLinks&) {
    d.setXLine1Point(a);
    d.setXLine2Point(b);
    d.setDimLinePoint(p);
    d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
    if (rotation)
      d.setRotation(*rotation);
    return true;
  });
}

int vqSketchManager_o::InsertAlignedDimension(QList<double> const& first, QList<double> const& second,
                                              QList<double> const& line, QString const& text,
                                              vqAlignedDimension** dimension)
{
  return insertLinear<vqAlignedDimension_o, OdDbAlignedDimension>(first, second, line, text, nullptr,
                                                                  CJxString(L"InsertAlignedDimension"), dimension);
}

int vqSketchManager_o::InsertRotatedDimension(QList<double> const& first, QList<double> const& second,
                                              QList<double> const& line, QString const& text, double rotation,
                                              vqRotatedDimension** dimension)
{
  return insertLinear<vqRotatedDimension_o, OdDbRotatedDimension>(first, second, line, text, &rotation,
                                                                  CJxString(L"InsertRotatedDimension"), dimension);
}

int vqSketchManager_o::InsertLinearDimension(QList<double> const& first, QList<double> const& second,
                                             QList<double> const& line, QString const& text,
                                             vqRotatedDimension** dimension)
{
  // A linear dimension is a rotated one at angle 0, measuring along X: for (0,0,0) and (3,4,0) it
  // shows 3, where an aligned dimension shows 5. The variable exists because insertLinear takes
  // the angle by pointer.
  const double none = 0.0;
  return insertLinear<vqRotatedDimension_o, OdDbRotatedDimension>(first, second, line, text, &none,
                                                                  CJxString(L"InsertLinearDimension"), dimension);
}

// Serves the whole arc and a part of it. The two points come as pointers, null for the whole arc;
// a point that is given must have three values or the call answers 0.
int vqSketchManager_o::insertArcLength(vqCircleArc* arc, QList<double> const* first, QList<double> const* second,
                                       QList<double> const& position, QString const& text, CJxString const& label,
                                       vqArcLengthDimension** dimension)
{
  OdGePoint3d p, a, b;
  if (!dimension || !arc || !pointOf(position, p) || (first && !pointOf(*first, a)) || (second && !pointOf(*second, b)))
    return 0;
  // Both points are needed to mark off a part; otherwise the arc's own ends are measured.
  const bool partial = first && second;
  return insertDimension<vqArcLengthDimension_o, OdDbArcDimension>(
    dimension, label, [&](OdDbArcDimension& d, CJxDatabase* db, DimensionLinks& links) {
      OdDbArcPtr c = curveOf<OdDbArc>(arc, db);
      if (c.isNull())
        return false;
      d.setIsPartial(partial);
      d.setCenterPoint(worldCenter(*c));
      d.setXLine1Point(partial ? a : startOf(*c));
      d.setXLine2Point(partial ? b : endOf(*c));
      // The parameters keep the full arc's angles even for a partial dimension; the part is marked
      // off by the two extension line points and the partial flag.
      d.setArcStartParam(c->startAngle());
      d.setArcEndParam(c->endAngle());
      d.setArcPoint(p);
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      links.first = c->objectId();
      if (partial) {
        // Passes the caller's points on to associate_dimension, which would otherwise tie the
        // dimension to the ends of the whole arc.
        links.hasPoints = true;
        links.firstPoint = a;
        links.secondPoint = b;
      }
      return true;
    });
}

int vqSketchManager_o::InsertArcLengthDimension(vqCircleArc* arc, QList<double> const& position, QString const& text,
                                                vqArcLengthDimension** dimension)
{
  return insertArcLength(arc, nullptr, nullptr, position, text, CJxString(L"InsertArcLengthDimension"), dimension);
}

int vqSketchManager_o::InsertArcLengthDimensionPartial(vqCircleArc* arc, QList<double> const& first,
                                                       QList<double> const& second, QList<double> const& position,
                                                       QString const& text, vqArcLengthDimension** dimension)
{
  return insertArcLength(arc, &first, &second, position, text, CJxString(L"InsertArcLengthDimensionPartial"),
                         dimension);
}

// Places a diameter on an arc in two steps. The line first runs through the arc's start point; if
// the style lets the line move with the text, it is then turned to pass through the text. The
// chord points stay opposite each other at one radius from the centre throughout.
int vqSketchManager_o::InsertDiameterDimensionArc(vqCircleArc* arc, QList<double> const& position, QString const& text,
                                                  vqDiameterDimension** dimension)
{
  OdGePoint3d given;
  if (!dimension || !arc || !pointOf(position, given))
    return 0;
  return insertDimension<vqDiameterDimension_o, OdDbDiametricDimension>(
    dimension, CJxString(L"InsertDiameterDimensionArc"),
    [&](OdDbDiametricDimension& d, CJxDatabase* db, DimensionLinks& links) {
      OdDbArcPtr a = curveOf<OdDbArc>(arc, db);
      if (a.isNull())
        return false;
      const OdGePoint3d c = worldCenter(*a);
      const double r = a->radius();
      // W takes world points into the working plane and V brings them back. The third axis of V is
      // the plane's normal, the direction along which points are projected below.
      const OdGeMatrix3d W = worldToWorkingPlane(db), V = W.inverse();
      const OdGeVector3d viewZ = V.getCsZAxis().normal();
      const OdGePlane plane(c, a->normal());
      // Projecting along the working plane's normal keeps the point where it appears when looking
      // straight at that plane, even if the arc is tilted against it.
      const OdGePoint3d s = startOf(*a).project(plane, viewZ);
      OdGeVector3d dir = unitFrom(c, s);
      d.useSetTextPosition();
      d.setChordPoint(c + dir * r);
      d.setFarChordPoint(c - dir * r);
      setExtensionArc(d, *a);
      d.setTextPosition(given);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      // The text flattened onto the working plane.
      OdGePoint3d t = W * given;
      t.z = 0;
      t = V * t;
      // With DIMTMOVE 0 the dimension line follows the text.
      OdInt16 tmove = db->getDIMTMOVE();
      bool upt = db->getDIMUPT();
      // The dimension's style overrides the drawing's settings read just above, which remain in
      // force when the style does not open.
      if (OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(d.dimensionStyle().openObject().get())) {
        tmove = style->dimtmove();
        upt = style->dimupt();
      }
      if (tmove == 0) {
        const OdGePoint3d u = t.project(plane, viewZ);
        // Text exactly on the centre gives no direction to turn to. The line then runs along the
        // user X axis and the text moves half a radius off the centre.
        if (u.isEqualTo(c)) {
          dir = V.getCsXAxis().normal();
          t = c + dir * (0.5 * r);
        } else {
          // For a centre at the origin, a radius of 5 and text at (3,4,0) the direction is
          // (0.6,0.8,0), and the chord points become (3,4,0) and (-3,-4,0).
          dir = (u - c).normal();
        }
        d.setChordPoint(c + dir * r);
        d.setFarChordPoint(c - dir * r);
      }
      // Replaces the position set earlier with the flattened one, or with the shifted one when the
      // text lay on the centre.
      d.setTextPosition(t);
      if (upt)
        d.useSetTextPosition();
      links.first = a->objectId();
      return true;
    });
}

// Simpler than the insert on an arc: the line runs through the circle's start point whatever the
// text position, and that position is used as given, without flattening.
int vqSketchManager_o::InsertDiameterDimensionCircle(vqCircle* circle, QList<double> const& position,
                                                     QString const& text, vqDiameterDimension** dimension)
{
  OdGePoint3d p;
  if (!dimension || !circle || !pointOf(position, p))
    return 0;
  return insertDimension<vqDiameterDimension_o, OdDbDiametricDimension>(
    dimension, CJxString(L"InsertDiameterDimensionCircle"),
    [&](OdDbDiametricDimension& d, CJxDatabase* db, DimensionLinks& links) {
      OdDbCirclePtr k = curveOf<OdDbCircle>(circle, db);
      if (k.isNull())
        return false;
      const OdGePoint3d c = worldCenter(*k);
      // A circle of zero radius has its start on its centre; unitFrom throws then and the insert
      // answers 0.
      const OdGeVector3d dir = unitFrom(c, startOf(*k));
      d.useSetTextPosition();
      d.setChordPoint(c + dir * k->radius());
      d.setFarChordPoint(c - dir * k->radius());
      setExtensionArc(d, *k);
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      links.first = k->objectId();
      return true;
    });
}

// Curve is the kit's class and In the interface the caller holds; curveOf goes from one to the
// other and yields null when they do not match. Arc and circle share the body because both have a
// centre, a start point and a radius.
template <class Curve, class In>
int vqSketchManager_o::insertRadial(In* curve, QList<double> const& position, QString const& text,
                                    CJxString const& label, vqRadialDimension** dimension)
{
  OdGePoint3d p;
  if (!dimension || !curve || !pointOf(position, p))
    return 0;
  return insertDimension<vqRadialDimension_o, OdDbRadialDimension>(
    dimension, label, [&](OdDbRadialDimension& d, CJxDatabase* db, DimensionLinks& links) {
      OdSmartPtr<Curve> k = curveOf<Curve>(curve, db);
      if (k.isNull())
        return false;
      const OdGePoint3d c = worldCenter(*k);
      const OdGeVector3d dir = unitFrom(c, startOf(*k));
      d.useSetTextPosition();
      d.setCenter(c);
      // The dimension line meets the curve at its start point: a circle at the origin with radius
      // 2 and start (2,0,0) gets its chord point at (2,0,0).
      d.setChordPoint(c + dir * k->radius());
      setExtensionArc(d, *k);
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      links.first = k->objectId();
      return true;
    });
}

int vqSketchManager_o::InsertRadialDimensionArc(vqCircleArc* arc, QList<double> const& position, QString const& text,
                                                vqRadialDimension** dimension)
{
  return insertRadial<OdDbArc>(arc, position, text, CJxString(L"InsertRadialDimensionArc"), dimension);
}

int vqSketchManager_o::InsertRadialDimensionCircle(vqCircle* circle, QList<double> const& position,
                                                   QString const& text, vqRadialDimension** dimension)
{
  return insertRadial<OdDbCircle>(circle, position, text, CJxString(L"InsertRadialDimensionCircle"), dimension);
}

// The center argument is the substitute centre from which the bent line is drawn, not the curve's
// own, which is read from the curve. The jog point says where the line bends.
template <class Curve, class In>
int vqSketchManager_o::insertJogged(In* curve, QList<double> const& center, QList<double> const& jog,
                                    QList<double> const& position, QString const& text, CJxString const& label,
                                    vqJoggedDimension** dimension)
{
  OdGePoint3d o, j, p;
  if (!dimension || !curve || !pointOf(center, o) || !pointOf(jog, j) || !pointOf(position, p))
    return 0;
  return insertDimension<vqJoggedDimension_o, OdDbRadialDimensionLarge>(
    dimension, label, [&](OdDbRadialDimensionLarge& d, CJxDatabase* db, DimensionLinks& links) {
      OdSmartPtr<Curve> k = curveOf<Curve>(curve, db);
      if (k.isNull())
        return false;
      const OdGePoint3d c = worldCenter(*k);
      // The line leaves the curve's real centre towards the substitute one, so the two must
      // differ; if they coincide unitFrom throws and the answer is 0. With the centre at the
      // origin, a radius of 10 and a substitute at (3,4,0), the chord point is (6,8,0).
      const OdGeVector3d dir = unitFrom(c, o);
      d.setCenter(c);
      setExtensionArc(d, *k);
      d.setOverrideCenter(o);
      d.setChordPoint(c + dir * k->radius());
      d.setJogPoint(j);
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      links.first = k->objectId();
      return true;
    });
}

int vqSketchManager_o::InsertJoggedDimensionArc(vqCircleArc* arc, QList<double> const& center, QList<double> const& jog,
                                                QList<double> const& position, QString const& text,
                                                vqJoggedDimension** dimension)
{
  return insertJogged<OdDbArc>(arc, center, jog, position, text, CJxString(L"InsertJoggedDimensionArc"), dimension);
}

int vqSketchManager_o::InsertJoggedDimensionCircle(vqCircle* circle, QList<double> const& center,
                                                   QList<double> const& jog, QList<double> const& position,
                                                   QString const& text, vqJoggedDimension** dimension)
{
  return insertJogged<OdDbCircle>(circle, center, jog, position, text, CJxString(L"InsertJoggedDimensionCircle"),
                                  dimension);
}

// Measures one coordinate of the datum point, with a leader running to position, where the text
// goes too. No entity is involved, so the links stay empty.
int vqSketchManager_o::InsertOrdinateDimension(QList<double> const& datum, QList<double> const& position,
                                               QString const& text, vqOrdinateDimensionMeasure_e measure,
                                               vqOrdinateDimension** dimension)
{
  OdGePoint3d f, p;
  if (!dimension || !pointOf(datum, f) || !pointOf(position, p))
    return 0;
  return insertDimension<vqOrdinateDimension_o, OdDbOrdinateDimension>(
    dimension, CJxString(L"InsertOrdinateDimension"), [&](OdDbOrdinateDimension& d, CJxDatabase* db, DimensionLinks&) {
      d.setDefiningPoint(f);
      d.setLeaderEndPoint(p);
      // Distances count from the origin of the user coordinate system, not the world's. With that
      // origin at (10,0,0) and world axes, a datum at (14,6,0) shows 4 for X and 6 for Y.
      d.setOrigin(db->getUCSORG());
      // Any value other than the X one selects the Y coordinate.
      if (measure == vqOrdinateDimensionMeasure_UseXAxis)
        d.useXAxis();
      else
        d.useYAxis();
      d.setTextPosition(p);
      d.setDimensionText(vqUtility::ConvertQStringToOdString(text));
      return true;
    });
}
