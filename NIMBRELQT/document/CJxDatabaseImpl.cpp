#include "CJxDatabaseImpl.h"
#include <CJxDbExtension.h>
#include <CJxLayout.h>
#include <CJxLayoutControl.h>
#include <JxPaperProperties.h>
#include <CJxIO.h>
#include "JxSysVarRegistration.h"
#include <CJxHostAppServices.h>
#include <CJxAPI.h>
#include <CJxDatabaseHistory.h>
#include <CJxEditorReactor.h>
#include <CJxFile.h>
#include <CJxFileData.h>
#include <CJxIncrementalTimer.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxReplacingFile.h>
#include <JxFolderTrust.h>
#include <CJxUnitsFormatter.h>
#include <CJxSystemServices.h>
#include <OdDbDwgFiler.h>
#include <OdDbDatabaseReactors.h>
#include <OdDbHostAppServices.h>
#include <CJxUtils.h>
#include <CJxCommandContext.h>
#include <CJxCommandToken.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <OdGsView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbLayoutManager.h>
#include <OdDbSymbolTable.h>
#include <OdEdCommand.h>
#include <OdDbDatabaseSummaryInfo.h>
#include <OdError.h>
#include <OdFileStreamBuf.h>
#include <OdKit.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

KIT_RX_DEFINE(CJxDatabaseImpl, CJxDatabase, KIT_RX_CREATOR(OdRxObjectImpl<CJxDatabaseImpl>))

#define JX_SYSVAR_OWNER_CLASS CJxDatabaseImpl
JX_DATABASE_VARIABLES_DEFINE()

void CJxDatabaseImpl::RegisterVariables() { CJxVariableImpl::Register<CJxDatabaseImpl>(); }

namespace {
CJxDatabaseImpl::HistoryMaker g_historyMaker = nullptr;
}

void CJxDatabaseImpl::SetHistoryMaker(HistoryMaker maker) { g_historyMaker = maker; }

CJxDatabaseImpl::CJxDatabaseImpl()
{
  m_fileData = CJxFileData::Create(CJxString());
  m_unitsFormatter = new CJxUnitsFormatter(this);
  CJxVariableImpl::SetVariablesDefault(this);
  StartUserTimer();
  m_recentlyErased.SetDatabase(this);
  if (g_historyMaker)
    m_histories = g_historyMaker(this);
}

CJxDatabaseImpl::~CJxDatabaseImpl()
{
  if (m_fileData->IsLocked() && !m_fileData->IsReadOnly())
    m_fileData->Lock(false);
  delete m_histories;
  delete m_fileData;
  delete m_unitsFormatter;
}

void CJxDatabaseImpl::setTILEMODE(bool value)
{
  if (value == OdDbDatabase::getTILEMODE())
    return;
  OdDbBlockTableRecordPtr block =
    OdDbBlockTableRecord::cast((value ? getModelSpaceId() : getPaperSpaceId()).openObject(OdDb::kForRead).get());
  if (block.isNull())
    return;
  OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject(OdDb::kForRead).get());
  if (layout.isNull())
    return;
  const CJxString name(layout->getLayoutName());
  layout.release();
  block.release();
  CJxLayoutControl::DoActivate(nullptr, this, name, false);
}

namespace {
// The lower (low) or upper corner of the current sheet's paper; the
// header's value when the sheet or its layout cannot be read.
OdGePoint2d paperCorner(const CJxDatabaseImpl* db, bool low)
{
  const OdGePoint2d stored = low ? db->OdDbDatabase::getPLIMMIN() : db->OdDbDatabase::getPLIMMAX();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject(OdDb::kForRead).get());
  if (block.isNull())
    return stored;
  CJxLayout layout(block->getLayoutId());
  if (!layout.isValid())
    return stored;
  OdArray<OdGePoint3d> paper, printable;
  GetPaperProperties(layout.getPlotSettings(), paper, printable);
  OdGePoint2d lower(1e20, 1e20), upper(-1e20, -1e20);
  for (const OdGePoint3d& p : paper) {
    lower.x = std::min(lower.x, p.x);
    lower.y = std::min(lower.y, p.y);
    upper.x = std::max(upper.x, p.x);
    upper.y = std::max(upper.y, p.y);
  }
  return low ? lower : upper;
}
} // namespace

OdGePoint2d CJxDatabaseImpl::getPLIMMIN() const { return paperCorner(this, true); }

OdGePoint2d CJxDatabaseImpl::getPLIMMAX() const { return paperCorner(this, false); }

OdString CJxDatabaseImpl::getFilename() const
{
  if (m_fileData && !m_fileData->GetFileName().empty())
    return m_fileData->GetFileName().toOdString();
  return OdDbDatabase::getFilename();
}

bool CJxDatabaseImpl::LockFile(bool lock) { return m_fileData->Lock(lock); }

int CJxDatabaseImpl::BlockPurge(OdDbObjectId id, bool block)
{
  if (block)
    m_blockedPurge.insert(id);
  else
    m_blockedPurge.erase(id);
  return 5100;
}

OdGsView* CJxDatabaseImpl::GetGsView(OdDbObjectId viewport) const
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* manager = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = manager ? manager->GetJxDocument(this) : nullptr;
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  if (!device || viewport.isNull())
    return nullptr;
  const int count = device->GetGsViewCount();
  for (int i = 0; i < count; ++i) {
    OdGsView* view = device->GetGsViewAt(i);
    if (!view)
      continue;
    OdGsClientViewInfo info;
    view->clientViewInfo(info);
    if (OdDbObjectId(info.viewportObjectId) == viewport)
      return view;
  }
  return nullptr;
}

std::vector<CJxDatabaseReactor*> CJxDatabaseImpl::GetDatabaseReactors() const
{
  std::vector<CJxDatabaseReactor*> found;
  for (OdDbDatabaseReactor* reactor : odDbDatabaseReactors(this))
    if (CJxDatabaseReactor* r = dynamic_cast<CJxDatabaseReactor*>(reactor))
      found.push_back(r);
  return found;
}

// Searched in the name's own text in one pass: every undo record asks, so
// no string is built and no needle measured for the search. Each command
// name class is a set of the three words below.
namespace {
enum ViewWord { kPanWord = 1, kIntelliZoomWord = 2, kIntelli3dMouseWord = 4 };

bool startsAt(const std::wstring& s, std::size_t at, const wchar_t* word, std::size_t length)
{
  return s.size() - at >= length && s.compare(at, length, word, length) == 0;
}

// The view words the name holds anywhere in it.
int viewWords(const std::wstring& s)
{
  int found = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (c == L'P') {
      if (startsAt(s, i, L"PAN", 3))
        found |= kPanWord;
    } else if (c == L'I' && startsAt(s, i, L"INTELLI", 7)) {
      if (startsAt(s, i + 7, L"ZOOM", 4))
        found |= kIntelliZoomWord;
      else if (startsAt(s, i + 7, L"3DMOUSE", 7))
        found |= kIntelli3dMouseWord;
    }
  }
  return found;
}
} // namespace

bool IsZoomCommand(const CJxString& name)
{
  return (viewWords(name.str()) & (kIntelliZoomWord | kIntelli3dMouseWord)) != 0;
}

bool IsPanCommand(const CJxString& name)
{
  return (viewWords(name.str()) & (kPanWord | kIntelli3dMouseWord)) != 0;
}

bool IsViewCommand(const CJxString& name) { return viewWords(name.str()) != 0; }

void CJxDatabaseImpl::StartUndoRecord(const CJxString& name)
{
  const bool grouping = (getUNDOCTL() & 16) != 0;
  // An add-in's operations begin a record each under one label: while the
  // label stays the last one's, so does its test, and nothing is copied.
  const bool same = name.str() == m_previousCommand.str();
  const bool view = same ? m_previousIsView : IsViewCommand(name);
  if (grouping && view && m_previousIsView) {
    if (IsZoomCommand(name) && IsZoomCommand(m_previousCommand))
      return;
  } else {
    startUndoRecord();
    ++m_undoStepsBegun;
  }
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* filer = undoFiler()) {
    filer->wrAddress(OdDbDatabase::desc());
    filer->wrInt16(kUndoLabel);
    // The label's text goes through a kept string, whose storage the next
    // record's label reuses.
    m_undoLabel.str() = name.str();
    filer->wrString(m_undoLabel);
    filer->wrBool(true);
  }
  if (!same) {
    m_previousCommand = name;
    m_previousIsView = view;
  }
}

// --- current layer and tiled mode

namespace {
// The name of the command the active drawing runs, as its token's command
// gives it; empty when nothing runs.
QString runningCommandName()
{
  auto* context = dynamic_cast<CJxCommandContext*>(ACTIVE_DOCUMENT());
  const CJxCommandToken* token = context ? context->GetActiveCommandToken() : nullptr;
  const OdEdCommand* command = token ? token->GetCommand() : nullptr;
  return command ? QString::fromStdWString(std::wstring(command->globalName().c_str())) : QString();
}

// The layer to make current in a drawing that has none: the first one not
// frozen, else the first one, thawed.
OdDbObjectId firstUsableLayer(OdDbDatabase* db)
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  if (table.isNull())
    return OdDbObjectId();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject(OdDb::kForWrite).get());
    if (!layer.isNull() && !layer->isFrozen())
      return it->getRecordId();
  }
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject(OdDb::kForWrite).get());
    if (!layer.isNull()) {
      layer->setIsFrozen(false);
      return it->getRecordId();
    }
  }
  return OdDbObjectId();
}
} // namespace

void CJxDatabaseImpl::setCLAYER(const OdDbObjectId& id)
{
  const OdDbObjectId current = getCLAYER();
  OdDbObjectId target = id;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite).get());
  if (layer.isNull()) {
    if (!current.isNull()) {
      // No layer: the kit decides.
      OdDbDatabase::setCLAYER(id);
      return;
    }
    target = firstUsableLayer(this);
    layer = OdDbLayerTableRecord::cast(target.openObject(OdDb::kForWrite).get());
  }
  if (!layer.isNull() && layer->isFrozen() && ACTIVE_DOCUMENT()) {
    QString command = runningCommandName();
    while (command.startsWith(QLatin1Char('_')))
      command.remove(0, 1);
    if (!current.isNull() && command.compare(QLatin1String("UNISOLATELAYER"), Qt::CaseInsensitive) != 0) {
      if (CJxSystemServices* services = GetJxSystemServices())
        services->WriteLine(CJxString(QCoreApplication::translate("CJxDatabase", "Cannot set CLAYER to that value.")), nullptr);
      return;
    }
    layer->setIsFrozen(false);
  }
  layer.release();
  OdDbDatabase::setCLAYER(target);
}


namespace {
QString cleanPath(const CJxString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path.toQString())); }

// The application's editor, through which a save can be vetoed.
CJxEditor* applicationEditor() { return dynamic_cast<CJxEditor*>(odedEditor()); }

QString tr(const char* text) { return QCoreApplication::translate("CJxDatabase", text); }

// The file a save writes. A symbolic link at the drawing's name that the
// user made in a folder of the user's own is saved through, into the file
// it names (the link stays; a link that names no file yet gets one); a link
// in a folder that others can change (shared, a team's, sticky) may be
// theirs, and is replaced by the saved file, never written through.
QString fileNamedBy(const QString& path) { return JxFolderTrust::WriteTarget(path); }

// What an earlier save cut short left at the temporary name beside the
// drawing, or what was planted there: removed (a link itself, never what it
// names; a folder stays).
void removeLeftover(const QString& path)
{
  struct stat st;
  const QByteArray name = QFile::encodeName(path);
  if (::lstat(name.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
    ::unlink(name.constData());
}

// Asked before a save replaces a file that changed on disk since the
// drawing read or last saved it; headless the save is refused and the
// reason printed.
bool mayReplaceChangedFile(const QString& path)
{
  const QString changed = tr("%1 has been changed on disk since the drawing was opened or last saved,\n"
                             "by another program or in another session.").arg(path);
  CJxSystemServices* hub = GetJxSystemServices();
  if (CJxMessageBox::isHeadless()) {
    if (hub)
      hub->WriteLine(CJxString(changed + QLatin1Char('\n') +
                               tr("The drawing was not saved over it; save it under another name to keep both.")));
    return false;
  }
  OdDbHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  CJxMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  const QString caption = host ? QString::fromStdWString(host->program().str()) : QString();
  return CJxMessageBox::warning(frame ? frame->GetQWidget() : nullptr, caption,
                                changed + QStringLiteral("\n\n") + tr("Replace it with this drawing and lose those changes?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// A file of an older version than some of the drawing's entities is
// written without them; the user learns, kind by kind, what it lacks.
void reportEntitiesLeftOut(const std::vector<OdDbDatabase::LeftOutKind>& leftOut, const QString& path, int version)
{
  CJxSystemServices* hub = GetJxSystemServices();
  if (leftOut.empty() || !hub)
    return;
  const QString release = version < int(OdDb::vAC13)   ? QStringLiteral("R12")
                          : version < int(OdDb::vAC14) ? QStringLiteral("R13")
                                                        : QStringLiteral("R14");
  for (const OdDbDatabase::LeftOutKind& kind : leftOut)
    hub->WriteLine(CJxString(QCoreApplication::translate("CJxDatabase",
                                                         "%1 was saved without its %2 %3 entities: "
                                                         "AutoCAD %4 DXF cannot hold them.")
                               .arg(path)
                               .arg(kind.count)
                               .arg(QString::fromStdWString(kind.dxfName.str()), release)));
}
}

bool CJxDatabaseImpl::SaveFile(const CJxFileData* target, bool noBackup)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxDatabaseImpl::SaveFile"), true, true, false);

  m_saveError.clear();
  // A read-only drawing is not written over its own file; the reason goes
  // with the refusal.
  auto readOnlyRefusal = [this]() {
    m_saveError = m_fileData->GetReadOnlyReason().empty()
                    ? CJxString(tr("it was opened read-only"))
                    : m_fileData->GetReadOnlyReason();
    return false;
  };
  if (m_fileData->IsReadOnly()) {
    if (!target)
      return readOnlyRefusal();
    if (cleanPath(target->GetFileName()).compare(cleanPath(m_fileData->GetFileName()), Qt::CaseInsensitive) == 0)
      return readOnlyRefusal();
  }
  std::unique_ptr<CJxFileData> work(CJxFileData::Create(CJxString()));
  work->CopyFrom(target ? *target : *m_fileData);
  const int type = work->GetFileType();
  int version = 0;
  if (type == 0 || type == 1 || type == 2 || type == 5 || type == 7)
    version = work->GetDwgVersion();
  else if (type == 3)
    version = work->GetNativeVersion();
  // The save is begun for the kit and every application editor reactor,
  // which may refuse it; answers whether one did.
  auto beginSave = [&]() {
    CJxEditor* editor = applicationEditor();
    if (editor) {
      editor->AllowVeto();
      editor->fire_beginSave(this, work->GetFileName().toOdString());
      for (const OdRxEventReactorPtr& r : editor->reactors())
        if (CJxEditorReactor* er = dynamic_cast<CJxEditorReactor*>(r.get()))
          er->beginSaveEx(this, work->GetFileName(), type, version);
    }
    // The host interface's applications hear of the save, and of its end.
    if (CJxAPI* api = JXAPI())
      api->krti_notify(4, work->GetFileName().c_str());
    return editor && editor->IsVeto();
  };
  // A file the save could not write (a folder missing or closed to the
  // user, a file that may not be replaced) fails as a write that failed:
  // begun, nothing written, aborted, with the reason; the drawing and its
  // lock stay as they were.
  const CJxString denied = CJxFile::WriteDeniedReason(work->GetFileName());
  if (!denied.empty()) {
    m_saveError = beginSave() ? CJxString(tr("an application refused the save")) : denied;
    if (OdEditorImpl* e = odedEditor())
      e->fire_abortSave(this);
    return false;
  }

  const bool wasLocked = m_fileData->IsLocked();
  if (wasLocked)
    m_fileData->Lock(false);

  const QString targetPath = work->GetFileName().toQString();
  if (work->IsInUse()) {
    if (wasLocked)
      m_fileData->Lock(true);
    if (CJxSystemServices* hub = GetJxSystemServices()) {
      OdDbHostAppServices* host = hub->GetHostAppServices();
      const QString text = QCoreApplication::translate("CJxDatabase",
        "%1 exists and is open\nfor editing in another session or by another user\nand cannot be replaced.").arg(targetPath);
      hub->MessageBox(CJxString(text), host ? CJxString(host->program()) : CJxString(), 0x40);
    }
    m_saveError = CJxString(tr("it is open for editing in another session"));
    return false;
  }
  // The drawing's own file, written by someone else since it was read: the
  // save would silently replace their work.
  const bool ownFile = !target || cleanPath(target->GetFileName()) == cleanPath(m_fileData->GetFileName());
  if (ownFile && m_fileData->IsChangedOnDisk() && !mayReplaceChangedFile(targetPath)) {
    if (wasLocked)
      m_fileData->Lock(true);
    m_saveError = CJxString(tr("it was changed on disk since the drawing was read"));
    return false;
  }
  work->Lock(true);

  // Through a link of the user's own the file it names is written; the
  // temporary and the backup file are made beside that file.
  const QString writePath = fileNamedBy(targetPath);
  const QFileInfo info(writePath);
  // canonicalPath gives "." (not an empty text) for a file not made yet.
  const QString canonical = info.canonicalFilePath();
  const QString folder = canonical.isEmpty() ? info.absolutePath() : QFileInfo(canonical).path();
  const QString backupPath = QDir::toNativeSeparators(folder + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".bak"));
  removeLeftover(writePath + QStringLiteral(".tmp"));
  // The temporary file is made anew, exclusively, under a name no one can
  // foresee, and is written, given its bits, synced and renamed through its
  // own descriptor and the folder's: another account that may write in the
  // folder cannot make the save write anywhere else.
  CJxReplacingFile out(writePath);
  out.SetFolderSynced(true);
  const bool temporaryMade = out.Open();

  bool written = false;
  bool keptWholeAsR2000 = false;
  const bool vetoed = beginSave();

  if (!vetoed && !temporaryMade) {
    m_saveError = CJxString(tr("the temporary file beside %1 could not be made: %2")
                              .arg(QDir::toNativeSeparators(writePath), out.ErrorString()));
  } else if (!vetoed && (type == 0 || type == 1 || type == 2 || type == 5 || type == 7)) {
    const OdDb::SaveType saveType = (type == 1 || type == 2) ? OdDb::SaveType(type) : OdDb::kDwg;
    int dwgVersion = work->GetDwgVersion();
    if (dwgVersion < 16)
      dwgVersion = 31;
    // The file is written in the version asked for (the kit writes DXF
    // from R12 on, and fails with its reason below that); a drawing of R12
    // to R14 is saved in its own version again. Only where a file of its own
    // version would leave out something the drawing has (an entity of a
    // later kind drawn since, or what a file of a later version gave it) is
    // it saved whole as R2000 instead, and the user is told so once it is
    // saved. Another version chosen is written as chosen.
    keptWholeAsR2000 = saveType != OdDb::kDwg && dwgVersion < int(OdDb::vAC15) &&
                       dwgVersion == m_fileData->GetDwgVersion() && !dxfVersionHoldsAll(OdDb::DwgVersion(dwgVersion));
    if (keptWholeAsR2000)
      dwgVersion = int(OdDb::vAC15);
    CJxSystemServices* services = GetJxSystemServices();
    auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
    const bool preview = saveType == OdDb::kDwg && host && host->getRASTERPREVIEW();
    const int precision = host ? host->getDXFPREC() : 16;
    // The file holds the editing time up to this save, and when it was
    // saved (local and universal time); a write that fails leaves the
    // drawing's dates as they were.
    CommitEditingTime();
    const OdDbDate updated = OdDbDatabase::getTDUPDATE(), updatedUniversal = OdDbDatabase::getTDUUPDATE();
    odDbSetTDUPDATE(*this, OdDbDate(OdTimeStamp::kInitLocalTime), false);
    odDbSetTDUUPDATE(*this, OdDbDate(OdTimeStamp::kInitUniversalTime), false);
    try {
      OdStreamBufPtr file = OdFileStreamBuf::openDescriptor(out.Descriptor(), OdString(writePath.toStdWString()));
      // While the kit writes, the database extension names the file really
      // meant and keeps the kit's file events quiet; both are as they were
      // afterwards, whatever the write did.
      struct WriteFlags {
        CJxDbExtension* ext;
        OdString name;
        bool suppress = false;
        WriteFlags(CJxDbExtension* e, const OdString& target) : ext(e)
        {
          if (!ext)
            return;
          name = ext->ActualWriteFileName();
          suppress = ext->SuppressWriteFileEvents();
          ext->ActualWriteFileName() = target;
          ext->SuppressWriteFileEvents() = true;
        }
        ~WriteFlags()
        {
          if (!ext)
            return;
          ext->ActualWriteFileName() = name;
          ext->SuppressWriteFileEvents() = suppress;
        }
      } flags(GetJxDbExtension(), OdString(targetPath.toStdWString()));
      // The file says who saved it.
      OdDbDatabaseSummaryInfoPtr summary = oddbGetSummaryInfo(this);
      summary->setLastSavedBy(CJxUtilsBase::getUserName());
      oddbPutSummaryInfo(summary.get(), this);
      writeFile(file.get(), saveType, OdDb::DwgVersion(dwgVersion), preview, precision);
      // The last buffer, the sync to the disk and the close are part of the
      // write: a full disk often shows only there.
      static_cast<OdFileStreamBuf*>(file.get())->close();
      written = true;
    } catch (const OdError& e) {
      written = false;
      m_saveError = CJxString(e.description());
      if (m_saveError.empty())
        m_saveError = CJxString(tr("the file could not be written"));
    }
    if (!written) {
      odDbSetTDUPDATE(*this, updated, false);
      odDbSetTDUUPDATE(*this, updatedUniversal, false);
    }
  } else if (vetoed) {
    m_saveError = CJxString(tr("an application refused the save"));
  } else if (type == CJxFileData::kQVZ || type == CJxFileData::kDWF || type == CJxFileData::kSHP) {
    // The formats of the input/output object: a write that wrote nothing
    // fails with its reason. Its writers open the file by name: they are
    // given the temporary file's own descriptor's.
    CJxSystemServices* hub = GetJxSystemServices();
    CJxIO* io = hub ? hub->GetJxIO() : nullptr;
    const CJxString path(out.DescriptorPath());
    OdDbDatabasePtr self(static_cast<OdDbDatabase*>(this));
    if (io && type == CJxFileData::kQVZ)
      written = io->WriteQVZFile(self, path, CJxFileData::QvzVersion(work->GetNativeVersion()));
    else if (io && type == CJxFileData::kDWF)
      written = io->WriteDWFFile(self, path);
    else if (io)
      written = io->WriteSHPFile(self, path);
    if (!written)
      m_saveError = io && !io->GetLastError().empty() ? io->GetLastError()
                                                      : CJxString(tr("this kind of file is not written here"));
  } else {
    m_saveError = CJxString(tr("this kind of file is not written here"));
  }
  work->Lock(false);

  bool saved = false;
  if (!written) {
    out.Cancel();
    if (OdEditorImpl* e = odedEditor())
      e->fire_abortSave(this);
  } else {
    m_titled = true;
    struct stat existing;
    const bool replacing = ::lstat(QFile::encodeName(writePath).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    // The old file becomes the backup, made beside it as the temporary file
    // is. (A drawing named plan.bak is its own backup name: it keeps none.)
    if (!noBackup && replacing && QFileInfo(backupPath) != info)
      out.KeepTargetAs(QFileInfo(backupPath).fileName());
    // One rename replaces the old file: the name always holds a whole
    // drawing, the old one until the new one takes its place.
    const bool moved = out.Commit();
    if (!moved) {
      // The old file is where it was, and no temporary file is left; the
      // drawing in memory keeps the new content.
      m_saveError = CJxString(out.ErrorString());
      if (OdEditorImpl* e = odedEditor())
        e->fire_abortSave(this);
    } else {
      if (OdEditorImpl* e = odedEditor())
        e->fire_saveComplete(this, work->GetFileName().toOdString());
      if (CJxAPI* api = JXAPI())
        api->krti_notify(5, work->GetFileName().c_str());
      saved = true;
      if (target) {
        m_fileData->CopyFrom(*target);
        OdRxSystemServices* kit = odrxSystemServices();
        const bool writable = !kit || kit->accessFile(m_fileData->GetFileName().toOdString(), Oda::kFileWrite);
        m_fileData->SetReadOnly(!writable, CJxFileData::kFileRights,
                                writable ? CJxString() : CJxFile::WriteDeniedReason(m_fileData->GetFileName()));
      }
      m_fileData->StampFromDisk();
      reportEntitiesLeftOut(entitiesLeftOutOfLastFile(), targetPath, work->GetDwgVersion());
      if (keptWholeAsR2000) {
        m_fileData->SetDwgVersion(int(OdDb::vAC15));
        if (CJxSystemServices* hub = GetJxSystemServices())
          hub->WriteLine(CJxString(QCoreApplication::translate(
            "CJxDatabase", "%1 was saved as AutoCAD 2000 DXF, which holds all the drawing has; its own version would have left some of it out.")
                                     .arg(targetPath)));
      }
    }
  }

  if (!m_fileData->IsReadOnly())
    m_fileData->Lock(true);
  return saved;
}

namespace {
// A stream that writes straight into a file descriptor with write(2); it
// names no file, so the drawing keeps the name it has.
class DescriptorStream : public OdStreamBuf {
public:
  explicit DescriptorStream(int fd) : m_fd(fd) {}
  bool isEof() override { return true; }
  OdUInt64 tell() override { return m_written; }
  OdUInt64 length() override { return m_written; }
  OdUInt64 seek(OdInt64, SeekType) override { throw OdError(eNotApplicable); }
  void getBytes(void*, OdUInt32) override { throw OdError(eNotApplicable); }
  void putBytes(const void* buffer, OdUInt32 n) override
  {
    const char* p = static_cast<const char*>(buffer);
    while (n > 0) {
      const ssize_t done = ::write(m_fd, p, n);
      if (done < 0 && errno == EINTR)
        continue;
      if (done <= 0)
        throw OdError(eFileWriteError);
      p += done;
      n -= OdUInt32(done);
      m_written += OdUInt64(done);
    }
  }
private:
  int m_fd;
  OdUInt64 m_written = 0;
};

} // namespace

bool CJxDatabaseImpl::WriteRecoveryCopy(const QString& path)
{
  struct stat st;
  if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) == 0)
    return false;
  // Written beside its name first, exclusively and through its descriptor:
  // a copy cut short (a full disk, the crash's time running out) never
  // stands under the recovery name, and the copy takes the name only where
  // nothing stands meanwhile.
  CJxReplacingFile out(path);
  out.SetReplacing(false);
  out.SetFolderSynced(true);
  // The copy is the user's like the drawing: as private as its file.
  mode_t mode = 0600;
  if (::stat(QFile::encodeName(m_fileData->GetFileName().toQString()).constData(), &st) == 0)
    mode = st.st_mode & 0666;
  out.SetPermissions(mode);
  if (!out.Open())
    return false;
  int version = m_fileData->GetDwgVersion();
  if (version < int(OdDb::vAC15) || version > int(OdDb::vAC32))
    version = int(OdDb::vAC15);
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  bool written = false;
  CommitEditingTime();
  try {
    OdStaticRxObject<DescriptorStream> stream(out.Descriptor());
    writeFile(&stream, OdDb::kDxf, OdDb::DwgVersion(version), false, host ? host->getDXFPREC() : 16);
    written = true;
  } catch (const OdError&) {
    written = false;
  }
  if (!written) {
    out.Cancel();
    return false;
  }
  return out.Commit();
}
