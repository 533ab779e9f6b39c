#include "CJxUIWorkspaceImpl.h"
#include <QFile>

CJxUIWorkspaceImpl::CJxUIWorkspaceImpl() = default;

CJxUIWorkspaceImpl::CJxUIWorkspaceImpl(const CJxString& name, const CJxString& fileName)
  : m_name(name), m_fileName(fileName)
{
}

CJxUIWorkspaceImpl::~CJxUIWorkspaceImpl()
{
  // The items are the groups'.
  m_menus.Clear(false);
  m_toolbars.Clear(false);
}

bool CJxUIWorkspaceImpl::Load() { return false; }

bool CJxUIWorkspaceImpl::Save() { return false; }

void CJxUIWorkspaceImpl::DeleteWorkspaceFile()
{
  if (!m_fileName.empty() && QFile::exists(m_fileName.toQString()))
    QFile::remove(m_fileName.toQString());
}
