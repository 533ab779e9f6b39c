#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxDocumentUIHook.h"
#include "CJxDocumentWindow.h"
#include "CJxScriptEngineImpl.h"
#include "CJxPreferencesEffects.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include <CJxAPI.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxLISPRadozu.h>
#include <CJxUserIO.h>
#include <CJxEditorReactor.h>
#include <CJxFileData.h>
#include <CJxExpressionParser.h>
#include <CJxIncrementalTimer.h>
#include <CJxSystemServices.h>
#include <CJxCommand.h>
#include <CJxRegularFile.h>
#include <CJxRenderBaseGate.h>
#include <CJxReplacingFile.h>
#include <CJxSelectionSet.h>
#include <OdEdCommand.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <OdDbDatabase.h>
#include <OdDbObject.h>
#include <OdDbSymbolTable.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <OdGiTextStyle.h>
#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace {
OdRxClass* g_documentClass = nullptr;
}

OdRxClass* CJxDocumentImpl::desc() { return g_documentClass; }
OdRxClass* CJxDocumentImpl::isA() const { return g_documentClass ? g_documentClass : CJxDocument::isA(); }

void CJxDocumentImpl::rxInit()
{
  g_documentClass = odrxRegisterClass(L"CJxDocumentImpl", OdRxObject::desc(), nullptr,
                                      OdRxClassInfo{L"CJxDocumentImpl", L"JXARX"});
}

void CJxDocumentImpl::rxUninit()
{
  odrxUnregisterClass(L"CJxDocumentImpl");
  g_documentClass = nullptr;
}

OdRxObject* CJxDocumentImpl::queryX(const OdRxClass* pClass) const
{
  if (!pClass)
    return nullptr;
  if (pClass == g_documentClass) {
    CJxDocument* self = const_cast<CJxDocument*>(static_cast<const CJxDocument*>(this));
    self->addRef();
    return self;
  }
  if (OdRxObject* x = CJxDocument::queryX(pClass))
    return x;
  if (OdRxObject* x = CJxCommandContextImpl::queryX(pClass))
    return x;
  return CJxDatabaseReactor::queryX(pClass);
}

CJxDocumentManagerImpl* CJxDocumentImpl::Manager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxDocumentManagerImpl*>(services->GetJxDocumentManager()) : nullptr;
}

CJxDocumentImpl::CJxDocumentImpl() : m_parts(CJxDocumentParts::Make(this))
{
  m_actionRecorder.SetDocument(this);
  m_scriptEngine.reset(new CJxScriptEngineImpl(this));
  m_window = new CJxDocumentWindow(this);
  int lines = 100;
  if (CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile())
    if (CJxPreferencesImpl* prefs = profile->GetPreferences())
      if (prefs->System())
        lines = CJxPreferencesEffects::BoundedOutputLines(prefs->System()->GetOutputMaxLineCount());
  m_output.setMaximumBlockCount(lines);
  m_parts->BindHostInterface(this);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CJxDocumentImpl::~CJxDocumentImpl()
{
  odDbLayoutManager()->removeReactor(this);
  if (m_window) {
    m_window->ClearDocument();
    m_window->deleteLater();
  }
  if (!m_database.isNull())
    DetachDatabase();
  m_parts->UninitializeLISP();
}

OdRxObject* CJxDocumentImpl::baseDatabase() { return m_database.get(); }

OdEdUserIO* CJxDocumentImpl::userIO() { return m_parts->GetUserIO(); }

CJxInputPointManager* CJxDocumentImpl::GetJxInputPointManager() { return m_parts->GetInputPointManager(); }

CJxLISP* CJxDocumentImpl::GetJxLISP() { return m_parts->GetLISP()->GetJxLisp(); }

bool CJxDocumentImpl::HasLISPEngine() const { return m_parts->GetLISP()->GetJxLisp() != nullptr; }

bool CJxDocumentImpl::IsCommandOutputSuppressed() const
{
  CJxExpressionParser* parser = m_parts->GetInputPointManager()->GetParameterParser();
  return parser && parser->IsCommandOutputSuppressed();
}

bool CJxDocumentImpl::IsScriptActive() const { return m_scriptEngine && m_scriptEngine->IsActive(); }

CJxDatabaseImpl* CJxDocumentImpl::GetJxDatabaseImpl() const
{
  // Every change of the drawing asks (to mark it modified): the kit's own
  // class test answers the usual drawing without a cast.
  CJxDatabase* db = m_database.get();
  const OdRxClass* own = CJxDatabaseImpl::desc();
  if (db && own && db->isA() == own)
    return static_cast<CJxDatabaseImpl*>(db);
  return dynamic_cast<CJxDatabaseImpl*>(db);
}

QWidget* CJxDocumentImpl::GetOverallWindow() const { return m_window ? m_window->GetOverallWindow() : nullptr; }
QWidget* CJxDocumentImpl::GetDocumentWindow() const { return m_window; }

void CJxDocumentImpl::OnCreate() {}

void CJxDocumentImpl::AttachDatabase(OdSmartPtr<CJxDatabase> database)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxDocumentImpl::AttachDatabase"), true, true, false);
  const bool attachedBefore = !m_database.isNull();
  DetachDatabase();
  m_database = database;
  // The LISP link comes with the first drawing and stays: a drawing put in
  // place of another (by an add-in's function that is still running, say)
  // keeps the engine, its applications and its values.
  if (!attachedBefore && !m_lispInitialized) {
    m_lispInitialized = true;
    m_parts->InitializeLISP();
  }
  if (m_database.isNull())
    return;
  m_workingSet.reset(new CJxWorkingSelectionSet(this, m_database.get()));
  // What the drawing's file was when it was read, unless the reading noted
  // it already: a save asks before it replaces a file changed since.
  if (CJxFileData* data = m_database->GetFileData())
    if (!data->IsUntitled() && !data->HasDiskStamp())
      data->StampFromDisk();
  m_parts->BindHostInterface(this);
  m_database->addReactor(this);
  odDbLayoutManager()->addReactor(this);
  if (m_window)
    m_window->UpdateLayoutTabs();
  m_device.reset(new CJxDisplayDeviceImpl(this));
  m_device->Bind(m_window ? m_window->GetDisplayContext() : nullptr);
  m_device->SetDatabase(m_database.get());
  SetJxDisplayDevice(m_device.get());
  PreloadTextStyleFonts();
  m_parts->GetInputPointManager()->AddReactor(this);
  m_parts->InvalidateWorkingPlane();
  // The drawing is as read; what the reactors change from here on (an
  // orphaned reference detached, say) it shows as changed.
  if (CJxDatabaseImpl* db = GetJxDatabaseImpl())
    db->ClearModified();
  m_database->ResetTime();
  if (CJxDocumentManagerImpl* manager = Manager())
    if (manager->GetJxDocument(m_database.get()) == this)
      manager->Fire_DatabaseAttached(this);
}

// Every text style's font and big font asked for once the drawing is
// attached, so that a missing font is reported when the drawing opens.
void CJxDocumentImpl::PreloadTextStyleFonts()
{
  OdDbObjectPtr object = m_database->getTextStyleTableId().openObject(OdDb::kForRead);
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(object.get());
  if (!table)
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdGiTextStyle style;
    giFromDbTextStyle(it->getRecordId(), style);
    style.loadStyleRec(m_database.get());
  }
}

void CJxDocumentImpl::DetachDatabase()
{
  if (!m_database.isNull()) {
    if (CJxDocumentManagerImpl* manager = Manager())
      if (manager->GetJxDocument(m_database.get()) == this)
        manager->Fire_DatabaseDetached(this);
    m_parts->BindHostInterface(nullptr);
    SetJxDisplayDevice(nullptr);
    m_device.reset();
    m_database->removeReactor(this);
    odDbLayoutManager()->removeReactor(this);
    m_parts->GetInputPointManager()->RemoveReactor(this);
    m_parts->GetInputPointManager()->FinalRelease();
  }
  // The drawing let go of counts no more editing time.
  if (CJxDatabaseImpl* left = GetJxDatabaseImpl())
    left->StopEditingClocks();
  m_workingSet.reset();
  m_database.release();
}

void CJxDocumentImpl::BeginQuiescentState()
{
  if (m_window)
    m_window->UpdateLayoutTabs();
  if (CJxDocumentUIHook* hook = CJxDocumentUIHook::Get()) {
    // The status bar's switches show the variables as the command left them.
    hook->UpdateButtons(this);
    hook->OpenQueuedDocuments();
  }
}

namespace {
// The drawing's log: what the command window showed of it, in the file
// LOGFILENAME names. A log that says the same already is left as it is.
void saveHistory(const QTextDocument& output, const QString& path)
{
  // Without a log folder there is no log.
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (path.isEmpty() || !files || files->GetLogFilePath().empty() || !QFileInfo(path).absoluteDir().exists())
    return;
  QByteArray text = output.toPlainText().toUtf8();
  if (!text.isEmpty() && !text.endsWith('\n'))
    text += '\n';
  // Compared with a regular file of its own only: a named pipe there would
  // hold the close, and what a link names is not the log. What the user
  // typed is the user's alone.
  QByteArray old;
  if (CJxRegularFile::ReadOwn(path, text.size(), old) && old == text)
    return;
  CJxReplacingFile::Write(path, text, nullptr, 0600);
}
} // namespace

void CJxDocumentImpl::OnDestroy()
{
  SetMultipleActive(false);
  odDbLayoutManager()->removeReactor(this);
  if (CJxDatabaseImpl* db = GetJxDatabaseImpl())
    saveHistory(m_output, QDir::toNativeSeparators(CJxString(db->getLOGFILENAME()).toQString()));
  Clear();
  // The commands this drawing's LISP defined go with it: a later drawing of
  // the same number must not reach them.
  try {
    if (OdEdCommandStack* stack = odedRegCmds())
      stack->removeGroup(CJxCommand::GetLISPGroupName(this).toOdString());
  } catch (const OdError&) {
  }
  DetachDatabase();
  m_destroyed = true;
}

void CJxDocumentImpl::Redraw()
{
  if (m_device)
    m_device->Redraw();
}

void CJxDocumentImpl::ShrinkMemory()
{
  if (m_device)
    m_device->ShrinkMemory();
}

CJxSelectionSet* CJxDocumentImpl::CreateSelectionSet(bool first, bool nested)
{
  CJxRenderBaseGate* gate = GetJxRenderBaseGate();
  CJxSelectionSet* set = gate ? gate->CreateSelectionSet(this, first, true) : nullptr;
  if (set)
    set->SetNestedEntSelect(nested);
  return set;
}

CJxDocumentImpl* ACTIVE_DOCUMENTIMPL() { return dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT()); }

bool IsExtentsValid(CJxDatabase* database)
{
  const OdGePoint3d mn = database->getEXTMIN(), mx = database->getEXTMAX();
  return !(mn.x > mx.x || mn.y > mx.y || mn.z > mx.z);
}
