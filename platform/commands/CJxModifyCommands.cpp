/*
 * Corner, cut and stretch editing in the drawing's current space. Each command asks for points and
 * options, finds entities by point with the Session built at the start of its execute, and leaves
 * the geometry to the JxCurveEdit functions. The corner and cut commands get an Outcome back: when
 * it is not done its message is printed, otherwise a corner pair or a cut appends the created
 * entities to the space. One static set holds the command objects while they are registered, so
 * they must leave the command stack before the set is destroyed.
 */
#include "CJxModifyCommands.h"
#include "CJxCurveEdit.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <CJxView.h>
#include <OdDbLeader.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbPolyline.h>
#include <algorithm>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdEditor.h>
#include <OdError.h>
#include <QCoreApplication>
#include <memory>
#include <vector>

namespace {

using namespace JxCurveEdit;

// Group the commands are registered under; removal finds them again by it and their global names.
const wchar_t* const kGroup = L"JXMODIFY";

// The English literal is the lookup key, and translate answers it unchanged when no translation is
// loaded; changing a literal therefore loses its translation.
OdString tr(const char* text)
{
  return OdString(QCoreApplication::translate("CJxModifyCommands", text).toStdWString());
}
// The messages of the geometry functions are translated here at run time. The line break is added
// outside the key, so the key is the bare message.
OdString said(std::string const& text) { return OdString(L"\n") + tr(text.c_str()); }

// What one run of a command works with. It is built anew for each execute, so a change of space,
// view or PICKBOX counts from the next command on.
struct Session {
  OdDbDatabase* db = nullptr;
  OdEdUserIO* io = nullptr;
  CJxDocument* document = nullptr;
  OdDbObjectId space;
  double aperture = 3;

  // Throws eNoDatabase when the context gives no database or no user input, so the commands use db
  // and io without checking them. The document may be absent.
  explicit Session(OdEdCommandContext* ctx)
  {
    db = ctx ? dynamic_cast<OdDbDatabase*>(ctx->baseDatabase()) : nullptr;
    io = ctx ? ctx->userIO() : nullptr;
    if (!db || !io)
      throw OdError(eNoDatabase);
    if (CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(ctx))
      document = context->GetJxDocument();
    space = db->currentSpaceId();
    if (space.isNull())
      space = db->getModelSpaceId();
    // PICKBOX is in pixels, while picking measures in drawing units: a PICKBOX of 3 at 0.5 units
    // per pixel gives an aperture of 1.5. Without a view, or with a pixel size of zero, one pixel
    // counts as one unit.
    OdDbHostAppServices* host = odDbHostServicesOf(db);
    const CJxView* view = document ? document->GetActiveJxView() : nullptr;
    const double pixel = view && view->GetPixelSize() > 0 ? view->GetPixelSize() : 1;
    aperture = (host ? host->getPICKBOX() : 3) * pixel;
  }

  // An entity that an edit may change: on a layer that is on, thawed and
  // not locked.
  bool editable(OdDbObjectId const& id) const
  {
    OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
    if (e.isNull())
      return false;
    // An entity whose layer record cannot be opened counts as editable; an entity that itself
    // cannot be opened does not.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(e->layerId().openObject().get());
    return layer.isNull() || !(layer->isLocked() || layer->isFrozen() || layer->isOff());
  }

  // Answers the null id when nothing is found; each caller checks for it before opening. Ids in
  // skip are passed over, which lets a second pick reach an entity lying under the first.
  OdDbObjectId pick(OdGePoint3d const& point, std::vector<OdDbObjectId> const& skip = {}) const
  {
    return PickCurve(db, space, point, aperture, skip);
  }

  // Returns before opening the space when there is nothing to add, so an edit that creates no
  // entities does not open the block record for write.
  void append(std::vector<OdDbEntityPtr> const& entities) const
  {
    if (entities.empty())
      return;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(space.safeOpenObject(OdDb::kForWrite).get());
    for (OdDbEntityPtr const& e : entities)
      record->appendOdDbEntity(e.get());
  }

  // The entities selected when the command started; taken out of the
  // selection, which the command uses up.
  std::vector<OdDbObjectId> preselected() const
  {
    std::vector<OdDbObjectId> ids;
    CJxUserIO* jx = dynamic_cast<CJxUserIO*>(io);
    CJxSelectionSet* set = jx ? jx->GetJxMainSelection() : nullptr;
    if (!set)
      return ids;
    // The ids are copied before Clear empties the set they come from.
    for (OdDbObjectId const& id : set->GetIdArray())
      ids.push_back(id);
    set->Clear();
    return ids;
  }

  // Lists ids only and leaves the entities closed, so a caller can open each one later in the mode
  // it needs. Entities appended afterwards are not in the list.
  std::vector<OdDbObjectId> allEntities() const
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(space.openObject().get());
    if (record.isNull())
      return ids;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }

  // A point, or false on Enter alone.
  bool point(OdString const& prompt, OdGePoint3d& out) const
  {
    // kInpThrowEmpty turns a bare Enter into an exception, which tells it apart from a point. Only
    // that exception is caught; others pass on to the caller.
    try {
      out = io->getPoint(prompt, OdEd::kInpThrowEmpty);
      return true;
    } catch (const OdEdEmptyInput&) {
      return false;
    }
  }
};

// --- FILLET and CHAMFER

class CJxCornerCommand : public OdEdCommand {
public:
  explicit CJxCornerCommand(bool fillet)
    : m_fillet(fillet)
  {
  }
  const OdString groupName() const override { return OdString(kGroup); }
  const OdString globalName() const override { return OdString(m_fillet ? L"FILLET" : L"CHAMFER"); }
  const OdString localName() const override { return tr(m_fillet ? "FILLET" : "CHAMFER"); }
  void execute(OdEdCommandContext* ctx) override
  {
    Session s(ctx);
    bool multiple = false;
    if (m_fillet)
      s.io->putString(tr("\nCurrent settings: Radius = ") + number(s.db->getFILLETRAD()));
    else
      s.io->putString(tr("\nCurrent chamfer Dist1 = ") + number(s.db->getCHAMFERA()) + tr(", Dist2 = ") +
                      number(s.db->getCHAMFERB()));
    // Local names come first, then the global ones after the underscore, both in the same order.
    // The catch below goes by index (0 Multiple, 1 Polyline, 2 Radius or Distance), so a
    // translation must keep the order of the words.
    const OdString keywords = m_fillet ? tr("Multiple Polyline Radius") + OdString(L" _Multiple Polyline Radius")
                                       : tr("Multiple Polyline Distance") + OdString(L" _Multiple Polyline Distance");
    const OdString prompt = m_fillet ? tr("\nSelect first object or [Multiple/Polyline/Radius]: ")
                                     : tr("\nSelect first line or [Multiple/Polyline/Distance]: ");
    // Changing a setting or choosing Multiple returns to the first prompt. A pair or a whole
    // polyline ends the command unless Multiple was chosen; then Enter ends it.
    for (;;) {
      OdGePoint3d p1;
      try {
        p1 = s.io->getPoint(prompt, OdEd::kInpThrowEmpty, nullptr, keywords);
      } catch (const OdEdEmptyInput&) {
        return;
      } catch (const OdEdKeyword& keyword) {
        if (keyword.keywordIndex() == 0) {
          multiple = true;
        } else if (keyword.keywordIndex() == 1) {
          wholePolyline(s);
          if (!multiple)
            return;
        } else if (m_fillet) {
          // Enter keeps the current radius, as it is passed as the default. Zero is accepted; a
          // negative value leaves FILLETRAD as it was.
          const double r = s.io->getDist(tr("\nSpecify fillet radius <") + number(s.db->getFILLETRAD()) + L">: ",
                                         OdEd::kInpDefault, s.db->getFILLETRAD());
          if (r < 0)
            s.io->putString(tr("\nThe radius must not be negative."));
          else
            s.db->setFILLETRAD(r);
        } else {
          const double a = s.io->getDist(tr("\nSpecify first chamfer distance <") + number(s.db->getCHAMFERA()) +
                                           L">: ",
                                         OdEd::kInpDefault, s.db->getCHAMFERA());
          // The second distance defaults to the first one just given: 5 and then Enter sets both
          // to 5. Both are checked before either is stored, so a refusal changes neither variable.
          const double b = s.io->getDist(tr("\nSpecify second chamfer distance <") + number(a) + L">: ",
                                         OdEd::kInpDefault, a);
          if (a < 0 || b < 0) {
            s.io->putString(tr("\nThe distances must not be negative."));
          } else {
            s.db->setCHAMFERA(a);
            s.db->setCHAMFERB(b);
          }
        }
        // A keyword leaves p1 without a picked point, so the turn must not go on to the second
        // prompt.
        continue;
      }
      OdGePoint3d p2 = s.io->getPoint(m_fillet ? tr("\nSelect second object: ") : tr("\nSelect second line: "));
      pair(s, p1, p2);
      if (!multiple)
        return;
    }
  }

private:
  // Up to ten significant digits without trailing zeros: 2.0 prints as 2, 0.25 as 0.25.
  static OdString number(double value) { return OdString(QString::number(value, 'g', 10).toStdWString()); }

  // Makes one corner between the objects at the two points. Both must be found and editable before
  // either is opened for write, so the early returns leave the drawing untouched. The points also
  // go to the geometry function, along with the entities.
  void pair(Session const& s, OdGePoint3d const& p1, OdGePoint3d const& p2) const
  {
    const OdDbObjectId first = s.pick(p1);
    if (first.isNull()) {
      s.io->putString(tr("\nNo object at the first point."));
      return;
    }
    OdDbObjectId second = s.pick(p2);
    OdDbEntityPtr probe = OdDbEntity::cast(first.openObject().get());
    // Near a crossing both points can find the same entity, so the second pick is repeated without
    // the first. A polyline is kept, since two of its own segments can form the corner.
    if (second == first && !probe.isNull() && OdDbPolyline::cast(probe.get()).isNull())
      second = s.pick(p2, {first});
    if (second.isNull()) {
      s.io->putString(tr("\nNo object at the second point."));
      return;
    }
    if (!s.editable(first) || !s.editable(second)) {
      s.io->putString(tr("\nThe object is on a locked layer."));
      return;
    }
    OdDbEntityPtr a = OdDbEntity::cast(first.openObject(OdDb::kForWrite).get());
    // For two segments of one polyline both pointers share a single open; the same object is not
    // opened for write a second time.
    OdDbEntityPtr b = second == first ? a : OdDbEntity::cast(second.openObject(OdDb::kForWrite).get());
    const Outcome o = m_fillet ? Fillet(a.get(), p1, b.get(), p2, s.db->getFILLETRAD())
                               : Chamfer(a.get(), p1, b.get(), p2, s.db->getCHAMFERA(), s.db->getCHAMFERB());
    if (!o.done) {
      s.io->putString(said(o.message));
      return;
    }
    s.append(o.created);
  }

  // Works on every corner of one polyline. The kind of entity is not checked here: whatever curve
  // is picked goes to the geometry function, whose message is shown when it is not done. count is
  // reported only on success.
  void wholePolyline(Session const& s) const
  {
    const OdGePoint3d p = s.io->getPoint(tr("\nSelect 2D polyline: "));
    const OdDbObjectId id = s.pick(p);
    if (id.isNull() || !s.editable(id)) {
      s.io->putString(tr("\nNo polyline that can be edited at that point."));
      return;
    }
    OdDbEntityPtr e = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    int count = 0;
    const Outcome o = m_fillet ? FilletPolyline(e.get(), s.db->getFILLETRAD(), count)
                               : ChamferPolyline(e.get(), s.db->getCHAMFERA(), s.db->getCHAMFERB(), count);
    if (!o.done) {
      s.io->putString(said(o.message));
      return;
    }
    s.io->putString(OdString(L"\n") + number(count) +
                    (m_fillet ? tr(" corners were filleted.") : tr(" corners were chamfered.")));
  }

  // True for FILLET, false for CHAMFER. Fixed at construction, it selects the names, prompts,
  // system variables and geometry calls.
  bool m_fillet;
};

// --- TRIM and EXTEND

class CJxCutCommand : public OdEdCommand {
public:
  explicit CJxCutCommand(bool trim)
    : m_trim(trim)
  {
  }
  const OdString groupName() const override { return OdString(kGroup); }
  const OdString globalName() const override { return OdString(m_trim ? L"TRIM" : L"EXTEND"); }
  const OdString localName() const override { return tr(m_trim ? "TRIM" : "EXTEND"); }
  // The pick-first selection, when there is one, is the edges.
  OdInt32 flags() const override { return OdInt32(kModal | kUsePickSet); }
  void execute(OdEdCommandContext* ctx) override
  {
    Session s(ctx);
    // The edges are gathered once, before the first pick. Pieces created during the run do not
    // join them.
    std::vector<OdDbObjectId> edges = s.preselected();
    if (edges.empty()) {
      edges = s.allEntities();
      s.io->putString(m_trim ? tr("\nCutting edges: every object.") : tr("\nBoundary edges: every object."));
    } else {
      s.io->putString(OdString(L"\n") + OdString(QString::number(edges.size()).toStdWString()) +
                      (m_trim ? tr(" cutting edges.") : tr(" boundary edges.")));
    }
    const OdString prompt = m_trim ? tr("\nSelect object to trim: ") : tr("\nSelect object to extend: ");
    OdGePoint3d p;
    // Enter ends the loop. A miss, a locked object or a failed cut only prompts again, and the
    // cuts already made stay.
    while (s.point(prompt, p)) {
      const OdDbObjectId id = s.pick(p);
      if (id.isNull()) {
        s.io->putString(tr("\nNo object at that point."));
        continue;
      }
      if (!s.editable(id)) {
        s.io->putString(tr("\nThe object is on a locked layer."));
        continue;
      }
      // held keeps the edges open while others passes their bare pointers to the geometry
      // function. They are opened anew for each pick, so an edge trimmed earlier acts in its
      // present shape and an erased one is skipped. The target is left out, as it is opened for
      // write below.
      std::vector<OdDbEntityPtr> held;
      std::vector<OdDbEntity const*> others;
      for (OdDbObjectId const& edge : edges) {
        if (edge == id)
          continue;
        OdDbEntityPtr e = OdDbEntity::cast(edge.openObject().get());
        if (e.isNull())
          continue;
        held.push_back(e);
        others.push_back(e.get());
      }
      OdDbEntityPtr target = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
      const bool circle = !OdDbCircle::cast(target.get()).isNull();
      const Outcome o = m_trim ? Trim(target.get(), p, others) : Extend(target.get(), p, others);
      if (!o.done) {
        s.io->putString(said(o.message));
        continue;
      }
      // A circle object cannot hold an open arc, so after a trim the circle is erased and the
      // created entities take its place.
      if (m_trim && circle)
        target->erase(true);
      // Lets go of the target before append opens the space for write.
      target.release();
      s.append(o.created);
    }
  }

private:
  // True for TRIM, false for EXTEND.
  bool m_trim;
};

// --- STRETCH

class CJxStretchCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(kGroup); }
  const OdString globalName() const override { return OdString(L"STRETCH"); }
  const OdString localName() const override { return tr("STRETCH"); }
  // Collects polygons and single picks until Enter, then asks for the displacement, and only then
  // changes entities in one pass over the space.
  void execute(OdEdCommandContext* ctx) override
  {
    Session s(ctx);
    std::vector<std::vector<Vec2>> polygons;
    std::vector<OdDbObjectId> picked;
    for (;;) {
      OdGePoint3d p;
      try {
        p = s.io->getPoint(tr("\nSelect objects to stretch by crossing-polygon or by point [CPolygon]: "),
                           OdEd::kInpThrowEmpty, nullptr, tr("CPolygon") + OdString(L" _CPolygon"));
      } catch (const OdEdEmptyInput&) {
        break;
      } catch (const OdEdKeyword&) {
        // Points are collected until Enter, and only x and y are kept. Fewer than three points are
        // dropped and the selection goes on.
        std::vector<Vec2> polygon;
        OdGePoint3d corner;
        while (s.point(tr("\nSpecify polygon point: "), corner))
          polygon.push_back(Vec2(corner.x, corner.y));
        if (polygon.size() < 3)
          s.io->putString(tr("\nA polygon needs three points or more."));
        else
          polygons.push_back(polygon);
        continue;
      }
      const OdDbObjectId id = s.pick(p);
      if (id.isNull())
        s.io->putString(tr("\nNo object at that point."));
      else
        picked.push_back(id);
    }
    if (polygons.empty() && picked.empty()) {
      s.io->putString(tr("\nNothing selected."));
      return;
    }
    // Two points give their difference: base 1,1 and second point 4,3 move by 3,2,0. With the
    // keyword a single point is read as the vector itself, and Enter there takes 0,0,0.
    OdGeVector3d displacement;
    try {
      const OdGePoint3d base = s.io->getPoint(tr("\nSpecify base point or [Displacement]: "), OdEd::kInpDefault,
                                              nullptr, tr("Displacement") + OdString(L" _Displacement"));
      displacement = s.io->getPoint(tr("\nSpecify second point: ")) - base;
    } catch (const OdEdKeyword&) {
      const OdGePoint3d zero;
      displacement = s.io->getPoint(tr("\nSpecify displacement <0,0,0>: "), OdEd::kInpDefault, &zero).asVector();
    }
    int moved = 0;
    // The ids are gathered before the first change, so the edits do not disturb the iteration.
    std::vector<OdDbObjectId> entities = s.allEntities();
    odDbLeadersFirst(entities);
    for (OdDbObjectId const& id : entities) {
      if (!s.editable(id))
        continue;
      // A picked entity moves as a whole, even when a polygon covers it too. Picking it twice
      // moves it once, because the pass goes over the space and not over the picks.
      const bool whole = std::find(picked.begin(), picked.end(), id) != picked.end();
      OdDbEntityPtr e = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
      if (e.isNull())
        continue;
      bool changed = false;
      if (whole) {
        e->upgradeOpen();
        changed = e->transformBy(OdGeMatrix3d::translation(displacement)) == eOk;
      } else {
        for (std::vector<Vec2> const& polygon : polygons) {
          // A trial on a copy first, so that entities outside stay unopened
          // for write.
          OdDbEntityPtr trial = OdDbEntity::cast(e->clone());
          if (trial.isNull() || !Stretch(trial.get(), polygon, displacement))
            continue;
          e->upgradeOpen();
          changed = Stretch(e.get(), polygon, displacement);
          // The first polygon that affects the entity ends the search; otherwise one inside two
          // overlapping polygons would be displaced twice.
          break;
        }
      }
      if (changed)
        ++moved;
    }
    s.io->putString(OdString(L"\n") + OdString(QString::number(moved).toStdWString()) + tr(" objects stretched."));
  }
};

// The objects are static in the library's sense: releasing the last reference does not delete
// them, so their lifetime is that of this struct. all() gives registering and removing the same
// list.
struct Commands {
  OdStaticRxObject<CJxCornerCommand> fillet{true};
  OdStaticRxObject<CJxCornerCommand> chamfer{false};
  OdStaticRxObject<CJxCutCommand> trim{true};
  OdStaticRxObject<CJxCutCommand> extend{false};
  OdStaticRxObject<CJxStretchCommand> stretch;
  std::vector<OdEdCommand*> all() { return {&fillet, &chamfer, &trim, &extend, &stretch}; }
};

// The held pointer also tells whether the commands are registered: null means they are not.
std::unique_ptr<Commands>& commands()
{
  static std::unique_ptr<Commands> held;
  return held;
}

} // namespace

// A second call does nothing, so no command is added twice.
void JxRegisterModifyCommands()
{
  if (commands())
    return;
  commands().reset(new Commands);
  for (OdEdCommand* command : commands()->all())
    odedRegCmds()->addCommand(command);
}

// The commands leave the stack first and are destroyed after; the other way round the stack would
// keep pointers to dead objects. Afterwards they can be registered again.
void JxUnregisterModifyCommands()
{
  if (!commands())
    return;
  for (OdEdCommand* command : commands()->all())
    odedRegCmds()->removeCmd(command->groupName(), command->globalName());
  commands().reset();
}
