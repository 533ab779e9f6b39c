// The automation helper's services besides hatches.
#include "CJxVQAPIHelperImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentUIHook.h"
#include "CJxDocumentWindow.h"
#include "CJxToolbarHostHook.h"
#include <CJxLISP.h>
#include <CJxCCSInfo.h>
#include <CJxDatabase.h>
#include <CJxDatabaseHistory.h>
#include <CJxDocument.h>
#include <CJxLayoutControl.h>
#include <CJxCommandSaveBase.h>
#include <CJxFileData.h>
#include <memory>
#include <CJxMainFrame.h>
#include <CJxQtColorPicker.h>
#include <CJxSystemServices.h>
#include <CJxUCSHistory.h>
#include <CJxUserIO.h>
#include <CJxUtils.h>
#include <OdDbLayout.h>
#include <OdDbUCSTableRecord.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbTextStyleTable.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbHostAppServices.h>
#include <CJxShapeFile.h>
#include <algorithm>
#include <CJxAttributeSync.h>
#include <OdAbstractViewPE.h>
#include <OdResBuf.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

CJxVQAPIHelperImpl::CJxVQAPIHelperImpl() = default;
CJxVQAPIHelperImpl::~CJxVQAPIHelperImpl() = default;

namespace {
// A font's shapes by their codes, ascending (a file may hold them in any
// order).
std::vector<const CJxShapeFile::Shape*> inCodeOrder(const CJxShapeFile& file)
{
  std::vector<const CJxShapeFile::Shape*> shapes;
  for (const CJxShapeFile::Shape& s : file.Shapes())
    shapes.push_back(&s);
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const CJxShapeFile::Shape* a, const CJxShapeFile::Shape* b) { return a->number < b->number; });
  return shapes;
}

// The shape of the name, compared without regard to case, of the lowest
// code; null for none.
const CJxShapeFile::Shape* firstByCode(const CJxShapeFile& file, const QString& name)
{
  for (const CJxShapeFile::Shape* s : inCodeOrder(file))
    if (s->number != 0 && s->name.compare(name, Qt::CaseInsensitive) == 0)
      return s;
  return nullptr;
}

CJxUCSHistory* ucsHistory(CJxDatabase* database)
{
  CJxDatabaseHistory* histories = database ? database->GetDatabaseHistory() : nullptr;
  return histories ? dynamic_cast<CJxUCSHistory*>(histories->Get(CJxString(L"CCS"))) : nullptr;
}

OdGePoint3d pointVariable(const OdDbDatabase* db, const wchar_t* name, const OdGePoint3d& fallback)
{
  try {
    const OdResBufPtr rb = db->getSysVar(name);
    return rb.isNull() ? fallback : rb->getPoint3d();
  } catch (const OdError&) {
    return fallback;
  }
}
} // namespace

namespace {
// The named UCS the space's system came from, while it still is that
// record's system.
OdDbObjectId namedSystem(CJxDatabase* db, bool model, const OdGePoint3d& origin, const OdGeVector3d& x,
                         const OdGeVector3d& y)
{
  try {
    const OdDbObjectId id = model ? db->getUCSNAME() : db->getPUCSNAME();
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(id.openObject().get());
    if (record.isNull() || !record->origin().isEqualTo(origin) || !record->xAxis().isEqualTo(x) ||
        !record->yAxis().isEqualTo(y))
      return OdDbObjectId();
    return id;
  } catch (const OdError&) {
    return OdDbObjectId();
  }
}

// The orthographic kind of the model's system: the model's active
// viewport record keeps it while the system is still the one it was set
// with.
OdDb::OrthographicView orthographicSystem(CJxDatabase* db, const OdGePoint3d& origin, const OdGeVector3d& x,
                                          const OdGeVector3d& y)
{
  try {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    OdDbViewportTableRecordPtr active =
      table.isNull() ? OdDbViewportTableRecordPtr() : OdDbViewportTableRecord::cast(table->getAt(L"*Active").openObject().get());
    if (active.isNull())
      return OdDb::kNonOrthoView;
    const OdDb::OrthographicView kind = active->orthographicUcs();
    OdGePoint3d o;
    OdGeVector3d ax, ay;
    active->getUcs(o, ax, ay);
    if (kind < OdDb::kTopView || kind > OdDb::kRightView || !o.isEqualTo(origin) || !ax.isEqualTo(x) ||
        !ay.isEqualTo(y))
      return OdDb::kNonOrthoView;
    return kind;
  } catch (const OdError&) {
    return OdDb::kNonOrthoView;
  }
}
} // namespace

bool CJxVQAPIHelperImpl::SaveCurrentUCS(OdSmartPtr<CJxDatabase> database)
{
  CJxUCSHistory* history = ucsHistory(database.get());
  if (!history)
    return false;
  // The system of the space whose history takes it: a sheet's own while
  // the sheet, not one of its viewports, is worked in.
  const bool model = CJxUCSHistory::IsModelModeActive(database.get());
  const OdGePoint3d origin = pointVariable(database.get(), model ? L"UCSORG" : L"PUCSORG", OdGePoint3d());
  const OdGePoint3d xp = pointVariable(database.get(), model ? L"UCSXDIR" : L"PUCSXDIR", OdGePoint3d(1, 0, 0));
  const OdGePoint3d yp = pointVariable(database.get(), model ? L"UCSYDIR" : L"PUCSYDIR", OdGePoint3d(0, 1, 0));
  const OdGeVector3d x(xp.x, xp.y, xp.z), y(yp.x, yp.y, yp.z);
  const OdDbObjectId named = namedSystem(database.get(), model, origin, x, y);
  const OdDb::OrthographicView ortho =
    named.isNull() && model && database->getTILEMODE() ? orthographicSystem(database.get(), origin, x, y)
                                                       : OdDb::kNonOrthoView;
  history->Push(CJxCCSInfo(origin, x, y, named, ortho));
  return true;
}

bool CJxVQAPIHelperImpl::GetPreviousUCS(OdSmartPtr<CJxDatabase> database, OdGeMatrix3d& matrix, OdDbObjectId& ucs,
                                        OdDb::OrthographicView& ortho)
{
  CJxUCSHistory* history = ucsHistory(database.get());
  if (!history || history->IsEmpty())
    return false;
  const CJxCCSInfo* top = history->Top();
  if (!top)
    return false;
  ucs = top->GetNamedCCS();
  ortho = top->GetOrthoCCS();
  if (ucs.isNull() && ortho == OdDb::kNonOrthoView) {
    const OdGeVector3d x = top->GetXAxis(), y = top->GetYAxis();
    matrix.setCoordSystem(top->GetOrigin(), x, y,
                          OdGeVector3d(x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x));
  } else {
    matrix.setToIdentity();
  }
  return true;
}

bool CJxVQAPIHelperImpl::GetShapeDefinition(CJxString name, OdSmartPtr<CJxDatabase> database, OdDbObjectId* style,
                                            unsigned short* shape)
{
  if (style)
    *style = OdDbObjectId();
  if (shape)
    *shape = 0;
  if (database.isNull())
    return false;
  // The shape-file styles in table order, and the shapes of each file in
  // the file's order: in each file the first of the name, in any case;
  // of several styles holding it, the last in the table answers.
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject().get());
  if (table.isNull())
    return false;
  OdDbHostAppServices* services = database->appServices();
  bool found = false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(it->getRecordId().openObject().get());
    if (record.isNull() || !record->isShapeFile() || record->fileName().isEmpty())
      continue;
    OdString path = services ? services->findFile(record->fileName(), database.get(),
                                                  OdDbBaseHostAppServices::kCompiledShapeFile)
                             : OdString();
    if (path.isEmpty())
      continue;
    CJxShapeFile file;
    if (!file.Read(QString::fromStdWString(std::wstring(path.c_str()))))
      continue;
    if (const CJxShapeFile::Shape* s = firstByCode(file, name.toQString())) {
      if (style)
        *style = it->getRecordId();
      if (shape)
        *shape = s->number;
      found = true;
    }
  }
  return found;
}

bool CJxVQAPIHelperImpl::IsShapeFile(const CJxString& name)
{
  // A compiled shape file the shape reader takes, whatever the name's
  // suffix; a text file (shape source included) or a font of another kind
  // is none.
  // only a regular file is opened: a FIFO or a device could hold the caller
  if (!QFileInfo(name.toQString()).isFile())
    return false;
  QFile head(name.toQString());
  if (!head.open(QIODevice::ReadOnly) || !head.read(20).startsWith("AutoCAD-86 shapes 1."))
    return false;
  head.close();
  CJxShapeFile file;
  return file.Read(name.toQString()) && !file.Shapes().empty();
}

bool CJxVQAPIHelperImpl::GetAvailableShapes(OdSmartPtr<CJxDatabase> database, QList<QString>* names)
{
  if (!names)
    return false;
  names->clear();
  if (database.isNull())
    return false;
  // Every shape of every shape-file style, style by style in table order.
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject().get());
  if (table.isNull())
    return false;
  OdDbHostAppServices* services = database->appServices();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(it->getRecordId().openObject().get());
    if (record.isNull() || !record->isShapeFile() || record->fileName().isEmpty())
      continue;
    OdString found = services ? services->findFile(record->fileName(), database.get(),
                                                   OdDbBaseHostAppServices::kCompiledShapeFile)
                              : OdString();
    CJxShapeFile file;
    if (found.isEmpty() || !file.Read(QString::fromStdWString(std::wstring(found.c_str()))))
      continue;
    for (const CJxShapeFile::Shape* shape : inCodeOrder(file))
      names->append(shape->name);
  }
  return true;
}

void CJxVQAPIHelperImpl::GetLISPFuncName(CJxDocument* document, QString& name)
{
  // The name, in upper case, of the external function the document's LISP
  // engine calls; empty when it calls none.
  name.clear();
  auto* impl = dynamic_cast<CJxDocumentImpl*>(document);
  if (CJxLISP* engine = impl ? impl->GetJxLISP() : nullptr)
    name = QString::fromWCharArray(engine->CallingFunctionName()).toUpper();
}

void CJxVQAPIHelperImpl::FixEmptyLayouts(OdArray<OdDbObjectId> layouts, CJxDatabase* database)
{
  if (!database)
    return;
  // The validator exists before layouts get their plot settings.
  if (OdDbHostAppServices* services = database->appServices())
    services->plotSettingsValidator();
  for (const OdDbObjectId& id : layouts) {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    if (layout.isNull())
      continue;
    const OdDbObjectId viewport =
      CJxLayoutControl::FixEmptyLayout(CJxString(layout->getLayoutName()), database, false, nullptr);
    if (viewport.isNull())
      continue;
    // The viewport it was given shows the whole model.
    OdDbObjectPtr view = viewport.openObject(OdDb::kForWrite);
    if (!view.isNull())
      OdAbstractViewPE::zoomExtents(view.get(), nullptr, 1.02);
  }
}

void CJxVQAPIHelperImpl::GetDefaultSaveAsData(CJxFileData::FileType& type, OdDb::DwgVersion& version)
{
  // What a save under a new name writes in the format the save-as setting
  // chooses: the save command's own reading of SAVEFILTERINDEX.
  std::unique_ptr<CJxFileData> data(CJxFileData::Create(CJxString()));
  CJxCommandSaveBase::GetFileData(nullptr, data.get(), CJxCommandSaveBase::CurrentFilterIndex(), -1);
  type = CJxFileData::FileType(data->GetFileType());
  version = OdDb::DwgVersion(data->GetDwgVersion());
}

CJxDialog* CJxVQAPIHelperImpl::CreateColorPicker(bool first, bool second)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return new CJxQtColorPicker(frame ? frame->GetQWidget() : nullptr, OdCmColor::fromRGB(0, 0, 0), first, !second);
}

namespace {
// A decimal integer, 0 for anything else.
long decimal(const QString& text)
{
  bool ok = false;
  const long v = text.toLong(&ok, 10);
  return ok ? v : 0;
}
} // namespace

void CJxVQAPIHelperImpl::getColorPickerColor(CJxDialog* dialog, OdCmColor& color)
{
  CJxQtColorPicker* picker = dynamic_cast<CJxQtColorPicker*>(dialog);
  if (!picker)
    return;
  const QString text = picker->getColor();
  if (text == QLatin1String("ByLayer")) {
    color.setColorMethod(OdCmColor::kByLayer);
  } else if (text == QLatin1String("ByBlock")) {
    color.setColorMethod(OdCmColor::kByBlock);
  } else if (text.size() > 3) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() == 3)
      color.setRGB(OdUInt8(decimal(parts[0]) & 0xff), OdUInt8(decimal(parts[1]) & 0xff),
                   OdUInt8(decimal(parts[2]) & 0xff));
  } else {
    // By index, 0 included (which the kit would take for ByBlock).
    color.setColorIndex(OdInt16(decimal(text) & 0xffff));
    color.setColorMethod(OdCmColor::kByACI);
  }
}

void CJxVQAPIHelperImpl::setColorPickerColor(CJxDialog* dialog, OdCmColor color)
{
  if (CJxQtColorPicker* picker = dynamic_cast<CJxQtColorPicker*>(dialog))
    picker->setColor(color);
}
void CJxVQAPIHelperImpl::SetVisibleOnStartup(QWidget* widget)
{
  if (CJxToolbarHostHook* window = widget ? CJxToolbarHostHook::Get() : nullptr)
    window->SetVisibleOnStartup(widget);
}

int CJxVQAPIHelperImpl::DoPaperSpaceSelection(std::unique_ptr<CJxSelectionSet>& set, const CJxString& prompt,
                                              const krt_resbufW* filter, OdArray<OdGePoint3d>& points,
                                              std::vector<CJxTracker*>* trackers, int removeFlags)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  // Without a document to pick in there is nothing to do.
  if (!io || !set)
    return 5100;
  return io->DoPaperSpaceSelection(prompt, set.get(), filter, points, removeFlags, trackers);
}

void CJxVQAPIHelperImpl::UpdateLayoutTabs(CJxDocument* document)
{
  auto* impl = dynamic_cast<CJxDocumentImpl*>(document);
  if (!impl)
    return;
  if (CJxDocumentWindow* window = impl->GetJxDocumentWindow())
    window->UpdateLayoutTabs();
  // The status bar's switches follow the sheet shown.
  if (CJxDocumentUIHook* ui = CJxDocumentUIHook::Get())
    ui->UpdateButtons(document);
}

void CJxVQAPIHelperImpl::TransformSelectionSetObjectArray(CJxDatabase* database, const OdArray<OdDbObjectId>& ids,
                                                          const OdGeMatrix3d& matrix)
{
  if (!database)
    return;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr ent = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!ent.isNull() && ent->database() == database)
      ent->transformBy(matrix);
  }
}

void CJxVQAPIHelperImpl::SynchronizeBlockAttributes(const OdArray<OdDbObjectId>& ids) { SynchronizeAttributes(ids); }

QString CJxVQAPIHelperImpl::PremiumHelpPath() const
{
  const QString help = QDir::cleanPath(CJxUtils::applicationDirPath().toQString() + QLatin1String("/../Help"));
  for (const char* language : {"en", "de"}) {
    const QString path = help + QLatin1Char('/') + QLatin1String(language) + QLatin1String("/VellmarkPremium.chm");
    if (QFileInfo::exists(path))
      return path;
  }
  return QString();
}

void CJxVQAPIHelperImpl::ShowPremiumHelp(int) const
{
  // A compiled-help file has no viewer here: finding it is all.
  PremiumHelpPath();
}
