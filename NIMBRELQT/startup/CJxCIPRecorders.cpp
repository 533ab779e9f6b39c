/*
 * Collects three kinds of usage records and hands them to the usage-data service as XML. Each
 * recorder keeps its records in a list, tells the service through RecordsAdded when one is added,
 * and empties the list in WriteXML, so a record is written out once. The exception recorder is one
 * static object that registers itself when first asked for while a service runs. The workspace
 * recorder is driven by the document manager, whose reactor it is between StartRecording and
 * StopRecording.
 */
#include "CJxCIPRecorders.h"
#include "CJxAppInfoImpl.h"
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIDockableWindow.h>
#include <CJxUIDockableWindowCollection.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <CJxUIWorkspace.h>

namespace {
// True while the service holds the static exception recorder; it prevents a second registration
// and tells the destructor whether there is one to take back.
bool g_bRecorderAdded = false;

CJxDocumentManager* documentManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}
} // namespace

// --- exceptions

CJxCIPExceptionRecorder::~CJxCIPExceptionRecorder()
{
  if (CJxCIP* service = GetJxCIP()) {
    if (g_bRecorderAdded)
      service->RemoveRecorder(this);
    g_bRecorderAdded = false;
  }
}

CJxCIPExceptionRecorder* GetCIPExceptionRecorder()
{
  static CJxCIPExceptionRecorder recorder;
  CJxCIP* service = GetJxCIP();
  if (!service)
    return nullptr;
  // A call made without a service returned above with the flag still clear, so a later call can
  // still register the recorder.
  if (!g_bRecorderAdded) {
    service->AddRecorder(&recorder);
    g_bRecorderAdded = true;
  }
  return &recorder;
}

void JxRecordCommandError(const CJxDocument* document, const CJxString& command, const CJxString& error)
{
  if (CJxCIPExceptionRecorder* recorder = GetCIPExceptionRecorder())
    recorder->RecordException(document, command, error);
}

void CJxCIPExceptionRecorder::RecordException(const CJxDocument* document, const CJxString& command,
                                              const CJxString& error)
{
  CJxCIP* service = GetJxCIP();
  m_records.push_back({service ? service->GetDocumentId(document) : CJxString(), command, error});
  if (service)
    service->RecordsAdded(this);
}

void CJxCIPExceptionRecorder::WriteXML(QDomElement& parent)
{
  // Elements must be created by the document that owns the parent, not by a new one.
  QDomDocument document = parent.ownerDocument();
  for (const CJxCIPExceptionRecord& record : m_records) {
    QDomElement element = document.createElement(QStringLiteral("exception"));
    CJxCIP::WriteXML(element, CJxString(L"drawing"), record.m_drawing);
    CJxCIP::WriteXML(element, CJxString(L"command"), record.m_command);
    CJxCIP::WriteXML(element, CJxString(L"error"), record.m_error);
    parent.appendChild(element);
  }
  m_records.clear();
}

// --- modules loaded by name

void CJxCIPPluginDataRecord::WriteXML(QDomElement& parent) const
{
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("plugin"));
  CJxCIP::WriteXML(element, CJxString(L"filename"), m_fileName);
  CJxCIP::WriteXML(element, CJxString(L"type"), m_type);
  parent.appendChild(element);
}

void CJxCIPPluginRecorder::OnPluginLoaded(const CJxAppInfo* entry)
{
  if (!m_recording || !entry)
    return;
  // Name and type are kept as text in the record, so the entry itself is not needed when the XML
  // is written.
  m_records.emplace_back(entry->GetAppName(), CJxAppInfoImpl::ConvertApplicationType(entry->GetType()));
  if (CJxCIP* service = GetJxCIP())
    service->RecordsAdded(this);
}

void CJxCIPPluginRecorder::WriteXML(QDomElement& parent)
{
  for (const CJxCIPPluginDataRecord& record : m_records)
    record.WriteXML(parent);
  m_records.clear();
}

// --- the workspace

CJxCIPUIDataRecord::CJxCIPUIDataRecord(CJxUIWorkspace* workspace)
{
  // Without a workspace the document stays empty, and WriteXML then finds a null root and appends
  // nothing.
  if (!workspace)
    return;
  QDomElement root = m_document.createElement(QStringLiteral("workspace"));
  m_document.appendChild(root);
  root.setAttribute(QStringLiteral("name"), workspace->GetName().toQString());
  if (CJxUIToolbarItemCollection* toolbars = workspace->GetToolbars()) {
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
      CJxUIToolbarItem* item = toolbars->GetItem(i);
      if (!item)
        continue;
      QDomElement toolbar = m_document.createElement(QStringLiteral("toolbar"));
      CJxCIP::WriteXML(toolbar, CJxString(L"UID"), item->GetUID());
      root.appendChild(toolbar);
    }
  }
  if (CJxUIDockableWindowCollection* docks = workspace->GetDockableWindows()) {
    for (unsigned int i = 0; i < docks->GetCount(); ++i) {
      CJxUIDockableWindow* window = docks->GetItem(i);
      // Hidden windows are left out, whereas toolbars are listed without regard to visibility.
      if (!window || !window->GetShow())
        continue;
      QDomElement dock = m_document.createElement(QStringLiteral("dock_widget"));
      CJxCIP::WriteXML(dock, CJxString(L"ObjectName"), window->GetObjectName());
      root.appendChild(dock);
    }
  }
}

// The nodes belong to this record's own document, so a deep copy is imported into the parent's
// document; the snapshot itself stays as it was.
void CJxCIPUIDataRecord::WriteXML(QDomElement& parent) const
{
  const QDomElement root = m_document.documentElement();
  if (!root.isNull())
    parent.appendChild(parent.ownerDocument().importNode(root, true));
}

// Leaves the document manager's reactor list first, so that the manager is not left with a pointer
// to a destroyed object.
CJxCIPUIRecorder::~CJxCIPUIRecorder()
{
  if (m_recording)
    StopRecording();
}

void CJxCIPUIRecorder::StartRecording()
{
  if (m_recording)
    return;
  if (CJxDocumentManager* manager = documentManager())
    manager->AddReactor(this);
  m_recording = true;
}

void CJxCIPUIRecorder::StopRecording()
{
  if (!m_recording)
    return;
  if (CJxDocumentManager* manager = documentManager())
    manager->RemoveReactor(this);
  m_recording = false;
}

void CJxCIPUIRecorder::DocumentCreated(CJxDocument* document)
{
  // StopRecording does not reset m_snapshotTaken, so stopping and starting again gives no second
  // snapshot.
  if (!m_recording || !document || m_snapshotTaken)
    return;
  CJxSystemServices* services = GetJxSystemServices();
  CJxUI* ui = services ? services->GetJxUI() : nullptr;
  m_records.emplace_back(ui ? ui->GetCurrentWorkspace() : nullptr);
  if (CJxCIP* service = GetJxCIP())
    service->RecordsAdded(this);
  m_snapshotTaken = true;
}

void CJxCIPUIRecorder::WriteXML(QDomElement& parent)
{
  for (const CJxCIPUIDataRecord& record : m_records)
    record.WriteXML(parent);
  m_records.clear();
}
