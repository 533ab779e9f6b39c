#include "vqinterface.h"

#include "vqApplication_c.h"
#include "vqApplication_i.h"
#include "vqClientAdapters.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <QTranslator>

#include <string>

// ------------------------------------------------------------------ journal

namespace {

// The 99 latest interface calls, oldest first. Nothing reads it but the
// library's tests; it lives until the library's static objects go. Every
// interface call writes an entry, so the entries are a ring whose storage is
// used again. The forwarders' names are the library's own texts and are
// held by address; any other name is copied into the entry's string, where
// a name no longer than the one it held costs no allocation. The text
// becomes Qt's only when read.
const int kJournalBound = 99;
QBasicMutex g_journalLock;
struct JournalEntry
{
  const char* name = nullptr; // the library's own text, or null: the copy below
  std::string copy;
};
JournalEntry g_calls[kJournalBound];
int g_oldest = 0; // index of the oldest entry
int g_count = 0;

JournalEntry& nextEntry()
{
  JournalEntry& slot = g_calls[(g_oldest + g_count) % kJournalBound];
  if (g_count < kJournalBound)
    ++g_count;
  else
    g_oldest = (g_oldest + 1) % kJournalBound;
  return slot;
}

} // namespace

void auRecordAPICall(const char* name)
{
  QMutexLocker lock(&g_journalLock);
  JournalEntry& slot = nextEntry();
  slot.name = nullptr;
  if (name)
    slot.copy.assign(name);
  else
    slot.copy.clear();
}

void vqRecordForwardedCall(const char* name)
{
  QMutexLocker lock(&g_journalLock);
  // null: the empty entry auRecordAPICall makes of it, not the slot's old copy
  nextEntry().name = name ? name : "";
}

QStringList auAPICallJournal()
{
  QMutexLocker lock(&g_journalLock);
  QStringList out;
  out.reserve(g_count);
  for (int i = 0; i < g_count; ++i) {
    const JournalEntry& entry = g_calls[(g_oldest + i) % kJournalBound];
    if (entry.name)
      out.append(QString::fromLatin1(entry.name));
    else
      out.append(QString::fromLatin1(entry.copy.data(), int(entry.copy.size())));
  }
  return out;
}

// --------------------------------------------------------------- registries

namespace {

// Indexed by type id; entry 0 and ids past the last class resolve to nothing.
vqObjectIFunc g_iFunctions[vqObjectTypeCount];
vqObjectCFunc g_cFunctions[vqObjectTypeCount];
vqObjectIbyPFunc g_iByPFunctions[vqObjectTypeCount];
vqObjectPbyCFunc g_pByCFunctions[vqObjectTypeCount];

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
