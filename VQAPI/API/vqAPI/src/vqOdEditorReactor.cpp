/*
 * Turns the host's editor, layout and profile callbacks into calls on the event sinks that API
 * clients have registered. Each callback looks up the application and, where needed, the document
 * afresh, and does nothing when no sink is there to hear it. The editor reactor also owns the
 * translator for the API's texts and the reactor on the host's user interface, from its
 * constructor until the destructor or, for the latter, the end of the main frame. The profile
 * reactor saves the loaded add-ins before a profile reset and restores them after it.
 */
#include "vqOdEditorReactor.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqSysVars_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <CJxFileData.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <OdDbDatabase.h>
#include <QCoreApplication>
#include <QTranslator>

namespace {

// Asked for anew at each use, since the services or the user interface may be absent; callers must
// accept null.
CJxUI* uiManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxUI() : nullptr;
}

// The API document of an open document's drawing; none is made.
vqDocument_o* documentOf(vqApplication_o* app, OdDbDatabase* db)
{
  // The cast also answers null for a null database, so callers may pass one on unchecked.
  CJxDatabase* jx = dynamic_cast<CJxDatabase*>(db);
  if (!app || !jx)
    return nullptr;
  return app->getDocument(OdSmartPtr<CJxDatabase>(jx), false);
}

// The API document of the host's active document, or null when none is
// open.
vqDocument_o* activeDocumentOf(vqApplication_o* app)
{
  vqDocument* active = nullptr;
  if (!app || app->GetActiveDocument(&active) != 1 || !active)
    return nullptr;
  return dynamic_cast<vqDocument_o*>(active);
}

enum class CommandEvent { Pre, Post, Cancel };

// Shared path of the three command callbacks. Before and after a command the sink is called even
// with no document open, and then receives a null document.
void fireCommand(const OdString& name, CommandEvent kind)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!app)
    return;
  vqDocument* active = nullptr;
  app->GetActiveDocument(&active);
  // A cancelled command without a document is no event.
  if (kind == CommandEvent::Cancel && !active)
    return;
  vqApplicationEvents* sink = app->GetEventSink();
  if (!sink)
    return;
  const QString text = QString::fromStdWString(std::wstring(name.c_str()));
  switch (kind) {
  case CommandEvent::Pre: sink->CommandPreNotify(text, active); break;
  case CommandEvent::Post: sink->CommandPostNotify(text, active); break;
  case CommandEvent::Cancel: sink->CommandCancelNotify(text, active); break;
  }
}

} // namespace

vqOdEditorReactor::vqOdEditorReactor()
{
  QString folder;
  vqUtility::GetMessageFolder(&folder);
  m_pTranslator = new QTranslator;
  // A missing file leaves the translator empty: the texts stay as written.
  m_pTranslator->load(QStringLiteral("vqApi.qm"), folder);
  QCoreApplication::installTranslator(m_pTranslator);
  // The reactor is made even when there is no user interface to register it with; removeUIReactor
  // then simply deletes it.
  m_pUIReactor = new vqUIReactor;
  if (CJxUI* ui = uiManager())
    ui->AddUIReactor(m_pUIReactor);
}

vqOdEditorReactor::~vqOdEditorReactor()
{
  // The translator is taken out of the application before it is deleted, so that no text lookup
  // can reach a dead object.
  QCoreApplication::removeTranslator(m_pTranslator);
  delete m_pTranslator;
  m_pTranslator = nullptr;
  removeUIReactor();
}

// Runs from the destructor and when the main frame goes, whichever comes first. The pointer is
// cleared at the end, which makes a second call do nothing.
void vqOdEditorReactor::removeUIReactor()
{
  if (!m_pUIReactor)
    return;
  if (CJxUI* ui = uiManager()) {
    // The entries go with the reactor: the model keeps no item of ours.
    m_pUIReactor->DeleteVqUIElements();
    ui->RemoveUIReactor(m_pUIReactor);
    // Counts actual removals from the host only; a reactor deleted without a user interface is not
    // counted.
    ++m_nUIReactorRemovals;
  }
  delete m_pUIReactor;
  m_pUIReactor = nullptr;
}

void vqOdEditorReactor::mainFrameDestroyed(QMainWindow*)
{
  // Done while the user interface can still be reached, rather than waiting for the destructor.
  removeUIReactor();
}

void vqOdEditorReactor::commandWillStart(const OdString& name)
{
  fireCommand(name, CommandEvent::Pre);
}

void vqOdEditorReactor::commandEnded(const OdString& name)
{
  fireCommand(name, CommandEvent::Post);
}

void vqOdEditorReactor::commandCancelled(const OdString& name)
{
  fireCommand(name, CommandEvent::Cancel);
}

void vqOdEditorReactor::beginSaveEx(CJxDatabase* db, const CJxString& intendedName, int fileType, int version)
{
  if (!db)
    return;
  vqDocument_o* document = documentOf(vqApplication_o::GetVqApplication(), db);
  vqDocumentEvents* sink = document ? document->GetEventSink() : nullptr;
  if (!sink)
    return;
  // The host reports version and file type as two plain numbers; the sink takes a single save
  // option made from both.
  const vqDocumentSaveAsOption_e option = vqUtility::ConvertSaveFileVersionFromDWGDirectToVQ(
    OdDb::DwgVersion(version), CJxFileData::FileType(fileType));
  sink->FileSavePreNotify(intendedName.toQString(), option);
}

void vqOdEditorReactor::saveComplete(OdDbDatabase* db, const OdString& actualName)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  vqDocument_o* document = documentOf(app, db);
  // A document is found only when the application exists, so a sink here also means that app is
  // not null, and it is used below without another test.
  vqDocumentEvents* sink = document ? document->GetEventSink() : nullptr;
  if (!sink)
    return;
  sink->FileSavePostNotify();
  // The first hook may have unregistered the sink or closed the document.
  if (!app->isLiveDocument(document) || !(sink = document->GetEventSink()))
    return;
  sink->FileSavePostNotify2(QString::fromStdWString(std::wstring(actualName.c_str())));
}

void vqOdEditorReactor::sysVarChanged(OdDbDatabase* db, const OdString& name)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!app)
    return;
  // Both dictionaries are searched with the name in upper case, so their keys must be written that
  // way.
  const OdString upper(QString::fromStdWString(std::wstring(name.c_str())).toUpper().toStdWString());
  // A variable of an open document's drawing is that document's option;
  // any other is the application's. The host reports an application-wide
  // variable without a drawing: one that is also a document option is then
  // the active document's option, so that only the document hears it.
  vqDocument_o* document = documentOf(app, db);
  if (!document && !db && vqSysVars_o::Dictionary.count(upper) != 0)
    document = activeDocumentOf(app);
  if (document) {
    vqDocumentEvents* sink = document->GetEventSink();
    auto it = vqSysVars_o::Dictionary.find(upper);
    // A document that does not know the variable, or has no sink, ends the matter: the
    // application's sink is not tried instead.
    if (!sink || it == vqSysVars_o::Dictionary.end())
      return;
    const OdInt32 option = it->second.option;
    // The kind selects the typed hook and the option is a number within that hook's enumeration.
    // The sink learns which option changed, not its new value.
    switch (it->second.kind) {
    case 0: sink->CommandOptionBoolChangeNotify(vqCommandOptionBool_e(option)); break;
    case 1: sink->CommandOptionInt8ChangeNotify(vqCommandOptionInt8_e(option)); break;
    case 2: sink->CommandOptionInt16ChangeNotify(vqCommandOptionInt16_e(option)); break;
    case 3: sink->CommandOptionInt32ChangeNotify(vqCommandOptionInt32_e(option)); break;
    case 4: sink->CommandOptionDoubleChangeNotify(vqCommandOptionDouble_e(option)); break;
    case 5: sink->CommandOptionStringChangeNotify(vqCommandOptionString_e(option)); break;
    case 6: sink->CommandOptionPoint2DChangeNotify(vqCommandOptionPoint2d_e(option)); break;
    case 7: sink->CommandOptionPoint3DChangeNotify(vqCommandOptionPoint3d_e(option)); break;
    default: break;
    }
    return;
  }
  vqApplicationEvents* sink = app->GetEventSink();
  auto it = vqSysVars_o::ApplicationOptionDictionary.find(upper);
  if (!sink || it == vqSysVars_o::ApplicationOptionDictionary.end())
    return;
  const OdInt32 option = it->second.option;
  // These kinds are numbered differently from the document's, as there is no Int8 here: kind 1
  // means Int8 above but Int16 in this table.
  switch (it->second.kind) {
  case 0: sink->ApplicationOptionBoolChangeNotify(vqApplicationOptionBool_e(option)); break;
  case 1: sink->ApplicationOptionInt16ChangeNotify(vqApplicationOptionInt16_e(option)); break;
  case 2: sink->ApplicationOptionInt32ChangeNotify(vqApplicationOptionInt32_e(option)); break;
  case 3: sink->ApplicationOptionDoubleChangeNotify(vqApplicationOptionDouble_e(option)); break;
  case 4: sink->ApplicationOptionStringChangeNotify(vqApplicationOptionString_e(option)); break;
  default: break;
  }
}

void vqLayoutManagerReactorImpl::layoutSwitched(const OdString& name, const OdDbObjectId& id)
{
  // The callback brings no database, so the drawing is found through the layout's id. A drawing
  // without an API document is passed over.
  vqDocument_o* document = documentOf(vqApplication_o::GetVqApplication(), id.database());
  if (vqDocumentEvents* sink = document ? document->GetEventSink() : nullptr)
    sink->ActiveSheetChangeNotify(QString::fromStdWString(std::wstring(name.c_str())));
}

void vqProfileManagerReactor::currentProfileWillBeReset(const CJxString&)
{
  // The add-ins must be recorded before the reset, because currentProfileReset restores them from
  // what is saved here.
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->getAddinMgr().SaveLoadedAddins();
}

void vqProfileManagerReactor::currentProfileReset(const CJxString&)
{
  // A reset profile starts with the toolbars in their default places.
  vqApplication_o::RemoveToolbarPositionFile();
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->getAddinMgr().RestoreLoadedAddins();
}
