#include "vqinterface.h"

#include "vqApplication_c.h"
#include "vqApplication_i.h"
#include "vqClientAdapters.h"
#include "vqInterfaceIDefs.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTranslator>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// ------------------------------------------------------------------ journal

namespace {

// The 99 latest interface calls, oldest first. Nothing reads it but the
// library's tests; it lives until the library's static objects go. Every
// interface call writes an entry, so the entries are a ring whose storage
// is used again: a name given from outside is copied into its entry's
// narrow string (as long as the one it replaces, it costs no allocation);
// the interface objects' calls name theirs by a literal that lives as long
// as the journal (vqRecordForwardedCall), and the entry keeps its address alone.
// The text becomes Qt's only when read.
const int kJournalBound = 99;
// The journal's lock: held for a few stores or a short copy, so a thread
// that finds it taken waits by yielding rather than sleeping in the kernel.
class JournalLock
{
public:
  void lock()
  {
    while (m_taken.exchange(true, std::memory_order_acquire))
      std::this_thread::yield();
  }
  void unlock() { m_taken.store(false, std::memory_order_release); }

private:
  std::atomic<bool> m_taken{false};
};

// The lock and the ring's ends share a cache line of their own; the
// entries follow on lines of theirs.
struct alignas(64) JournalState
{
  JournalLock lock;
  int oldest = 0; // index of the oldest entry
  int count = 0;
};
JournalState g_journal;
// Entry i is g_own[i] when that is not null, else g_copies[i].
alignas(64) const char* g_own[kJournalBound] = {};
std::string g_copies[kJournalBound];

// The index of the entry the next call takes; the journal's lock is held.
int nextEntry()
{
  const int slot = (g_journal.oldest + g_journal.count) % kJournalBound;
  if (g_journal.count < kJournalBound)
    ++g_journal.count;
  else
    g_journal.oldest = (g_journal.oldest + 1) % kJournalBound;
  return slot;
}

} // namespace

void auRecordAPICall(const char* name)
{
  const std::lock_guard<JournalLock> lock(g_journal.lock);
  const int slot = nextEntry();
  g_own[slot] = nullptr;
  if (name)
    g_copies[slot].assign(name);
  else
    g_copies[slot].clear();
}

void vqRecordForwardedCall(const char* name)
{
  const std::lock_guard<JournalLock> lock(g_journal.lock);
  // null: the empty entry auRecordAPICall makes of it, not the slot's old copy
  g_own[nextEntry()] = name ? name : "";
}

QStringList auAPICallJournal()
{
  const std::lock_guard<JournalLock> lock(g_journal.lock);
  QStringList out;
  out.reserve(g_journal.count);
  for (int i = 0; i < g_journal.count; ++i) {
    const int slot = (g_journal.oldest + i) % kJournalBound;
    const std::string& copy = g_copies[slot];
    out.append(g_own[slot] ? QString::fromLatin1(g_own[slot]) : QString::fromLatin1(copy.data(), int(copy.size())));
  }
  return out;
}

// --------------------------------------------------------------- registries

namespace {

// Indexed by type id; entry 0 and ids past the last class resolve to nothing.
vqObjectIFunc g_iFunctions[vqObjectTypeCount];
vqEventsUnheardFunc g_unheardFunctions[vqObjectTypeCount];
vqObjectCFunc g_cFunctions[vqObjectTypeCount];
vqObjectIbyPFunc g_iByPFunctions[vqObjectTypeCount];
vqObjectPbyCFunc g_pByCFunctions[vqObjectTypeCount];
vqObjectMbyIFunc g_mByIFunctions[vqObjectTypeCount];

inline bool isClassId(vqObjectType_e type)
{
  const int id = static_cast<int>(type);
  return id >= 1 && id < vqObjectTypeCount;
}

template <class F>
bool registerIn(F* table, vqObjectType_e type, F function)
{
  if (!isClassId(type))
    return false;
  table[type] = function;
  return true;
}

template <class F>
F entryOf(F* table, vqObjectType_e type)
{
  return isClassId(type) ? table[type] : nullptr;
}

vqObject* iByCThrough(vqObjectType_e type, vqObject* wrapper)
{
  vqObjectPbyCFunc pByC = entryOf(g_pByCFunctions, type);
  if (!pByC)
    return nullptr;
  vqConnection* end = pByC(wrapper);
  if (!end)
    return nullptr;
  vqObjectIbyPFunc iByP = entryOf(g_iByPFunctions, type);
  return iByP ? iByP(end) : nullptr;
}

} // namespace

bool vqRegisterVqEventsUnheardFunc(vqObjectType_e type, vqEventsUnheardFunc function)
{
  return registerIn(g_unheardFunctions, type, function);
}

namespace {

// Tells the implementation objects whether their listener, when it is their
// interface object's event manager, has a sink to pass events on to, for as
// long as this library is loaded.
struct UnheardProbe
{
  UnheardProbe()
  {
    vqObject::setVqUnheardProbe([](vqObject const* object, void const* listener) {
      const vqObjectType_e type = object->getVqType();
      vqEventsUnheardFunc f = entryOf(g_unheardFunctions, type);
      vqObject* face = f ? object->getVqInterfaceObject(type) : nullptr;
      return face && f(face, listener);
    });
  }
  ~UnheardProbe() { vqObject::setVqUnheardProbe(nullptr); }
} const g_unheardProbe;

} // namespace

bool vqRegisterVqObjectIFuncPtr(vqObjectType_e type, vqObjectIFunc function)
{
  return registerIn(g_iFunctions, type, function);
}

bool vqRegisterVqObjectCFuncPtr(vqObjectType_e type, vqObjectCFunc function)
{
  return registerIn(g_cFunctions, type, function);
}

bool vqRegisterVqObjectIbyPFuncPtr(vqObjectType_e type, vqObjectIbyPFunc function)
{
  return registerIn(g_iByPFunctions, type, function);
}

bool vqRegisterVqObjectPbyCFuncPtr(vqObjectType_e type, vqObjectPbyCFunc function)
{
  return registerIn(g_pByCFunctions, type, function);
}

bool vqRegisterVqObjectMbyIFuncPtr(vqObjectType_e type, vqObjectMbyIFunc function)
{
  return registerIn(g_mByIFunctions, type, function);
}

vqObject* vqGetVqObjectI(vqObjectType_e type, vqObject* object)
{
  if (!object)
    return nullptr;
  vqObjectIFunc f = entryOf(g_iFunctions, type);
  return f ? f(object) : nullptr;
}

vqObject* vqGetVqObjectC(vqObjectType_e type, vqObject* object)
{
  if (!object)
    return nullptr;
  vqObjectCFunc f = entryOf(g_cFunctions, type);
  return f ? f(object) : nullptr;
}

vqObject* vqGetVqObjectCOverNone(vqObjectType_e type)
{
  vqObjectCFunc f = entryOf(g_cFunctions, type);
  return f ? f(nullptr) : nullptr;
}

vqObject* vqGetVqObjectIbyP(vqObjectType_e type, vqConnection* end)
{
  if (!end)
    return nullptr;
  vqObjectIbyPFunc f = entryOf(g_iByPFunctions, type);
  return f ? f(end) : nullptr;
}

vqConnection* vqGetVqObjectPbyC(vqObjectType_e type, vqObject* wrapper)
{
  if (!wrapper)
    return nullptr;
  vqObjectPbyCFunc f = entryOf(g_pByCFunctions, type);
  return f ? f(wrapper) : nullptr;
}

vqConnectionMgr* vqGetVqObjectMbyI(vqObjectType_e type, vqObject* face)
{
  if (!face)
    return nullptr;
  vqObjectMbyIFunc f = entryOf(g_mByIFunctions, type);
  return f ? f(face) : nullptr;
}

vqObject* vqGetVqObjectIbyC(vqObjectType_e type, vqObject* wrapper)
{
  return wrapper ? iByCThrough(type, wrapper) : nullptr;
}

vqObject* vqGetVqObjectIbyC(vqObject* wrapper)
{
  return wrapper ? iByCThrough(wrapper->getVqType(), wrapper) : nullptr;
}

// ---------------------------------------------------------------- singleton

namespace {

vqInterface* g_vqInt = nullptr;

} // namespace

vqInterface_x* getVqInterface()
{
  if (!g_vqInt)
    g_vqInt = new vqInterface;
  return g_vqInt;
}

void destroyVqInterface()
{
  if (vqInterface* singleton = g_vqInt) {
    g_vqInt = nullptr;
    delete singleton;
  }
}

vqInterface::vqInterface()
  : m_application(new vqApplication_i)
{
  m_application->setVqType(vqApplicationType);
  m_application->setVqParent(nullptr);
}

vqInterface::~vqInterface()
{
  // The application implementation object may outlive us for a while (the
  // module deletes it after disConnect) and may still raise an event, such
  // as a queued idle request: it must no longer reach our event manager.
  if (vqObject* parent = m_application->getVqParent()) {
    try {
      static_cast<vqApplication*>(parent)->UnRegisterEvents(m_application->eventManager());
    } catch (...) {
      // The link goes anyway.
    }
  }
  // Drops the sinks, breaks every client link and leaves the parent.
  delete m_application;
  // A translator withdraws itself from the application as it is deleted.
  delete m_translator;
}

vqApplication_c* vqInterface::getVqApplicationC(vqApplication* application)
{
  return new vqApplication_c(static_cast<vqObject*>(application));
}

vqApplication* vqInterface::getVqApplicationI()
{
  return m_application;
}

void vqInterface::connect(vqApplication* application)
{
  vqApplication_i* face = static_cast<vqApplication_i*>(getVqApplicationI());
  vqObject* earlier = face->getVqParent();
  if (earlier && earlier != application)
    static_cast<vqApplication*>(earlier)->UnRegisterEvents(face->eventManager());
  face->setVqParent(application);
  application->setVqInterfaceObject(face);
  application->RegisterEvents(face->eventManager());

  QString folder;
  face->GetMessageFolder(&folder);
  // A second connect replaces the first translator.
  delete m_translator;
  m_translator = new QTranslator;
  // A missing or unreadable file leaves the translator empty; it is installed all the same.
  m_translator->load(QStringLiteral("vqinterface.qm"), folder, QString(), QString());
  QCoreApplication::installTranslator(m_translator);
}

void vqInterface::disConnect()
{
  destroyVqInterface();
}

bool vqInterface::ConnectCppAddinToVellmark(QLibrary* library, int cookie)
{
  Q_UNUSED(cookie);
  if (!library)
    return false;
  vqApplication* face = getVqApplicationI();
  typedef bool (*ConnectEntry)(bool, vqApplication_c*);
  ConnectEntry entry = reinterpret_cast<ConnectEntry>(library->resolve("connectToVellmark"));
  if (!entry)
    return false;
  try {
    // The add-in owns the wrapper from here on, whatever it answers.
    return entry(true, getVqApplicationC(face));
  } catch (...) {
    // An add-in whose connection throws is not loaded.
    return false;
  }
}
