#pragma once
// vqSelectionManager_o: what is selected in one document (type id 5), a
// child of the document object, made on its first request. It reads the
// host's current selection live and keeps the previous one itself (the
// result of its own selections by point, window, polygon and fence, with
// their pick points); a reactor on the document's main selection turns its
// changes into the two events of the one registered receiver.
#include <vqSelectionManager_d.h>
#include <vqSelectionManagerEvents.h>
#include <CJxSelectionSetReactor.h>
#include <CJxUserIO.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>

class CJxSelectionSet;
class vqDocument_o;
class vqSelectionFilter_o;
class vqSelectionManager_o;

// Hears the main selection set (and, during a selection prompt over an
// empty main selection, the prompt's set) for its manager.
class vqSelectionSetReactor : public OdStaticRxObject<CJxSelectionSetReactor>
{
public:
  explicit vqSelectionSetReactor(vqSelectionManager_o* manager) : m_pManager(manager) {}
  void OnSelectionStarted(const CJxSelectionData* data) override;
  void OnSelectionEnded() override;
  void OnObjectAppended(const OdDbObjectId& id) override;
  void OnObjectRemoved(const OdDbObjectId& id) override;
  void OnClearStarted() override;
  void OnClearEnded() override;

private:
  void changed(const OdDbObjectId& id, int sign);
  bool announcing() const;

  vqSelectionManager_o* m_pManager;
  bool m_bClearing = false;
  bool m_bClearedPending = false;
};

class vqSelectionManager_o : public vqSelectionManager_d
{
public:
  explicit vqSelectionManager_o(vqDocument_o* document);
  ~vqSelectionManager_o() override;
  vqSelectionManager_o(vqSelectionManager_o const&) = delete;
  vqSelectionManager_o& operator=(vqSelectionManager_o const&) = delete;

  int IsSame(vqSelectionManager* other) override;
  int RegisterEvents(vqSelectionManagerEvents* events) override;
  int UnRegisterEvents(vqSelectionManagerEvents* events) override;
  int GetSelectedObjectCount(vqSelectionSetType_e type, long* count) override;
  int GetSelectedObject(vqSelectionSetType_e type, long index, vqObjectType_e* objType, vqObject** object) override;
  int ClearSelections(vqSelectionSetType_e type) override;
  int GetSelectionFilter(vqSelectionFilter** filter) override;
  int SelectByPoint(vqMathPoint* point, bool* selected) override;
  int SelectByWindow(vqMathPoint* first, vqMathPoint* second, bool crossing, bool* selected) override;
  int SelectByPolygon(QList<double> const& coordinates, bool crossing, bool* selected) override;
  int SelectByCrossline(QList<double> const& coordinates, bool* selected) override;
  int GetPickPoints(vqSelectionSetType_e type, QList<double>* coordinates) override;
  int GetSelectedObjects(vqSelectionSetType_e type, QList<long>* types, QList<vqObject*>* objects) override;
  int get_PaperSpaceSelectionEnabled(bool* enabled) override;
  int put_PaperSpaceSelectionEnabled(bool enabled) override;
  int get_RemoveOptions(long* options) override;
  int put_RemoveOptions(long options) override;

  // The previous list becomes the ids (its pick points stay).
  void UpdateSelection(OdArray<OdDbObjectId> const& ids);
  // The previous list becomes the set's ids and pick points.
  void UpdateSelection(CJxSelectionSet const& set);
  // A selection prompt of the host begins and ends over the set.
  bool AttachTemporarySelectionSet(CJxSelectionSet* set);
  bool DetachTemporarySelectionSet(CJxSelectionSet* set);
  vqSelectionFilter_o* GetFilter() const { return m_pFilter; }
  vqSelectionSetReactor* GetSelectionSetReactor() const { return m_pReactor; }
  vqDocument_o* GetvqDoc() const;
  // Adds one entity to, or takes it from, the host's current set.
  bool SelectEntity(OdDbObjectId& id, bool add, bool* changed);
  // One host selection into a set of its own; the host's answer (5100
  // when something was selected).
  int DoSSGet(CJxUserIO::_SelectMode mode, OdArray<OdGePoint3d>* points);

private:
  friend class vqSelectionSetReactor;
  CJxUserIO* userIO() const;
  CJxSelectionSet* currentSet() const;
  CJxSelectionSet* mainSet() const;
  void notify(bool changed);
  int select(CJxUserIO::_SelectMode mode, OdArray<OdGePoint3d>& points, bool* selected);
  static bool pointsOf(QList<double> const& coordinates, OdArray<OdGePoint3d>& points);

  bool m_bInNotify = false;
  vqSelectionManagerEvents* m_pEvents = nullptr;
  vqSelectionFilter_o* m_pFilter = nullptr;
  vqSelectionSetReactor* m_pReactor = nullptr;
  OdArray<OdDbObjectId> m_selectedIds;
  OdArray<OdDbObjectId> m_changedIds;
  int m_nChangeSign = 0;
  bool m_bTempSetAttached = false;
  bool m_bReactorOnTempSet = false;
  OdArray<OdGePoint3d> m_pickPoints;
  bool m_bPaperSpaceSelection = false;
  int m_nRemoveOptions = 121;
};
