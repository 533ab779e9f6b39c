// How a document follows its drawing: the modification bits (DBMOD), the
// main selection set, the display device, the status bar and the working
// plane of the user input, and the layouts shown.
#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentUIHook.h"
#include "CJxSysVarTable.h"
#include <CJxDatabaseHistory.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxInputContext.h>
#include <CJxLayoutControl.h>
#include <CJxPlotSettingsBase.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxMainFrame.h>
#include <CJxRefEditHistory.h>
#include <CJxResources.h>
#include <CJxSelectionSet.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <CJxAPI.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdError.h>
#include <OdDbEntity.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbViewport.h>
#include <QCoreApplication>
#include <QWidget>

namespace {

// The status bar is not told while the automation interface drives the
// application.
bool activeXMode()
{
  // Before the resources exist the answer is false, so the status bar counts as reachable.
  CJxResources* resources = GetJxResources();
  return resources && resources->IsActiveXMode();
}

// Null in automation mode and also while no hook is registered, so callers test the pointer each
// time. It is looked up anew for each notice because the hook can come and go.
CJxDocumentUIHook* statusBar() { return activeXMode() ? nullptr : CJxDocumentUIHook::Get(); }

void write(const char* text)
{
  // The line break is added after the translation, so the lookup key is exactly the text marked
  // with QT_TRANSLATE_NOOP. Without the system services the message is dropped.
  if (CJxSystemServices* services = GetJxSystemServices())
    services->Write(CJxString(QStringLiteral("\n") + QCoreApplication::translate("CJxDocumentImpl", text)), nullptr);
}

// The header's dimension variables take the values of the dimension style.
void copyDimensionStyle(OdDbDatabase* db)
{
  // A style that cannot be opened, or an object of another class, gives null, and the header then
  // keeps its values.
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(db->getDIMSTYLE().openObject(OdDb::kForRead).get());
  if (style.isNull())
    return;
  // A value the header refuses (a style of a file may hold one) stays out;
  // the other variables are copied all the same.
#define JX_COPY_DIMVAR(getter, setter)                                                                                 \
  try {                                                                                                                \
    db->setter(style->getter());                                                                                      \
  } catch (const OdError&) {                                                                                          \
  }
  // Each entry pairs a getter of the style with a setter of the header and has its own try block.
  // A new dimension variable needs one more entry here.
  JX_COPY_DIMVAR(dimadec, setDimadec) JX_COPY_DIMVAR(dimalt, setDimalt) JX_COPY_DIMVAR(dimaltd, setDimaltd)
  JX_COPY_DIMVAR(dimaltf, setDimaltf) JX_COPY_DIMVAR(dimaltrnd, setDimaltrnd) JX_COPY_DIMVAR(dimalttd, setDimalttd)
  JX_COPY_DIMVAR(dimalttz, setDimalttz) JX_COPY_DIMVAR(dimaltu, setDimaltu) JX_COPY_DIMVAR(dimaltz, setDimaltz)
  JX_COPY_DIMVAR(dimapost, setDimapost) JX_COPY_DIMVAR(dimasz, setDimasz) JX_COPY_DIMVAR(dimatfit, setDimatfit)
  JX_COPY_DIMVAR(dimaunit, setDimaunit) JX_COPY_DIMVAR(dimazin, setDimazin) JX_COPY_DIMVAR(dimblk, setDimblk)
  JX_COPY_DIMVAR(dimblk1, setDimblk1) JX_COPY_DIMVAR(dimblk2, setDimblk2) JX_COPY_DIMVAR(dimcen, setDimcen)
  JX_COPY_DIMVAR(dimclrd, setDimclrd) JX_COPY_DIMVAR(dimclre, setDimclre) JX_COPY_DIMVAR(dimclrt, setDimclrt)
  JX_COPY_DIMVAR(dimdec, setDimdec) JX_COPY_DIMVAR(dimdle, setDimdle) JX_COPY_DIMVAR(dimdli, setDimdli)
  JX_COPY_DIMVAR(dimdsep, setDimdsep) JX_COPY_DIMVAR(dimexe, setDimexe) JX_COPY_DIMVAR(dimexo, setDimexo)
  JX_COPY_DIMVAR(dimfrac, setDimfrac) JX_COPY_DIMVAR(dimgap, setDimgap) JX_COPY_DIMVAR(dimjust, setDimjust)
  JX_COPY_DIMVAR(dimldrblk, setDimldrblk) JX_COPY_DIMVAR(dimlfac, setDimlfac) JX_COPY_DIMVAR(dimlim, setDimlim)
  JX_COPY_DIMVAR(dimlunit, setDimlunit) JX_COPY_DIMVAR(dimlwd, setDimlwd) JX_COPY_DIMVAR(dimlwe, setDimlwe)
  JX_COPY_DIMVAR(dimpost, setDimpost) JX_COPY_DIMVAR(dimrnd, setDimrnd) JX_COPY_DIMVAR(dimsah, setDimsah)
  JX_COPY_DIMVAR(dimscale, setDimscale) JX_COPY_DIMVAR(dimsd1, setDimsd1) JX_COPY_DIMVAR(dimsd2, setDimsd2)
  JX_COPY_DIMVAR(dimse1, setDimse1) JX_COPY_DIMVAR(dimse2, setDimse2) JX_COPY_DIMVAR(dimsoxd, setDimsoxd)
  JX_COPY_DIMVAR(dimtad, setDimtad) JX_COPY_DIMVAR(dimtdec, setDimtdec) JX_COPY_DIMVAR(dimtfac, setDimtfac)
  JX_COPY_DIMVAR(dimtih, setDimtih) JX_COPY_DIMVAR(dimtix, setDimtix) JX_COPY_DIMVAR(dimtm, setDimtm)
  JX_COPY_DIMVAR(dimtmove, setDimtmove) JX_COPY_DIMVAR(dimtofl, setDimtofl) JX_COPY_DIMVAR(dimtoh, setDimtoh)
  JX_COPY_DIMVAR(dimtol, setDimtol) JX_COPY_DIMVAR(dimtolj, setDimtolj) JX_COPY_DIMVAR(dimtp, setDimtp)
  JX_COPY_DIMVAR(dimtsz, setDimtsz) JX_COPY_DIMVAR(dimtvp, setDimtvp) JX_COPY_DIMVAR(dimtxsty, setDimtxsty)
  JX_COPY_DIMVAR(dimtxt, setDimtxt) JX_COPY_DIMVAR(dimtzin, setDimtzin) JX_COPY_DIMVAR(dimupt, setDimupt)
  JX_COPY_DIMVAR(dimzin, setDimzin) JX_COPY_DIMVAR(dimfxl, setDimfxl) JX_COPY_DIMVAR(dimfxlon, setDimfxlon)
  JX_COPY_DIMVAR(dimjogang, setDimjogang) JX_COPY_DIMVAR(dimtfill, setDimtfill)
  JX_COPY_DIMVAR(dimtfillclr, setDimtfillclr) JX_COPY_DIMVAR(dimarcsym, setDimarcsym)
  JX_COPY_DIMVAR(dimltype, setDimltype) JX_COPY_DIMVAR(dimltex1, setDimltex1) JX_COPY_DIMVAR(dimltex2, setDimltex2)
  JX_COPY_DIMVAR(dimtxtdirection, setDimtxtdirection) JX_COPY_DIMVAR(dimmzf, setDimmzf)
  JX_COPY_DIMVAR(dimmzs, setDimmzs) JX_COPY_DIMVAR(dimaltmzf, setDimaltmzf) JX_COPY_DIMVAR(dimaltmzs, setDimaltmzs)
#undef JX_COPY_DIMVAR
}

} // namespace

// Adds one bit to DBMOD and keeps the others: 1 with 4 added becomes 5, and a second call with 4
// writes nothing. Pass a single bit, since the test looks for any overlap: 5 would be skipped
// while 1 is already set.
void CJxDocumentImpl::MarkModified(OdInt16 bit)
{
  CJxDatabaseImpl* db = GetJxDatabaseImpl();
  if (db && (db->getDBMOD() & bit) == 0)
    db->setDBMOD(OdInt16(db->getDBMOD() | bit));
}

// The database hook gets a code with the entity's id: 4 here for an appended entity, 1 for a
// modified one and 2 for an erased one.
void CJxDocumentImpl::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (object && object->isKindOf(OdDbEntity::desc()))
    m_parts->CallDatabaseHook(4, object->objectId());
}

// Erased objects are left to objectErased; otherwise a late change notice could make an erased
// entity the current one again.
void CJxDocumentImpl::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
  if (!object || object->isErased())
    return;
  // Every change of the drawing comes here: the kit's own class test is far
  // cheaper than a cast.
  if (object->isKindOf(OdDbEntity::desc())) {
    // A viewport is an entity too, so the test sits inside this branch. Its change sets 8 here and
    // 1 further down: a DBMOD of 0 becomes 9.
    if (object->isKindOf(OdDbViewport::desc()))
      MarkModified(8);
    const OdDbObjectId id = object->objectId();
    m_parts->MainSelectionEntityModified(id);
    // The entity changed last becomes the current one; objectErased takes it back when that entity
    // goes.
    m_parts->SetCurrentEntity(id);
    m_parts->CallDatabaseHook(1, id);
  } else if (object->isKindOf(OdDbLayerTableRecord::desc())) {
    // A layer is no entity: only the main selection hears of it, while the current entity and the
    // database hook are left alone.
    m_parts->MainSelectionLayerModified(object->objectId());
  }
  // Reached for objects of every class, so a changed style or dictionary marks the drawing as
  // well.
  MarkModified(1);
  // The host interface's applications hear of every change.
  if (CJxAPI* api = JXAPI())
    api->krti_notify(9, nullptr);
}

// Also called with erased false when an object comes back. That marks the drawing modified, but
// the object is neither picked again nor made current.
void CJxDocumentImpl::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased)
{
  MarkModified(1);
  if (!erased || !object || !object->isKindOf(OdDbEntity::desc()))
    return;
  const OdDbObjectId id = object->objectId();
  // Only the erased entity itself is forgotten; another current entity stays.
  if (m_parts->GetCurrentEntity() == id)
    m_parts->SetCurrentEntity(OdDbObjectId());
  m_parts->CallDatabaseHook(2, id);
  // An erased entity is no longer picked.
  CJxSelectionSet* picked = m_parts->GetMainSelection();
  if (picked && picked->IsMember(id))
    picked->Remove(id);
}

// Marks the drawing modified, then brings the display, the status bar and the working plane into
// line with the variable. The notice carries only a name, so the new values are read back from the
// drawing.
void CJxDocumentImpl::headerSysVarChanged(const OdDbDatabase* db, const OdString& name)
{
  // DBMOD's own changes are no change of the drawing, nor are those of the
  // variables the application keeps for each drawing (CIRCLERAD, CMDECHO
  // and the like), which its file does not hold.
  if (name.iCompare(L"DBMOD") == 0)
    return;
  // A name missing from the table gives null and is treated as a variable of the drawing's header.
  const CJxSysVarDescriptor* row = CJxSysVarTable::byName(name);
  if (row && row->kind == CJxSysVarDescriptor::Kind::Drawing)
    return;
  MarkModified(4);
  OdDbDatabase* drawing = m_database.get();
  if (!drawing || db != drawing)
    return;
  // May be null while the document has no display device; each use below tests it.
  CJxDisplayDeviceImpl* device = m_device.get();
  if (name == L"GRIDMODE") {
    if (CJxDocumentUIHook* status = statusBar())
      status->OnGRIDChanged(GetJxDatabaseImpl() && GetJxDatabaseImpl()->getGRIDMODE());
    // The grid needs only an update, whereas line weights and the line type scale call for a
    // regeneration.
    if (device)
      device->Update();
    return;
  }
  if (name == L"SNAPMODE") {
    if (CJxDocumentUIHook* status = statusBar())
      status->OnSNAPChanged(GetJxDatabaseImpl() && GetJxDatabaseImpl()->getSNAPMODE());
    return;
  }
  // This branch does not return: CVPORT is also in the last test of this method, and a return here
  // would keep the working plane of the previous viewport.
  if (name == L"CVPORT") {
    if (CJxDocumentUIHook* status = statusBar())
      status->UpdateButtons(this);
    if (device)
      device->Update();
    // The end comes before the beginning, so listeners see the resting state close and open again
    // for the new viewport.
    CJxUserIO* io = m_parts->GetUserIO();
    io->Fire_EndQuiescentState();
    io->Fire_BeginQuiescentState();
  }
  if (name == L"LWDISPLAY") {
    if (CJxDocumentUIHook* status = statusBar())
      status->OnLWTChanged(drawing->getLWDISPLAY());
    if (device)
      device->Regenerate();
  }
  if (name == L"LTSCALE") {
    // Line types are drawn with the scale: the model is rebuilt at once,
    // or when the user asks while REGENMODE is off.
    if (drawing->getREGENMODE()) {
      // Written before the regeneration, so the message precedes the work it announces.
      write(QT_TRANSLATE_NOOP("CJxDocumentImpl", "Rebuilding model."));
      if (device)
        device->Regenerate();
    } else {
      write(QT_TRANSLATE_NOOP("CJxDocumentImpl", "Rebuild queued."));
    }
  }
  // Regenerates whatever REGENMODE says, as LWDISPLAY does; only LTSCALE heeds that variable.
  if (name == L"LWDISPSCALE" && device)
    device->Regenerate();
  // None of the setters used by the copy writes DIMSTYLE, so the copy cannot lead back to this
  // branch.
  if (name == L"DIMSTYLE")
    copyDimensionStyle(drawing);
  if (name == L"UCS" || name == L"PUCS" || name == L"ELEVATION" || name == L"SNAPANG" || name == L"SNAPSTYL" ||
      name == L"SNAPISOPAIR" || name == L"CVPORT")
    m_parts->InvalidateWorkingPlane();
}

// The hook is told true for paper space: with the model space current both ids are equal and it
// gets false, on a sheet they differ and it gets true.
void CJxDocumentImpl::headerSysVar_TILEMODE_Changed(const OdDbDatabase* db)
{
  CJxDatabaseReactor::headerSysVar_TILEMODE_Changed(db);
  if (!m_database.isNull() && db == m_database.get())
    if (CJxDocumentUIHook* status = statusBar())
      status->OnMODELChanged(m_database->currentSpaceId() != m_database->getModelSpaceId());
}

// The layout notices carry a layout's id, and its database tells whether the layout belongs to
// this document. The null tests come first, so a document without a drawing owns no layout.
bool CJxDocumentImpl::IsOwnLayout(const OdDbObjectId& layoutId) const
{
  return !m_database.isNull() && !layoutId.isNull() && layoutId.database() == m_database.get();
}

// First half of a layout change: the picks of the layout being left are dropped and the device
// lets go of it, before layoutSwitched binds the next one.
void CJxDocumentImpl::layoutToBeDeactivated(const OdString&, const OdDbObjectId& layoutId)
{
  if (!IsOwnLayout(layoutId))
    return;
  if (CJxSelectionSet* picked = m_parts->GetMainSelection())
    picked->Clear();
  if (m_device)
    m_device->ReleaseLayout();
}

void CJxDocumentImpl::layoutSwitched(const OdString& name, const OdDbObjectId& layoutId)
{
  if (!IsOwnLayout(layoutId))
    return;
  // A sheet without a viewport gets one; a layout that cannot be repaired
  // is not shown.
  int status = 5100;
  // The status starts at 5100, the value taken for success, so a call that leaves it untouched
  // lets the switch go on.
  CJxLayoutControl::FixEmptyLayout(CJxString(name), m_database.get(), true, &status);
  if (status != 5100)
    return;
  // A layout that cannot be opened as one shows the current layout.
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForRead).get());
  const OdDbObjectId shown = layout.isNull() ? m_database->currentLayoutId() : layoutId;
  // Ends the read access before the device binds the layout; only the id is needed from here on.
  layout.release();
  // Done before the device test, so the working plane is found anew even when there is no device
  // to show the layout.
  if (CJxInputPointManagerImpl* points = m_parts->GetInputPointManager())
    if (CJxInputContext* context = points->GetCurrentInputContext())
      context->SetWorkingPlaneValid(false);
  if (!m_device)
    return;
  // The layout is bound first and the update comes last, so what is drawn is the new layout at the
  // window's present size. Without an overall window the device keeps its size.
  m_device->BindLayout(shown);
  m_device->Enable();
  if (QWidget* overall = GetOverallWindow())
    m_device->Resize(overall->width(), overall->height(), false);
  m_device->Update();
}

// Moves the plot setup kept under the old sheet name to the new one: with "Plan" holding "A3", a
// rename to "Floor" leaves "Floor" holding "A3" and no "Plan". An entry already under the new name
// is replaced.
void CJxDocumentImpl::layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId&)
{
  QMap<QString, QString>& sheets = CJxPlotSettingsBase_sheet2plotsettings();
  const QString from = QString::fromStdWString(oldName.str());
  // Without an entry for the sheet, or with the copying of settings off, nothing changes and
  // nothing is saved.
  if (!sheets.contains(from) || !CJxPlotSettingsBase_isCopyPlotSettingsEnabled())
    return;
  const QString setup = sheets.take(from);
  sheets.insert(QString::fromStdWString(newName.str()), setup);
  CJxPlotSettingsBase_update();
  CJxPlotSettingsBase_save();
}

bool CJxDocumentImpl::IsRefeditActive() const
{
  CJxDatabaseHistory* histories = m_database.isNull() ? nullptr : m_database->GetDatabaseHistory();
  // A missing history gives a null pointer, which dynamic_cast passes on as null, so the answer is
  // then false.
  auto* refedit = histories ? dynamic_cast<CJxRefEditHistory*>(histories->Get(CJxString(L"REFEDIT"))) : nullptr;
  // The history may exist while nothing is being edited; only a reference name that is not empty
  // counts as an active edit.
  return refedit && !refedit->GetREFEDITNAME().empty();
}
