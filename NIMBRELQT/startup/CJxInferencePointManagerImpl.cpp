#include "CJxInferencePointManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxHitTestInfoImpl.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>

void CJxInferencePointManagerImpl::AddDatabase(const OdDbDatabase* database)
{
  if (database)
    m_points.emplace(database, std::vector<Point>());
}

void CJxInferencePointManagerImpl::RemoveDatabase(const OdDbDatabase* database) { m_points.erase(database); }

const std::vector<CJxInferencePointManagerImpl::Point>*
CJxInferencePointManagerImpl::GetPoints(const OdDbDatabase* database) const
{
  auto it = m_points.find(database);
  return it == m_points.end() ? nullptr : &it->second;
}

void CJxInferencePointManagerImpl::Add(const OdDbDatabase* database, const OdGePoint3d& position)
{
  auto it = m_points.find(database);
  if (it != m_points.end())
    it->second.push_back({position, true});
}

void CJxInferencePointManagerImpl::offer(const std::vector<Point>& points, CJxHitTestInfoImpl* hitTest,
                                         CJxInputPointManagerImpl* manager) const
{
  // A pointer whose cursor is hidden takes no tracking points.
  if (!hitTest || hitTest->GetCursorDisableCount() > 0)
    return;
  CJxDocument* document = hitTest->GetDocument();
  if (!manager && document)
    manager = dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO());
  if (!manager)
    return;
  for (const Point& p : points)
    if (p.visible) {
      const CJxOsnapPointImpl base(CJxOsnapPoint::kNode, p.position);
      manager->AddOtrackBasePoint(&base, false);
    }
}

void CJxInferencePointManagerImpl::AddTempPoints(const OdDbDatabase* database, const CJxView*,
                                                 CJxHitTestInfoImpl* hitTest)
{
  auto it = m_points.find(database);
  if (it != m_points.end())
    offer(it->second, hitTest);
}

void CJxInferencePointManagerImpl::Clear(const OdDbDatabase* database)
{
  auto it = m_points.find(database);
  if (it != m_points.end())
    it->second.clear();
}

void CJxInferencePointManagerImpl::Show(const OdDbDatabase* database, const CJxView*)
{
  auto it = m_points.find(database);
  if (it == m_points.end())
    return;
  for (Point& p : it->second)
    p.visible = true;
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = documents ? documents->GetJxDocument(database) : nullptr;
  CJxInputPointManagerImpl* manager =
    document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr;
  if (manager)
    offer(it->second, &manager->GetHitTestInfo(), manager);
}

void CJxInferencePointManagerImpl::Hide(const OdDbDatabase* database)
{
  auto it = m_points.find(database);
  if (it != m_points.end())
    for (Point& p : it->second)
      p.visible = false;
}

void CJxInferencePointManagerImpl::DatabaseAttached(CJxDocument* document)
{
  const OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!db)
    return;
  m_attached[document] = db;
  AddDatabase(db);
}

void CJxInferencePointManagerImpl::DatabaseDetached(CJxDocument* document)
{
  auto it = m_attached.find(document);
  if (it == m_attached.end())
    return;
  RemoveDatabase(it->second);
  m_attached.erase(it);
}

void CJxInferencePointManagerImpl::DocumentToBeDestroyed(CJxDocument* document) { DatabaseDetached(document); }
