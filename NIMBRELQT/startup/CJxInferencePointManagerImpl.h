#pragma once
// The inference points of every drawing registered with the manager: the
// ids of the point entities it made in each, in the order they came. A
// drawing's list lives from AddDatabase to RemoveDatabase; the entities
// stay in the drawing, and points of an earlier run are not listed again.
#include <CJxInferencePointManager.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <map>

class CJxInferencePointManagerImpl : public CJxInferencePointManager {
public:
  void Add(const OdDbDatabase* database, const OdGePoint3d& position) override;
  void AddTempPoints(const OdDbDatabase* database, const CJxView* view, CJxHitTestInfoImpl* hitTest) override;
  void Clear(const OdDbDatabase* database) override;
  void Show(const OdDbDatabase* database, const CJxView* view) override;
  void Hide(const OdDbDatabase* database) override;

  // An empty list for the drawing when it has none; RemoveDatabase drops
  // the list and leaves the entities.
  void AddDatabase(const OdDbDatabase* database);
  void RemoveDatabase(const OdDbDatabase* database);
  // True with the drawing's list, or false with null when it has none.
  bool GetEntities(const OdDbDatabase* database, OdArray<OdDbObjectId>*& ids);
  // Removes the drawing's JX_INFERENCE_POINTS dictionary with its entries.
  void Erase(const OdDbDatabase* database);

private:
  // Offers one visible point to object tracking; false when the view
  // cannot give its coordinate system, which ends the offering.
  bool offer(const OdDbObjectId& id, const CJxView* view, CJxHitTestInfoImpl* hitTest) const;

  std::map<const OdDbDatabase*, OdArray<OdDbObjectId>> m_points;
};
