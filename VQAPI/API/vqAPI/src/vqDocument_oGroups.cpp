// The document's groups, purge, audit and registered applications.
#include "vqEntity.h"
#include "vqAuditInfo.h"
#include "vqCommandPurge.h"
#include "vqDocument_o.h"
#include "vqGroup_o.h"
#include "vqHighlightSet_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <OdDbDictionary.h>
#include <OdDbGroup.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>

// Makes a group and returns its wrapper. Objects that are not entities of this drawing are passed
// over silently, unlike in CreateBlockDefinition, so the group may end up with fewer members than
// listed, or none.
int vqDocument_o::CreateGroup(QString const& name, bool unnamed, QString const& description,
                              QList<vqObject*> const& entities, vqGroup** group)
{
  if (!group)
    return 0;
  *group = nullptr;
  // The name is checked only for a named group; an unnamed one gets its key from
  // nextAnonymousName.
  if (!unnamed && (name.isEmpty() || !vqUtility::isValidDictionaryName(name)))
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    const OdString key = vqUtility::ConvertQStringToOdString(name);
    // A name in use would replace the group that bears it.
    {
      // The inner scope closes this read access before the dictionary is opened for writing
      // further down. Asking with false creates no dictionary for a mere test.
      OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(false).openObject().get());
      if (!unnamed && !groups.isNull() && groups->has(key))
        return 0;
    }
    // Members of this drawing, in list order, each once.
    OdDbObjectIdArray ids;
    for (vqObject* object : entities) {
      vqDbObject* entity = dynamic_cast<vqEntity*>(object) ? dynamic_cast<vqDbObject*>(object) : nullptr;
      if (!entity || entity->GetJxDatabase() != db)
        continue;
      const OdDbObjectId id = entity->GetObjectId();
      if (!id.isNull() && !ids.contains(id))
        ids.push_back(id);
    }
    // Started only after the name and the members are settled, so a refused name leaves no undo
    // record.
    StartUndoRecord(CJxString(QStringLiteral("CreateGroup")));
    OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (groups.isNull())
      return 0;
    OdDbGroupPtr made = OdDbGroup::createObject();
    // The group enters the dictionary before it gets members, so they are appended to an object
    // that already has an id in the database.
    const OdDbObjectId id = groups->setAt(unnamed ? OdDbGroup::nextAnonymousName(groups.get()) : key, made.get());
    groups.release();
    if (unnamed)
      made->setAnonymous();
    made->setDescription(vqUtility::ConvertQStringToOdString(description));
    for (OdDbObjectId const& member : ids)
      made->append(member);
    // Closes the group, still open for writing, before a wrapper is made for its id.
    made.release();
    *group = getVqObject<vqGroup_o>(id, this);
    return *group != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

// The list is emptied first, so a failure does not leave earlier contents in it.
int vqDocument_o::GetGroups(QList<vqGroup*>* list)
{
  if (!list)
    return 0;
  list->clear();
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    // A getter makes no dictionary: a drawing without one has no groups.
    OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(false).openObject().get());
    if (groups.isNull())
      return 1;
    // Ids are gathered first so that the dictionary is closed before the wrappers are made.
    std::vector<OdDbObjectId> ids;
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(true); !it->done(); it->next())
      ids.push_back(it->objectId());
    groups.release();
    for (OdDbObjectId const& id : ids)
      if (vqGroup_o* group = getVqObject<vqGroup_o>(id, this))
        list->append(group);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Answers 0 both for an unknown name and for a drawing without a group dictionary; no dictionary
// is created by asking.
int vqDocument_o::GetGroup(QString const& name, vqGroup** group)
{
  if (!group)
    return 0;
  *group = nullptr;
  CJxDatabase* db = GetJxDatabase();
  if (!db || name.isEmpty())
    return 0;
  try {
    OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(false).openObject().get());
    if (groups.isNull())
      return 0;
    const OdDbObjectId id = groups->getAt(vqUtility::ConvertQStringToOdString(name));
    groups.release();
    // An entry of another class under this name is refused, not wrapped as a group.
    if (id.isNull() || OdDbGroup::cast(id.openObject().get()).isNull())
      return 0;
    *group = getVqObject<vqGroup_o>(id, this);
    return *group != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

// Purges the kinds whose bits are set, or everything for 0. For example, 5 is 1 + 4 and chooses
// blocks and layers. Bits missing from the table are ignored: 16 alone chooses nothing and answers
// 1 with the drawing unchanged.
int vqDocument_o::Clean(long kinds, bool dependents)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  static const struct {
    long bit;
    const char* word;
  } words[] = {{1, "_BLOCKS"},        {2, "_DIMSTYLES"},   {4, "_LAYERS"},      {8, "_LTYPES"},
               {32, "_PLOTSTYLES"},   {64, "_MLINESTYLES"}, {128, "_SHAPES"},    {256, "_TABLESTYLES"},
               {512, "_TEXTSTYLES"}};
  QStringList chosen;
  if (kinds == 0)
    chosen << QStringLiteral("_ALL");
  else
    for (auto const& w : words)
      if (kinds & w.bit)
        chosen << QString::fromLatin1(w.word);
  if (chosen.isEmpty())
    return 1;
  try {
    auto collect = [&](OdDbObjectIdArray& ids) {
      for (QString const& word : chosen)
        vqCommandPurge::Execute(db, word, ids);
    };
    // Each pass tests what it collected; the erasures open no undo record
    // of their own.
    for (;;) {
      OdDbObjectIdArray ids;
      collect(ids);
      vqCommandPurge::TestCollected(db, ids);
      if (ids.empty())
        break;
      if (vqCommandPurge::EraseTested(ids) == 0 || !dependents)
        break;
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// The counts are written only when the audit succeeds, so after 0 the caller must not read them as
// results.
int vqDocument_o::ErrorCheck(bool fix, long* processed, long* errors, long* fixed, QList<QString*>* report)
{
  if (!processed || !errors || !fixed || !report)
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    vqAuditInfo audit;
    audit.setFixErrors(fix);
    db->audit(&audit);
    // Repairs drop the undo history, so neither they nor earlier changes can be undone.
    if (fix)
      db->clearUndo();
    CJxSystemServices* services = GetJxSystemServices();
    CJxHostAppServices* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
    // The texts are handed over only when AUDITCTL is 0 or no host services are found; the counts
    // are given either way. Each text is a new QString that the caller must delete.
    if (!host || host->getAUDITCTL() == 0)
      for (QString const& text : audit.texts())
        report->append(new QString(text));
    *processed = audit.numEntities();
    *errors = audit.numErrors();
    *fixed = audit.numFixes();
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Names are added to whatever the list already holds. Each is a new QString for the caller to
// delete, including those added before an error made the answer 0.
int vqDocument_o::GetRegisteredApplications(QList<QString*>* list)
{
  if (!list)
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject().get());
    if (apps.isNull())
      return 0;
    // The names as the drawing holds them, without a pass through 8 bits.
    for (OdDbSymbolTableIteratorPtr it = apps->newIterator(); !it->done(); it->step()) {
      OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::cast(it->getRecordId().openObject().get());
      if (!app.isNull())
        list->append(new QString(vqUtility::ConvertOdStringToQString(app->getName())));
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Each call makes a new set, even for the same entities; the entities are not checked here.
int vqDocument_o::CreateHighlightSet(QList<vqObject*> const& entities, vqHighlightSet** set)
{
  if (!set)
    return 0;
  *set = new vqHighlightSet_o(this, entities);
  return 1;
}
