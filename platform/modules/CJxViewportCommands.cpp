/*
 * Viewports are made on the current sheet here, and one of them can be made the current one by its
 * number. The making command settles a rectangle first, from two corners, the printable area, a
 * polygon's bounds or an entity's extents, then hands it to one routine that builds the viewport
 * and fits the model into it. Clipped viewports return early, while plain ones go on through an
 * arrangement that divides the area. Both commands are static objects wrapping a function pointer,
 * so they can be registered and removed by address and name without being allocated.
 */
#include "CJxViewportCommands.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbLayout.h>
#include <OdDb2dPolyline.h>
#include <OdDbCircle.h>
#include <OdDbEllipse.h>
#include <OdDbRegion.h>
#include <OdDbSpline.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <JxPaperProperties.h>
#include <memory>
#include <OdDbPolyline.h>
#include <OdDbViewport.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <QCoreApplication>
#include <QRectF>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxViewportCommands", text); }
OdString od(const QString& s) { return OdString(s.toStdWString()); }

// One arrangement: its parts as fractions of the area, y from the bottom.
struct Tile {
  // With y counted upwards, a tile in the upper half has y 0.5, not 0.
  double x, y, w, h;
};

// The letter counts only for two or three tiles; for one or four it may be the null QChar. For
// two, whatever is not H gives side by side, and for three, an unlisted letter gives the R layout.
// The order of the tiles is the order in which the viewports are appended to the sheet.
QVector<Tile> arrangement(int count, QChar how)
{
  const double t = 1.0 / 3;
  switch (count) {
  case 1: return {{0, 0, 1, 1}};
  case 2:
    if (how == QLatin1Char('H'))
      return {{0, 0.5, 1, 0.5}, {0, 0, 1, 0.5}};
    return {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 1}};
  case 3:
    switch (how.toLatin1()) {
    // The thirds run from top to bottom, so the first tile starts at y 2/3 and the last at 0.
    case 'H': return {{0, 2 * t, 1, t}, {0, t, 1, t}, {0, 0, 1, t}};
    case 'V': return {{0, 0, t, 1}, {t, 0, t, 1}, {2 * t, 0, t, 1}};
    case 'A': return {{0, 0.5, 1, 0.5}, {0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}};
    case 'B': return {{0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}, {0, 0, 1, 0.5}};
    case 'L': return {{0, 0, 0.5, 1}, {0.5, 0.5, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}};
    default: return {{0, 0.5, 0.5, 0.5}, {0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 1}}; // R
    }
  default: return {{0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}, {0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}};
  }
}

// The printable area of the sheet: that of its paper as it prints (turned
// by the plot's rotation), else its limits with the paper's margins left
// out.
QRectF printableArea(OdDbLayout* layout)
{
  OdArray<OdGePoint3d> paper, printable;
  GetPaperProperties(layout, paper, printable);
  // Corners 0 and 2 are taken as opposite ones, the first with the smaller x and y, since the
  // rectangle isn't normalized here.
  if (printable.size() == 4)
    return QRectF(QPointF(printable[0].x, printable[0].y), QPointF(printable[2].x, printable[2].y));
  OdGePoint2d low = layout->getLimMin(), high = layout->getLimMax();
  // Written as a negated test so that NaN limits also fall through to the paper size, and to 12 by
  // 9 when that is not positive either.
  if (!(high.x > low.x && high.y > low.y)) {
    double width = 0, height = 0;
    layout->getPlotPaperSize(width, height);
    low = OdGePoint2d(0, 0);
    high = width > 0 && height > 0 ? OdGePoint2d(width, height) : OdGePoint2d(12, 9);
  }
  double left = 0, bottom = 0, right = 0, top = 0;
  layout->getPlotPaperMargins(left, bottom, right, top);
  // Limits from (0, 0) to (210, 297) with margins of 5 on every side give (5, 5) to (205, 292).
  // The QRectF holds the lower y as its top, as the tiling code expects.
  QRectF area(QPointF(low.x + left, low.y + bottom), QPointF(high.x - right, high.y - top));
  // Margins that eat up the whole sheet are ignored, so the area keeps a positive size.
  if (!(area.width() > 0 && area.height() > 0))
    area = QRectF(QPointF(low.x, low.y), QPointF(high.x, high.y));
  return area;
}

// A viewport over the rectangle showing the model's extents (the paper's
// size about the origin while the model is empty); clipped by the boundary
// when one is given.
void addViewport(OdDbDatabase* db, OdDbBlockTableRecord* sheet, QRectF const& r,
                 OdDbObjectId const& clip = OdDbObjectId())
{
  // The model's extents; a drawing that leaves them unset (as many files
  // do) has them measured.
  OdGePoint3d modelLow = db->getEXTMIN(), modelHigh = db->getEXTMAX();
  // Unset extents show as a low corner beyond the high one. They are measured only then, which
  // spares a drawing with usable extents the work.
  if (!(modelHigh.x >= modelLow.x && modelHigh.y >= modelLow.y)) {
    db->updateExt(true);
    modelLow = db->getEXTMIN();
    modelHigh = db->getEXTMAX();
  }
  // Extents that are still inverted after measuring mean there is nothing to show.
  const bool modelEmpty = !(modelHigh.x >= modelLow.x && modelHigh.y >= modelLow.y);
  if (modelEmpty) {
    modelLow = OdGePoint3d(0, 0, 0);
    modelHigh = OdGePoint3d(r.width(), r.height(), 0);
  }
  // A model that is a single horizontal or vertical line has no size in one direction; the floor
  // keeps both sizes above zero for the view height.
  const double modelWidth = std::max(modelHigh.x - modelLow.x, 1e-9);
  const double modelHeight = std::max(modelHigh.y - modelLow.y, 1e-9);
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(db);
  viewport->setCenterPoint(OdGePoint3d(r.center().x(), r.center().y(), 0));
  viewport->setWidth(r.width());
  viewport->setHeight(r.height());
  // The view is centred on the model, and its height is the larger of the model's height and the
  // height at which the model's width fits the viewport's proportions. A model 100 wide and 50
  // high in a 4 by 4 viewport needs max(50, 100 * 4 / 4) = 100, and the 2 percent of room makes it
  // 102.
  viewport->setViewCenter(OdGePoint2d((modelLow.x + modelHigh.x) / 2, (modelLow.y + modelHigh.y) / 2));
  // A little room about the extents, so that nothing lies on the edge.
  viewport->setViewHeight(std::max(modelHeight, modelWidth * r.height() / r.width()) * (modelEmpty ? 1 : 1.02));
  viewport->setOn();
  // The clipping entity must already be in the database, as only its id is handed over.
  if (!clip.isNull()) {
    viewport->setNonRectClipEntityId(clip);
    viewport->setNonRectClipOn();
  }
  // The append needs the sheet open for write, which the callers see to.
  sheet->appendOdDbEntity(viewport.get());
}

// The polygon of a clipped viewport: points up to Close (or an empty
// answer after three); false, nothing made, for fewer than three points
// or a polygon without area.
bool polygonPoints(OdEdUserIO* io, QVector<OdGePoint2d>& points)
{
  const OdString close = od(tr("Close")) + OdString(L" _C");
  try {
    // An empty answer thrown here reaches the outer catch, so no polygon is begun.
    const OdGePoint3d start = io->getPoint(od(tr("\nSpecify start point: ")));
    points.push_back(OdGePoint2d(start.x, start.y));
    for (;;) {
      try {
        // Close is offered only from the third point on. An empty answer leaves the loop at any
        // length, and the count is judged after it.
        const OdGePoint3d next = io->getPoint(od(points.size() < 3 ? tr("\nSpecify next point: ")
                                                                   : tr("\nSpecify next point or [Close]: ")),
                                              OdEd::kInpThrowEmpty, nullptr, points.size() < 3 ? OdString() : close);
        points.push_back(OdGePoint2d(next.x, next.y));
      } catch (const OdEdEmptyInput&) {
        break;
      } catch (const OdEdKeyword&) {
        break;
      }
    }
  } catch (const OdEdEmptyInput&) {
    return false;
  }
  // The shoelace sum gives twice the signed area: the square (0,0), (2,0), (2,2), (0,2) sums to 8
  // for an area of 4. The sign depends on the direction of drawing, hence the absolute value
  // below. Points on one line sum to 0, and so does a bow tie whose halves cancel, so both are
  // refused.
  double twiceArea = 0;
  for (int i = 0; i < points.size(); ++i) {
    const OdGePoint2d& a = points[i];
    // The modulo pairs the last point with the first, closing the outline.
    const OdGePoint2d& b = points[(i + 1) % points.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return points.size() >= 3 && std::abs(twiceArea) > 1e-10;
}

// A viewport clipped by a closed polyline of the points: the polyline
// first, then the viewport over its bounds.
void addPolygonalViewport(OdDbDatabase* db, OdDbBlockTableRecord* sheet, QVector<OdGePoint2d> const& points)
{
  OdDbPolylinePtr boundary = OdDbPolyline::createObject();
  boundary->setDatabaseDefaults(db);
  // The bounds start from the first point, so the list must not be empty; polygonPoints lets
  // through three points or more.
  double left = points.front().x, right = left, bottom = points.front().y, top = bottom;
  for (const OdGePoint2d& p : points) {
    boundary->addVertexAt(boundary->numVerts(), p);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  boundary->setClosed(true);
  // Appending gives the polyline the id that the viewport needs for its clip, so this order can't
  // be turned round.
  const OdDbObjectId clip = sheet->appendOdDbEntity(boundary.get());
  addViewport(db, sheet, QRectF(QPointF(left, bottom), QPointF(right, top)), clip);
}

// The entity a viewport is clipped by: the one of the sheet the main
// selection holds, else the one picked; null unless it is a closed circle,
// ellipse, polyline, spline or region of the sheet.
OdDbObjectId clipEntity(CJxCommandContext* context, OdEdUserIO* io, OdDbObjectId const& sheetId)
{
  // Without the extended console no selection can be made, and the null id leads the caller to its
  // message.
  auto* input = dynamic_cast<CJxUserIO*>(io);
  if (!input || !context)
    return OdDbObjectId();
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(context));
  if (!set)
    return OdDbObjectId();
  const CJxString prompt(tr("\nSelect object to clip viewport: "));
  // The selection made beforehand is tried first, and the user is asked to pick only when it
  // yields nothing.
  int picked = input->DoSSGet(CJxUserIO::eSelectMain, set.get(), 0, prompt, CJxString(), nullptr, nullptr, true,
                              CJxSelectionSet::kRemoveErased, nullptr);
  if (picked != 5100 || set->IsEmpty())
    picked = input->DoSSGet(CJxUserIO::eSelectAuto, set.get(), 0, prompt, CJxString(), nullptr, nullptr, true,
                            CJxSelectionSet::kRemoveErased, nullptr);
  if (picked == -5002)
    throw OdEdCancel();
  // Several selected entities are refused rather than one being chosen among them.
  if (picked != 5100 || set->GetLength() != 1)
    return OdDbObjectId();
  const OdDbObjectId id = set->GetIdArray()[0];
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  // An entity of model space or of another sheet can't clip a viewport here.
  if (entity.isNull() || entity->blockId() != sheetId)
    return OdDbObjectId();
  // Circles and regions are closed by nature; the curves below may be open and are asked.
  if (entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbRegion::desc()))
    return id;
  const bool curve = entity->isKindOf(OdDbEllipse::desc()) || entity->isKindOf(OdDbPolyline::desc()) ||
                     entity->isKindOf(OdDb2dPolyline::desc()) || entity->isKindOf(OdDbSpline::desc());
  OdDbCurvePtr closed = OdDbCurve::cast(entity.get());
  return curve && !closed.isNull() && closed->isClosed() ? id : OdDbObjectId();
}

void viewportCommand(OdEdCommandContext* ctx)
{
  auto* context = dynamic_cast<CJxCommandContext*>(ctx);
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  OdEdUserIO* io = ctx ? ctx->userIO() : nullptr;
  if (!db || !io)
    throw OdError(eNoDatabase);
  // The sheet is kept as an id and opened only when needed, so no object stays open during the
  // first prompts.
  const OdDbObjectId sheetId = db->getActiveLayoutBTRId();
  if (sheetId == db->getModelSpaceId()) {
    io->putString(od(tr("\nViewports are made on a sheet; the model is current.")));
    return;
  }
  int count = 1;
  QChar how;
  bool fit = false;
  OdGePoint3d first;
  // The local and the global words follow one order, and the switch below goes by that index: Fit
  // is 0, the numbers 1 to 3, Polygonal 4 and Entity 5. A new word must be added to both halves at
  // the same place.
  const OdString keywords = od(tr("Fit 2 3 4 Polygonal Entity")) + OdString(L" _Fit 2 3 4 P E");
  try {
    first = io->getPoint(od(tr("\nSpecify corner of viewport or [Fit/2/3/4/Polygonal/Entity]: ")), OdEd::kInpThrowEmpty,
                         nullptr, keywords);
  } catch (const OdEdEmptyInput&) {
    return;
  } catch (const OdEdKeyword& keyword) {
    switch (keyword.keywordIndex()) {
    case 0: fit = true; break;
    case 1:
    case 2:
    // The index is one less than the number typed: "3" has index 2 and gives a count of 3.
    case 3: count = keyword.keywordIndex() + 1; break;
    case 4: {
      QVector<OdGePoint2d> points;
      if (!polygonPoints(io, points)) {
        io->putString(od(tr("\nThe points make no area; no viewport is made.")));
        return;
      }
      OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(sheetId.openObject(OdDb::kForWrite).get());
      if (sheet.isNull())
        throw OdError(eNotApplicable);
      addPolygonalViewport(db, sheet.get(), points);
      return;
    }
    default: {
      // The closed entity of the sheet the selection holds (one the caller
      // selected first, else one picked) becomes the clip.
      const OdDbObjectId clip = clipEntity(context, io, sheetId);
      OdDbEntityPtr entity = OdDbEntity::cast(clip.openObject().get());
      OdGeExtents3d extents;
      // The extents become the viewport's rectangle, so a degenerate one is refused before
      // anything is made.
      if (entity.isNull() || entity->getGeomExtents(extents) != eOk || !extents.isValidExtents() ||
          !(extents.maxPoint().x - extents.minPoint().x > 1e-10 && extents.maxPoint().y - extents.minPoint().y > 1e-10)) {
        io->putString(od(tr("\nSelect a closed circle, ellipse, polyline, spline or region of the sheet; no "
                            "viewport is made.")));
        return;
      }
      // The entity is closed before the sheet is opened for write and the viewport takes it as its
      // clip.
      entity.release();
      OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(sheetId.openObject(OdDb::kForWrite).get());
      if (sheet.isNull())
        throw OdError(eNotApplicable);
      addViewport(db, sheet.get(),
                  QRectF(QPointF(extents.minPoint().x, extents.minPoint().y),
                         QPointF(extents.maxPoint().x, extents.maxPoint().y)),
                  clip);
      return;
    }
    }
  }
  if (count == 2 || count == 3) {
    const OdString arrangements = count == 2 ? od(tr("Horizontal Vertical")) + OdString(L" _H V")
                                             : od(tr("Horizontal Vertical Above Below Left Right")) +
                                                 OdString(L" _H V A B L R");
    // Enter takes index 1, which is Vertical in both lists.
    const int index = io->getKeyword(od(count == 2 ? tr("\nEnter viewport arrangement [Horizontal/Vertical]: ")
                                                   : tr("\nEnter viewport arrangement "
                                                        "[Horizontal/Vertical/Above/Below/Left/Right]: ")),
                                     arrangements, 1);
    // The letters stand in the order of the keywords, so Above with index 2 gives A. The clamp
    // keeps an index outside the list from reading past the string.
    how = QLatin1String("HVABLR").at(std::max(0, std::min(index, 5)));
  }
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(sheetId.openObject(OdDb::kForRead).get());
  OdDbLayoutPtr layout =
    sheet.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(sheet->getLayoutId().openObject(OdDb::kForRead).get());
  if (layout.isNull())
    throw OdError(eNotApplicable);
  QRectF area;
  // For several viewports the first prompt was answered by a number and not a point, so the corner
  // is asked for now. A single viewport already has its first corner.
  if (count > 1 && !fit) {
    try {
      first = io->getPoint(od(tr("\nSpecify first corner or [Fit]: ")), OdEd::kInpThrowEmpty, nullptr,
                           od(tr("Fit")) + OdString(L" _Fit"));
    } catch (const OdEdEmptyInput&) {
      return;
    } catch (const OdEdKeyword&) {
      fit = true;
    }
  }
  if (fit) {
    area = printableArea(layout.get());
  } else {
    const OdGePoint3d second = io->getPoint(od(tr("\nSpecify opposite corner: ")));
    // Normalizing lets the corners be given in any order and leaves top() as the lower y.
    area = QRectF(QPointF(first.x, first.y), QPointF(second.x, second.y)).normalized();
    if (!(area.width() > 1e-10 && area.height() > 1e-10)) {
      io->putString(od(tr("\nThe corners make no area; no viewport is made.")));
      return;
    }
  }
  // The read opens must end first, because the same sheet is opened for write next.
  layout.release();
  sheet.release();
  sheet = OdDbBlockTableRecord::cast(sheetId.openObject(OdDb::kForWrite).get());
  if (sheet.isNull())
    throw OdError(eNotApplicable);
  // Each fraction is scaled to the area and shifted by its corner. In an area from (10, 10), 8
  // wide and 6 high, the tile {0, 0.5, 1, 0.5} becomes a rectangle from (10, 13) to (18, 16).
  for (Tile const& p : arrangement(count, how))
    addViewport(db, sheet.get(),
                QRectF(area.left() + p.x * area.width(), area.top() + p.y * area.height(), p.w * area.width(),
                       p.h * area.height()));
}

// The viewport of the number becomes the one the model is worked in
// through (CVPORT; 1 the paper): the main tracker's double click sends it.
void activateViewportCommand(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = ctx ? dynamic_cast<OdDbDatabase*>(ctx->baseDatabase()) : nullptr;
  OdEdUserIO* io = ctx ? ctx->userIO() : nullptr;
  if (!db || !io)
    throw OdError(eNoDatabase);
  // With TILEMODE on the model tab is current, so it is refused before a number is asked for.
  if (db->getTILEMODE()) {
    io->putString(od(tr("\nThe model tab is current: there is no sheet to work in.")));
    return;
  }
  const int number = io->getInt(od(tr("\nEnter the number of the viewport: ")));
  // Only the setting is guarded: a number that CVPORT refuses becomes a message, while a cancel at
  // the prompt still passes up.
  try {
    db->setSysVar(L"CVPORT", OdResBuf::newRb(5003, number).get());
  } catch (const OdError&) {
    io->putString(od(tr("\nThe sheet has no viewport %1 that is on.").arg(number)));
  }
}

// An adapter that lets a plain function serve as a command. It keeps the name pointers without
// copying the text, so they must outlive it, as string literals do.
class CJxSheetCommand : public OdEdCommand {
public:
  CJxSheetCommand(const wchar_t* name, const char* local, void (*run)(OdEdCommandContext*))
      : m_name(name), m_local(local), m_run(run)
  {
  }
  const OdString groupName() const override { return OdString(L"JXSHEETS"); }
  const OdString globalName() const override { return OdString(m_name); }
  // The text is translated at each call, so it follows the translator installed at that time.
  const OdString localName() const override { return od(tr(m_local)); }
  // A viewport may be clipped by the pick-first selection's entity.
  OdInt32 flags() const override { return OdInt32(kModal | kUsePickSet); }
  void execute(OdEdCommandContext* ctx) override { m_run(ctx); }
  // The objects are static, so counting does nothing and a last release can't delete one.
  void addRef() override {}
  void release() override {}

private:
  const wchar_t* m_name;
  const char* m_local;
  void (*m_run)(OdEdCommandContext*);
};

// QT_TRANSLATE_NOOP only marks the names for extraction; its context must match the one tr uses,
// or the lookup finds no translation.
CJxSheetCommand g_commands[] = {
  {L"VIEWPORT", QT_TRANSLATE_NOOP("CJxViewportCommands", "VIEWPORT"), viewportCommand},
  {L"ACTIVATEVIEWPORT", QT_TRANSLATE_NOOP("CJxViewportCommands", "ACTIVATEVIEWPORT"), activateViewportCommand},
};

} // namespace

void JxRegisterViewportCommands()
{
  // The loop variable must be a reference, as the stack is given the address of the array's own
  // element.
  for (CJxSheetCommand& command : g_commands)
    odedRegCmds()->addCommand(&command);
}

void JxUnregisterViewportCommands()
{
  // Removal goes by group and global name, so both must be the same as at registration.
  for (CJxSheetCommand& command : g_commands)
    odedRegCmds()->removeCmd(command.groupName(), command.globalName());
}
