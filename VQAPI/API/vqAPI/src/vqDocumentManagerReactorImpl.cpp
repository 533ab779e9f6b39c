/*
 * Turns the host's document events into notifications for the application's and the documents'
 * event sinks, and keeps each API document's lifetime in step with its host document. Creation
 * attaches the reactors and registers the LISP functions before the sink hears of the drawing;
 * destruction runs in two steps, detaching while the document is whole and deleting the API
 * document afterwards. A single input context reactor is shared by the documents. Sinks can run
 * add-in code that deletes objects, so pointers are checked again after such calls.
 */
#include "vqDocumentManagerReactorImpl.h"
#include "vqAddinMgr.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqLisp.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxFileData.h>
#include <CJxUserIO.h>
#include <OdKit.h>
#include <OdRxSystemServices.h>

vqDocumentManagerReactorImpl::vqDocumentManagerReactorImpl() = default;
vqDocumentManagerReactorImpl::~vqDocumentManagerReactorImpl() = default;

void vqDocumentManagerReactorImpl::DocumentCreated(CJxDocument* document)
{
  vqApplication_o* app = m_pApplication;
  if (!app || !app->GetEventSink())
    return;
  m_InputContextReactor.SetApplication(app);
  // The shared reactor now points at the newest document, although it stays registered with the
  // user input of earlier ones.
  m_InputContextReactor.SetDocument(document);
  if (CJxUserIO* io = document ? document->GetJxUserIO() : nullptr)
    io->AddInputContextReactor(&m_InputContextReactor);
  vqDocument_o* apiDocument = app->getDocument(document);
  CJxDatabase* db = apiDocument ? apiDocument->GetJxDatabase() : nullptr;
  if (!db)
    return;
  // The constructor could not attach if the host document had no database yet; when already
  // attached, this returns at once.
  apiDocument->AttachReactor();
  vqLisp::RegisterFunctions(document);
  // The functions above may have run an add-in's code; the sink is asked again.
  vqApplicationEvents* sink = app->GetEventSink();
  if (!sink)
    return;
  const CJxFileData* data = db->GetFileData();
  // A database without file data is reported as opened, not as new.
  if (data && data->IsUntitled())
    sink->FileNewNotify(apiDocument);
  else
    sink->FileOpenPostNotify(apiDocument);
}

void vqDocumentManagerReactorImpl::DocumentPreOpen(CJxDocument*, const CJxString& fileName, int codePage, int flags)
{
  vqApplication_o* app = m_pApplication;
  vqApplicationEvents* sink = app ? app->GetEventSink() : nullptr;
  if (!sink)
    return;
  vqDocumentOpenOption_e option = vqUtility::OpenFlags2vqDocOpenOption(flags, codePage);
  OdRxSystemServices* kit = odrxSystemServices();
  // A failed access test overrides whatever the flags asked for; without system services the
  // option from the flags stands.
  if (kit && !kit->accessFile(fileName.toOdString(), 0x40000000))
    option = vqDocumentOpen_ReadOnly;
  sink->FileOpenPreNotify(fileName.toQString(), option);
}

void vqDocumentManagerReactorImpl::DocumentActivated(CJxDocument*)
{
  vqApplication_o* app = m_pApplication;
  if (!app)
    return;
  QList<vqDocument*> documents;
  app->GetDocuments(&documents);
  if (vqApplicationEvents* sink = app->GetEventSink())
    sink->ActiveDocumentChangedNotify();
  // What waited for a command line is printed now; what can't be is dropped.
  vqAddinMgr& manager = app->getAddinMgr();
  for (const QString& text : manager.takePendingMessages())
    manager.printMessage(text);
}

void vqDocumentManagerReactorImpl::DocumentToBeDestroyed(CJxDocument* document)
{
  // Taken off while the document is whole: its user-input object goes with it.
  if (CJxUserIO* io = document ? document->GetJxUserIO() : nullptr)
    io->RemoveInputContextReactor(&m_InputContextReactor);
  vqApplication_o* app = m_pApplication;
  vqDocument_o* apiDocument = app ? app->findDocument(document) : nullptr;
  if (!apiDocument)
    return;
  if (vqDocumentEvents* sink = apiDocument->GetEventSink())
    sink->DestroyPreNotify();
  // The sink may have deleted it meanwhile (through an add-in).
  if (app->isLiveDocument(apiDocument))
    apiDocument->DetachReactor();
}

void vqDocumentManagerReactorImpl::DocumentDestroyed(CJxDocument* document, const CJxString&)
{
  // Cleared only if it still points at this document, since a later creation may have moved it on.
  if (m_InputContextReactor.GetDocument() == document)
    m_InputContextReactor.SetDocument(nullptr);
  vqApplication_o* app = m_pApplication;
  if (!app)
    return;
  if (vqDocument_o* apiDocument = app->findDocument(document)) {
    if (vqDocumentEvents* sink = apiDocument->GetEventSink())
      sink->DestroyNotify();
    // The sink may have deleted it meanwhile (through an add-in).
    if (app->isLiveDocument(apiDocument))
      delete apiDocument;
  }
  QList<vqDocument*> documents;
  app->GetDocuments(&documents);
  // After the last document no other one becomes active, so the sink is told of the change here.
  if (documents.isEmpty()) {
    if (vqApplicationEvents* sink = app->GetEventSink())
      sink->ActiveDocumentChangedNotify();
    vqApplication_o::HideAddinToolbars();
  }
}

// Must run while this object is alive, because each document's user input was given the address of
// its member. The document pointer is cleared even when there is no manager.
void vqDocumentManagerReactorImpl::DetachInputContextReactor(CJxDocumentManager* manager)
{
  m_InputContextReactor.SetDocument(nullptr);
  if (!manager)
    return;
  for (OdUInt16 i = 0; i < manager->GetDocumentCount(); ++i)
    if (CJxDocument* document = manager->GetDocumentByIndex(i))
      if (CJxUserIO* io = document->GetJxUserIO())
        io->RemoveInputContextReactor(&m_InputContextReactor);
}
