#include "vqSheet_o.h"
#include "vqCommandRun.h"
#include "vqMathPoint_o.h"
#include "vqEntityImpl.h"
#include <vqSelectionManager.h>
#include "vqResBufHelper.h"
#include "vqSketchManager_o.h"
#include "vqViewport_o.h"
#include <OdDbViewport.h>
#include <OdError.h>

vqSheet_o::vqSheet_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqSheetType);
  OdDbLayoutPtr layout = get_layout();
  m_bModelType = !layout.isNull() && layout->modelType();
}

OdDbLayoutPtr vqSheet_o::get_layout()
{
  const OdDbObjectId id = get_layout_id();
  OdDbObjectPtr object;
  if (id.isNull() || id.openObject(object, OdDb::kForRead) != eOk)
    return OdDbLayoutPtr();
  return OdDbLayout::cast(object.get());
}

OdDbObjectId vqSheet_o::get_layout_id()
{
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  return record.isNull() ? OdDbObjectId() : record->getLayoutId();
}

bool vqSheet_o::activate(OdDbObjectId const& blockId)
{
  CJxDatabase* db = GetJxDatabase();
  OdDbObjectPtr object;
  if (!db || blockId.isNull() || blockId.openObject(object, OdDb::kForRead) != eOk)
    return false;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(object.get());
  if (record.isNull() || record->getLayoutId().isNull())
    return false;
  const OdDbObjectId layout = record->getLayoutId();
  record.release();
  object.release();
  try {
    db->setCurrentLayout(layout);
  } catch (const OdError&) {
    return false;
  }
  return db->currentLayoutId() == layout;
}

OdDbObjectId vqSheet_o::get_last_entity()
{
  // The viewports made for a sheet are drawn on it: its newest entity is
  // the one with the highest handle.
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  OdDbObjectId last;
  if (record.isNull())
    return last;
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
    const OdDbObjectId id = it->objectId();
    if (last.isNull() || OdUInt64(id.getHandle()) > OdUInt64(last.getHandle()))
      last = id;
  }
  return last;
}

bool vqSheet_o::is_new_entity(OdDbObjectId const& before, OdDbObjectId const& after)
{
  if (after.isNull())
    return false;
  if (before.isNull())
    return true;
  return OdUInt64(after.getHandle()) > OdUInt64(before.getHandle());
}

bool vqSheet_o::IsSheetNameAllowed(QString const& name)
{
  if (name.isEmpty() || name.size() > 255)
    return false;
  for (QChar c : name)
    if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("<>/\\\":;?*|,=").contains(c))
      return false;
  return true;
}

void vqSheet_o::StartUndoRecord(CJxString const& label)
{
  if (vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent()))
    doc->StartUndoRecord(label);
}

bool vqSheet_o::runSheetCommand(CJxString const& label, OdResBufPtr const& chain)
{
  // A document over a drawing alone has no window to run a command in; it
  // never runs one in another drawing.
  CJxDocument* document = GetJxDocument();
  if (!document)
    return false;
  StartUndoRecord(label);
  vqRunCommandError_e error = vqRunCommand_InvalidCommand;
  const int ran = vqCommandRun::runCommand(document, chain, true, &error, true);
  return ran && error == vqRunCommand_Succeeded;
}

int vqSheet_o::IsSame(vqSheet* other)
{
  vqSheet_o* sheet = dynamic_cast<vqSheet_o*>(other);
  vqDocument_o* mine = dynamic_cast<vqDocument_o*>(getVqParent());
  vqDocument_o* theirs = sheet ? dynamic_cast<vqDocument_o*>(sheet->getVqParent()) : nullptr;
  return mine && theirs && mine->IsSame(theirs) && GetObjectId() == sheet->GetObjectId();
}

int vqSheet_o::get_Name(QString* name)
{
  if (!name)
    return 0;
  OdDbLayoutPtr layout = get_layout();
  if (layout.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(layout->getLayoutName());
  return 1;
}

int vqSheet_o::put_Name(QString const& name)
{
  if (m_bModelType)
    return 0;
  OdDbLayoutPtr layout = get_layout();
  if (layout.isNull())
    return 0;
  const QString old = vqUtility::ConvertOdStringToQString(layout->getLayoutName());
  layout.release();
  // The name passes the layout-name rules before any command runs: a name
  // with the command's own separators would be read as further input.
  CJxDatabase* db = GetJxDatabase();
  if (!db || !IsSheetNameAllowed(name))
    return 0;
  if (!runSheetCommand(CJxString(L"put_Name"),
                       vqResBufHelper::create(QStringLiteral("_-SHEET"), QStringLiteral("_R"), old, name)))
    return 0;
  // The command ends normally also when it refused the name (another
  // sheet has it): only a sheet that now bears the name was renamed.
  QString now;
  if (!get_Name(&now) || now != name)
    return 0;
  if (vqDocument_o* doc = GetvqDoc())
    doc->RefreshLayoutTabs();
  return 1;
}

int vqSheet_o::IsActive(bool* active)
{
  CJxDatabase* db = GetJxDatabase();
  if (!active || !db)
    return 0;
  *active = db->getActiveLayoutBTRId() == GetObjectId();
  return 1;
}

int vqSheet_o::Activate() { return activate(GetObjectId()); }

int vqSheet_o::GetSketchManager(vqSketchManager** manager)
{
  if (!manager)
    return 0;
  if (!m_pSketchManager)
    m_pSketchManager = new vqSketchManager_o(this);
  *manager = m_pSketchManager;
  return 1;
}

int vqSheet_o::GetViewports(QList<vqViewport*>* viewports)
{
  if (!viewports || m_bModelType)
    return 0;
  viewports->clear();
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  try {
    OdDbLayoutPtr layout = get_layout();
    if (layout.isNull() || !doc)
      return 0;
    const OdDbObjectIdArray ids = layout->getViewportArray();
    layout.release();
    for (OdDbObjectId const& id : ids)
      if (vqViewport_o* viewport = vqDocument_o::getVqObject<vqViewport_o>(id, doc))
        viewports->append(viewport);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqSheet_o::GetActiveViewport(vqViewport** viewport)
{
  if (!viewport)
    return 0;
  *viewport = nullptr;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  if (m_bModelType || !doc)
    return 0;
  try {
    OdDbLayoutPtr layout = get_layout();
    if (layout.isNull())
      return 0;
    const OdDbObjectId id = layout->activeViewportId();
    layout.release();
    // A sheet that has no active viewport yet answers none.
    if (!id.isNull())
      *viewport = vqDocument_o::getVqObject<vqViewport_o>(id, doc);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

const vqSheet_o::ViewPort vqSheet_o::s_standardViewports[10] = {
  {"", ""},     {"_2", "_H"}, {"_2", "_V"}, {"_3", "_A"}, {"_3", "_B"},
  {"_3", "_H"}, {"_3", "_L"}, {"_3", "_R"}, {"_3", "_V"}, {"_4", ""},
};

int vqSheet_o::insertViewport(CJxString const& label, OdResBufPtr const& chain, vqViewport** viewport)
{
  CJxDatabase* db = GetJxDatabase();
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  if (!db || !doc || !GetJxDocument())
    return 0;
  try {
    const OdDbObjectId before = db->getActiveLayoutBTRId();
    const bool wasCurrent = before == GetObjectId();
    if (!wasCurrent && !activate(GetObjectId()))
      return 0;
    const OdDbObjectId last = get_last_entity();
    if (!runSheetCommand(label, chain))
      return 0;
    const OdDbObjectId after = get_last_entity();
    if (!is_new_entity(last, after))
      return 0;
    OdDbObjectPtr object;
    if (after.openObject(object, OdDb::kForRead) != eOk || !object->isKindOf(OdDbViewport::desc()))
      return 0;
    object.release();
    *viewport = vqDocument_o::getVqObject<vqViewport_o>(after, doc);
    if (!*viewport)
      return 0;
    return wasCurrent ? 1 : activate(before);
  } catch (const OdError&) {
    return 0;
  }
}

int vqSheet_o::InsertRectangularViewport(vqStandardViewports_e mode, bool fit, vqMathPoint* start,
                                         vqMathPoint* opposite, vqViewport** viewport)
{
  auto* a = dynamic_cast<vqMathPoint_o*>(start);
  auto* b = dynamic_cast<vqMathPoint_o*>(opposite);
  if (!a || !b || !viewport)
    return 0;
  *viewport = nullptr;
  const int row = int(mode);
  if (m_bModelType || row < 0 || row > 9)
    return 0;
  const QString count = QLatin1String(s_standardViewports[row].count);
  const QString how = QLatin1String(s_standardViewports[row].arrangement);
  OdResBufPtr chain = vqResBufHelper::create(QStringLiteral("_VIEWPORT"));
  if (!count.isEmpty())
    chain = vqResBufHelper::make_ResBuf(chain, vqResBufHelper::create(count));
  if (!how.isEmpty())
    chain = vqResBufHelper::make_ResBuf(chain, vqResBufHelper::create(how));
  chain = vqResBufHelper::make_ResBuf(chain, fit ? vqResBufHelper::create(QStringLiteral("_Fit"))
                                                 : vqResBufHelper::create(a->m_point, b->m_point));
  return insertViewport(CJxString(L"InsertRectangularViewport"), chain, viewport);
}

int vqSheet_o::InsertPolygonalViewport(QList<double> const& coordinates, vqViewport** viewport)
{
  if (!viewport)
    return 0;
  *viewport = nullptr;
  if (m_bModelType)
    return 0;
  QList<OdGePoint3d> vertices;
  for (int i = 0; i + 2 < coordinates.size(); i += 3)
    vertices << OdGePoint3d(coordinates[i], coordinates[i + 1], coordinates[i + 2]);
  // The command closes no outline of fewer than three vertices and would
  // then wait at its prompt for another one that no one sends.
  if (vertices.size() < 3)
    return 0;
  return insertViewport(CJxString(L"InsertPolygonalViewport"),
                        vqResBufHelper::create(QStringLiteral("_VIEWPORT"), QStringLiteral("_P"), vertices,
                                               QStringLiteral("_C")),
                        viewport);
}

int vqSheet_o::InsertViewportByEntity(vqObject* entity, vqViewport** viewport)
{
  if (!viewport || !entity)
    return 0;
  *viewport = nullptr;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = GetJxDatabase();
  if (m_bModelType || !doc || !db)
    return 0;
  // The sheet is made current before the entity is looked at; only a
  // viewport made brings the space current before back, so after a failure
  // the sheet stays current.
  const OdDbObjectId before = db->getActiveLayoutBTRId();
  const bool wasCurrent = before == GetObjectId();
  if (!wasCurrent && !activate(GetObjectId()))
    return 0;
  vqEntity* own = dynamic_cast<vqEntity*>(entity);
  if (!own)
    return 0;
  try {
    OdDbObjectPtr object = own->GetObjectPtr(false, false);
    OdDbEntityPtr e = OdDbEntity::cast(object.get());
    if (e.isNull() || e->blockId() != GetObjectId())
      return 0;
  } catch (const OdError&) {
    return 0;
  }
  switch (entity->getVqType()) {
  case vqCircleType:
  case vqEllipseArcType:
  case vqPolyLineType:
  case vqSplineType:
  case vqRegionType: break;
  default: return 0;
  }
  vqSelectionManager* selections = nullptr;
  if (!doc->GetSelectionManager(&selections) || !selections)
    return 0;
  selections->ClearSelections(vqSelectionSetType_Current);
  bool selected = false;
  if (own->Select(true, &selected) != 1 || !selected)
    return 0;
  if (!insertViewport(CJxString(L"InsertViewportByEntity"),
                      vqResBufHelper::create(QStringLiteral("_VIEWPORT"), QStringLiteral("_E")), viewport))
    return 0;
  return wasCurrent ? 1 : activate(before);
}
