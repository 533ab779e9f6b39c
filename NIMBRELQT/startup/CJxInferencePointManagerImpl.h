#pragma once
// The inference points of every open drawing: a list per drawing,
// made when the drawing is attached to its document and dropped when it is
// detached. Each point is a position with a shown switch; nothing of it is
// written into the drawing. Shown points are offered to object tracking as
// base points (snap mode 4).
#include <CJxDocumentManagerReactor.h>
#include <CJxInferencePointManager.h>
#include <map>
#include <vector>

class CJxInferencePointManagerImpl : public CJxInferencePointManager, public CJxDocumentManagerReactor {
public:
  struct Point {
    OdGePoint3d position;
    bool visible = true;
  };
  void Add(const OdDbDatabase* database, const OdGePoint3d& position) override;
  void AddTempPoints(const OdDbDatabase* database, const CJxView* view, CJxHitTestInfoImpl* hitTest) override;
  void Clear(const OdDbDatabase* database) override;
  void Show(const OdDbDatabase* database, const CJxView* view) override;
  void Hide(const OdDbDatabase* database) override;

  // An empty list for the drawing when it has none; RemoveDatabase drops it.
  void AddDatabase(const OdDbDatabase* database);
  void RemoveDatabase(const OdDbDatabase* database);
  // The drawing's points in the order they came; null when it has no list.
  const std::vector<Point>* GetPoints(const OdDbDatabase* database) const;

  // The document's drawing comes and goes with it.
  void DatabaseAttached(CJxDocument* document) override;
  void DatabaseDetached(CJxDocument* document) override;
  void DocumentToBeDestroyed(CJxDocument* document) override;

private:
  // The points offered to the tracking of the document's pointer.
  void offer(const std::vector<Point>& points, CJxHitTestInfoImpl* hitTest,
             class CJxInputPointManagerImpl* manager = nullptr) const;

  std::map<const OdDbDatabase*, std::vector<Point>> m_points;
  // The drawing each document had attached, so that it goes with it.
  std::map<const CJxDocument*, const OdDbDatabase*> m_attached;
};
