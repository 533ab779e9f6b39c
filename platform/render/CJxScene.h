#pragma once
// The graphics of the entities of one block of a drawing (model space or a
// layout), made from the drawing once and kept up to date entity by entity,
// with a spatial index over their boxes so that drawing a part of the
// drawing looks only at what lies there. Records keep the drawing order:
// an entity keeps its place when it changes, is erased or comes back, and
// a new one goes on top.
#include "CJxEntityDrawTable.h"
#include "CJxEntityGraphics.h"
#include "CJxGraphicsBuilder.h"
#include "CJxSpatialIndex.h"
#include "CJxTextFonts.h"
#include <OdDbObjectId.h>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class OdDbDatabase;

class CJxScene {
public:
  using Box = CJxSpatialIndex::Box;
  // The drawing's settings the pictures depend on.
  struct Settings {
    bool lineWeights = false;   // LWDISPLAY
    bool quickText = false;     // QTEXTMODE
    int pointMode = 0;          // PDMODE
    double pointSize = 0;       // PDSIZE
  };
  struct Record {
    OdDbStub* id = nullptr;
    CJxEntityGraphics graphics;
  };

  explicit CJxScene(OdDbDatabase* database);
  ~CJxScene();
  CJxScene(const CJxScene&) = delete;
  CJxScene& operator=(const CJxScene&) = delete;

  OdDbDatabase* Database() const { return m_db; }
  // Makes the graphics of every entity of the block anew; abandon, asked
  // now and then while it runs long, stops it with the entities made so
  // far: the scene is then partial (IsAbandoned) until Resume makes the
  // rest, or the next Build.
  void Build(const OdDbObjectId& block, std::function<bool()> abandon = {});
  // Goes on with a partial scene where it stopped (nothing for another).
  void Resume(std::function<bool()> abandon = {});
  bool IsAbandoned() const { return m_built && m_abandoned; }
  OdDbObjectId Block() const { return m_block; }
  // Made whole from the drawing (a partial scene is not).
  bool IsBuilt() const { return m_built && !m_abandoned; }
  // Counts the changes of the records: a picture drawn in parts goes on
  // only over the same records.
  std::uint64_t Generation() const { return m_generation; }
  // Forgets everything (what it keeps can be made again).
  void Clear();
  // Reads the drawing's settings again; true when they changed.
  bool ReadSettings();
  const Settings& GetSettings() const { return m_settings; }

  // Where graphics lay or lie: their box, their widest line weight and
  // whether they hold point symbols (whose size is set on screen).
  struct Area {
    Box box;
    std::int16_t weight = 0;
    bool points = false;
  };
  // Makes an entity's graphics anew after it was appended, changed, erased
  // or brought back, and adds the areas it covered before and covers now to
  // 'changed' (an infinite line sets 'everywhere' instead).
  void Update(const OdDbObjectId& entity, std::vector<Area>& changed, bool& everywhere);
  // Whether the entity belongs to the block shown.
  bool Holds(const OdDbObjectId& entity) const;

  // The records whose graphics meet the box, in drawing order; infinite
  // lines always.
  void Query(const Box& box, std::vector<const Record*>& records) const;
  // The slots of the records Query answers, in drawing order.
  void QuerySlots(const Box& box, std::vector<std::uint32_t>& found) const;
  // Hands visit(slot, id, bounds) the slots QuerySlots answers, in drawing
  // order, without gathering them first when the box covers much of the
  // drawing (a selection by window): bounds is the graphics' box, null for
  // graphics with a ray or an infinite line. The boxes lie in one flat array
  // of their own, so that such a pass reads little more than them.
  template <class Visit>
  void VisitSlots(const Box& box, Visit&& visit) const
  {
    if (!coversMuch(box)) {
      std::vector<std::uint32_t> found;
      QuerySlots(box, found);
      for (std::uint32_t slot : found)
        visit(slot, m_ids[slot], m_records[slot]->graphics.unbounded ? nullptr : &m_bounds[slot]);
      return;
    }
    // Graphics without a box have one that meets nothing; those with a ray
    // or an infinite line are the sorted unbounded slots.
    const Box* bounds = m_bounds.data();
    const std::uint32_t* unbounded = m_unbounded.data();
    const std::uint32_t* const unboundedEnd = unbounded + m_unbounded.size();
    const std::uint32_t n = std::uint32_t(m_bounds.size());
    for (std::uint32_t slot = 0; slot < n; ++slot) {
      if (box.Meets(bounds[slot])) {
        visit(slot, m_ids[slot], &bounds[slot]);
      } else if (unbounded != unboundedEnd && *unbounded == slot) {
        visit(slot, m_ids[slot], nullptr);
        ++unbounded;
      }
    }
  }
  const Record& RecordAt(std::uint32_t slot) const { return *m_records[slot]; }
  // Appends, in drawing order, the ids of the graphics that lie inside the
  // box: those whose box it holds (the box of graphics is tight; rays and
  // infinite lines lie inside nothing). Over much of the drawing this is one
  // pass over the boxes without a branch per entity.
  void CollectInside(const Box& box, std::vector<OdDbObjectId>& ids) const;
  // The box around the finite graphics; invalid when there are none.
  Box Extents() const;
  // Entities with graphics.
  size_t Count() const;
  // Makes the graphics of an entity that is not one of the scene's (a
  // tracker's preview), placed by the transform; the scene keeps nothing.
  void MakeGraphics(const OdDbEntity& entity, const OdGeMatrix3d& transform, CJxEntityGraphics& graphics);
  // The graphics of an entity; null when it has none.
  const CJxEntityGraphics* GraphicsOf(const OdDbObjectId& entity) const;
  CJxTextFonts& Fonts() { return m_fonts; }
  const CJxTextFonts& Fonts() const { return m_fonts; }

private:
  void make(Record& record);
  // Makes the records of the block's entities after those made already,
  // in drawing order, and indexes them all.
  void makeRecords(std::function<bool()> abandon);
  // The box kept for the record's slot: its graphics' box, or one that
  // meets nothing for graphics that are empty or unbounded.
  static Box boundsOf(const Record& record);
  // Whether the box covers so much of the drawing that one pass over the
  // flat entries costs less than the index's walk and the sort after it.
  bool coversMuch(const Box& box) const;

  OdDbDatabase* m_db;
  OdDbObjectId m_block;
  bool m_built = false;
  bool m_abandoned = false;
  std::uint64_t m_generation = 0;
  Settings m_settings;
  CJxTextFonts m_fonts;
  CJxEntityDrawTable m_table;
  CJxGraphicsBuilder m_builder;
  CJxSpatialIndex m_index;
  std::vector<std::unique_ptr<Record>> m_records;    // in drawing order
  std::vector<Box> m_bounds;                         // by slot, as m_records
  std::vector<OdDbStub*> m_ids;                      // by slot, as m_records
  std::unordered_map<OdDbStub*, std::uint32_t> m_slots;
  std::vector<std::uint32_t> m_unbounded;
  mutable Box m_extents;
  mutable bool m_extentsValid = false;
};
