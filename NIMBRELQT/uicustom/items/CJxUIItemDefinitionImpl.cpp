#include "CJxUIItemDefinitionImpl.h"
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxMainWindowImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include "JxUIManager.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <QAction>
#include <cwctype>

namespace {

// Ids of the commands that never need a drawing (exact comparison).
const wchar_t* const kNoDocumentIds[] = {L"ID_OPEN", L"ID_NEW",     L"ID_RNEW",  L"ID_RECOVER",  L"ID_HELP",
                                         L"ID_TOOLBAR", L"ID_ABOUT", L"ID_QUIT", L"ID_REPORTBUG"};

CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

// The active document when it has a drawing; null otherwise.
CJxDocument* documentWithDrawing()
{
  CJxDocument* document = GetJxSystemServices() ? ACTIVE_DOCUMENT() : nullptr;
  return document && document->GetJxDatabase() ? document : nullptr;
}

bool largeToolbarButtons()
{
  CJxApplication* app = GetApp();
  CJxProfileImpl* profile = app ? app->GetJxSystemServicesImpl()->GetJxProfileManagerImpl()->ProfileGetCurrent() : nullptr;
  return profile && profile->GetPreferences()->Display()->GetUseLargeToolbarsButtons();
}

} // namespace

CJxUIItemDefinitionImpl::CJxUIItemDefinitionImpl(const CJxString& id, CJxUIContext* context)
  : m_id(id), m_context(context)
{
}

CJxUIItemDefinitionImpl& CJxUIItemDefinitionImpl::operator=(const CJxUIItemDefinitionImpl& other)
{
  if (this == &other)
    return *this;
  m_id = other.m_id;
  m_name = other.m_name;
  m_context = other.m_context;
  m_command = other.m_command;
  m_largeIcon = other.m_largeIcon;
  m_smallIcon = other.m_smallIcon;
  m_iconResource = other.m_iconResource;
  m_largeIconName = other.m_largeIconName;
  m_smallIconName = other.m_smallIconName;
  m_description = other.m_description;
  return *this;
}

void CJxUIItemDefinitionImpl::SetCommand(const CJxString& command)
{
  std::wstring text = command.str();
  while (!text.empty() && std::iswspace(wint_t(text.back())))
    text.pop_back();
  m_command = CJxString(std::move(text));
}

CJxString CJxUIItemDefinitionImpl::GetSmallIconInfo(CJxString& resource) const
{
  resource = m_iconResource;
  return m_smallIconName;
}

void CJxUIItemDefinitionImpl::SetSmallIconInfo(const CJxString& name, const CJxString& resource)
{
  m_smallIconName = name;
  m_iconResource = resource;
  m_smallIcon = QIcon();
}

CJxString CJxUIItemDefinitionImpl::GetLargeIconInfo(CJxString& resource) const
{
  resource = m_iconResource;
  return m_largeIconName;
}

void CJxUIItemDefinitionImpl::SetLargeIconInfo(const CJxString& name, const CJxString& resource)
{
  m_largeIconName = name;
  m_iconResource = resource;
  m_largeIcon = QIcon();
}

bool CJxUIItemDefinitionImpl::IsDocumentRequired() const
{
  for (const wchar_t* id : kNoDocumentIds)
    if (m_id == id)
      return false;
  CJxUI* ui = JxGetUI();
  return !(ui && GetOwnerGroup() && GetOwnerGroup() == ui->GetStartUpGroup());
}

QAction* CJxUIItemDefinitionImpl::MakeAction(bool queued)
{
  auto* action = new QAction(GetApp());
  action->setData(QVariant(qulonglong(reinterpret_cast<quintptr>(this))));
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  if (window && window->GetCommandWindow())
    QObject::connect(action, SIGNAL(triggered()), window->GetCommandWindow(), SLOT(OnAcceleratorAction()),
                     queued ? Qt::QueuedConnection : Qt::AutoConnection);
  action->setToolTip(m_name.toQString());
  action->setStatusTip(m_description.toQString());
  return action;
}

QAction* CJxUIItemDefinitionImpl::CreateAction()
{
  QAction* action = MakeAction(false);
  if (!m_largeIcon.isNull())
    action->setIcon(m_largeIcon);
  return action;
}

QAction* CJxUIItemDefinitionImpl::CreateMenuAction()
{
  QAction* action = MakeAction(false);
  if (!GetSmallIcon().isNull())
    action->setIcon(GetSmallIcon());
  else if (!GetLargeIcon().isNull())
    action->setIcon(GetLargeIcon());

  CJxDocument* document = documentWithDrawing();
  CJxHostAppServices* host = hostServices();
  const bool refEdit = host && !host->getREFEDITNAME().isEmpty();
  const bool blockEdit = host && !host->getBEDITNAME().isEmpty();
  const CJxString id = m_id.upper();
  if (id == L"ID_U" || id == L"ID_REDO") {
    bool enabled = false;
    if (document) {
      auto* context = dynamic_cast<CJxCommandContext*>(document);
      OdDbDatabase* database = document->GetJxDatabase();
      enabled = (!context || context->IsQuiescent()) && (id == L"ID_U" ? database->hasUndo() : database->hasRedo());
    }
    action->setEnabled(enabled);
  } else if (id == L"ID_EDITCOMPONENT") {
    action->setEnabled(document && !refEdit && !blockEdit);
  } else if (id == L"ID_SAVECOMPONENT" || id == L"ID_CLOSECOMPONENT" || id == L"ID_ADDELEMENTS" ||
             id == L"ID_REMOVEELEMENTS") {
    action->setEnabled(document && refEdit && !blockEdit);
  } else if (id == L"ID_EDITBASEPOINT") {
    // The drawing's reference-edit history does not tell external
    // references apart, so the base point is editable while any is edited.
    action->setEnabled(document && refEdit);
  }
  return action;
}

QObject* CJxUIItemDefinitionImpl::CreateToolbarAction()
{
  QAction* action = MakeAction(true);
  if (largeToolbarButtons()) {
    action->setIcon(GetLargeIcon());
  } else if (!GetSmallIcon().isNull()) {
    action->setIcon(GetSmallIcon());
  } else if (!GetLargeIcon().isNull()) {
    action->setIcon(GetLargeIcon());
  }
  return action;
}

QWidget* CJxUIItemDefinitionImpl::CreateControl(QWidget*, bool) { return nullptr; }

CJxUIItemDefinitionImpl* CJxUIItemDefinitionImpl::FromAction(const QAction* action)
{
  if (!action)
    return nullptr;
  return reinterpret_cast<CJxUIItemDefinitionImpl*>(quintptr(action->data().toULongLong()));
}
