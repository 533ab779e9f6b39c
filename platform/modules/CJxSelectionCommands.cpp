// The commands the main tracker sends while no command runs: a pick into
// the main selection set (an implied window when the pick finds nothing),
// stretching a grip of the selected entities, the pan that follows the
// pointer while the middle button is held, and zoom (to fit, to the
// drawing's bounds, to a window).
#include "CJxSelectionCommands.h"
#include "JxCommandNames.h"
#include <CJxCommandContext.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxGrips.h>
#include <CJxInputPointManagerImpl.h>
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

// Shows the box (drawing points of the plan view), centred, whole.
void zoomToBox(CJxDisplayDeviceImpl* device, double minX, double minY, double maxX, double maxY)
{
  const double w = std::fabs(maxX - minX), h = std::fabs(maxY - minY);
  if (!(w > 0 || h > 0) || !std::isfinite(w) || !std::isfinite(h))
    return;
  const OdGePoint3d center((minX + maxX) / 2, (minY + maxY) / 2, 0);
  device->View().setView(center + OdGeVector3d(0, 0, 1), center, OdGeVector3d(0, 1, 0), w, h);
}

void zoom(OdEdCommandContext* ctx)
{
  CJxDisplayDeviceImpl* device = deviceOf(documentOf(ctx));
  const QString option =
    QString::fromStdWString(ctx->userIO()
                              ->getString(OdString(tr("Specify zoom option [Fit/Bounds/Window]").str().c_str()),
                                          OdEd::kInpDefault, OdString(L"_FIT"))
                              .c_str())
      .trimmed();
  if (!device)
    throw OdError(eNotApplicable);
  const QString word = option.startsWith(QLatin1Char('_')) ? option.mid(1) : option;
  auto is = [&](const char* name) {
    return !word.isEmpty() && QString::fromLatin1(name).startsWith(word, Qt::CaseInsensitive);
  };
  if (is("FIT")) {
    device->ZoomExtents();
  } else if (is("BOUNDS")) {
    // The drawing's limits, and whatever is drawn outside them.
    OdDbDatabase* db = device->GetDatabase();
    if (!db)
      throw OdError(eNoDatabase);
    const bool paper = db->getActiveLayoutBTRId() != db->getModelSpaceId();
    const OdGePoint2d lo = paper ? db->getPLIMMIN() : db->getLIMMIN();
    const OdGePoint2d hi = paper ? db->getPLIMMAX() : db->getLIMMAX();
    CJxScene::Box box = device->Scene().Extents();
    box.Add(lo.x, lo.y);
    box.Add(hi.x, hi.y);
    zoomToBox(device, box.minX, box.minY, box.maxX, box.maxY);
  } else if (is("WINDOW")) {
    int rc = 0;
    const OdGePoint3d first = pointOf(ctx, tr("Specify first corner"), nullptr, rc);
    if (rc == -5002)
      throw OdEdCancel();
    if (rc != 5100)
      return;
    OdGePoint3d second;
    rc = userIO(ctx).GetCorner(tr("Specify opposite corner"), nullptr, &first, &second, nullptr, CJxString(), nullptr,
                               nullptr);
    if (rc == -5002)
      throw OdEdCancel();
    if (rc != 5100)
      return;
    zoomToBox(device, first.x, first.y, second.x, second.y);
  } else {
    // Another option is refused, not guessed.
    userIO(ctx).Write(tr("Only the Fit, Bounds and Window options of ZOOM are available in this build."));
    return;
  }
  device->Refresh();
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
  // user's: Enter repeats the one before it.
  const OdInt32 pick = OdInt32(OdEdCommand::kModal | OdEdCommand::kNoUndoMarker | OdEdCommand::kNoHistory);
  const OdInt32 grip = OdInt32(OdEdCommand::kModal | OdEdCommand::kNoHistory);
  const OdInt32 view = OdInt32(OdEdCommand::kTransparent | OdEdCommand::kNoUndoMarker | kViewCommand);
  list.emplace_back(new CJxSelectionCommand(L"_MAINSELECT", pick, mainSelect));
  list.emplace_back(new CJxSelectionCommand(L"_SNAPGRIP", grip, snapGrip));
  list.emplace_back(new CJxSelectionCommand(L"_GRIP_MOVE", grip, gripMove));
  list.emplace_back(new CJxSelectionCommand(L"_PAN_INTERNAL", view, panInternal));
  list.emplace_back(new CJxSelectionCommand(L"_ZOOM", view, zoom));
  for (auto& c : list)
    odedRegCmds()->addCommand(c.get());
}

void JxUnregisterSelectionCommands()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeGroup(kGroup);
  commands().clear();
}
