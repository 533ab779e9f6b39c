// The commands the main tracker sends while no command runs: a pick into
// the main selection set (an implied window when the pick finds nothing),
// stretching a grip of the selected entities, the pan that follows the
// pointer while the middle button is held, ZOOM with its options
// (through a sheet's viewport the model is worked in, of that viewport) and
// REGEN, which makes the graphics of the drawing shown anew.
#include "CJxSelectionCommands.h"
#include "JxCommandNames.h"
#include <CJxCommandContext.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxGrips.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxSelectionSet.h>
#include <CJxSelectionSetImpl.h>
#include <CJxUserIO.h>
#include <CJxView.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdEdCommand.h>
#include <OdEditor.h>
#include <OdError.h>
#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

const wchar_t* const kGroup = L"JXSELECTION";
// Commands that change only the view, which may run inside others.
const OdInt32 kViewCommand = 0x8000000;

CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxSelectionCommands", text)); }

CJxDocument* documentOf(OdEdCommandContext* ctx)
{
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(ctx);
  return context ? context->GetJxDocument() : nullptr;
}

CJxUserIO& userIO(OdEdCommandContext* ctx)
{
  CJxUserIO* io = ctx ? dynamic_cast<CJxUserIO*>(ctx->userIO()) : nullptr;
  if (!io)
    throw OdError(eNotApplicable);
  return *io;
}

CJxDisplayDeviceImpl* deviceOf(CJxDocument* document)
{
  return document ? dynamic_cast<CJxDisplayDeviceImpl*>(document->GetJxDisplayDevice()) : nullptr;
}

CJxSelectionSetImpl& mainSet(OdEdCommandContext* ctx)
{
  CJxSelectionSetImpl* set = dynamic_cast<CJxSelectionSetImpl*>(userIO(ctx).GetJxMainSelection());
  if (!set)
    throw OdError(eNoDatabase);
  return *set;
}

// A zoom to the extents and a regeneration measure the drawing again, so
// EXTMIN and EXTMAX (PEXTMIN, PEXTMAX) say how far it reaches.
void measureExtents(CJxDocument* document)
{
  if (OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr)
    db->updateExt(true);
}

// The pick box in drawing units.
double aperture(CJxDocument* document)
{
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  OdDbHostAppServices* host = db ? odDbHostServicesOf(db) : nullptr;
  const CJxView* view = document ? document->GetActiveJxView() : nullptr;
  const double pixel = view && view->GetPixelSize() > 0 ? view->GetPixelSize() : 1;
  return (host ? host->getPICKBOX() : 3) * pixel;
}

OdGePoint3d pointOf(OdEdCommandContext* ctx, const CJxString& prompt, const OdGePoint3d* base, int& rc)
{
  OdGePoint3d point;
  rc = userIO(ctx).GetPoint(prompt, nullptr, base, &point, nullptr, CJxString(), false, nullptr, nullptr);
  return point;
}

void mainSelect(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  CJxSelectionSetImpl& set = mainSet(ctx);
  int rc = 0;
  // The point comes with the command from the drawing view: no prompt shows.
  const OdGePoint3d at = pointOf(ctx, CJxString(), nullptr, rc);
  if (rc != 5100)
    return;
  if (set.SelectByPoint(at, aperture(document), true) > 0)
    return;
  // Nothing under the pick: the other corner of a window (left to right)
  // or a crossing window (right to left), a selection's corner that no
  // running object snap moves.
  const CJxInputPointManagerImpl::SelectionPoints selecting(
    document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr);
  OdGePoint3d corner;
  if (userIO(ctx).GetCorner(tr("Specify opposite corner"), nullptr, &at, &corner, nullptr, CJxString(), nullptr,
                            nullptr) != 5100)
    return;
  // Of what the view shows: through a sheet's viewport, what lies inside it.
  OdGePoint3d from = at;
  const CJxView* view = document ? document->GetActiveJxView() : nullptr;
  if (!view || view->ClipWindow(from, corner))
    set.SelectByBox(from, corner);
}

// Moves every grip of the selected entities that lies at the point to the
// point the user gives; false when none lies there.
bool stretchGrips(OdEdCommandContext* ctx, const OdGePoint3d& from)
{
  CJxDocument* document = documentOf(ctx);
  CJxSelectionSetImpl& set = mainSet(ctx);
  const double near = aperture(document);
  std::vector<CJxGrip> hot;
  for (const CJxGrip& grip : JxGripsOf(set.GetIdArray()))
    if (grip.point.distanceTo(from) <= near)
      hot.push_back(grip);
  if (hot.empty())
    return false;
  const OdGePoint3d base = hot.front().point;
  int rc = 0;
  const OdGePoint3d to = pointOf(ctx, tr("Specify stretch point"), &base, rc);
  if (rc == -5002)
    throw OdEdCancel();
  if (rc != 5100)
    return true;
  for (const CJxGrip& grip : hot) {
    OdDbEntityPtr entity = OdDbEntity::cast(grip.id.openObject(OdDb::kForWrite).get());
    if (!entity.isNull())
      JxMoveGrip(*entity, grip.index, base + (to - base) + (grip.point - base));
  }
  if (CJxDisplayDeviceImpl* device = deviceOf(document))
    device->Refresh();
  return true;
}

void snapGrip(OdEdCommandContext* ctx)
{
  int rc = 0;
  const OdGePoint3d from = pointOf(ctx, tr("Specify grip point"), nullptr, rc);
  if (rc == 5100 && !stretchGrips(ctx, from))
    userIO(ctx).Write(tr("No grip lies at the point."));
}

void gripMove(OdEdCommandContext* ctx)
{
  // The grip went while the selection was filtered: the user names one.
  snapGrip(ctx);
}

void panInternal(OdEdCommandContext* ctx)
{
  CJxDisplayDeviceImpl* device = deviceOf(documentOf(ctx));
  if (!device)
    throw OdError(eNotApplicable);
  device->BeginRealtimePan();
}

// The options of ZOOM, global and local, in the order of the prompt.
struct ZoomOption {
  const wchar_t* global;
  const char* local;
};
const ZoomOption kZoomOptions[] = {
  {L"_All", QT_TRANSLATE_NOOP("CJxSelectionCommands", "All")},
  {L"_Center", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Center")},
  {L"_Extents", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Extents")},
  {L"_Previous", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Previous")},
  {L"_Scale", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Scale")},
  {L"_Window", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Window")},
  {L"_Object", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Object")},
  {L"_Fit", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Fit")},
  {L"_Bounds", QT_TRANSLATE_NOOP("CJxSelectionCommands", "Bounds")},
};

// Shows the box (in the zoom view's points), centred, whole.
bool zoomToBox(CJxDisplayDeviceImpl* device, double minX, double minY, double maxX, double maxY)
{
  const double w = std::fabs(maxX - minX), h = std::fabs(maxY - minY);
  if (!(w > 0 || h > 0) || !std::isfinite(w) || !std::isfinite(h))
    return false;
  return device->SetZoomField(OdGePoint2d((minX + maxX) / 2, (minY + maxY) / 2), w, h);
}

// The zoom view's field magnified by the factor about its centre.
bool zoomBy(CJxDisplayDeviceImpl* device, double factor)
{
  if (!(factor > 0) || !std::isfinite(factor))
    return false;
  const CJxDisplayDeviceImpl::ZoomField field = device->GetZoomField();
  return device->SetZoomField(field.center, field.width / factor, field.height / factor);
}

// A scale typed as the prompt reads it (n, nX, nXP); false for other text.
bool zoomByScale(CJxDocument* document, CJxDisplayDeviceImpl* device, const CJxString& text)
{
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  double scale = 0;
  if (!io || io->GetZoomScale(&scale, text, document->GetActiveJxView()) != 5100)
    return false;
  zoomBy(device, scale);
  return true;
}

// The box around the entities (in the current space's points).
bool boxOf(const OdArray<OdDbObjectId>& ids, CJxScene::Box& box)
{
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d extents;
    if (entity.isNull() || entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
      continue;
    box.Add(extents.minPoint().x, extents.minPoint().y);
    box.Add(extents.maxPoint().x, extents.maxPoint().y);
  }
  return box.IsValid();
}

void zoomMessage(OdEdCommandContext* ctx, const char* text) { userIO(ctx).Write(CJxString(L"\n") + tr(text)); }

// Zooms the view the user works in: the window's, or the viewport's of a
// sheet while the model is worked in through it. A point starts a window;
// a number, nX or nXP a scale; the options as the prompt names them
// (Extents and Fit the same, All and Bounds the same).
void zoom(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  CJxDisplayDeviceImpl* device = deviceOf(document);
  CJxUserIO& io = userIO(ctx);
  if (!device)
    throw OdError(eNotApplicable);
  std::vector<CJxString> global, local;
  for (const ZoomOption& option : kZoomOptions) {
    global.emplace_back(option.global);
    local.emplace_back(tr(option.local));
  }
  const CJxString fit = tr("Fit");
  // What the view shows now comes back with ZOOM Previous.
  const CJxDisplayDeviceImpl::ZoomField before = device->GetZoomField();
  auto keep = [&]() {
    const CJxDisplayDeviceImpl::ZoomField now = device->GetZoomField();
    if (now.center != before.center || now.height != before.height || now.width != before.width)
      device->KeepZoomField(before);
    device->Refresh();
  };
  OdGePoint3d first;
  CJxString chosen;
  for (;;) {
    io.Initget(128, global, local);
    const CJxString prompt =
      io.GetPromptString(tr("Specify corner of window or enter a scale factor (nX or nXP)"), &fit);
    const int rc = io.GetPoint(prompt, nullptr, nullptr, &first, nullptr, CJxString(), false, nullptr, nullptr);
    if (rc == -5002)
      throw OdEdCancel();
    if (rc == 5100)
      break;
    if (rc != -5005)
      return;
    const CJxString typed = io.GetUserInput();
    QString word = typed.toQString().trimmed();
    if (word.isEmpty()) {
      chosen = CJxString(L"_Fit");
      break;
    }
    if (word.startsWith(QLatin1Char('_')) || !word.at(0).isDigit()) {
      const QString bare = word.startsWith(QLatin1Char('_')) ? word.mid(1) : word;
      for (const ZoomOption& option : kZoomOptions) {
        const QString name = QString::fromWCharArray(option.global + 1);
        if (!bare.isEmpty() && name.startsWith(bare, Qt::CaseInsensitive)) {
          chosen = CJxString(option.global);
          break;
        }
      }
      if (!chosen.empty())
        break;
    }
    if (zoomByScale(document, device, typed)) {
      keep();
      return;
    }
    zoomMessage(ctx, "Requires a point, a scale factor (nX or nXP) or an option keyword.");
  }
  auto corner = [&](const OdGePoint3d& from) {
    OdGePoint3d second;
    const int rc = io.GetCorner(tr("Specify opposite corner"), nullptr, &from, &second, nullptr, CJxString(), nullptr,
                                nullptr);
    if (rc == -5002)
      throw OdEdCancel();
    if (rc == 5100 && !zoomToBox(device, from.x, from.y, second.x, second.y))
      zoomMessage(ctx, "The corners make no window.");
  };
  if (chosen.empty()) {
    // A point typed or picked: the first corner of a window.
    corner(first);
  } else if (chosen == CJxString(L"_Fit") || chosen == CJxString(L"_Extents")) {
    measureExtents(document);
    device->ZoomExtents();
  } else if (chosen == CJxString(L"_Bounds") || chosen == CJxString(L"_All")) {
    measureExtents(document);
    // The limits, and whatever is drawn outside them.
    const CJxScene::Box box = device->ZoomBox(true);
    zoomToBox(device, box.minX, box.minY, box.maxX, box.maxY);
  } else if (chosen == CJxString(L"_Window")) {
    int rc = 0;
    const OdGePoint3d from = pointOf(ctx, tr("Specify first corner"), nullptr, rc);
    if (rc == -5002)
      throw OdEdCancel();
    if (rc != 5100)
      return;
    corner(from);
  } else if (chosen == CJxString(L"_Previous")) {
    if (!device->PreviousZoomField())
      zoomMessage(ctx, "No previous view is kept.");
    device->Refresh();
    return;
  } else if (chosen == CJxString(L"_Scale")) {
    for (;;) {
      io.Initget(0);
      CJxString text;
      const int rc = io.GetString(false, io.GetPrompt(tr("Enter a scale factor (nX or nXP)")), CJxString(), &text,
                                  nullptr, nullptr);
      if (rc == -5002)
        throw OdEdCancel();
      if (rc != 5100 || text.empty())
        return;
      double scale = 0;
      if (io.GetZoomScale(&scale, text, document->GetActiveJxView()) == 5100 && zoomBy(device, scale))
        break;
      zoomMessage(ctx, "Requires a scale factor (nX or nXP).");
    }
  } else if (chosen == CJxString(L"_Center")) {
    int rc = 0;
    const OdGePoint3d center = pointOf(ctx, tr("Specify center point"), nullptr, rc);
    if (rc == -5002)
      throw OdEdCancel();
    if (rc != 5100)
      return;
    const CJxDisplayDeviceImpl::ZoomField field = device->GetZoomField();
    for (;;) {
      io.Initget(0);
      CJxString text;
      const QString current = QString::number(field.height, 'g', 10);
      const CJxString shown(current);
      rc = io.GetString(false, io.GetPromptString(tr("Enter magnification or height"), &shown), shown, &text, nullptr,
                        nullptr);
      if (rc == -5002)
        throw OdEdCancel();
      if (rc != 5100)
        return;
      const QString answer = text.toQString().trimmed();
      bool ok = answer.isEmpty();
      double height = ok ? field.height : answer.toDouble(&ok);
      if (!ok) {
        // A magnification: the height shown now divided by it.
        double scale = 0;
        ok = io.GetZoomScale(&scale, text, document->GetActiveJxView()) == 5100 && scale > 0;
        // nXP has set the viewport's scale itself: its height stays.
        height = ok ? device->GetZoomField().height / scale : 0;
      }
      if (ok && height > 0 && std::isfinite(height) &&
          device->SetZoomField(OdGePoint2d(center.x, center.y), 0, height))
        break;
      zoomMessage(ctx, "Requires a positive height or a magnification (nX or nXP).");
    }
  } else if (chosen == CJxString(L"_Object")) {
    std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(dynamic_cast<CJxCommandContext*>(ctx)));
    if (!set)
      throw OdError(eNoDatabase);
    // The objects selected before the command, else those selected now.
    CJxSelectionSetImpl& picked = mainSet(ctx);
    OdArray<OdDbObjectId> ids = picked.GetIdArray();
    if (ids.isEmpty()) {
      const int rc = io.DoSSGet(CJxUserIO::eSelectAuto, set.get(), 0, tr("Select objects"), CJxString(), nullptr,
                                nullptr, false, CJxSelectionSet::kRemoveErased, nullptr);
      if (rc == -5002)
        throw OdEdCancel();
      if (rc != 5100)
        return;
      ids = set->GetIdArray();
    }
    CJxScene::Box box;
    if (!boxOf(ids, box) || !zoomToBox(device, box.minX, box.minY, box.maxX, box.maxY))
      zoomMessage(ctx, "The objects have no extents to zoom to.");
  }
  keep();
}

void regen(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  CJxDisplayDeviceImpl* device = deviceOf(document);
  if (!device)
    throw OdError(eNotApplicable);
  measureExtents(document);
  device->Regenerate();
}

class CJxSelectionCommand : public OdEdCommand {
public:
  CJxSelectionCommand(const wchar_t* name, OdInt32 flags, std::function<void(OdEdCommandContext*)> run)
    : m_name(name), m_flags(flags), m_run(std::move(run))
  {
  }
  void addRef() override {}
  void release() override {}
  const OdString groupName() const override { return kGroup; }
  const OdString globalName() const override { return m_name; }
  const OdString localName() const override { return JxLocalNameOf(m_name); }
  OdInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext* ctx) override { m_run(ctx); }

private:
  OdString m_name;
  OdInt32 m_flags;
  std::function<void(OdEdCommandContext*)> m_run;
};

std::vector<std::unique_ptr<CJxSelectionCommand>>& commands()
{
  static std::vector<std::unique_ptr<CJxSelectionCommand>> list;
  return list;
}

} // namespace

void JxRegisterSelectionCommands()
{
  auto& list = commands();
  // A pick or a grip's stretch while no command runs is no command of the
  // user's: Enter repeats the one before it. All of these work on the
  // pick-first selection or leave it as it is: their start keeps it.
  const OdInt32 pick =
    OdInt32(OdEdCommand::kModal | OdEdCommand::kUsePickSet | OdEdCommand::kNoUndoMarker | OdEdCommand::kNoHistory);
  const OdInt32 grip = OdInt32(OdEdCommand::kModal | OdEdCommand::kUsePickSet | OdEdCommand::kNoHistory);
  const OdInt32 view =
    OdInt32(OdEdCommand::kTransparent | OdEdCommand::kUsePickSet | OdEdCommand::kNoUndoMarker | kViewCommand);
  list.emplace_back(new CJxSelectionCommand(L"_MAINSELECT", pick, mainSelect));
  list.emplace_back(new CJxSelectionCommand(L"_SNAPGRIP", grip, snapGrip));
  list.emplace_back(new CJxSelectionCommand(L"_GRIP_MOVE", grip, gripMove));
  list.emplace_back(new CJxSelectionCommand(L"_PAN_INTERNAL", view, panInternal));
  list.emplace_back(new CJxSelectionCommand(L"_ZOOM", view, zoom));
  list.emplace_back(new CJxSelectionCommand(
    L"_REGEN", OdInt32(OdEdCommand::kModal | OdEdCommand::kUsePickSet | OdEdCommand::kNoUndoMarker), regen));
  for (auto& c : list)
    odedRegCmds()->addCommand(c.get());
}

void JxUnregisterSelectionCommands()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeGroup(kGroup);
  commands().clear();
}
