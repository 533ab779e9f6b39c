/*
 * Keeps the reference-edit stack and its names in step with the drawing's events. Event handlers
 * ask Listening for the entry to inform, and a null answer drops the event, so the filtering rule
 * lives in one place. Setting a name also locks or unlocks the top entry, which ties the names to
 * the stack's state at that moment.
 */
#include "CJxRefEditHistoryImpl.h"
#include "CJxDatabaseImpl.h"
#include <OdDbObject.h>

namespace {
// The application's drawing keeps its reactors' list for the variables'
// events too; another drawing has the kit's list only.
void attach(CJxDatabase* database, OdDbDatabaseReactor* reactor, bool on)
{
  if (CJxDatabaseImpl* impl = dynamic_cast<CJxDatabaseImpl*>(database)) {
    if (on)
      impl->addReactor(reactor);
    else
      impl->removeReactor(reactor);
  } else if (on) {
    // The qualified call runs the kit's own function, bypassing any override; removal below
    // mirrors it, so both ends use the same list.
    database->OdDbDatabase::addReactor(reactor);
  } else {
    database->OdDbDatabase::removeReactor(reactor);
  }
}
} // namespace

CJxRefEditHistoryImpl::CJxRefEditHistoryImpl(CJxDatabase* database) : m_database(database)
{
  if (m_database)
    attach(m_database, this, true);
}

CJxRefEditHistoryImpl::~CJxRefEditHistoryImpl()
{
  // The drawing must still be alive here, because attach casts it and calls into it.
  if (m_database)
    attach(m_database, this, false);
}

CJxHistoryStack* CJxRefEditHistoryImpl::Make(CJxDatabase* database) { return new CJxRefEditHistoryImpl(database); }
CJxHistoryStack* CJxRefEditHistoryForUndo::Make(CJxDatabase*) { return new CJxRefEditHistoryForUndo(nullptr); }

void CJxRefEditHistoryImpl::Pop()
{
  if (!m_stack.empty())
    m_stack.pop_back();
}

void CJxRefEditHistoryImpl::LockTop(const CJxString& name)
{
  // An empty name unlocks. With an empty stack nothing is locked, and an entry pushed later is not
  // locked by the earlier call.
  if (CJxRefEditSettings* top = Top())
    top->LockXRef(!name.empty());
}

void CJxRefEditHistoryImpl::SetREFEDITNAME(const CJxString& name)
{
  m_refEditName = name;
  LockTop(name);
}

void CJxRefEditHistoryImpl::SetBEDITNAME(const CJxString& name)
{
  m_blockEditName = name;
  LockTop(name);
}

CJxRefEditSettings* CJxRefEditHistoryImpl::Listening(const OdDbDatabase* db)
{
  // The undo copy has a null drawing and so stops at the first test.
  if (!m_database || db != m_database || m_refEditName.empty())
    return nullptr;
  return Top();
}

void CJxRefEditHistoryImpl::objectAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  if (CJxRefEditSettings* edit = Listening(db))
    edit->AppendObject(object, true);
}

void CJxRefEditHistoryImpl::objectReAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  if (CJxRefEditSettings* edit = Listening(db))
    edit->AppendObject(object, true);
}

void CJxRefEditHistoryImpl::objectUnAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  if (CJxRefEditSettings* edit = Listening(db))
    edit->ObjectUnAppended(object);
}

void CJxRefEditHistoryImpl::objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased)
{
  if (CJxRefEditSettings* edit = Listening(db))
    edit->ObjectErased(object, erased);
}

void CJxRefEditHistoryImpl::objectModified(const OdDbDatabase* db, const OdDbObject* object)
{
  if (CJxRefEditSettings* edit = Listening(db))
    edit->ObjectModified(object);
}
