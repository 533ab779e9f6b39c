#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxUIManager.h"
#include <QFileInfo>
#include <algorithm>

CJxUIGroupImpl::CJxUIGroupImpl() { Initialize(true); }

CJxUIGroupImpl::CJxUIGroupImpl(const CJxString& name, const CJxString& fileName) : m_name(name), m_fileName(fileName)
{
  Initialize(false);
}

void CJxUIGroupImpl::Initialize(bool contextMenusAreMembers)
{
  m_id = JxCreateUniqueID();
  m_definitions.SetOwnerGroup(this);
  m_menus.SetOwnerGroup(this);
  m_toolbars.SetOwnerGroup(this);
  m_contextMenus.SetOwnerGroup(this);
  m_menus.SetIsGroupMember(true);
  m_toolbars.SetIsGroupMember(true);
  m_contextMenus.SetIsGroupMember(contextMenusAreMembers);
  std::fill(std::begin(m_uidCounters), std::end(m_uidCounters), 1);
}

CJxUIGroupImpl::~CJxUIGroupImpl() = default;

CJxUIItemDefinition* CJxUIGroupImpl::GetMiddleButtonDoubleClickAction() { return m_middleButtonAction; }

void CJxUIGroupImpl::SetMiddleButtonDoubleClickAction(CJxUIItemDefinition* definition)
{
  if (m_middleButtonAction)
    m_middleButtonAction->DelRef();
  m_middleButtonAction = dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
  if (m_middleButtonAction)
    m_middleButtonAction->AddRef();
}

void CJxUIGroupImpl::AddPartialFile(const CJxString& file)
{
  if (std::find(m_partialFiles.begin(), m_partialFiles.end(), file) == m_partialFiles.end())
    m_partialFiles.push_back(file);
}

void CJxUIGroupImpl::RemovePartialFile(const CJxString& file)
{
  auto it = std::find(m_partialFiles.begin(), m_partialFiles.end(), file);
  if (it != m_partialFiles.end())
    m_partialFiles.erase(it);
}

CJxUIMenuItem* CJxUIGroupImpl::ResolveAlias(const CJxString& name) const
{
  CJxString key = name;
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos)
    key = name.mid(dot + 1);
  auto it = m_aliases.find(key);
  return it == m_aliases.end() ? nullptr : it->second;
}

bool CJxUIGroupImpl::Load(const CJxString& path)
{
  if (!QFileInfo::exists(path.toQString()))
    return false;
  m_fileName = path;
  m_xmlPath = path;
  if (QFileInfo(path.toQString()).suffix().compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0)
    return LoadXML(path);
  return false;
}

bool CJxUIGroupImpl::LoadXML(const CJxString&) { return false; }

bool CJxUIGroupImpl::SaveXML(const CJxString&) { return false; }

int& GetNextUIDIndex(CJxUIGroup* group, CJxUIMenuItemCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kMenuItems);
}

int& GetNextUIDIndex(CJxUIGroup* group, CJxUIToolbarItemCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kToolbarItems);
}
