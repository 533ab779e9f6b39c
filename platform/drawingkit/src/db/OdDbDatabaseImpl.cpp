/*
 * Holds the contents of a drawing database and the machinery that reverses changes to it. Objects
 * are reached through stubs, found by handle, and the drawing keeps one reference to each object
 * it owns. Changes are written as entries into a record, which flushRecord hands to the undo
 * controller as a step; replay reads a step backwards while writing its inverse, which becomes the
 * redo or the new undo step. Transactions keep their own copies of object states beside that and
 * put them back on abort. The fire methods pass events to the database extension, the reactors and
 * the editor, and most stay silent while m_loading is set.
 */
#include "OdDbDatabaseImpl.h"
#include "OdDbObject.h"
#include "CJxDbExtension.h"
#include "OdDbObjectOpen.h"
#include "OdDbObjectExtra.h"
#include "OdDbObjectPool.h"
#include "OdDbEntity.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbPoint.h"
#include "OdDbPolyline.h"
#include "OdDbText.h"
#include "OdDb2dPolyline.h"
#include "OdDbSymbolTable.h"
#include "OdDbSymbolTableRecord.h"
#include "OdDbDatabaseReactor.h"
#include "OdDbHostAppServices.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbDwgStreamFiler.h"
#include "OdEditor.h"
#include "OdError.h"
#include "OdKit.h"
#include "OdRxDictionary.h"
#include <atomic>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <random>
#include <vector>
#include <thread>
#include <unordered_set>

namespace {
// The kit's own controller: the steps in memory, newest last.
class OdDbMemoryUndoController : public OdDbUndoController {
public:
  // Takes size bytes from where the stream stands, so the caller rewinds it first, as flushRecord
  // does. A size of 0 is a valid step: marks are stored that way.
  void pushData(OdStreamBuf* pStreamBuf, OdUInt32 size, OdUInt32 options) override
  {
    Step s;
    s.options = options;
    s.bytes.resize(size);
    if (size)
      pStreamBuf->getBytes(s.bytes.data(), size);
    m_steps.push_back(std::move(s));
  }
  bool hasData() const override { return !m_steps.empty(); }
  // Takes the newest step off and appends its bytes to the stream, handing back its options. With
  // no step left it throws eEndOfFile, the one code that popStep takes for the end of the steps.
  OdUInt32 popData(OdStreamBuf* pStreamBuf) override
  {
    if (m_steps.empty())
      throw OdError(eEndOfFile);
    Step s = std::move(m_steps.back());
    m_steps.pop_back();
    if (!s.bytes.empty())
      pStreamBuf->putBytes(s.bytes.data(), OdUInt32(s.bytes.size()));
    return s.options;
  }
  void clearData() override { m_steps.clear(); }
  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }

private:
  struct Step { OdUInt32 options = 0; std::vector<OdUInt8> bytes; };
  std::vector<Step> m_steps;
  // Starts at 1 for the creator's reference, which controller() hands to its smart pointer with
  // kOdRxObjAttach instead of adding another.
  std::atomic<long> m_nRefs{1};
};

// Null until the kit is initialized, so callers test the result before they fire an event on it.
OdEditorImpl* editor()
{
  return odIsInitialized() ? odedEditor() : nullptr;
}
} // namespace

OdDbDatabaseImpl::OdDbDatabaseImpl(OdDbDatabase* db) : m_db(db), m_header(kHvCount), m_headerRead(kHvCount, false)
{
  m_handles.reserve(256);
}

OdDbDatabaseImpl::~OdDbDatabaseImpl() { clearContents(); }

namespace {
std::atomic<bool> g_processEnding{false};

// An object whose destruction would only give memory back: of a kit class
// whose parts are memory alone, with nothing attached (no reactors,
// graphics node or extended data) and no sub-entity waiting to go into a
// drawing.
bool memoryOnly(const OdDbObject* o)
{
  if (o->extra())
    return false;
  // The class is compared exactly, not with isKindOf: a class derived from one of these may hold
  // more than memory, and its destructor has to run.
  const OdRxClass* c = o->isA();
  if (c == OdDbBlockReference::desc())
    return static_cast<const OdDbBlockReference*>(o)->sequence().waiting().empty();
  return c == OdDbLine::desc() || c == OdDbCircle::desc() || c == OdDbArc::desc() || c == OdDbPolyline::desc() ||
         c == OdDbText::desc() || c == OdDbPoint::desc();
}

// At the process's end: the objects only the drawing holds that are
// nothing but memory are taken out of the list, left where they lie. A
// large drawing's list is looked through by helpers at once, each a
// stretch of the list at a time, reading the objects in it and writing
// nothing but its stretch.
void leavePlainObjects(void** objects, size_t count)
{
  const size_t kStretch = 4096;
  // Each fetch_add claims one stretch for one thread. With 10000 objects the claims are 0 to 4095,
  // 4096 to 8191 and 8192 to 9999; the fourth starts at 12288 and ends its thread's loop. Relaxed
  // order is enough, since the counter only shares out indexes and the joins below make the
  // written slots visible.
  std::atomic<size_t> next{0};
  auto look = [objects, count, &next] {
    for (;;) {
      const size_t first = next.fetch_add(1, std::memory_order_relaxed) * kStretch;
      if (first >= count)
        return;
      const size_t last = std::min(count, first + kStretch);
      for (size_t i = first; i < last; ++i) {
        // The look ahead stops at the end of the stretch, because the slots beyond it may be
        // written by another helper at this moment.
        if (i + 8 < last)
          __builtin_prefetch(objects[i + 8]);
        const OdDbObject* o = static_cast<const OdDbObject*>(objects[i]);
        // A count of 1 means the drawing's own reference is the only one. Objects that fail a test
        // keep their slot, and clearContents ends them in the usual way.
        if (o->numRefs() == 1 && (OdDbObjectOpen::flags(o) & OdDbObjectOpen::kPooled) && memoryOnly(o))
          objects[i] = nullptr;
      }
    }
  };
  const unsigned cores = std::thread::hardware_concurrency();
  // Lists under 100000 objects are looked through by this thread alone. Above that, 4 cores give 3
  // helpers and 16 cores give 7; hardware_concurrency may return 0 when it does not know, which
  // gives none.
  const size_t helpers = count >= 100000 && cores > 1 ? std::min<size_t>(7, cores - 1) : 0;
  std::vector<std::thread> threads;
  try {
    threads.reserve(helpers);
    for (size_t h = 0; h < helpers; ++h)
      threads.emplace_back(look);
  } catch (...) {
    // Fewer helpers, or none: this thread looks through the rest.
  }
  look();
  // The helpers use the counter on this stack frame and write into the caller's list, so they have
  // to be finished before the function returns.
  for (std::thread& t : threads)
    t.join();
}
} // namespace

namespace {
std::atomic<bool> g_quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "raised in a signal handler");
} // namespace

void odSetQuitRequested(bool requested) { g_quitRequested.store(requested, std::memory_order_relaxed); }
bool odIsQuitRequested() { return g_quitRequested.load(std::memory_order_relaxed); }

void odSetProcessEnding()
{
#ifndef TS_SANITIZED_BUILD
  // Where TS_SANITIZED_BUILD is defined the flag stays false, and clearContents ends plain objects
  // one by one as at any other time.
  g_processEnding.store(true, std::memory_order_relaxed);
#endif
}

void OdDbDatabaseImpl::clearContents()
{
  // Objects refer to each other through their stubs only, so every object
  // can go in any order once no stub hands it out any more. An object only
  // the drawing holds ends where it lies, and the memory of all of them
  // goes back to the pools at once. One that something else still holds
  // (a smart pointer outliving the drawing) lives on as an object of no
  // drawing: its references lead to no object, and the stubs they point to
  // stay until the last such object goes.
  //
  // The list of the objects takes the memory of the handle table, which
  // no one looks into any more, where it is large enough: a list as long
  // as the drawing besides would raise the peak of a large drawing at its
  // end.
  std::vector<OdUInt32> table = m_handles.takeTable();
  std::vector<void*> own;
  void** objects;
  // One pointer slot per stub is needed. With 8-byte pointers 1000 stubs take 8000 bytes, so a
  // table of 2000 four-byte entries is just enough. Both vectors live to the end of the function,
  // because objects points into one of them.
  if (table.size() * sizeof(OdUInt32) >= m_stubs.size() * sizeof(void*)) {
    objects = reinterpret_cast<void**>(table.data());
  } else {
    own.resize(m_stubs.size());
    objects = own.data();
  }
  size_t count = 0;
  m_stubs.detach();
  // This pass ends before the first destructor runs, so an object going away cannot reach another
  // one through its stub. Stubs that do not own their object are cleared too, but the object is
  // not listed.
  m_stubs.forEach([&](OdDbStub& s) {
    if (s.object && (s.flags & OdDbStub::kOwnsObject))
      objects[count++] = s.object;
    s.object = nullptr;
  });
  // The pooled blocks to give back are gathered in the list itself, over
  // the objects already passed (a second list as long would raise the
  // peak of a large drawing going by its size).
  void** blocks = objects;
  size_t pooled = 0;
  std::vector<OdDbObject*> outliving;
  // At the process's end the pooled objects that hold nothing but memory
  // stay as they are, their blocks with them (see odSetProcessEnding).
  if (g_processEnding.load(std::memory_order_relaxed))
    leavePlainObjects(objects, count);
  for (size_t i = 0; i < count; ++i) {
    // The objects lie far apart in memory: the next ones are asked for early.
    if (i + 8 < count && objects[i + 8])
      __builtin_prefetch(objects[i + 8], 1);
    OdDbObject* o = static_cast<OdDbObject*>(objects[i]);
    if (!o)
      continue;
    // Cut off before the object ends or lives on, so that it no longer counts as a member of this
    // drawing.
    o->m_pStub = nullptr;
    if (o->numRefs() > 1) {
      outliving.push_back(o);
    } else if (OdDbObjectOpen::flags(o) & OdDbObjectOpen::kPooled) {
      // Only the destructor runs here; the block itself is kept for the single giveBack after the
      // loop. Objects that did not come from the pool go through release() instead.
      o->~OdDbObject();
      // At most one block is written for each object read, so pooled never passes i and only slots
      // already read are overwritten.
      blocks[pooled++] = o;
    } else {
      o->release();
    }
  }
  OdDbObjectPool::giveBack(blocks, pooled);
  std::shared_ptr<OdDbStubStore> former;
  if (!outliving.empty()) {
    // Each outliving object shares this store, and the local pointer keeps it alive through the
    // loop even if a release below turns out to be the last one.
    former = std::make_shared<OdDbStubStore>();
    for (OdDbObject* o : outliving) {
      o->ensureExtra()->formerStubs = former;
      o->release();
    }
  }
  // Outliving objects may still refer to stubs, so these move to the shared store instead of being
  // freed.
  if (former)
    m_stubs.moveTo(*former);
  else
    m_stubs.clear();
  m_handles.clear();
  m_objects.clear();
  for (auto& t : m_tables)
    t = nullptr;
  m_namedObjects = m_modelSpace = m_paperSpace = nullptr;
  // Handles start at 1, since 0 stands for no handle in stubFor.
  m_handseed = 1;
  m_unknownHeader.clear();
  m_classes.clear();
  m_rawTables.clear();
  m_pendingHandles.clear();
  m_hasClasses = false;
  m_rawSections.clear();
  m_redo.clear();
  if (!m_recordFiler.isNull())
    m_recordFiler->reset();
  if (!m_controller.isNull())
    m_controller->clearData();
  m_stepBegun = false;
}

// Finds the stub of a handle, or makes one without an object when create is set. Such an empty
// stub lets a reference exist before its target; addObject with the same handle fills it later.
// Handle 0 gives null even with create, so callers that may pass 0 have to test the result.
OdDbStub* OdDbDatabaseImpl::stubFor(OdUInt64 handle, bool create)
{
  if (handle == 0)
    return nullptr;
  if (OdDbStub* found = m_handles.find(handle))
    return found;
  if (!create)
    return nullptr;
  OdDbStub* s = m_stubs.make(m_db);
  s->handle = handle;
  m_handles.insert(s);
  noteHandle(handle);
  return s;
}

// With a handle given, the object takes that handle and may fill a stub that earlier references
// made; it is refused with eHandleExists if the stub already has an object. With handle 0 the
// object takes the one at m_handseed.
OdDbStub* OdDbDatabaseImpl::addObject(OdDbObject* obj, OdDbStub* owner, OdUInt64 handle, bool recordUndo)
{
  ++m_changes;
  if (obj->m_pStub)
    throw OdError(eAlreadyInDb);
  OdDbStub* s = nullptr;
  if (handle) {
    s = stubFor(handle, true);
    if (s->object)
      throw OdError(eHandleExists);
  } else {
    s = stubFor(m_handseed, true);
  }
  return attachObject(s, obj, owner, recordUndo);
}

OdDbStub* OdDbDatabaseImpl::attachObject(OdDbStub* s, OdDbObject* obj, OdDbStub* owner, bool recordUndo)
{
  if (obj->m_pStub)
    throw OdError(eAlreadyInDb);
  if (s->object)
    throw OdError(eHandleExists);
  s->object = obj;
  // Added to the flags the stub already carries, because it may have existed as a mere reference
  // target before.
  s->flags |= OdDbStub::kOwnsObject;
  if (obj->isKindOf(OdDbEntity::desc()))
    s->flags |= OdDbStub::kEntity;
  // This is the drawing's own reference. clearContents counts on it: a count of 1 there means
  // nobody else holds the object.
  obj->addRef();
  obj->m_pStub = s;
  if (owner)
    obj->m_ownerId = OdDbObjectId(owner);
  // m_objects lists what is neither an entity nor a symbol table nor a table record.
  if (!(s->flags & OdDbStub::kEntity) && !obj->isKindOf(OdDbSymbolTable::desc()) &&
      !obj->isKindOf(OdDbSymbolTableRecord::desc()))
    m_objects.push_back(s);
  if (recordUndo)
    recordAppended(s);
  // Only the innermost transaction notes the new object; endTransaction passes it outwards.
  if (!m_transactions.empty())
    m_transactions.back().add(s);
  return s;
}

// Adds an object whose handle is not known yet. Its stub is not in the handle table, so stubFor
// cannot find it until assignPendingHandles has run. Unlike attachObject this writes no undo entry
// and tells no transaction.
OdDbStub* OdDbDatabaseImpl::addObjectPending(OdDbObject* obj, OdDbStub* owner)
{
  ++m_changes;
  if (obj->m_pStub)
    throw OdError(eAlreadyInDb);
  OdDbStub* s = m_stubs.make(m_db);
  s->object = obj;
  s->flags = OdDbStub::kOwnsObject;
  if (obj->isKindOf(OdDbEntity::desc()))
    s->flags |= OdDbStub::kEntity;
  obj->addRef();
  obj->m_pStub = s;
  if (owner)
    obj->m_ownerId = OdDbObjectId(owner);
  if (!(s->flags & OdDbStub::kEntity) && !obj->isKindOf(OdDbSymbolTable::desc()) &&
      !obj->isKindOf(OdDbSymbolTableRecord::desc()))
    m_objects.push_back(s);
  m_pendingHandles.push_back(s);
  return s;
}

void OdDbDatabaseImpl::assignPendingHandles()
{
  for (OdDbStub* s : m_pendingHandles) {
    // Handles follow the order of adding: with the seed at 0x50, three waiting stubs get 0x50,
    // 0x51 and 0x52, and the seed ends at 0x53. The handle is set before the insert, since the
    // table finds stubs by it.
    s->handle = OdDbHandle(m_handseed);
    m_handles.insert(s);
    ++m_handseed;
  }
  m_pendingHandles.clear();
}

void OdDbDatabaseImpl::setHeaderDefaults(OdDb::MeasurementValue measurement)
{
  m_measurement = measurement;
  for (int i = 0; i < kHvCount; ++i)
    m_header[size_t(i)] = odDbHvDefault(i, measurement);
  // No variable counts as read from a drawing any more; the values above are all defaults.
  m_headerRead.assign(size_t(kHvCount), false);
  // Both moments are taken once, so the creation and update times of a new drawing are equal.
  const OdDbDate local(OdTimeStamp::kInitLocalTime), utc(OdTimeStamp::kInitUniversalTime);
  OdDbHvTraits<OdDbDate>::set(m_header[kHv_TDCREATE], local);
  OdDbHvTraits<OdDbDate>::set(m_header[kHv_TDUPDATE], local);
  OdDbHvTraits<OdDbDate>::set(m_header[kHv_TDUCREATE], utc);
  OdDbHvTraits<OdDbDate>::set(m_header[kHv_TDUUPDATE], utc);
  m_header[kHv_FINGERPRINTGUID].s = odDbNewGuid();
  m_header[kHv_VERSIONGUID].s = odDbNewGuid();
}

OdString odDbNewGuid()
{
  static std::mt19937_64 generator{std::random_device{}()};
  static std::mutex mutex;
  OdUInt64 a, b;
  {
    // The generator is shared by all threads and changes with each call, so both halves are drawn
    // under the lock. The formatting below works on local values and needs none.
    std::lock_guard<std::mutex> lock(mutex);
    a = generator();
    b = generator();
  }
  // A random (version 4) GUID.
  a = (a & ~0xF000ull) | 0x4000ull;
  // The top two bits of b become binary 10, the variant, and the line above puts the version digit
  // 4 at the head of the third group. If the top 16 bits of b are 0xFFFF they turn into 0xBFFF, so
  // the fourth group starts with 8, 9, A or B.
  b = (b & ~(0xC000ull << 48)) | (0x8000ull << 48);
  // The text has 32 digits, 4 hyphens and 2 braces, 38 characters in all, and needs 39 bytes with
  // its terminator.
  char text[40];
  std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%04X-%012llX}", unsigned(a >> 32), unsigned((a >> 16) & 0xFFFF),
                unsigned(a & 0xFFFF), unsigned(b >> 48), (unsigned long long)(b & 0xFFFFFFFFFFFFull));
  return OdString(text);
}

// --- notifications

namespace {

// Tells an object's transient reactors of an event, from a copy of the list:
// a reactor may remove itself.
template <class F> void notifyTransient(OdDbObject* obj, F event)
{
  OdDbObjectExtra* x = obj->extra();
  if (!x || x->transientReactors.empty())
    return;
  const OdDbHeldReactors transient(x);
  for (size_t i = 0; i < transient.size(); ++i)
    event(transient[i]);
}

// The same for its persistent reactors, each opened for notification.
template <class F> void notifyPersistent(OdDbObject* obj, bool openErased, F event)
{
  // openErased decides whether reactors that are erased themselves are told: fireErased passes
  // true, fireModified false. The list is copied, since a reactor's answer may change it, and a
  // reactor that does not open is passed over.
  if (OdDbObjectExtra* x = obj->extra()) {
    std::vector<OdDbStub*> persistent = x->persistentReactors;
    for (OdDbStub* s : persistent) {
      OdDbObjectPtr rx = OdDbObjectId(s).openObject(OdDb::kForNotify, openErased);
      if (!rx.isNull())
        event(rx.get());
    }
  }
}

} // namespace

// There is no test of m_loading here, so appending is told during a load as well.
void OdDbDatabaseImpl::fireAppended(OdDbObject* obj)
{
  if (CJxDbExtension* ext = GetJxDbExtension())
    ext->OnObjectAppended(m_db, obj);
  forEachReactor([&](OdDbDatabaseReactor* r) { r->objectAppended(m_db, obj); });
}

// The order is fixed: first the extension, then the database's reactors, then those on the object
// itself, transient before persistent.
void OdDbDatabaseImpl::fireModified(OdDbObject* obj)
{
  if (m_loading)
    return;
  if (CJxDbExtension* ext = GetJxDbExtension())
    ext->OnObjectModified(m_db, obj);
  forEachReactor([&](OdDbDatabaseReactor* r) { r->objectModified(m_db, obj); });
  notifyTransient(obj, [&](OdDbObjectReactor* r) { r->modified(obj); });
  notifyPersistent(obj, false, [&](OdDbObject* rx) { rx->modified(obj); });
}

void OdDbDatabaseImpl::fireErased(OdDbObject* obj, bool erased)
{
  if (m_loading)
    return;
  if (CJxDbExtension* ext = GetJxDbExtension())
    ext->OnObjectErased(m_db, obj, erased);
  forEachReactor([&](OdDbDatabaseReactor* r) { r->objectErased(m_db, obj, erased); });
  notifyTransient(obj, [&](OdDbObjectReactor* r) { r->erased(obj, erased); });
  notifyPersistent(obj, true, [&](OdDbObject* rx) { rx->erased(obj, erased); });
}

void OdDbDatabaseImpl::fireOpenedForModify(OdDbObject* obj)
{
  if (m_loading)
    return;
  forEachReactor([&](OdDbDatabaseReactor* r) { r->objectOpenedForModify(m_db, obj); });
  notifyTransient(obj, [&](OdDbObjectReactor* r) { r->openedForModify(obj); });
}

// Callers set kUnappended on the stub before this call, so listeners find the object already
// marked as out of the drawing.
void OdDbDatabaseImpl::fireUnappended(OdDbObject* obj)
{
  if (CJxDbExtension* ext = GetJxDbExtension())
    ext->OnObjectUnappended(m_db, obj);
  forEachReactor([&](OdDbDatabaseReactor* r) { r->objectUnAppended(m_db, obj); });
  notifyTransient(obj, [&](OdDbObjectReactor* r) { r->unappended(obj); });
}

void OdDbDatabaseImpl::fireReappended(OdDbObject* obj)
{
  if (CJxDbExtension* ext = GetJxDbExtension())
    ext->OnObjectReappended(m_db, obj);
  forEachReactor([&](OdDbDatabaseReactor* r) { r->objectReAppended(m_db, obj); });
  notifyTransient(obj, [&](OdDbObjectReactor* r) { r->reappended(obj); });
}

// The index has to be a valid row of g_odDbHeaderVars. Before a change the general event comes
// first and the variable's own event second; fireHeaderChanged turns this round, so the two calls
// enclose the change like brackets.
void OdDbDatabaseImpl::fireHeaderWillChange(int index)
{
  if (m_loading)
    return;
  const OdDbHeaderVarDef& def = g_odDbHeaderVars[index];
  const OdString name(def.name);
  forEachReactor([&](OdDbDatabaseReactor* r) {
    r->headerSysVarWillChange(m_db, name);
    (r->*def.willChange)(m_db);
  });
  if (OdEditorImpl* ed = editor())
    ed->fire_sysVarWillChange(m_db, name);
}

void OdDbDatabaseImpl::fireHeaderChanged(int index)
{
  if (m_loading)
    return;
  const OdDbHeaderVarDef& def = g_odDbHeaderVars[index];
  const OdString name(def.name);
  forEachReactor([&](OdDbDatabaseReactor* r) {
    (r->*def.changed)(m_db);
    r->headerSysVarChanged(m_db, name);
  });
  if (OdEditorImpl* ed = editor())
    ed->fire_sysVarChanged(m_db, name);
}

// For a variable announced by name alone, without an event of its own from the table; CVPORT in
// replayCvport is one.
void OdDbDatabaseImpl::fireSysVarWillChange(const OdString& name)
{
  if (m_loading)
    return;
  forEachReactor([&](OdDbDatabaseReactor* r) { r->headerSysVarWillChange(m_db, name); });
  if (OdEditorImpl* ed = editor())
    ed->fire_sysVarWillChange(m_db, name);
}

void OdDbDatabaseImpl::fireSysVarChanged(const OdString& name)
{
  if (m_loading)
    return;
  forEachReactor([&](OdDbDatabaseReactor* r) { r->headerSysVarChanged(m_db, name); });
  if (OdEditorImpl* ed = editor())
    ed->fire_sysVarChanged(m_db, name);
}

// Session variables are told to the editor only, not to the database's reactors, and during a load
// too.
void OdDbDatabaseImpl::fireSessionVarWillChange(const OdString& name)
{
  if (OdEditorImpl* ed = editor())
    ed->fire_sysVarWillChange(m_db, name);
}

void OdDbDatabaseImpl::fireSessionVarChanged(const OdString& name)
{
  if (OdEditorImpl* ed = editor())
    ed->fire_sysVarChanged(m_db, name);
}

// --- undo

namespace {
// A new step that records something takes the redo away; what is recorded
// after an undo or a redo outside any step (a variable the host sets as it
// shows the undo's echo) joins the newest step and leaves the redo as it is.
void clearRedo(void* context)
{
  OdDbDatabaseImpl* self = static_cast<OdDbDatabaseImpl*>(context);
  if (self->m_stepBegun)
    self->m_redo.clear();
}

// One pair of hooks serves every database in the process; the database concerned is passed to
// them. Either may be null.
OdDbDatabase::UndoGroupHook g_groupBegin = nullptr;
OdDbDatabase::UndoGroupHook g_groupEnd = nullptr;
} // namespace

void odDbSetUndoGroupHooks(OdDbDatabase::UndoGroupHook onBegin, OdDbDatabase::UndoGroupHook onEnd)
{
  g_groupBegin = onBegin;
  g_groupEnd = onEnd;
}

// The host's services are asked first, and the controller in memory steps in when they are missing
// or return none. The choice is kept, so a host that supplies services later does not replace a
// controller already made.
OdDbUndoController* OdDbDatabaseImpl::controller()
{
  if (m_controller.isNull()) {
    if (m_services)
      m_controller = m_services->newUndoController();
    if (m_controller.isNull())
      m_controller = OdDbUndoControllerPtr(new OdDbMemoryUndoController, kOdRxObjAttach);
  }
  return m_controller.get();
}

// Besides the switches, there has to be a place for the entry: a step begun, or an older one to
// join. After the only step has been undone neither exists, and changes go unrecorded until a new
// step begins.
bool OdDbDatabaseImpl::recording() const
{
  if (!m_undoStarted || m_undoDisabled || m_loading)
    return false;
  return m_stepBegun || (!m_controller.isNull() && m_controller->hasData());
}

// Gives the filer that changes go to now, or null when nothing is to be recorded. During a replay
// it is the filer of the inverse step, which lets the same record methods serve undo, redo and
// ordinary changes.
OdDbUndoFiler* OdDbDatabaseImpl::activeUndoFiler()
{
  if (m_replaying)
    return m_replayFiler.get();
  if (!recording())
    return nullptr;
  if (m_recordFiler.isNull()) {
    m_record = OdMemoryStream::createNew(4096);
    m_recordFiler = OdDbUndoFiler::create(m_record, m_db);
    m_recordFiler->setOnFirstEntry(clearRedo, this);
  }
  return m_recordFiler.get();
}

// Closes the current record and hands it to the controller. It may run at any time outside a
// replay; with no entries nothing is pushed, and m_groupStep stays set for the entries still to
// come.
void OdDbDatabaseImpl::flushRecord()
{
  if (m_recordFiler.isNull())
    return;
  m_recordFiler->endEntry();
  if (!m_recordFiler->hasEntries())
    return;
  OdDbUndoController* c = controller();
  const OdUInt32 ownOptions = m_groupStep ? OdUInt32(OdDbUndoController::kGroupStep) : 0;
  m_groupStep = false;
  // The record becomes a step of its own when a step was begun or there is none to join. Otherwise
  // the newest step is popped, extended and pushed back with its own options: 120 bytes there and
  // 30 here give one step of 150.
  bool own = m_stepBegun || !c->hasData();
  OdMemoryStreamPtr joined;
  OdUInt32 options = ownOptions;
  if (!own) {
    // Recorded after an undo or a redo: joins the newest step, and is
    // undone first when that step is; a mark stays a mark.
    joined = OdMemoryStream::createNew();
    options = c->popData(joined);
    // A mark has to stay empty, so it goes back as it was and the record becomes a new step above
    // it.
    if (options & OdDbUndoController::kMarkStep) {
      joined->rewind();
      c->pushData(joined, OdUInt32(joined->length()), options);
      own = true;
      options = ownOptions;
    }
  }
  if (own) {
    m_record->rewind();
    c->pushData(m_record, OdUInt32(m_record->length()), options);
  } else {
    const std::vector<OdUInt8>& more = m_record->bytes();
    joined->bytes().insert(joined->bytes().end(), more.begin(), more.end());
    joined->rewind();
    c->pushData(joined, OdUInt32(joined->length()), options);
  }
  m_recordFiler->reset();
}

void OdDbDatabaseImpl::markUndo()
{
  if (m_replaying)
    return;
  // Flushed first, so that everything recorded so far lies below the mark.
  flushRecord();
  m_groupStep = false;
  OdMemoryStreamPtr empty = OdMemoryStream::createNew();
  controller()->pushData(empty, 0, OdDbUndoController::kMarkStep);
  // What follows begins a step of its own.
  m_stepBegun = true;
  // A new serial makes every stub's undoSerial outdated, so the next change to an object writes a
  // fresh snapshot.
  ++m_serial;
}

// Pops the newest step that is not a mark. Marks on the way are taken off for good: with
// stopAtMark the first one ends the search with false and metMark set, otherwise they are skipped.
// False without metMark means that no step is left.
bool OdDbDatabaseImpl::popStep(std::vector<OdUInt8>& bytes, OdUInt32& options, bool stopAtMark, bool& metMark)
{
  metMark = false;
  OdDbUndoController* c = controller();
  while (c->hasData()) {
    OdMemoryStreamPtr step = OdMemoryStream::createNew();
    try {
      options = c->popData(step);
    } catch (const OdError& e) {
      // A controller may find steps it held gone (a damaged spill file).
      if (e.code() != eEndOfFile)
        throw;
      return false;
    }
    if (options & OdDbUndoController::kMarkStep) {
      if (stopAtMark) {
        metMark = true;
        return false;
      }
      continue;
    }
    bytes = std::move(step->bytes());
    return true;
  }
  return false;
}

void OdDbDatabaseImpl::startUndoRecord()
{
  if (m_replaying)
    return;
  m_undoStarted = true;
  // Inside an open block no new step begins, so the changes of nested calls stay together and are
  // undone as one.
  if (m_blockDepth > 0 || m_undoDisabled)
    return;
  flushRecord();
  m_stepBegun = true;
  ++m_serial;
}

// Has to be called before the change, as it writes the object's present state. Within one serial
// only the first call writes: that oldest state undoes all later changes of the step as well.
void OdDbDatabaseImpl::recordSnapshot(OdDbObject* obj)
{
  OdDbUndoFiler* filer = activeUndoFiler();
  OdDbStub* stub = obj->m_pStub;
  if (!filer || !stub || stub->undoSerial == m_serial)
    return;
  stub->undoSerial = m_serial;
  filer->beginEntry(OdDbUndoFiler::kSnapshot, OdUInt64(stub->handle));
  filer->wrUInt8(OdUInt8(stub->flags & OdDbStub::kErased ? 1 : 0));
  obj->dwgOutFields(filer);
  filer->endEntry();
}

void OdDbDatabaseImpl::beginPartialEntry(OdDbStub* stub)
{
  OdDbUndoFiler* filer = activeUndoFiler();
  if (!filer)
    return;
  // The entry is left open for the caller to write into, starting with the address of the class
  // that will replay it. Handle 0 marks an entry of the database itself. The next flush or the end
  // of the replay closes an entry still open.
  filer->beginEntry(OdDbUndoFiler::kPartial, stub ? OdUInt64(stub->handle) : 0);
}

void OdDbDatabaseImpl::recordAppended(OdDbStub* stub)
{
  OdDbUndoFiler* filer = activeUndoFiler();
  if (!filer)
    return;
  // Undoing the append takes the whole object away, so snapshots of it later in the same step
  // would be wasted and are held off by this serial.
  stub->undoSerial = m_serial;
  filer->beginEntry(OdDbUndoFiler::kAppended, OdUInt64(stub->handle));
  filer->endEntry();
}

bool OdDbDatabaseImpl::hasUndo() const
{
  if (!m_recordFiler.isNull() && m_recordFiler->hasEntries())
    return true;
  return !m_controller.isNull() && m_controller->hasData();
}

void OdDbDatabaseImpl::clearUndo()
{
  if (!m_recordFiler.isNull())
    m_recordFiler->reset();
  if (!m_controller.isNull())
    m_controller->clearData();
  m_redo.clear();
  // With no step begun and no data left, recording() is false until a new step begins.
  m_stepBegun = false;
  m_groupStep = false;
}

void OdDbDatabaseImpl::undo()
{
  if (m_replaying)
    throw OdError(eUndoOperationNotAvailable);
  // Changes not yet handed over form the newest step, so they have to reach the controller before
  // a step is popped.
  flushRecord();
  std::vector<OdUInt8> bytes;
  OdUInt32 options = 0;
  bool metMark = false;
  if (!popStep(bytes, options, false, metMark))
    throw OdError(eUndoOperationNotAvailable);
  // From here on no step is open: later changes join the newest step and leave the redo alone.
  m_stepBegun = false;
  replay(bytes, false, options);
}

// Undoes steps until a mark is met and returns true, or false once the steps run out. With step A,
// a mark, then B and C, it undoes C and B, removes the mark and leaves A.
bool OdDbDatabaseImpl::undoBack()
{
  if (m_replaying)
    throw OdError(eUndoOperationNotAvailable);
  flushRecord();
  for (;;) {
    std::vector<OdUInt8> bytes;
    OdUInt32 options = 0;
    bool metMark = false;
    const bool got = popStep(bytes, options, true, metMark);
    m_stepBegun = false;
    if (!got)
      return metMark;
    replay(bytes, false, options);
  }
}

void OdDbDatabaseImpl::redo()
{
  if (m_replaying || m_redo.empty())
    throw OdError(eUndoOperationNotAvailable);
  flushRecord();
  RedoStep step = std::move(m_redo.back());
  // Taken off before the replay, whose inverse goes to the controller because isRedo is set; a
  // redo thus moves a step from one stack to the other.
  m_redo.pop_back();
  m_stepBegun = false;
  replay(step.bytes, true, step.options);
}

// Applies a step's entries from last to first and collects their inverse at the same time. Entries
// can only be found from the front, each length leading to the next header, so they are listed
// before the backward pass.
void OdDbDatabaseImpl::replay(std::vector<OdUInt8>& record, bool isRedo, OdUInt32 options)
{
  ++m_changes;
  struct Entry { OdUInt8 kind; OdUInt64 handle; size_t data; size_t length; };
  std::vector<Entry> entries;
  for (size_t pos = 0; pos + OdDbUndoFiler::kHeaderSize <= record.size();) {
    Entry e;
    e.kind = record[pos];
    e.handle = 0;
    // The header is a kind byte, 8 handle bytes and 4 length bytes, lowest byte first. Handle
    // 0x1A2B is stored as 2B 1A followed by six zeros.
    for (int i = 0; i < 8; ++i)
      e.handle |= OdUInt64(record[pos + 1 + i]) << (8 * i);
    OdUInt32 len = 0;
    for (int i = 0; i < 4; ++i)
      len |= OdUInt32(record[pos + 9 + i]) << (8 * i);
    e.data = pos + OdDbUndoFiler::kHeaderSize;
    e.length = len;
    if (e.data + len > record.size())
      break;   // a step cut short: what is whole of it is replayed
    entries.push_back(e);
    pos = e.data + len;
  }

  OdMemoryStreamPtr source = OdMemoryStream::createFrom(record.data(), record.size());
  OdDbDwgStreamFilerPtr reader = OdDbDwgStreamFiler::createObject(source, m_db, OdDbFiler::kUndoFiler);
  m_replayRecord = OdMemoryStream::createNew(record.size());
  // The filer exists before m_replaying is set, since activeUndoFiler returns it from then on.
  m_replayFiler = OdDbUndoFiler::create(m_replayRecord, m_db);
  const bool group = (options & OdDbUndoController::kGroupStep) != 0;
  m_replaying = true;
  m_redoing = isRedo;
  m_replayingGroup = group;
  // Raised here so that each object gets one snapshot in the inverse step, and again in Restore so
  // that changes after the replay are recorded anew. Restore runs on an exception too, which keeps
  // the database from staying in replay mode.
  ++m_serial;
  struct Restore {
    OdDbDatabaseImpl* self;
    ~Restore()
    {
      self->m_replaying = false;
      self->m_redoing = false;
      self->m_replayingGroup = false;
      ++self->m_serial;
    }
  } restore{this};
  // A group is undone as one block: the host's hooks and its database
  // extension hear its start and end.
  CJxDbExtension* ext = GetJxDbExtension();
  if (group && g_groupBegin)
    g_groupBegin(m_db);
  if (group && ext)
    ext->OnUndoGroupBegin(m_db);

  std::unordered_set<const void*> registered;
  bool registeredKnown = false;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    OdDbStub* stub = it->handle ? stubFor(it->handle, false) : nullptr;
    OdDbObject* obj = stub ? stub->object : nullptr;
    if (it->handle && !obj)
      continue;   // an object that is gone: nothing to bring back
    // Each entry is read from its own start, so one that is not read to its end does not shift the
    // next.
    source->seek(OdInt64(it->data), OdStreamBuf::kSeekFromStart);
    switch (it->kind) {
    case OdDbUndoFiler::kSnapshot: {
      // The state about to be overwritten goes into the inverse step, so this has to come before
      // the fields are read.
      recordSnapshot(obj);
      const bool wasErased = (stub->flags & OdDbStub::kErased) != 0;
      const bool erased = reader->rdUInt8() != 0;
      // The flag is up only while the fields are read, and is taken down on the exception path as
      // well.
      OdDbObjectOpen::setFlags(obj, OdDbObjectOpen::kUndoing);
      try {
        obj->dwgInFields(reader);
      } catch (...) {
        OdDbObjectOpen::setFlags(obj, 0, OdDbObjectOpen::kUndoing);
        throw;
      }
      OdDbObjectOpen::setFlags(obj, 0, OdDbObjectOpen::kUndoing);
      if (erased)
        stub->flags |= OdDbStub::kErased;
      else
        stub->flags &= ~OdDbStub::kErased;
      // A change of the erased state is told as an erase or unerase, anything else as a
      // modification; never both for one entry.
      if (erased != wasErased)
        fireErased(obj, erased);
      else
        fireModified(obj);
      break;
    }
    case OdDbUndoFiler::kPartial: {
      if (it->length < sizeof(void*))
        break;
      // The address is only compared with registered classes at first and not followed until it is
      // found among them.
      OdRxClass* cls = static_cast<OdRxClass*>(reader->rdAddress());
      // Only a class still registered (or the parent of one: a host's class
      // in the place of a kit class) is called; the registered classes are
      // gathered once a replay, when its first partial record asks.
      if (!registeredKnown) {
        OdRxDictionary* classes = odrxClassDictionary();
        for (const OdString& key : classes->keys())
          for (OdRxClass* c = static_cast<OdRxClass*>(classes->getAt(key).get()); c; c = c->myParent())
            registered.insert(c);
        registeredKnown = true;
      }
      if (!registered.count(cls))
        break;
      // Entries with handle 0 have no object and go to the database itself, such as those of
      // recordCvport and swapObject.
      if (obj) {
        OdDbObjectPtr keep(obj);
        OdDbObjectOpen::setFlags(obj, OdDbObjectOpen::kUndoing);
        try {
          obj->applyPartialUndo(reader, cls);
        } catch (...) {
          OdDbObjectOpen::setFlags(obj, 0, OdDbObjectOpen::kUndoing);
          throw;
        }
        OdDbObjectOpen::setFlags(obj, 0, OdDbObjectOpen::kUndoing);
      } else {
        m_db->applyPartialUndo(reader, cls);
      }
      break;
    }
    case OdDbUndoFiler::kAppended:
      // The object is not destroyed but flagged, and keeps its stub and handle, so a redo only has
      // to clear the flag. The opposite kind is written for that, and the test skips objects
      // already in the wanted state.
      if (!stub->isUnappended()) {
        stub->flags |= OdDbStub::kUnappended;
        m_replayFiler->beginEntry(OdDbUndoFiler::kUnappended, it->handle);
        m_replayFiler->endEntry();
        fireUnappended(obj);
      }
      break;
    case OdDbUndoFiler::kUnappended:
      if (stub->isUnappended()) {
        stub->flags &= ~OdDbStub::kUnappended;
        m_replayFiler->beginEntry(OdDbUndoFiler::kAppended, it->handle);
        m_replayFiler->endEntry();
        fireReappended(obj);
      }
      break;
    default:
      break;
    }
  }
  // A partial entry may still be open, and it has to be closed before the record's bytes are
  // taken.
  m_replayFiler->endEntry();
  if (m_replayFiler->hasEntries()) {
    // The step that reverses this one: a group again when this one was.
    const OdUInt32 inverseOptions = options & OdDbUndoController::kGroupStep;
    std::vector<OdUInt8> inverse = std::move(m_replayRecord->bytes());
    // The inverse of an undo goes on the redo stack, that of a redo back to the controller. When
    // nothing was written, neither gets a step.
    if (isRedo) {
      OdMemoryStreamPtr s = OdMemoryStream::createFrom(inverse.data(), inverse.size());
      controller()->pushData(s, OdUInt32(inverse.size()), inverseOptions);
    } else {
      m_redo.push_back(RedoStep{inverseOptions, std::move(inverse)});
    }
  }
  // With the filer gone and m_replaying still set, activeUndoFiler returns null, so changes made
  // by the end hooks below are not recorded.
  m_replayFiler.release();
  m_replayRecord.release();
  if (group && g_groupEnd)
    g_groupEnd(m_db);
  if (group && ext)
    ext->OnUndoGroupEnd(m_db);
}

// --- the viewport worked in

void OdDbDatabaseImpl::recordCvport()
{
  // Writes the present viewport number and sheet viewport, so it has to be called before they
  // change. The order is class address, opcode, number, handle; replayCvport reads the last two.
  beginPartialEntry(nullptr);
  OdDbUndoFiler* filer = activeUndoFiler();
  if (!filer)
    return;
  filer->wrAddress(OdDbDatabase::desc());
  filer->wrInt16(kCvportOpcode);
  filer->wrInt16(m_cvport);
  const OdDbStub* sheet = m_sheetViewport.isNull() ? nullptr : static_cast<OdDbStub*>(m_sheetViewport);
  // 0 stands for no sheet viewport, and is read back as a null id.
  filer->wrInt64(OdInt64(sheet ? OdUInt64(sheet->handle) : 0));
}

void OdDbDatabaseImpl::replayCvport(OdDbDwgFiler* filer)
{
  const OdInt16 number = filer->rdInt16();
  const OdUInt64 handle = OdUInt64(filer->rdInt64());
  OdDbStub* sheet = handle ? stubFor(handle, false) : nullptr;
  const OdDbObjectId viewport = sheet ? OdDbObjectId(sheet) : OdDbObjectId();
  // Nothing to change, so neither an inverse entry nor an event is produced.
  if (number == m_cvport && viewport == m_sheetViewport)
    return;
  // Writes the values being replaced into the inverse step, which lets the next undo or redo
  // return to them.
  recordCvport();
  fireSysVarWillChange(L"CVPORT");
  m_cvport = number;
  m_sheetViewport = viewport;
  fireSysVarChanged(L"CVPORT");
}

// --- objects that change their class under one id

namespace {
// Stores the class name with the full state, because undoing a swap has to create an object of the
// former class before it can read anything. replaySwap reads the fields in exactly this order, so
// the two have to change together.
void writeSwap(OdDbUndoFiler* filer, OdDbObject* current, OdDbStub* stub)
{
  filer->wrAddress(OdDbDatabase::desc());
  filer->wrInt16(OdDbDatabaseImpl::kSwapOpcode);
  filer->wrInt64(OdInt64(OdUInt64(stub->handle)));
  filer->wrString(current->isA()->name());
  filer->wrUInt8(OdUInt8(stub->flags & OdDbStub::kErased ? 1 : 0));
  current->dwgOutFields(filer);
  // The sub-entities an old-style polyline owns are not part of its
  // filing: their handles follow.
  if (OdDb2dPolyline* p = OdDb2dPolyline::cast(current).get()) {
    filer->wrInt32(OdInt32(p->sequence().items().size()));
    for (OdDbStub* item : p->sequence().items())
      filer->wrInt64(OdInt64(OdUInt64(item->handle)));
    const OdDbObjectId end = p->sequence().sequenceEndId();
    filer->wrInt64(end.isNull() ? 0 : OdInt64(OdUInt64(end.getHandle())));
  }
}
} // namespace

// Puts another object behind the same stub, so ids and handle stay valid. The replacement has to
// be new to the database and current has to be the object its stub holds; otherwise eInvalidInput
// is thrown before anything is touched.
void OdDbDatabaseImpl::swapObject(OdDbObject* current, OdDbObject* replacement)
{
  OdDbStub* stub = current ? current->m_pStub : nullptr;
  if (!stub || !replacement || replacement->m_pStub || stub->object != current)
    throw OdError(eInvalidInput);
  // The entry carries handle 0 and goes to the database, since the object behind the stub is the
  // very thing that changes; writeSwap stores the stub's handle in the data.
  beginPartialEntry(nullptr);
  if (OdDbUndoFiler* filer = activeUndoFiler())
    writeSwap(filer, current, stub);
  if (!m_transactions.empty())
    m_transactions.back().add(stub);
  // The reactors that follow the object at run time go over to its
  // successor.
  if (current->m_pExtra && !current->m_pExtra->transientReactors.empty()) {
    replacement->ensureExtra()->transientReactors = current->m_pExtra->transientReactors;
    current->m_pExtra->transientReactors.clear();
  }
  replacement->m_ownerId = current->m_ownerId;
  // The replacement gets the drawing's reference and the stub before current loses both. The
  // release may end current, so a caller who still needs it holds a pointer of its own, as
  // replaySwap does.
  replacement->addRef();
  replacement->m_pStub = stub;
  stub->object = replacement;
  current->m_pStub = nullptr;
  current->release();
  fireModified(replacement);
}

void OdDbDatabaseImpl::replaySwap(OdDbDwgFiler* filer)
{
  const OdUInt64 handle = OdUInt64(filer->rdInt64());
  const OdString className = filer->rdString();
  const bool erased = filer->rdUInt8() != 0;
  OdDbStub* stub = stubFor(handle, false);
  OdRxClass* cls = static_cast<OdRxClass*>(odrxClassDictionary()->getAt(className).get());
  OdDbObjectPtr restored = cls ? OdDbObject::cast(cls->create().get()) : OdDbObjectPtr();
  // Checked before anything changes: without the stub, its object or a registered class of that
  // name, the entry has no effect.
  if (!stub || !stub->object || restored.isNull())
    return;
  OdDbObject* current = stub->object;
  OdDbObjectPtr keep(current);
  // The swap comes before the fields are read, and it writes the inverse entry from the object
  // being replaced.
  swapObject(current, restored.get());
  OdDbObjectOpen::setFlags(restored.get(), OdDbObjectOpen::kUndoing);
  try {
    restored->dwgInFields(filer);
    if (OdDb2dPolyline* p = OdDb2dPolyline::cast(restored.get()).get()) {
      const OdInt32 n = filer->rdInt32();
      // Each handle is read whether or not its stub is found, so a missing sub-entity is left out
      // without shifting those after it.
      for (OdInt32 i = 0; i < n; ++i)
        if (OdDbStub* item = stubFor(OdUInt64(filer->rdInt64()), false))
          p->sequence().appendRaw(item);
      const OdUInt64 end = OdUInt64(filer->rdInt64());
      if (OdDbStub* seqEnd = end ? stubFor(end, false) : nullptr)
        p->sequence().setSequenceEndRaw(seqEnd);
    }
  } catch (...) {
    OdDbObjectOpen::setFlags(restored.get(), 0, OdDbObjectOpen::kUndoing);
    throw;
  }
  OdDbObjectOpen::setFlags(restored.get(), 0, OdDbObjectOpen::kUndoing);
  if (erased)
    stub->flags |= OdDbStub::kErased;
  else
    stub->flags &= ~OdDbStub::kErased;
  // The swap has already sent one notification, before the fields were read; this one shows the
  // restored content.
  fireModified(restored.get());
}

// --- transactions

void OdDbDatabaseImpl::transactionRecord(OdDbObject* obj)
{
  // A transaction has to be active, since the top of the stack is taken unchecked. Like a
  // snapshot, this has to run before the change, and only the first state per object is kept, as
  // that is the one an abort returns to.
  Transaction& t = m_transactions.back();
  OdDbStub* stub = obj->m_pStub;
  if (!stub || t.states.count(stub))
    return;
  // An object the transaction added goes as a whole when it is aborted.
  if (t.addedSet.count(stub))
    return;
  OdMemoryStreamPtr mem = OdMemoryStream::createNew(256);
  OdDbDwgStreamFilerPtr filer = OdDbDwgStreamFiler::createObject(mem, m_db, OdDbFiler::kUndoFiler);
  // The erased state goes in front of the fields, and abortTransaction reads it back in that
  // order.
  filer->wrUInt8(OdUInt8(stub->flags & OdDbStub::kErased ? 1 : 0));
  obj->dwgOutFields(filer);
  t.states.emplace(stub, std::move(mem->bytes()));
  t.changed.push_back(stub);
}

// Closes the innermost transaction. If it was the outermost, the kept states are dropped and the
// changes stand.
void OdDbDatabaseImpl::endTransaction()
{
  if (m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  Transaction t = std::move(m_transactions.back());
  m_transactions.pop_back();
  if (m_transactions.empty())
    return;
  // The enclosing transaction takes what it does not know yet.
  Transaction& outer = m_transactions.back();
  for (OdDbStub* s : t.changed) {
    // The outer transaction's state is older than the inner one, so it wins. If both hold an
    // object, aborting the outer returns it to how it was before the outer first changed it.
    if (outer.states.count(s) || outer.addedSet.count(s))
      continue;
    outer.states.emplace(s, std::move(t.states[s]));
    outer.changed.push_back(s);
  }
  for (OdDbStub* s : t.added)
    outer.add(s);
}

// Takes back the innermost transaction only. It leaves the stack first, so what listeners record
// meanwhile goes to the enclosing transaction, if there is one.
void OdDbDatabaseImpl::abortTransaction()
{
  if (m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  Transaction t = std::move(m_transactions.back());
  m_transactions.pop_back();
  // Added objects go newest first and are only flagged as unappended; their stubs and handles
  // remain. Those already taken out by an undo are passed over.
  for (auto it = t.added.rbegin(); it != t.added.rend(); ++it) {
    OdDbStub* s = *it;
    if (!s->object || s->isUnappended())
      continue;
    s->flags |= OdDbStub::kUnappended;
    fireUnappended(s->object);
  }
  for (auto it = t.changed.rbegin(); it != t.changed.rend(); ++it) {
    OdDbStub* s = *it;
    OdDbObject* obj = s->object;
    if (!obj)
      continue;
    std::vector<OdUInt8>& bytes = t.states[s];
    OdMemoryStreamPtr mem = OdMemoryStream::createFrom(bytes.data(), bytes.size());
    OdDbDwgStreamFilerPtr filer = OdDbDwgStreamFiler::createObject(mem, m_db, OdDbFiler::kUndoFiler);
    OdDbObjectPtr keep(obj);
    const bool wasErased = (s->flags & OdDbStub::kErased) != 0;
    // Read before the fields because transactionRecord wrote it first; comparing it with the
    // present flag decides which event is sent below.
    const bool erased = filer->rdUInt8() != 0;
    OdDbObjectOpen::setFlags(obj, OdDbObjectOpen::kUndoing);
    try {
      obj->dwgInFields(filer);
    } catch (...) {
      OdDbObjectOpen::setFlags(obj, 0, OdDbObjectOpen::kUndoing);
      throw;
    }
    OdDbObjectOpen::setFlags(obj, 0, OdDbObjectOpen::kUndoing);
    if (erased)
      s->flags |= OdDbStub::kErased;
    else
      s->flags &= ~OdDbStub::kErased;
    if (erased != wasErased)
      fireErased(obj, erased);
    else
      fireModified(obj);
  }
}
