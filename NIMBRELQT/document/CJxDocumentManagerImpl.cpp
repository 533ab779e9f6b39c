#include "CJxDocumentManagerImpl.h"
#include <algorithm>

CJxDocumentManagerImpl::CJxDocumentManagerImpl() = default;
CJxDocumentManagerImpl::~CJxDocumentManagerImpl() = default;

void CJxDocumentManagerImpl::AddReactor(CJxDocumentManagerReactor* reactor)
{
  if (reactor && !HasReactor(reactor))
    m_reactors.push_back(reactor);
}

void CJxDocumentManagerImpl::RemoveReactor(CJxDocumentManagerReactor* reactor)
{
  for (auto& r : m_reactors)
    if (r == reactor)
      r = nullptr;
  if (m_deliveryDepth == 0)
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), nullptr), m_reactors.end());
}

bool CJxDocumentManagerImpl::HasReactor(const CJxDocumentManagerReactor* reactor) const
{
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

void CJxDocumentManagerImpl::Destroy()
{
  while (!m_documents.empty())
    m_documents.pop_back();
  m_active = nullptr;
}

void CJxDocumentManagerImpl::OnIdle() {}

CJxDocument* CJxDocumentManagerImpl::OpenDocument(const CJxString&, OdCodePageId, const OpenOptions&, const CJxString&)
{
  return nullptr;
}

CJxDocument* CJxDocumentManagerImpl::NewDocument(const CJxString&, int, const CJxString&, const CJxString&)
{
  return nullptr;
}

CJxString CJxDocumentManagerImpl::GetLastNewFileTemplatePath() const { return CJxString(); }
