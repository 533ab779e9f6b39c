// The annotation inserts of the sketch manager: single-line and multi-line
// notes, tolerance frames, leaders with their note, attribute definitions,
// tables and area links.
#include "vqSketchManager_o.h"
#include "vqSketchManager_oMake.h"
#include "vqAttributeDefinition_o.h"
#include "vqHyperLink_o.h"
#include "vqLeader_o.h"
#include "vqNote_o.h"
#include "vqPolyLine3D_o.h"
#include "vqSimpleNote_o.h"
#include "vqTable_o.h"
#include "vqTolerance_o.h"
#include "vqUtility.h"
#include <CJxDocument.h>
#include <NimbrelAssert.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbFcf.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLeader.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbTable.h>
#include <OdDbTableStyle.h>
#include <OdDbText.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdError.h>
#include <OdGePlane.h>
#include <algorithm>
#include <cmath>

namespace {

// The document's working plane: the drawing's current coordinate system.
// A system whose axes give no plane counts as the world's.
bool workingAxes(CJxDatabase* db, OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y)
{
  origin = db->getUCSORG();
  x = db->getUCSXDIR();
  y = db->getUCSYDIR();
  const OdGeVector3d z = x.crossProduct(y);
  // The length tests catch a zero axis and the cross product catches parallel ones: x = (1,0,0)
  // with y = (2,0,0) gives a zero z. The output arguments are filled either way, so a caller may
  // use them without looking at the result.
  if (x.length() < 1e-12 || y.length() < 1e-12 || z.length() < 1e-12) {
    origin = OdGePoint3d(0, 0, 0);
    x = OdGeVector3d(1, 0, 0);
    y = OdGeVector3d(0, 1, 0);
    return false;
  }
  x = x.normal();
  // Rebuilding y from z and x makes the pair perpendicular even when the stored axes are not: x =
  // (1,0,0) and y = (1,1,0) give z = (0,0,1) and y = (0,1,0). The x direction is the one that is
  // kept.
  y = z.normal().crossProduct(x);
  return true;
}

// V: from the working plane to the world.
OdGeMatrix3d planeToWorld(CJxDatabase* db)
{
  OdGePoint3d origin;
  OdGeVector3d x, y;
  workingAxes(db, origin, x, y);
  OdGeMatrix3d v;
  // workingAxes hands back unit, perpendicular axes, so their cross product is a unit normal and
  // the matrix neither scales nor skews.
  v.setCoordSystem(origin, x, y, x.crossProduct(y));
  return v;
}

// The same axes as in planeToWorld, in the form a planar entity such as a leader takes.
OdGePlane workingPlane(CJxDatabase* db)
{
  OdGePoint3d origin;
  OdGeVector3d x, y;
  workingAxes(db, origin, x, y);
  return OdGePlane(origin, x, y);
}

OdString odText(QString const& text) { return vqUtility::ConvertQStringToOdString(text); }

// The record of a text style by name; null when the table does not open
// or has no such style.
OdDbObjectId textStyleNamed(CJxDatabase* db, QString const& name)
{
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForRead).get());
  // An empty name ends in the same null id as an unknown one. InsertNoteWithParameters then keeps
  // the style the note already has, while InsertAttributeDefinition refuses the insert.
  if (table.isNull() || name.isEmpty())
    return OdDbObjectId();
  return table->getAt(odText(name));
}

// An id can be set and still be of no use, so the object is opened and its class checked before
// createNote relies on it.
bool isTextStyle(OdDbObjectId const& id)
{
  if (id.isNull())
    return false;
  OdDbObjectPtr object;
  return id.openObject(object, OdDb::kForRead) == eOk && object->isKindOf(OdDbTextStyleTableRecord::desc());
}

// The text modes of an attribute definition's justification: vertical,
// horizontal; false for a value outside 1 to 15.
bool textModesOf(vqTextJustification_e justification, OdDb::TextVertMode& vertical, OdDb::TextHorzMode& horizontal)
{
  // Pairs of vertical and horizontal mode, indexed by the justification less one: 8 reads
  // modes[7], which is vertical 3 and horizontal 1. The order of the rows must follow the values
  // of vqTextJustification_e.
  static const int modes[15][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {3, 0}, {3, 1},
                                   {3, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}};
  const int j = int(justification);
  // The two outputs are not written here, so a caller with uninitialised modes has to test the
  // result before using them.
  if (j < 1 || j > 15)
    return false;
  vertical = OdDb::TextVertMode(modes[j - 1][0]);
  horizontal = OdDb::TextHorzMode(modes[j - 1][1]);
  return true;
}

} // namespace

// Makes sure the layer exists. The answer is 5100 whether the layer was found or added, and -5001
// when there is no database or its layer table does not open; AttachLinkToArea goes on only with
// 5100.
int createURLLayer(OdSmartPtr<CJxDatabase> database, CJxString name)
{
  if (database.isNull())
    return -5001;
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(database->getLayerTableId().openObject(OdDb::kForWrite).get());
  if (layers.isNull())
    return -5001;
  const OdString layerName = name.toOdString();
  // A layer that is already there keeps its own colour and linetype; these are set only on a new
  // record. Calling again with the same name adds nothing.
  if (!layers->has(layerName)) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(layerName);
    layer->setColorIndex(1);
    layer->setLinetypeObjectId(database->getLinetypeContinuousId());
    layers->add(layer);
  }
  return 5100;
}

int vqSketchManager_o::InsertSimpleNote(double startX, double startY, double startZ, double height, double angle,
                                        QString const& value, vqSimpleNote** note)
{
  // The pointer is tested before it is cleared. Past this point a refusal, such as the one for an
  // empty text, leaves the caller with null instead of an old pointer.
  if (!note)
    return 0;
  *note = nullptr;
  if (value.isEmpty())
    return 0;
  // The lambda only builds the entity and hands it to insertMade. It captures the arguments by
  // reference, so it must not be kept beyond this call.
  return insertMade<vqSimpleNote_o>(note, CJxString(L"InsertSimpleNote"), [&](CJxDatabase* db) {
    OdDbTextPtr text = OdDbText::createObject();
    if (text.isNull())
      return OdDbTextPtr();
    // Defaults go in first, so that the values set below have the last word.
    setDefaults(*text, db);
    text->setThickness(thicknessOf(db));
    text->setPosition(OdGePoint3d(startX, startY, startZ));
    text->setHeight(height);
    // The angle is passed on unconverted, and the drawing database measures rotation in radians.
    text->setRotation(angle);
    text->setTextString(odText(value));
    return text;
  });
}

// The note's style is the drawing's current one, or its standard one when
// the current one does not open. The drawing's TEXTSTYLE stays as it is:
// a note never changes the drawing's settings.
OdSmartPtr<OdDbMText> vqSketchManager_o::createNote(double x1, double y1, double z1, double x2, double y2, double,
                                                    QList<QString*> const& lines)
{
  CJxDatabase* db = GetDatabase();
  if (!db)
    return OdSmartPtr<OdDbMText>();
  OdDbMTextPtr note = OdDbMText::createObject();
  if (note.isNull())
    return note;
  setDefaults(*note, db);
  // The location is the upper left corner, whichever two opposite corners are given: (10,0) and
  // (2,5) give (2,5), with a width of 8 and a height of 5 below. The elevation is that of the
  // first corner; the second one's z has no effect.
  note->setLocation(OdGePoint3d(x2 < x1 ? x2 : x1, y2 > y1 ? y2 : y1, z1));
  OdString contents;
  for (int i = 0; i < lines.size(); ++i) {
    // The break goes between lines, not after the last one. A null entry still counts as an empty
    // paragraph, so the lines after it keep their place: A, null, B becomes A, two breaks, B.
    if (i > 0)
      contents += OdDbMText::paragraphBreak();
    if (lines[i])
      contents += odText(*lines[i]);
  }
  note->setContents(contents);
  OdDbObjectId styleId = db->getTEXTSTYLE();
  if (!isTextStyle(styleId))
    styleId = db->getTextStyleStandardId();
  note->setTextStyle(styleId);
  double size = 0;
  if (OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead).get()))
    size = style->textSize();
  // A text style with size 0 has no fixed height, and then the drawing's TEXTSIZE decides. The
  // size is also 0 here when the style record did not open.
  note->setTextHeight(size != 0 ? size : db->getTEXTSIZE());
  note->setWidth(std::fabs(x2 - x1));
  note->setDefinedHeight(std::fabs(y2 - y1));
  return note;
}

int vqSketchManager_o::InsertNote(double x1, double y1, double z1, double x2, double y2, double z2,
                                  QList<QString*> const& lines, vqNote** note)
{
  return insertMade<vqNote_o>(note, CJxString(L"InsertNote"), [&](CJxDatabase* db) {
    OdDbMTextPtr text = createNote(x1, y1, z1, x2, y2, z2, lines);
    if (text.isNull())
      return OdDbMTextPtr();
    // This matches the upper left corner that createNote chose as location; with another
    // attachment the text would not fill the given rectangle.
    text->setAttachment(OdDbMText::kTopLeft);
    return text;
  });
}

int vqSketchManager_o::InsertNoteWithParameters(double x1, double y1, double z1, double x2, double y2, double z2,
                                                QList<QString*> const& lines, double angle, double height,
                                                vqNoteJustification_e justify,
                                                vqNoteLineSpacingStyle_e lineSpacingStyle, double lineSpaceDistance,
                                                QString const& textStyle, double width, vqNote** note)
{
  if (!note)
    return 0;
  *note = nullptr;
  // The line spacing factor below is a division by the height, so zero is refused before anything
  // is built.
  if (height == 0)
    return 0;
  return insertMade<vqNote_o>(note, CJxString(L"InsertNoteWithParameters"), [&](CJxDatabase* db) {
    // Of what createNote sets, the location, the contents and the defined height remain. The text
    // height and width are replaced below, and the style too when the name is found.
    OdDbMTextPtr text = createNote(x1, y1, z1, x2, y2, z2, lines);
    if (text.isNull())
      return OdDbMTextPtr();
    text->setRotation(angle);
    // The values 1 to 9 are used directly as attachment points. Anything else raises the assertion
    // and the note keeps the attachment it has; the insert goes on.
    if (int(justify) >= 1 && int(justify) <= 9)
      text->setAttachment(OdDbMText::AttachmentPoint(int(justify)));
    else
      NimbrelAssertFuncW(L"0", L"vqSketchManager_o", 1563);
    if (int(lineSpacingStyle) == 1 || int(lineSpacingStyle) == 2)
      text->setLineSpacingStyle(OdInt16(lineSpacingStyle));
    else
      NimbrelAssertFuncW(L"0", L"vqSketchManager_o", 1576);
    // The bounds are accepted; a factor that is no number is not.
    const double factor = lineSpaceDistance / (height * 1.6666666666666667);
    // A factor of 1 stands for a line distance of 5/3 of the text height: height 3 and distance 5
    // give 1, and distance 20 gives the upper bound of 4. Distance 25 gives 5, and the whole note
    // is given up instead of the factor being clamped.
    if (!(factor <= 4.0 && factor >= 0.25))
      return OdDbMTextPtr();
    text->setLineSpacingFactor(factor);
    const OdDbObjectId named = textStyleNamed(db, textStyle);
    if (!named.isNull())
      text->setTextStyle(named);
    // Set after the style, so that the height asked for replaces the one createNote took from the
    // style or from TEXTSIZE.
    text->setTextHeight(height);
    text->setWidth(width);
    return text;
  });
}

int vqSketchManager_o::InsertTolerance(QList<double> const& position, QString const& text, vqTolerance** tolerance)
{
  // These tests come before the output is cleared, so a refusal here leaves *tolerance as the
  // caller had it.
  if (position.size() != 3 || !tolerance || text.isEmpty())
    return 0;
  *tolerance = nullptr;
  return insertMade<vqTolerance_o>(tolerance, CJxString(L"InsertTolerance"), [&](CJxDatabase* db) {
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(db, false);
    vqDocument_o* doc = GetvqDoc();
    CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
    // A frame needs a document with an active view; without one the lambda answers a null frame.
    if (!host || !host->GetActiveJxView())
      return OdDbFcfPtr();
    const OdGeMatrix3d v = planeToWorld(db);
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    v.getCoordSystem(origin, x, y, z);
    // Only the directions of the working plane are used: its normal and its x axis orient the
    // frame. The position below is taken as given and does not go through the matrix.
    frame->setOrientation(z, x);
    frame->setText(odText(text));
    frame->setLocation(OdGePoint3d(position[0], position[1], position[2]));
    frame->setDimensionStyle(db->getDIMSTYLE());
    return frame;
  });
}

int vqSketchManager_o::InsertLeader(QList<double> const& vertices, double noteWidth, QString const& noteText,
                                    vqLeader** leader)
{
  if (!leader)
    return 0;
  *leader = nullptr;
  // The list is flat, three numbers to a point. Two points are the least a leader can have, and a
  // count such as 7 or 8 would leave a point incomplete.
  if (vertices.size() < 6 || vertices.size() % 3)
    return 0;
  OdDbBlockTableRecordPtr space;
  CJxDatabase* db = nullptr;
  if (!begin(leader, space, db))
    return 0;
  try {
    std::vector<OdGePoint3d> kept;
    for (int i = 0; i + 2 < vertices.size(); i += 3) {
      const OdGePoint3d p(vertices[i], vertices[i + 1], vertices[i + 2]);
      // Only repeats that follow each other are dropped: A, A, B becomes A, B, but A, B, A stays
      // whole. The last two points must differ because the side for the note is read from them. If
      // all points coincide, one is left and the insert is refused.
      if (kept.empty() || !p.isEqualTo(kept.back()))
        kept.push_back(p);
    }
    // A file counts a leader's vertices in 16 bits.
    if (kept.size() < 2 || kept.size() > 32767)
      return 0;
    OdDbLeaderPtr entity = OdDbLeader::createObject();
    if (entity.isNull())
      return 0;
    const OdGePlane plane = workingPlane(db);
    // The plane is set before the first vertex, because a leader is planar and holds its vertices
    // in that plane.
    entity->setPlane(plane);
    setDefaults(*entity, db);
    entity->setDimensionStyle(db->getDIMSTYLE());
    for (OdGePoint3d const& p : kept)
      entity->appendVertex(p);
    OdDbObjectId id;
    *leader = createVqObject<vqLeader_o>(entity, CJxString(L"InsertLeader"), &id, space.get());
    // Without a note text the leader alone is the full result.
    if (id.isNull() || noteText.isEmpty())
      return 1;

    OdDbObjectPtr object;
    // The leader is opened again by its id: the note takes scale, text style, gap and vertical
    // placement from it, and attaching the note changes it. If it does not open, the leader stands
    // without a note and the call still answers 1.
    if (id.openObject(object, OdDb::kForWrite) != eOk)
      return 1;
    OdDbLeaderPtr appended = OdDbLeader::cast(object.get());
    OdGePoint3d origin;
    OdGeVector3d u, w;
    plane.getCoordSystem(origin, u, w);
    // The note gets the normal of the leader's plane, so that both lie the same way.
    const OdGeVector3d n = u.crossProduct(w).normal();

    OdDbMTextPtr note = OdDbMText::createObject();
    setDefaults(*note, db);
    note->setNormal(n);
    note->setWidth(noteWidth);
    note->setContents(odText(noteText));
    note->setTextHeight(db->dimtxt() * appended->dimscale());
    note->setTextStyle(appended->dimtxsty());
    note->setAttachment(OdDbMText::kMiddleRight);

    const OdGeMatrix3d m = OdGeMatrix3d::worldToPlane(n);
    OdGePoint3d a = kept.back(), b = kept[kept.size() - 2];
    a.transformBy(m);
    b.transformBy(m);
    const double gap = appended->dimgap();
    // The direction of the last segment decides the side, compared in plane coordinates: from x =
    // 5 to x = 2 runs leftwards. A segment with equal x counts as running to the right.
    const bool leftwards = a.x < b.x;
    const bool above = appended->dimtad() != 0;
    const OdGePoint3d last = kept.back();
    note->setLocation(OdGePoint3d(last.x + (leftwards ? -gap : gap), last.y + (above ? gap : 0.0), last.z));
    // Right-aligned to the left of the last vertex, left-aligned to its
    // right; in the middle of the line, or above it where DIMTAD says.
    const int column = leftwards ? 2 : 0, row = above ? 2 : 1;
    // Attachment points count from 1, three to a row from the top. Leftwards and above gives 2 * 3
    // + 2 + 1 = 9, bottom right; rightwards in the middle gives 1 * 3 + 0 + 1 = 4, middle left.
    note->setAttachment(OdDbMText::AttachmentPoint(row * 3 + column + 1));
    // The note has to be in the drawing first, since the leader refers to it by id. Releasing the
    // pointer then closes it, so that the leader can open it through that id.
    const OdDbObjectId noteId = space->appendOdDbEntity(note);
    note.release();
    appended->attachAnnotation(noteId);
    // Evaluated last, because the leader's shape depends on the annotation attached to it.
    appended->evaluateLeader();
    return 1;
  } catch (const OdError&) {
    // A leader already appended stays in the drawing.
    *leader = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertAttributeDefinition(QString const& name, QString const& caption,
                                                 QString const& defaultValue, double positionX, double positionY,
                                                 double positionZ, QString const& textStyle,
                                                 vqTextJustification_e justification, double height,
                                                 double rotation, bool fixed, bool hidden, bool predefined,
                                                 bool validate, bool lockInBlock, bool positionBelowLastDefinition,
                                                 vqAttributeDefinition** definition)
{
  if (!definition)
    return 0;
  *definition = nullptr;
  // Written as a negated comparison so that a height that is no number is refused along with zero
  // and negative ones.
  if (name.isEmpty() || !(height > 0))
    return 0;
  OdDbBlockTableRecordPtr space;
  CJxDatabase* db = nullptr;
  if (!begin(definition, space, db))
    return 0;
  try {
    const OdGeMatrix3d v = planeToWorld(db);
    OdDbObjectId styleId = db->getTEXTSTYLE();
    if (styleId.isNull()) {
      styleId = db->getTextStyleStandardId();
      // Unlike createNote, this writes the drawing's setting, but only when the drawing has no
      // current text style at all.
      db->setTEXTSTYLE(styleId);
    }
    OdDbAttributeDefinitionPtr entity = OdDbAttributeDefinition::createObject();
    if (entity.isNull())
      return 0;
    entity->setDatabaseDefaults(db, false);
    entity->setTag(odText(name));
    entity->setPrompt(odText(caption));
    entity->setTextString(odText(defaultValue));
    entity->setRotation(rotation);
    // The order matters: the transform turns the text into the working plane while only the
    // rotation is set. Position and height follow it and so stay exactly as the caller gave them.
    entity->transformBy(v);
    entity->setTextStyle(styleId);
    OdDb::TextVertMode vertical;
    OdDb::TextHorzMode horizontal;
    // A justification outside 1 to 15 ends the insert before the definition is added to the space.
    if (!textModesOf(justification, vertical, horizontal))
      return 0;
    entity->setVerticalMode(vertical);
    entity->setHorizontalMode(horizontal);
    const OdGePoint3d position(positionX, positionY, positionZ);
    entity->setPosition(position);
    // Both points are set because the justification decides which one places the text: left on the
    // baseline uses the position, the others use the alignment point.
    entity->setAlignmentPoint(position);
    entity->setInvisible(hidden);
    entity->setConstant(fixed);
    entity->setVerifiable(validate);
    entity->setPreset(predefined);
    entity->setLockPositionInBlock(lockInBlock);
    entity->setHeight(height);
    const OdDbObjectId named = textStyleNamed(db, textStyle);
    // Here the named style is required: an empty or unknown name refuses the insert, and the
    // current style set above does not stand in for it.
    if (named.isNull())
      return 0;
    entity->setTextStyle(named);

    if (positionBelowLastDefinition) {
      OdDbAttributeDefinitionPtr previous;
      // The iterator starts at the end and steps backwards, skipping erased entities, so the first
      // match is the last attribute definition in the space.
      for (OdDbObjectIteratorPtr it = space->newIterator(false, true); !it->done(); it->step(false, true)) {
        OdDbEntityPtr e = it->entity(OdDb::kForRead, false);
        if (!e.isNull() && !e->isErased() && e->isKindOf(OdDbAttributeDefinition::desc())) {
          previous = OdDbAttributeDefinition::cast(e.get());
          break;
        }
      }
      // The earlier definition overrides the caller's style, justification, height, rotation and
      // position. If the space has none, the values set above stand.
      if (!previous.isNull()) {
        entity->setTextStyle(previous->textStyle());
        double oblique = 0;
        if (OdDbTextStyleTableRecordPtr style =
              OdDbTextStyleTableRecord::cast(previous->textStyle().openObject(OdDb::kForRead).get()))
          oblique = style->obliquingAngle();
        entity->setOblique(oblique);
        entity->setVerticalMode(previous->verticalMode());
        entity->setHorizontalMode(previous->horizontalMode());
        entity->setNormal(previous->normal());
        entity->setHeight(previous->height());
        entity->setRotation(previous->rotation());
        // One line down in the text's own plane, turned by its rotation, brought to the world and
        // stretched to 1.5 text heights. With height 2 and the normal along z, rotation 0 gives
        // (0,-3,0) and a quarter turn gives (3,0,0).
        OdGeVector3d o(0, -1, 0);
        o.transformBy(OdGeMatrix3d::rotation(previous->rotation(), OdGeVector3d(0, 0, 1)));
        o.transformBy(OdGeMatrix3d::planeToWorld(previous->normal()));
        o *= 1.5 * previous->height();
        // The lower left corner of the earlier definition: without font
        // metrics a text reaches the point it is placed by.
        entity->setPosition(previous->position() + o);
        // The same offset on both points keeps their distance, so the copied justification still
        // fits.
        entity->setAlignmentPoint(previous->alignmentPoint() + o);
      }
    }
    *definition =
      createVqObject<vqAttributeDefinition_o>(entity, CJxString(L"InsertAttributeDefinition"), nullptr, space.get());
    return 1;
  } catch (const OdError&) {
    *definition = nullptr;
    return 0;
  }
}

// A table has rows and columns: one without either is refused and nothing
// is appended.
int vqSketchManager_o::InsertTable(double left, double top, long rows, long columns, double rowHeight,
                                   double columnWidth, vqTableCellType_e firstRowStyle,
                                   vqTableCellType_e secondRowStyle, vqTableCellType_e otherRowStyle,
                                   vqTable** table)
{
  if (!table || rows < 0 || columns < 0)
    return 0;
  *table = nullptr;
  if (rows == 0 || columns == 0)
    return 0;
  OdDbBlockTableRecordPtr space;
  CJxDatabase* db = nullptr;
  if (!begin(table, space, db))
    return 0;
  try {
    OdDbTablePtr entity = OdDbTable::createObject();
    if (entity.isNull())
      return 0;
    setDefaults(*entity, db);
    entity->setPosition(OdGePoint3d(left, top, 0.0));
    // Counts are capped at 2^20 = 1048576, so the conversion from long to 32 bits cannot wrap
    // around.
    entity->setNumColumns(OdUInt32(std::min<long>(columns, 1L << 20)));
    entity->setNumRows(OdUInt32(std::min<long>(rows, 1L << 20)));
    entity->setColumnWidth(columnWidth);
    entity->setRowHeight(rowHeight);

    bool temporary = false;
    if (vqApplication_o* app = vqApplication_o::GetVqApplication())
      app->get_TemporaryEntityMode(&temporary);
    // A temporary table leaves here, before the undo record, the append and the row styles.
    if (temporary) {
      *table = createVqObject<vqTable_o>(entity, CJxString());
      return 1;
    }
    StartUndoRecord(CJxString(L"InsertTable"));
    const OdDbObjectId id = space->appendOdDbEntity(entity);
    // The table is let go after the append and opened again by id, so the merging and styling
    // below work on the object in the drawing.
    entity.release();
    if (id.isNull())
      return 0;
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForWrite) != eOk)
      return 0;
    OdDbTablePtr appended = OdDbTable::cast(object.get());
    // There is at least one column, since zero was refused above, so the unsigned subtraction
    // cannot wrap around.
    const OdUInt32 n = appended->numRows(), last = appended->numColumns() - 1;
    // A title row is one cell across all columns: with three columns this merges columns 0 to 2 of
    // row 1. Row 0 is handled the other way round below and is split unless it is to be a title.
    if (n > 1 && secondRowStyle == vqTableCellType_Title)
      appended->mergeCells(1, 1, 0, last);
    if (otherRowStyle == vqTableCellType_Title)
      for (OdUInt32 r = 2; r < n; ++r)
        appended->mergeCells(r, r, 0, last);
    if (firstRowStyle != vqTableCellType_Title)
      appended->unmergeCells(0, 0, 0, last);

    OdDbObjectId styleId = db->getCTABLESTYLE();
    if (styleId.isNull())
      styleId = OdDbTableStyle::standardStyleOf(db, true);
    OdDbTableStylePtr style = OdDbTableStyle::cast(styleId.openObject(OdDb::kForRead).get());
    // Thrown to reach the handler at the end, which clears the output and answers 0.
    if (style.isNull())
      throw OdError(eInvalidInput);
    appended->setTableStyle(styleId);
    // The table style and the table have separate enumerations for the direction, so the value is
    // mapped; anything but bottom to top counts as top to bottom.
    appended->setFlowDirection(style->flowDirection() == OdDbTableStyle::kBtoT ? OdDbTable::kBtoT
                                                                                 : OdDbTable::kTtoB);
    // Column -1 addresses the whole row. Row 0 takes the first style, row 1 the second and the
    // rest the third: in a table of five rows that is rows 2 to 4. The cell type is turned into a
    // style name through the table style.
    appended->setCellStyle(0, -1, style->cellStyleName(int(firstRowStyle)));
    if (n > 1)
      appended->setCellStyle(1, -1, style->cellStyleName(int(secondRowStyle)));
    for (OdUInt32 r = 2; r < n; ++r)
      appended->setCellStyle(r, -1, style->cellStyleName(int(otherRowStyle)));
    style.release();
    // Readers that know no tables draw its block.
    appended->recomputeTableBlock();
    // Both pointers hold the same table, so both must let go before it is closed and the wrapper
    // is fetched by id.
    appended.release();
    object.release();
    *table = vqDocument_o::getVqObject<vqTable_o>(id, GetvqDoc());
    return 1;
  } catch (const OdError&) {
    *table = nullptr;
    return 0;
  }
}

// Kit errors are caught here too: a link that cannot be made answers 0.
int vqSketchManager_o::AttachLinkToArea(double startX, double startY, double startZ, double oppositeX,
                                        double oppositeY, double oppositeZ, QString const& address,
                                        QString const& description, vqPolyLine3D** polyline,
                                        vqHyperLink** hyperLink)
{
  if (!polyline || !hyperLink)
    return 0;
  *polyline = nullptr;
  *hyperLink = nullptr;
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  try {
    // The outline holds its corners until it goes into the drawing (a
    // temporary one keeps them).
    OdDb3dPolylinePtr outline = OdDb3dPolyline::createObject();
    setDefaults(*outline, db);
    // A rectangle with sides along x: (0,0,0) and (4,3,1) give (0,0,0), (4,0,0), (4,3,1), (0,3,1).
    // Each pair of corners shares its z, so the outline stays flat even when it is tilted.
    const OdGePoint3d corners[4] = {OdGePoint3d(startX, startY, startZ), OdGePoint3d(oppositeX, startY, startZ),
                                    OdGePoint3d(oppositeX, oppositeY, oppositeZ),
                                    OdGePoint3d(startX, oppositeY, oppositeZ)};
    for (OdGePoint3d const& p : corners) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(p);
      outline->appendVertex(vertex.get());
    }
    // Closing draws the fourth side, so the first corner is not repeated.
    outline->makeClosed();
    // The layer has to exist before the outline can be put on it by name.
    if (createURLLayer(OdSmartPtr<CJxDatabase>(db), CJxString(L"URLLAYER")) != 5100)
      return 0;
    outline->setLayer(OdString(L"URLLAYER"), true);
    vqPolyLine3D_o* made = createVqObject<vqPolyLine3D_o>(outline, CJxString(L"AttachLinkToArea"));
    if (!made)
      return 0;
    // Lets go of the outline before the link calls work on it through its wrapper.
    outline.release();
    vqHyperLink* link = nullptr;
    if (!made->GetHyperLink(&link) || !link)
      return 0;
    vqHyperLink_o* value = dynamic_cast<vqHyperLink_o*>(link);
    // The setters below belong to the concrete class. A link of another class is deleted here,
    // because the caller never receives it.
    if (!value) {
      delete link;
      return 0;
    }
    value->SetFileOrWebPage(address, QString());
    value->put_Description(description);
    // Both outputs are filled only after the link is set, so the caller gets the polyline and the
    // link together or neither. On failure the link is still owned here and is deleted.
    if (made->SetHyperLink(value) != 1) {
      delete value;
      return 0;
    }
    *polyline = made;
    *hyperLink = value;
    return 1;
  } catch (const OdError&) {
    *polyline = nullptr;
    *hyperLink = nullptr;
    return 0;
  }
}
