/*
 * Works on one named dictionary of the drawing: makes, finds, lists, renames and removes its
 * entries, and erases or restores the dictionary itself. The changing methods check their
 * arguments and the dictionary's state first and open it for write afterwards, so a refused call
 * leaves it unopened for change. An OdError thrown by the kit ends as a return of 0. A return of 1
 * often means only that the question was answered, for example that a name has no entry, so
 * callers must look at the output values as well.
 */
#include "vqDictionary_o.h"
#include "vqTableStyleManager_o.h"
#include "vqXRecord_o.h"
#include <CJxDatabase.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbXrecord.h>

vqDictionary_o::vqDictionary_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqDictionaryType);
}

// Null when the parent is not a document; the methods that hand out API objects need one and test
// for it.
vqDocument_o* vqDictionary_o::GetvqDoc()
{
  return dynamic_cast<vqDocument_o*>(getVqParent());
}

OdDbDictionaryPtr vqDictionary_o::forWrite()
{
  return getObjectPtr(true, false);
}

// Opens an erased dictionary too, which is why writable still has to ask isErased.
OdDbDictionaryPtr vqDictionary_o::forRead()
{
  return getObjectPtr(false, true);
}

// Opens for read only: it tells that the dictionary exists and is not erased, and does not promise
// that forWrite succeeds.
bool vqDictionary_o::writable()
{
  OdDbDictionaryPtr self = forRead();
  return !self.isNull() && !self->isErased();
}

namespace {

// The drawing object of an API object, null when it is none.
vqDbObject* dbObjectOf(vqObject* object)
{
  return dynamic_cast<vqDbObject*>(object);
}

} // namespace

int vqDictionary_o::CreateDictionary(QString const& name, vqDictionary** dictionary)
{
  if (!dictionary)
    return 0;
  *dictionary = nullptr;
  vqDocument_o* doc = GetvqDoc();
  if (!doc || name.isEmpty() || !vqUtility::isValidDictionaryName(name))
    return 0;
  try {
    if (!writable())
      return 0;
    OdDbDictionaryPtr self = forWrite();
    if (self.isNull())
      return 0;
    OdDbDictionaryPtr made = OdDbDictionary::createObject();
    const OdDbObjectId id = self->setAt(vqUtility::ConvertQStringToOdString(name), made.get());
    // The dictionary and its new entry are both let go before the API object is looked up by id,
    // so that the lookup does not meet them still open for write.
    made.release();
    self.release();
    *dictionary = vqDocument_o::getVqDictionary(id, doc);
    return *dictionary != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::GetEntry(QString const& name, vqObjectType_e* type, vqObject** object)
{
  if (!type || !object || name.isEmpty())
    return 0;
  *type = vqObjectType_e(0);
  *object = nullptr;
  try {
    OdDbDictionaryPtr self = forRead();
    vqDocument_o* doc = GetvqDoc();
    if (self.isNull() || !doc)
      return 0;
    const OdDbObjectId id = self->getAt(vqUtility::ConvertQStringToOdString(name));
    self.release();
    // A name without an entry is an answer, not an error: the call returns 1 with a null object
    // and type 0.
    if (id.isNull())
      return 1;
    // Kept apart from the output, so that an entry without an API object leaves the caller with
    // type 0 as well as a null object.
    vqObjectType_e found = vqObjectType_e(0);
    vqObject* entry = vqDocument_o::getVqObjectById(id, doc, found);
    if (entry) {
      *type = found;
      *object = entry;
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::SetEntry(QString const& name, vqObject* object)
{
  vqDbObject* db = dbObjectOf(object);
  vqDocument_o* doc = GetvqDoc();
  if (!db || !doc || name.isEmpty() || !vqUtility::isValidDictionaryName(name))
    return 0;
  try {
    // An object that a block or a table owns stays where it is: entered
    // here it would belong to two owners.
    {
      // The scope closes these read-only pointers before the same objects are opened for write
      // below.
      OdDbObjectPtr entry = db->GetObjectPtr(false, false);
      if (entry.isNull() || !writable())
        return 0;
      const OdDbObjectId owner = entry->ownerId();
      // An object without an owner, or already owned by this dictionary, passes at once; with
      // another owner it passes only when that owner is a dictionary too.
      if (!owner.isNull() && owner != GetObjectId()) {
        OdDbObjectPtr holder = owner.openObject(OdDb::kForRead, true);
        if (holder.isNull() || !holder->isKindOf(OdDbDictionary::desc()))
          return 0;
      }
    }
    OdDbObjectPtr entry = db->GetObjectPtr(true, false);
    OdDbDictionaryPtr self = forWrite();
    if (entry.isNull() || self.isNull())
      return 0;
    // Taken from a dictionary it was in before, so that one owner lists it.
    const OdDbObjectId before = entry->ownerId();
    if (!before.isNull() && before != GetObjectId()) {
      OdDbDictionaryPtr previous = OdDbDictionary::cast(before.openObject(OdDb::kForWrite).get());
      if (!previous.isNull())
        previous->remove(entry->objectId());
    }
    // An object already listed here must not appear under two names: entered as "A" and now set as
    // "B", it is left with "B" alone.
    if (self->has(entry->objectId()))
      self->remove(entry->objectId());
    self->setAt(vqUtility::ConvertQStringToOdString(name), entry.get());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::HasEntry(QString const& name, bool* has)
{
  if (!has || name.isEmpty())
    return 0;
  try {
    OdDbDictionaryPtr self = forRead();
    if (self.isNull())
      return 0;
    *has = self->has(vqUtility::ConvertQStringToOdString(name));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::RemoveEntry(QString const& name)
{
  if (name.isEmpty())
    return 0;
  try {
    OdDbDictionaryPtr self = forRead();
    if (self.isNull() || !writable())
      return 0;
    const OdString key = vqUtility::ConvertQStringToOdString(name);
    // Removing a name that is not there counts as done, and the dictionary is not opened for write
    // for it.
    if (!self->has(key))
      return 1;
    // The read pointer is let go before the same dictionary is opened for write.
    self.release();
    self = forWrite();
    if (self.isNull())
      return 0;
    self->remove(key);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::GetNameOf(vqObject* object, QString* name)
{
  vqDbObject* db = dbObjectOf(object);
  if (!db || !name)
    return 0;
  try {
    OdDbDictionaryPtr self = forRead();
    // The search goes by the object's id, so only an object of the drawing can be asked for.
    if (self.isNull())
      return 0;
    *name = vqUtility::ConvertOdStringToQString(self->nameAt(db->GetObjectId()));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::RenameEntry(QString const& oldName, QString const& newName, bool* renamed)
{
  if (!renamed || oldName.isEmpty() || newName.isEmpty() || !vqUtility::isValidDictionaryName(newName))
    return 0;
  *renamed = false;
  try {
    OdDbDictionaryPtr self = forRead();
    if (self.isNull() || !writable())
      return 0;
    const OdString from = vqUtility::ConvertQStringToOdString(oldName);
    const OdString to = vqUtility::ConvertQStringToOdString(newName);
    // Nothing to rename, or a name another entry holds: the kit refuses,
    // and nothing is recorded.
    const bool sameEntry = from.iCompare(to) == 0;
    // The comparison ignores case, so renaming "Walls" to "WALLS" is the same entry and goes on,
    // while a "Doors" held by another entry stops it. Either refusal returns 1 with renamed still
    // false.
    if (!self->has(from) || (!sameEntry && self->has(to)))
      return 1;
    // The drawing keeps its current table style by name too; renaming its
    // entry in the table styles' dictionary keeps it current.
    CJxDatabase* db = GetJxDatabase();
    const OdDbObjectId entry = self->getAt(from);
    // Worked out before the rename, while the name the drawing keeps still leads to this entry;
    // afterwards the comparison could no longer tell.
    const bool current = db && self->objectId() == db->getTableStyleDictionaryId(false) &&
                         vqTableStyleManager_o::GetActiveTableStyleVq(db) == entry;
    self.release();
    self = forWrite();
    if (self.isNull())
      return 0;
    *renamed = self->setName(from, to);
    if (*renamed && current)
      vqTableStyleManager_o::SetCurrentTableStyle(db, entry);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::GetEntries(QList<long>* types, QList<vqObject*>* objects)
{
  vqDocument_o* doc = GetvqDoc();
  if (!types || !objects || !doc)
    return 0;
  try {
    OdDbDictionaryPtr self = forRead();
    if (self.isNull())
      return 0;
    // The ids are gathered first, so that neither the iterator nor the dictionary is open while
    // API objects are looked up.
    std::vector<OdDbObjectId> ids;
    for (OdDbDictionaryIteratorPtr it = self->newIterator(true); !it->done(); it->next())
      ids.push_back(it->objectId());
    self.release();
    for (OdDbObjectId const& id : ids) {
      vqObjectType_e type = vqObjectType_e(0);
      vqObject* entry = vqDocument_o::getVqObjectById(id, doc, type);
      // Both lists grow by one for each id, so their positions match; an entry without an API
      // object adds 0 and null.
      types->append(entry ? long(type) : 0L);
      objects->append(entry);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::CreateXRecord(QString const& name, vqXRecord** record)
{
  if (!record)
    return 0;
  *record = nullptr;
  vqDocument_o* doc = GetvqDoc();
  if (!doc || name.isEmpty())
    return 0;
  try {
    if (!writable())
      return 0;
    OdDbDictionaryPtr self = forWrite();
    if (self.isNull())
      return 0;
    OdDbXrecordPtr made = OdDbXrecord::createObject();
    const OdDbObjectId id = self->setAt(vqUtility::ConvertQStringToOdString(name), made.get());
    made.release();
    self.release();
    // The output stays null when the kit gave no id.
    if (!id.isNull())
      *record = vqDocument_o::getVqObject<vqXRecord_o>(id, doc);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDictionary_o::put_Erased(bool erase)
{
  try {
    // Since forRead opens an erased dictionary as well, this test does not stop a call that
    // restores one.
    if (forRead().isNull() || !GetJxDatabase())
      return 0;
    // The undo record is begun before the object is opened for write, so that the change falls
    // within it.
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString());
    // Erased objects are let through here, unlike in forWrite; without that, put_Erased(false)
    // could not reach the dictionary it restores.
    OdDbObjectPtr object = getObjectPtr(true, true);
    if (object.isNull())
      return 0;
    // Already in the asked state is done too ("was erased" from the kit).
    const OdResult done = object->erase(erase);
    return done == eOk || done == eWasErased;
  } catch (const OdError&) {
    return 0;
  }
}
