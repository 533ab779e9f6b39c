#pragma once
// A selection set that selects: the entities of the space a drawing shows
// (or of the block a scene shows) by a pick within an aperture, a window,
// a crossing window, a box, a polygon, a crossing polygon or a fence, the
// last one, or a previous selection; and all of the drawing (every space)
// or of the current space. What an entity looks like decides,
// not its box: lines and polylines as drawn, arcs, circles and ellipses
// exactly, splines and spline-fit polylines as the drawing shows them
// (flattened within a thousandth of a drawing unit), texts as the rectangles
// their glyphs fill. Every operation applies the object filter, and in
// remove mode takes the entities it finds out of the set.
//
// The space shown is the drawing's current space: model space on the model
// tab and while the model is worked in through a viewport of a sheet, else
// the sheet's own block, whose paper (its viewport number 1) is never
// selected.
//
// The set selects in a scene kept up to date by a drawing view when one is
// given; without one it makes the graphics of the block anew for every
// operation, so it never selects from a drawing that has since changed.
#include "CJxScene.h"
#include "CJxSelectionGeometry.h"
#include <CJxSelectionSet.h>
#include <CJxString.h>
#include <OdGePoint3d.h>
#include <functional>
#include <memory>

class OdDbDatabase;
class OdDbEntity;

class CJxSelectionSetImpl : public CJxSelectionSet {
public:
  // Whether an entity may be selected (the caller's type or property
  // filter); an empty filter lets everything through.
  typedef std::function<bool(const OdDbEntity& entity)> ObjectFilter;

  // Selects in the space the drawing shows, or in the scene (not owned)
  // when given.
  explicit CJxSelectionSetImpl(OdDbDatabase* database, CJxScene* scene = nullptr);
  ~CJxSelectionSetImpl() override;

  OdDbDatabase* Database() const { return m_db; }
  // The block the operations by place (and Last) select in: the one set,
  // else the drawing's current space. A pick on the paper through a
  // viewport sets model space for its time; null goes back to the space
  // shown. SetSpace answers the block set before (null for none).
  OdDbObjectId GetSpace() const;
  OdDbObjectId SetSpace(const OdDbObjectId& block)
  {
    const OdDbObjectId was = m_space;
    m_space = block;
    return was;
  }
  void SetObjectFilter(ObjectFilter filter) { m_filter = std::move(filter); }
  void ClearObjectFilters() { m_filter = ObjectFilter(); }
  // Remove mode: the operations take what they find out of the set.
  bool IsRemoveMode() const { return m_removeMode; }
  void SetRemoveMode(bool on) { m_removeMode = on; }
  // In toggle mode (outside remove mode) an operation takes out the
  // members it finds and takes in the others: a Shift pick.
  bool IsToggleMode() const { return m_toggleMode; }
  void SetToggleMode(bool on) { m_toggleMode = on; }
  // Whether Escape may end a selection into this set; a prompt waiting in
  // its loop allows it for the time it waits.
  bool IsAbortAllowed() const { return m_abortAllowed; }
  void SetIsAbortAllowed(bool on) { m_abortAllowed = on; }
  // The entities the last operation found (passing the filter), whether or
  // not they were members already.
  int GetFound() const { return m_found; }
  // Of those, the members already (a step that adds) and the members taken
  // out (a step in remove mode).
  int GetDuplicates() const { return m_duplicates; }
  int GetRemovedCount() const { return m_removed; }
  // What the last step did, as the command line shows it: "2 found",
  // "3 found (1 duplicate)", "2 found, 1 removed"; empty before any step.
  CJxString GetResultsText() const;

  // Each answers the number of entities found.
  int SelectByWindow(const OdGePoint3d& corner1, const OdGePoint3d& corner2);
  int SelectByCrossingWindow(const OdGePoint3d& corner1, const OdGePoint3d& corner2);
  // A window when drawn left to right, a crossing window from right to left.
  int SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second);
  int SelectByPolygon(const OdArray<OdGePoint3d>& points);
  int SelectByCrossingPolygon(const OdArray<OdGePoint3d>& points);
  int SelectByFence(const OdArray<OdGePoint3d>& points);
  // The entities within the aperture (a distance in drawing units) of the
  // point; with single, only the nearest (the topmost of equals).
  int SelectByPoint(const OdGePoint3d& point, double aperture, bool single = true);
  // The whole drawing's entities (the model's, then every sheet's, but for
  // the sheets' own viewports), or with the remove flag kAllInCurrentSpace
  // those of the current space only.
  int SelectAll();
  // The entity added last to the space selected in that is not erased (on
  // a sheet, not its paper).
  int SelectLast();
  // The ids given that are still in the drawing and pass the filter;
  // answers false when none were given.
  bool SelectPrevious(const OdArray<OdDbObjectId>& previous);
  // The entities of the group (an OdDbGroup of the drawing) that are in
  // the drawing and pass the filter.
  int SelectGroup(const OdDbObjectId& group);

  // Takes out, besides erased entities, those on locked, frozen or
  // switched-off layers and invisible ones, as the flags say.
  void Remove(int flags, CJxUserIO* io, bool highlight) override;
  using CJxSelectionSet::Remove;

  // The factory CreateSelectionSet uses: a set over the context's drawing.
  static void Register();

private:
  int selectRegion(const CJxSelectionGeometry::Region& region, bool inside, CJxSelectionData::Method method,
                   const OdArray<OdGePoint3d>& points);
  const CJxScene& scene();
  bool passes(const OdDbObjectId& id) const;
  // Whether the scene's block is a sheet's, whose paper is left out.
  bool onSheet(const CJxScene& scene) const;
  static bool isPaper(const OdDbObjectId& id);
  // Takes the ids found into (or, in remove mode, out of) the set, as one
  // selection step with its points.
  int take(const std::vector<OdDbObjectId>& found, CJxSelectionData::Method method,
           const OdArray<OdGePoint3d>& points);

  OdDbDatabase* m_db;
  OdDbObjectId m_space;
  CJxScene* m_scene;
  std::unique_ptr<CJxScene> m_own;
  ObjectFilter m_filter;
  bool m_removeMode = false;
  bool m_toggleMode = false;
  bool m_abortAllowed = true;
  int m_found = 0;
  int m_duplicates = 0;
  int m_removed = 0;
  bool m_stepped = false;
  // The room the last selection by region used, kept for the next one.
  std::vector<OdDbObjectId> m_spare;
};
