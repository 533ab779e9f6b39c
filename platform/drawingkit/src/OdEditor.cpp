#include "OdEditor.h"
#include "OdRxDictionary.h"
#include "OdError.h"
#include <algorithm>

KIT_RX_DEFINE(OdRxEventReactor, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdEditorReactor, OdRxEventReactor, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdRxEvent, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdEditor, OdRxEvent, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdEditorImpl, OdEditor, KIT_RX_CREATOR(OdRxObjectImpl<OdEditorImpl>))

OdEditorImpl::OdEditorImpl() = default;
OdEditorImpl::~OdEditorImpl() = default;

void OdEditorImpl::addReactor(OdRxEventReactor* reactor)
{
  if (!reactor)
    return;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!hasReactor(reactor))
    m_reactors.push_back(OdRxEventReactorPtr(reactor));
}

void OdEditorImpl::removeReactor(OdRxEventReactor* reactor)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_reactors.erase(std::remove_if(m_reactors.begin(), m_reactors.end(),
                                  [reactor](const OdRxEventReactorPtr& r) { return r.get() == reactor; }),
                   m_reactors.end());
}

std::vector<OdRxEventReactorPtr> OdEditorImpl::reactors() const
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return m_reactors;
}

bool OdEditorImpl::hasReactor(const OdRxEventReactor* reactor) const
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  for (const auto& r : m_reactors)
    if (r.get() == reactor)
      return true;
  return false;
}

void OdEditorImpl::copyReactorsFrom(const OdEditorImpl* other)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_reactors = other ? other->reactors() : std::vector<OdRxEventReactorPtr>();
}

void OdEditorImpl::clearReactors()
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_reactors.clear();
}

template <class F> void OdEditorImpl::forEachReactor(F f)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const std::vector<OdRxEventReactorPtr> snapshot = m_reactors;
  for (const auto& r : snapshot)
    if (hasReactor(r.get()))
      f(r.get());
}

template <class F> void OdEditorImpl::forEachEditorReactor(F f)
{
  forEachReactor([&f](OdRxEventReactor* r) {
    if (OdEditorReactor* er = dynamic_cast<OdEditorReactor*>(r))
      f(er);
  });
}

void OdEditorImpl::fire_sysVarWillChange(OdDbDatabase* db, const OdString& name)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->sysVarWillChange(db, name); }); }
void OdEditorImpl::fire_sysVarChanged(OdDbDatabase* db, const OdString& name)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->sysVarChanged(db, name); }); }
void OdEditorImpl::fire_dwgFileOpened(OdDbDatabase* db, const OdString& fileName)
{ forEachReactor([&](OdRxEventReactor* r) { r->dwgFileOpened(db, fileName); }); }
void OdEditorImpl::fire_initialDwgFileOpenComplete(OdDbDatabase* db)
{ forEachReactor([&](OdRxEventReactor* r) { r->initialDwgFileOpenComplete(db); }); }
void OdEditorImpl::fire_databaseConstructed(OdDbDatabase* db)
{ forEachReactor([&](OdRxEventReactor* r) { r->databaseConstructed(db); }); }
void OdEditorImpl::fire_databaseToBeDestroyed(OdDbDatabase* db)
{ forEachReactor([&](OdRxEventReactor* r) { r->databaseToBeDestroyed(db); }); }
void OdEditorImpl::fire_beginSave(OdDbDatabase* db, const OdString& intendedName)
{ forEachReactor([&](OdRxEventReactor* r) { r->beginSave(db, intendedName); }); }
void OdEditorImpl::fire_saveComplete(OdDbDatabase* db, const OdString& actualName)
{ forEachReactor([&](OdRxEventReactor* r) { r->saveComplete(db, actualName); }); }
void OdEditorImpl::fire_abortSave(OdDbDatabase* db)
{ forEachReactor([&](OdRxEventReactor* r) { r->abortSave(db); }); }
void OdEditorImpl::fire_commandWillStart(const OdString& cmdName)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->commandWillStart(cmdName); }); }
void OdEditorImpl::fire_commandEnded(const OdString& cmdName)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->commandEnded(cmdName); }); }
void OdEditorImpl::fire_commandCancelled(const OdString& cmdName)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->commandCancelled(cmdName); }); }
void OdEditorImpl::fire_commandFailed(const OdString& cmdName)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->commandFailed(cmdName); }); }
void OdEditorImpl::fire_unknownCommand(const OdString& cmdName)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->unknownCommand(cmdName); }); }
void OdEditorImpl::fire_lispWillStart(const OdString& firstLine)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->lispWillStart(firstLine); }); }
void OdEditorImpl::fire_lispEnded()
{ forEachEditorReactor([&](OdEditorReactor* r) { r->lispEnded(); }); }
void OdEditorImpl::fire_lispCancelled()
{ forEachEditorReactor([&](OdEditorReactor* r) { r->lispCancelled(); }); }
void OdEditorImpl::fire_beginClose(OdDbDatabase* db)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->beginClose(db); }); }
void OdEditorImpl::fire_modelessOperationWillStart(const OdString& contextStr)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->modelessOperationWillStart(contextStr); }); }
void OdEditorImpl::fire_modelessOperationEnded(const OdString& contextStr)
{ forEachEditorReactor([&](OdEditorReactor* r) { r->modelessOperationEnded(contextStr); }); }
void OdEditorImpl::fire_beginAttach(OdDbDatabase* toDb, const OdString& fileName, OdDbDatabase* fromDb)
{ forEachReactor([&](OdRxEventReactor* r) { r->beginAttach(toDb, fileName, fromDb); }); }
void OdEditorImpl::fire_otherAttach(OdDbDatabase* toDb, OdDbDatabase* fromDb)
{ forEachReactor([&](OdRxEventReactor* r) { r->otherAttach(toDb, fromDb); }); }
void OdEditorImpl::fire_abortAttach(OdDbDatabase* fromDb)
{ forEachReactor([&](OdRxEventReactor* r) { r->abortAttach(fromDb); }); }
void OdEditorImpl::fire_endAttach(OdDbDatabase* toDb)
{ forEachReactor([&](OdRxEventReactor* r) { r->endAttach(toDb); }); }

OdEditorImpl* odedEditor()
{
  OdRxObjectPtr e = odrxSysRegistry()->getAt(L"OdEditor");
  return dynamic_cast<OdEditorImpl*>(e.get());
}

OdRxEvent* odrxEvent()
{
  OdRxObjectPtr e = odrxSysRegistry()->getAt(L"OdRxEvent");
  return dynamic_cast<OdRxEvent*>(e.get());
}

void OdEditorImpl::fire_endDeepClone(OdDbIdMapping& mapping)
{ forEachReactor([&](OdRxEventReactor* r) { r->endDeepClone(mapping); }); }
