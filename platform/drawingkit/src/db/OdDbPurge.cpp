// What a drawing refers to, for purge: the ids that every live object files,
// the header's records, the applications that extended data names, and the
// records a drawing always keeps.
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbObjectExtra.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbSymbolTable.h"
#include "OdDbRegAppTable.h"
#include "OdIdFiler.h"
#include "OdError.h"
#include "CJxDbExtension.h"
#include <unordered_map>
#include <unordered_set>

void OdIdFiler::noRead() const { throw OdError(eInvalidFiler, L"An id filer keeps no values to read"); }

namespace {
// Gathers the ids an object refers to, but for its owner (an entity names
// its block, a record its table) and what it owns (a table its records, a
// block its entities), which make no use of them.
class ReferenceCollector : public OdIdFiler {
public:
  ReferenceCollector(OdDbDatabase* db, std::unordered_set<OdDbStub*>& out) : OdIdFiler(db), m_out(out) {}
  void begin(const OdDbObject* obj)
  {
    m_self = obj->objectId();
    m_owner = obj->ownerId();
  }
  void addReference(const OdDbObjectId& id, ReferenceType) override
  {
    if (id == m_self || id == m_owner)
      return;
    OdDbStub* s = static_cast<OdDbStub*>(id);
    if (s->object && OdDbObjectId(s->object->ownerId()) == m_self)
      return;
    m_out.insert(s);
  }

private:
  std::unordered_set<OdDbStub*>& m_out;
  OdDbObjectId m_self, m_owner;
};

void keepRecord(OdDbDatabase* db, OdDb::SymbolTableKind table, const OdChar* name, std::unordered_set<OdDbStub*>& out)
{
  OdDbSymbolTablePtr t = OdDbSymbolTable::cast(db->getSymbolTableId(table).openObject().get());
  if (t.isNull())
    return;
  const OdDbObjectId id = t->getAt(name);
  if (!id.isNull())
    out.insert(static_cast<OdDbStub*>(id));
}
} // namespace

void OdDbDatabase::purge(OdDbObjectIdArray& ids) const
{
  if (ids.empty())
    return;
  // The host takes out first what it keeps; true means it checked the
  // rest itself.
  if (CJxDbExtension* ext = GetJxDbExtension())
    if (ext->purge(this, ids) || ids.empty())
      return;
  OdDbDatabase* db = const_cast<OdDbDatabase*>(this);
  std::unordered_set<OdDbStub*> used;
  for (int i = 0; i < kHvCount; ++i)
    if (OdDbStub* s = m_pImpl->hv(i).id)
      used.insert(s);
  keepRecord(db, OdDb::kLayerTable, L"0", used);
  keepRecord(db, OdDb::kLayerTable, L"DEFPOINTS", used);
  keepRecord(db, OdDb::kLinetypeTable, L"ByLayer", used);
  keepRecord(db, OdDb::kLinetypeTable, L"ByBlock", used);
  keepRecord(db, OdDb::kLinetypeTable, L"Continuous", used);
  keepRecord(db, OdDb::kRegAppTable, L"ACAD", used);
  keepRecord(db, OdDb::kTextStyleTable, L"Standard", used);
  keepRecord(db, OdDb::kDimStyleTable, L"Standard", used);

  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(getRegAppTableId().openObject().get());
  ReferenceCollector collector(db, used);
  m_pImpl->m_stubs.forEach([&](OdDbStub& stub) {
    OdDbStub* s = &stub;
    if (!s->object || s->isErased())
      return;
    const OdDbObject* obj = s->object;
    if (const OdDbBlockTableRecord* btr = dynamic_cast<const OdDbBlockTableRecord*>(obj))
      if (btr->isLayout())
        used.insert(s);
    collector.begin(obj);
    obj->dwgOutFields(&collector);
    // Extended data names its applications.
    const OdDbObjectExtra* x = obj->extra();
    if (x && !apps.isNull())
      for (size_t i = 0; i < x->xdata.size(); ++i)
        if (x->xdata.code(i) == 1001) {
          const OdDbObjectId app = apps->getAt(OdString::fromUtf8(x->xdata.textData(i), int(x->xdata.textLength(i))));
          if (!app.isNull())
            used.insert(static_cast<OdDbStub*>(app));
        }
  });
  OdDbObjectIdArray left;
  for (const OdDbObjectId& id : ids)
    if (!used.count(static_cast<OdDbStub*>(id)))
      left.push_back(id);
  ids = left;
}

namespace {
// Counts the hard references each object holds, but for its own id.
class HardReferenceCounter : public OdIdFiler {
public:
  HardReferenceCounter(OdDbDatabase* db, std::unordered_map<OdDbStub*, OdUInt32>& counts) : OdIdFiler(db), m_counts(counts)
  {
  }
  void begin(const OdDbObject* obj) { m_self = obj->objectId(); }
  void addReference(const OdDbObjectId& id, ReferenceType type) override
  {
    if (id == m_self || (type != kHardPointerRef && type != kHardOwnershipRef))
      return;
    auto it = m_counts.find(static_cast<OdDbStub*>(id));
    if (it != m_counts.end())
      ++it->second;
  }

private:
  std::unordered_map<OdDbStub*, OdUInt32>& m_counts;
  OdDbObjectId m_self;
};
} // namespace

void OdDbDatabase::countHardReferences(const OdDbObjectIdArray& ids, OdUInt32* counts) const
{
  if (ids.empty() || !counts)
    return;
  OdDbDatabase* db = const_cast<OdDbDatabase*>(this);
  std::unordered_map<OdDbStub*, OdUInt32> found;
  for (const OdDbObjectId& id : ids)
    if (!id.isNull())
      found.emplace(static_cast<OdDbStub*>(id), 0);
  HardReferenceCounter counter(db, found);
  m_pImpl->m_stubs.forEach([&](OdDbStub& stub) {
    if (!stub.object || stub.isErased())
      return;
    counter.begin(stub.object);
    stub.object->dwgOutFields(&counter);
  });
  for (size_t i = 0; i < ids.size(); ++i)
    if (!ids[i].isNull())
      counts[i] += found[static_cast<OdDbStub*>(ids[i])];
  if (CJxDbExtension* ext = GetJxDbExtension())
    ext->countHardReferences(this, ids, counts);
}
