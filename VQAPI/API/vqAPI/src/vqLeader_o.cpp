/*
 * Exposes a drawing leader to API callers: its shape and arrowhead, dimension style, vertices, and
 * the note, tolerance frame or block hung on it. Reads fetch the entity through readLeader, while
 * edits to the leader itself hand a lambda to change, which supplies the opened entity. The three
 * annotation setters share a different path: each passes a factory lambda to annotate, which
 * appends the built entity beside the leader and attaches it. Methods answer 1 or 0, and a pointer
 * opened for read is released before the same leader is opened for write.
 */
#include "vqLeader_o.h"
#include <QFileInfo>
#include "vqBlockInstance_o.h"
#include "vqDimensionStyleUserData_o.h"
#include "vqDimensionStyle_o.h"
#include "vqDocument_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include "vqNote_o.h"
#include "vqTolerance_o.h"
#include "vqUtility.h"
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDimStyleTable.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbFcf.h>
#include <OdDbMText.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>

vqLeader_o::vqLeader_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqLeaderType);
}

vqLeader_o::vqLeader_o(vqObject* parent, OdSmartPtr<OdDbLeader> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqLeaderType);
}

// The cast gives null when the object is missing or is not a leader, so callers test isNull()
// before touching the result.
OdSmartPtr<OdDbLeader> vqLeader_o::readLeader() { return OdDbLeader::cast(GetObjectPtr(false, false).get()); }

int vqLeader_o::get_Type(vqLeaderType_e* type)
{
  OdDbLeaderPtr l = readLeader();
  if (!type || l.isNull())
    return 0;
  // Two independent flags fold into four values: a splined leader whose arrowhead is off reports
  // vqLeaderType_SplineWithNoArrow.
  if (l->isSplined())
    *type = l->hasArrowHead() ? vqLeaderType_SplineWithArrow : vqLeaderType_SplineWithNoArrow;
  else
    *type = l->hasArrowHead() ? vqLeaderType_LineWithArrow : vqLeaderType_LineWithNoArrow;
  return 1;
}

int vqLeader_o::put_Type(vqLeaderType_e type)
{
  // Each named case sets both the path shape and the arrowhead, so the outcome does not depend on
  // what the leader was before.
  return change([&](OdDbEntity* e) {
    OdDbLeader* l = static_cast<OdDbLeader*>(e);
    switch (type) {
    case vqLeaderType_LineWithNoArrow:
      l->setToStraightLeader(), l->disableArrowHead();
      break;
    case vqLeaderType_SplineWithNoArrow:
      l->setToSplineLeader(), l->disableArrowHead();
      break;
    case vqLeaderType_LineWithArrow:
      l->setToStraightLeader(), l->enableArrowHead();
      break;
    case vqLeaderType_SplineWithArrow:
      l->setToSplineLeader(), l->enableArrowHead();
      break;
    default:
      break;
    }
    return true;
  });
}

int vqLeader_o::get_DimensionStyle(QString* name)
{
  OdDbLeaderPtr l = readLeader();
  if (!name || l.isNull())
    return 0;
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(l->dimensionStyle().openObject(OdDb::kForRead).get());
  if (style.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(style->getName());
  return 1;
}

// Resolves the name to a record id first and edits the leader only once the id is known, so an
// unknown name returns 0 with the leader untouched.
int vqLeader_o::put_DimensionStyle(QString const& name)
{
  OdDbLeaderPtr l = readLeader();
  if (l.isNull() || !l->database())
    return 0;
  OdDbObjectId styleId;
  try {
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(l->database()->getDimStyleTableId().openObject(OdDb::kForRead).get());
    if (table.isNull())
      return 0;
    styleId = table->getAt(vqUtility::ConvertQStringToOdString(name));
  } catch (const OdError&) {
    return 0;
  }
  // The read access ends before change opens the same leader for write, so the two do not overlap.
  l.release();
  if (styleId.isNull())
    return 0;
  // The comma operator drops the setter's own result; the lambda reports true whenever it runs.
  return change([&](OdDbEntity* e) { return static_cast<OdDbLeader*>(e)->setDimensionStyle(styleId), true; });
}

int vqLeader_o::GetDimensionStyleData(vqDimensionStyle** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  OdDbLeaderPtr l = readLeader();
  if (l.isNull())
    return 0;
  // The id is copied out so that the leader can be closed before the wrapper for the style is
  // looked up.
  const OdDbObjectId id = l->dimensionStyle();
  l.release();
  vqDimensionStyle_o* found = vqDocument_o::getVqObject<vqDimensionStyle_o>(id, GetvqDoc());
  if (!found)
    return 0;
  *style = found;
  return 1;
}

int vqLeader_o::GetVerticesCount(long* count)
{
  OdDbLeaderPtr l = readLeader();
  if (!count || l.isNull())
    return 0;
  *count = l->numVertices();
  return 1;
}

int vqLeader_o::GetVertexCoordinate(long index, double* x, double* y, double* z)
{
  OdDbLeaderPtr l = readLeader();
  // Indexes count from zero: with 3 vertices, 0 to 2 pass and 3 is refused. The null test on the
  // leader stands before numVertices(), which would otherwise be called through a null pointer.
  if (!x || !y || !z || l.isNull() || index < 0 || index >= l->numVertices())
    return 0;
  const OdGePoint3d p = l->vertexAt(int(index));
  *x = p.x, *y = p.y, *z = p.z;
  return 1;
}

int vqLeader_o::GetAnnotationType(vqLeaderAnnotationType_e* type)
{
  OdDbLeaderPtr l = readLeader();
  // The kind is converted by number below, not by a switch, so vqLeaderAnnotationType_e has to
  // keep the same values as the kit's AnnoType.
  if (!type || l.isNull())
    return 0;
  *type = vqLeaderAnnotationType_e(int(l->annoType()));
  return 1;
}

int vqLeader_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbLeaderPtr l = readLeader();
  if (l.isNull()) {
    NimbrelAssertFuncW(L"!pLeader.isNull()", L"vqLeader_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), l->normal()));
  return 1;
}

namespace {

// The attached annotation's API object of class T when the leader's
// annotation is of the given kind.
template <class T, class I>
int annotationOf(OdDbLeader* leader, OdDbLeader::AnnoType kind, vqDocument_o* doc, I** out)
{
  // A leader with another kind of annotation, or with none, still counts as success: the result is
  // 1 and *out keeps the null its caller stored there.
  const OdDbObjectId id = leader->annotationObjId();
  if (leader->annoType() != kind || id.isNull())
    return 1;
  *out = vqDocument_o::getVqObject<T>(id, doc);
  return 1;
}

} // namespace

int vqLeader_o::GetBlockAnnotation(vqBlockInstance** instance)
{
  if (!instance)
    return 0;
  *instance = nullptr;
  OdDbLeaderPtr l = readLeader();
  if (l.isNull())
    return 0;
  return annotationOf<vqBlockInstance_o>(l.get(), OdDbLeader::kBlockRef, GetvqDoc(), instance);
}

int vqLeader_o::GetToleranceAnnotation(vqTolerance** tolerance)
{
  if (!tolerance)
    return 0;
  *tolerance = nullptr;
  OdDbLeaderPtr l = readLeader();
  if (l.isNull())
    return 0;
  return annotationOf<vqTolerance_o>(l.get(), OdDbLeader::kFcf, GetvqDoc(), tolerance);
}

int vqLeader_o::GetNoteAnnotation(vqNote** note)
{
  if (!note)
    return 0;
  *note = nullptr;
  OdDbLeaderPtr l = readLeader();
  // Stricter than the block and tolerance getters: when the annotation is not multiline text this
  // returns 0, where those return 1 with a null result.
  if (l.isNull() || l->annoType() != OdDbLeader::kMText)
    return 0;
  return annotationOf<vqNote_o>(l.get(), OdDbLeader::kMText, GetvqDoc(), note);
}

// Shared tail of the three setters. The factory receives the database and returns an entity not
// yet in it; this method then appends it to the block that owns the leader, attaches it and
// recalculates the leader. A null entity from the factory, or an OdError thrown inside the try
// block, ends in 0.
int vqLeader_o::annotate(std::function<OdDbEntityPtr(CJxDatabase*)> const& make)
{
  vqDocument_o* doc = GetvqDoc();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db || GetObjectId().isNull())
    return 0;
  OdDbLeaderPtr l = readLeader();
  // The leader must belong to this document's database, because the new entity is made with that
  // database's defaults and appended there. The layer lock is tested here since this path does not
  // go through change.
  if (l.isNull() || l->database() != db || doc->IsLayerLocked(l->layer()))
    return 0;
  // The owner is the block record holding the leader, so a leader inside a block definition gets
  // its annotation in that same block.
  const OdDbObjectId ownerId = l->ownerId();
  l.release();
  try {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(ownerId.openObject(OdDb::kForWrite).get());
    if (owner.isNull())
      return 0;
    // The factory runs before the undo record starts and before anything is appended, so a null
    // entity needs no clean-up.
    OdDbEntityPtr annotation = make(db);
    if (annotation.isNull())
      return 0;
    doc->StartUndoRecord(CJxString());
    OdDbLeaderPtr leader = OdDbLeader::cast(GetObjectPtr(true, false).get());
    if (leader.isNull())
      return 0;
    // An annotation attached before stays in the drawing: the new one only
    // takes its place on the leader.
    const OdDbObjectId id = owner->appendOdDbEntity(annotation.get());
    // From here on the entity is reached by id. Closing it and its owner first leaves it free for
    // the attachment, and for the erase below if that is refused.
    annotation.release();
    owner.release();
    if (leader->attachAnnotation(id) != eOk) {
      // No stray entity of a refused attachment.
      OdDbObjectPtr stray;
      if (id.openObject(stray, OdDb::kForWrite) == eOk && !stray.isNull())
        stray->erase(true);
      return 0;
    }
    // Has to follow the attachment, since it fits the leader to the annotation it now carries.
    leader->evaluateLeader();
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLeader_o::SetNoteAnnotation(QString const& text, vqMathPoint* insertPoint)
{
  // Only the library's own point class is accepted, as m_point is read directly; a null pointer
  // fails the same test.
  vqMathPoint_o* point = dynamic_cast<vqMathPoint_o*>(insertPoint);
  if (text.isEmpty() || !point)
    return 0;
  const OdGePoint3d at = point->m_point;
  return annotate([&](CJxDatabase* db) -> OdDbEntityPtr {
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setDatabaseDefaults(db);
    note->setLocation(at);
    note->setContents(vqUtility::ConvertQStringToOdString(text));
    note->setAttachment(OdDbMText::kTopLeft);
    // The note takes the drawing's current text style. If that id does not open as a text style,
    // the standard style is used instead and also made current.
    OdDbObjectId styleId = db->getTEXTSTYLE();
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead).get());
    if (style.isNull()) {
      styleId = db->getTextStyleStandardId();
      style = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead).get());
      if (!style.isNull())
        db->setTEXTSTYLE(styleId);
    }
    double height = db->getTEXTSIZE();
    if (!style.isNull()) {
      note->setTextStyle(styleId);
      // A style size of zero means the style fixes no height. With TEXTSIZE at 2.5, a style size
      // of 0 gives a note 2.5 high, while a style size of 5 gives 5.
      if (style->textSize() != 0)
        height = style->textSize();
    }
    note->setTextHeight(height);
    // The returned pointer holds its own reference, so the entity outlives the local one that
    // created it.
    return OdDbEntityPtr(note.get());
  });
}

namespace {

// The drawing's current coordinate system as a plane.
OdGeMatrix3d worldToUcs(CJxDatabase* db)
{
  const OdGePlane plane(db->getUCSORG(), db->getUCSXDIR(), db->getUCSYDIR());
  return OdGeMatrix3d::worldToPlane(plane);
}

} // namespace

int vqLeader_o::SetToleranceAnnotation(QString const& text, vqMathPoint* insertPoint)
{
  vqMathPoint_o* point = dynamic_cast<vqMathPoint_o*>(insertPoint);
  if (text.isEmpty() || !point)
    return 0;
  const OdGePoint3d at = point->m_point;
  return annotate([&](CJxDatabase* db) -> OdDbEntityPtr {
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(db);
    // The frame should lie in the current coordinate system, so that system's Z and X axes are
    // expressed in world terms and passed as normal and direction. The insertion point is used as
    // given, without conversion.
    const OdGeMatrix3d toWorld = worldToUcs(db).inverse();
    frame->setOrientation(OdGeVector3d(OdGeVector3d::kZAxis).transformBy(toWorld).normal(),
                          OdGeVector3d(OdGeVector3d::kXAxis).transformBy(toWorld).normal());
    frame->setText(vqUtility::ConvertQStringToOdString(text));
    frame->setLocation(at);
    return OdDbEntityPtr(frame.get());
  });
}

int vqLeader_o::SetBlockAnnotation(QString const& blockName, vqMathPoint* insertPoint)
{
  vqMathPoint_o* point = dynamic_cast<vqMathPoint_o*>(insertPoint);
  vqDocument_o* doc = GetvqDoc();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (blockName.isEmpty() || !point || !db)
    return 0;
  OdDbLeaderPtr l = readLeader();
  // annotate repeats this lock test, but a drawing file may be imported before annotate is
  // reached. Testing here keeps a locked leader from leaving an imported block definition behind.
  if (l.isNull() || doc->IsLayerLocked(l->layer()))
    return 0;
  l.release();
  OdDbObjectId blockId;
  try {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForRead).get());
    if (table.isNull())
      return 0;
    blockId = table->getAt(vqUtility::ConvertQStringToOdString(blockName));
    // The table is closed before the import below, which has to add a block to it.
    table.release();
    if (blockId.isNull()) {
      // Not a block of the drawing: a drawing file, named with its type.
      const QStringList parts = blockName.split(QLatin1Char('.'));
      const QString type = parts.size() < 2 ? QString() : parts.last().toUpper();
      if (type != QLatin1String("DWG") && type != QLatin1String("DXF"))
        return 0;
      // The block takes the file's name up to its first full stop.
      blockId = vqUtility::insertBlockFromFile(blockName, QFileInfo(blockName).baseName(), db);
    }
  } catch (const OdError&) {
    return 0;
  }
  if (blockId.isNull())
    return 0;
  const OdGePoint3d at = point->m_point;
  return annotate([&](CJxDatabase* d) -> OdDbEntityPtr {
    // The position is set in current-system coordinates and the whole reference is then carried
    // back to world, which turns it to the current axes while it lands on the requested point.
    // With the origin at (10,0,0) and unrotated axes, a point (12,5,0) becomes (2,5,0) and returns
    // to (12,5,0).
    const OdGeMatrix3d w = worldToUcs(d);
    OdGePoint3d placed = at;
    placed.transformBy(w);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(d);
    reference->setBlockTableRecord(blockId);
    reference->setPosition(placed);
    reference->transformBy(w.inverse());
    return OdDbEntityPtr(reference.get());
  });
}

int vqLeader_o::RemoveAnnotation()
{
  OdDbLeaderPtr l = readLeader();
  if (l.isNull() || l->annotationObjId().isNull())
    return 0;
  l.release();
  return change([&](OdDbEntity* e) {
    OdDbLeader* leader = static_cast<OdDbLeader*>(e);
    // The id is read before detaching, because afterwards the leader no longer names its
    // annotation. If the annotation cannot be opened for write, the lambda stops with the leader
    // still attached.
    const OdDbObjectId id = leader->annotationObjId();
    OdDbObjectPtr annotation;
    if (id.openObject(annotation, OdDb::kForWrite) != eOk || annotation.isNull())
      return false;
    leader->detachAnnotation();
    annotation->erase(true);
    return true;
  });
}

int vqLeader_o::SetVertexCoordinate(long index, double x, double y, double z, bool* kitResult)
{
  if (!kitResult)
    return 0;
  *kitResult = false;
  OdDbLeaderPtr l = readLeader();
  if (l.isNull() || index < 0 || index >= l->numVertices())
    return 0;
  l.release();
  // Two results are reported: *kitResult says whether the kit accepted the vertex, while the
  // return value comes from change. The lambda returns true even if the kit declined.
  return change([&](OdDbEntity* e) {
    *kitResult = static_cast<OdDbLeader*>(e)->setVertexAt(int(index), OdGePoint3d(x, y, z));
    return true;
  });
}

int vqLeader_o::AddVertex(double x, double y, double z, bool* kitResult)
{
  if (!kitResult)
    return 0;
  *kitResult = false;
  // *kitResult was cleared beforehand, so it reads false if change never runs the lambda.
  return change([&](OdDbEntity* e) {
    *kitResult = static_cast<OdDbLeader*>(e)->appendVertex(OdGePoint3d(x, y, z));
    return true;
  });
}

int vqLeader_o::RemoveLastVertex()
{
  return change([](OdDbEntity* e) { return static_cast<OdDbLeader*>(e)->removeLastVertex(), true; });
}

int vqLeader_o::GetDimensionStyleUserData(vqDimensionStyleUserData** data)
{
  if (!data)
    return 0;
  // The user data object is created on the first call and kept, so later calls hand out the same
  // pointer. A leader without an object id gets none created, and the call still returns 1.
  if (!userData && !GetObjectId().isNull())
    userData = new vqDimensionStyleUserData_o(this);
  *data = userData;
  return 1;
}
