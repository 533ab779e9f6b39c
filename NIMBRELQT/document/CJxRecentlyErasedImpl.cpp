#include "CJxRecentlyErasedImpl.h"
#include <CJxDatabase.h>
#include <OdDbObject.h>
#include <OdEditor.h>

namespace {

// The command's global name as the lists below spell it: with the leading
// underscore of a global name.
OdString globalName(const OdString& cmdName)
{
  return cmdName.left(1) == OdString(L"_") ? cmdName : OdString(L"_") + cmdName;
}

bool isRecording(const OdString& name)
{
  for (const wchar_t* recording : {L"_DELETE", L"_MAKEBLOCK", L"_EXPORTDRAWING", L"_-MAKEBLOCK", L"_-EXPORTDRAWING"})
    if (name == OdString(recording))
      return true;
  return false;
}

bool isClearing(const OdString& name)
{
  for (const wchar_t* clearing : {L"_UNDELETE", L"_CLOSECOMPONENT", L"_SAVECOMPONENT"})
    if (name == OdString(clearing))
      return true;
  return false;
}

} // namespace

CJxRecentlyErasedImpl::~CJxRecentlyErasedImpl()
{
  if (m_database)
    m_database->removeReactor(static_cast<CJxDatabaseReactor*>(this));
  if (OdEditorImpl* editor = odedEditor(); editor && m_database)
    editor->removeReactor(static_cast<CJxEditorReactor*>(this));
}

void CJxRecentlyErasedImpl::SetDatabase(CJxDatabase* database)
{
  m_database = database;
  if (!database)
    return;
  database->addReactor(static_cast<CJxDatabaseReactor*>(this));
  if (OdEditorImpl* editor = odedEditor())
    editor->addReactor(static_cast<CJxEditorReactor*>(this));
}

// Every document's commands come here (the editor's events are not per
// drawing); only this drawing's erasures are collected.
void CJxRecentlyErasedImpl::Switch(const OdString& cmdName, bool on, bool keep)
{
  const OdString name = globalName(cmdName);
  if (isRecording(name)) {
    m_recording = on;
    if (!on && keep)
      m_objects = m_collected;
    m_collected.clear();
  }
  if (isClearing(name) && !on)
    m_objects.clear();
}

void CJxRecentlyErasedImpl::objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased)
{
  if (m_recording && erased && object && db == static_cast<const OdDbDatabase*>(m_database))
    m_collected.push_back(object->objectId());
}
