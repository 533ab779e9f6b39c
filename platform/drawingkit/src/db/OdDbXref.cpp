// External references: the drawings of external-reference blocks, loaded
// read-only when a drawing is read, and the graph of them. The walks keep
// lists, not the call stack, and remember what they saw, so that drawings
// that refer to each other end.
#include "OdDbXrefGraph.h"
#include "OdDbXRefMan.h"
#include "OdDbBlockReference.h"
#include "CJxDbExtension.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHostAppServices.h"
#include "OdDbSymbolTableIterator.h"
#include "OdEditor.h"
#include "OdError.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <unordered_set>
#include <sys/stat.h>

OdDbBlockTableRecord::XrefStatus OdDbBlockTableRecord::xrefStatus() const
{
  if (!isFromExternalReference())
    return kXrfNotAnXref;
  if (m_xrefStatus >= 0)
    return XrefStatus(m_xrefStatus);
  return kXrfUnresolved;
}

OdDbDatabase* OdDbBlockTableRecord::xrefDatabase(bool) const
{
  return static_cast<OdDbDatabase*>(m_xrefDb.get());
}

void OdDbBlockTableRecord::setXrefDatabase(OdRxObject* db, XrefStatus status)
{
  m_xrefDb = db;
  m_xrefStatus = OdInt16(status);
}

namespace {
// The external-reference blocks of a drawing, in the table's order.
std::vector<OdDbObjectId> xrefBlocksOf(OdDbDatabase* db, bool includeErased)
{
  std::vector<OdDbObjectId> ids;
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (table.isNull())
    return ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, !includeErased); !it->done(); it->step(true, !includeErased)) {
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(it->getRecordId().openObject(OdDb::kForRead, includeErased).get());
    if (!block.isNull() && block->isFromExternalReference() && !block->pathName().isEmpty())
      ids.push_back(it->getRecordId());
  }
  return ids;
}

// The file a name names, the same for every path that leads to it.
std::string canonicalOf(const OdString& path)
{
  const std::string utf8 = path.toUtf8();
  char* real = ::realpath(utf8.c_str(), nullptr);
  if (!real)
    return utf8;
  std::string result(real);
  std::free(real);
  return result;
}

// References nested deeper than this are not loaded.
const size_t kMaxDepth = 64;

// While one reference is loaded again, the only one of the host's own.
OdDbObjectId s_onlyBlock;
} // namespace

void odDbLoadXrefs(OdDbDatabase* host)
{
  if (!host)
    return;
  OdDbHostAppServices* services = host->appServices();
  if (!services)
    return;
  // A code page given for the host drawing is not the references' own.
  const OdDbReadCodePage own(CP_UNDEFINED);
  struct Pending {
    OdDbDatabase* db;
    std::vector<std::string> chain;   // the files of the drawings it is nested in
  };
  std::deque<Pending> pending;
  pending.push_back({host, {}});
  bool any = false;
  while (!pending.empty()) {
    Pending here = pending.front();
    pending.pop_front();
    for (const OdDbObjectId& id : xrefBlocksOf(here.db, false)) {
      if (here.db == host && !s_onlyBlock.isNull() && id != s_onlyBlock)
        continue;
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead).get());
      if (block.isNull() || block->xrefDatabase())
        continue;
      any = true;
      const OdString found = services->findFile(block->pathName(), here.db, OdDbBaseHostAppServices::kXRefDrawing);
      // Only a regular file is read: a device or a pipe could block the read.
      struct stat st;
      if (found.isEmpty() || ::stat(found.toUtf8().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        block->setXrefDatabase(nullptr, OdDbBlockTableRecord::kXrfFileNotFound);
        continue;
      }
      const std::string file = canonicalOf(found);
      bool nested = here.chain.size() >= kMaxDepth;
      for (const std::string& outer : here.chain)
        nested = nested || outer == file;
      if (nested) {
        block->setXrefDatabase(nullptr, OdDbBlockTableRecord::kXrfUnresolved);
        continue;
      }
      OdDbDatabasePtr xref;
      try {
        // A drawing of the kit's own class: the host's drawings are the
        // ones it opens itself.
        OdRxObjectPtr made = OdDbDatabase::desc()->create();
        xref = OdDbDatabase::cast(made.get());
        if (xref.isNull())
          throw OdError(eNotThatKindOfClass);
        xref->setAppServices(services);
        OdStreamBufPtr stream = odDbOpenForReading(found, Oda::kShareDenyNo);
        xref->readFile(stream.get(), false, nullptr, OdString());
      } catch (const OdError&) {
        if (OdEditorImpl* ed = odedEditor())
          ed->fire_abortAttach(xref.get());
        block->setXrefDatabase(nullptr, OdDbBlockTableRecord::kXrfUnresolved);
        continue;
      }
      if (OdEditorImpl* ed = odedEditor())
        ed->fire_beginAttach(here.db, found, xref.get());
      block->setXrefDatabase(xref.get(), OdDbBlockTableRecord::kXrfResolved);
      if (OdEditorImpl* ed = odedEditor())
        ed->fire_endAttach(here.db);
      Pending next{xref.get(), here.chain};
      next.chain.push_back(file);
      pending.push_back(std::move(next));
    }
  }
  if (!any)
    return;
  // The host hears of every reference of the drawing that leads back to
  // its own file.
  if (CJxDbExtension* ext = GetJxDbExtension())
    for (const OdDbObjectId& id : xrefBlocksOf(host, false)) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead).get());
      if (!block.isNull())
        ext->XrefHasCircularReference(host, block.get());
    }
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNode(const OdDbObjectId& btrId) const
{
  for (const auto& node : m_nodes)
    if (!btrId.isNull() && node->m_btrId == btrId)
      return node.get();
  return nullptr;
}

namespace {
// The blocks that live block references of the drawing insert, wherever
// the references are.
std::unordered_set<OdDbStub*> insertedBlocksOf(OdDbDatabase* db)
{
  std::unordered_set<OdDbStub*> inserted;
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (table.isNull())
    return inserted;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (block.isNull())
      continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::cast(e->objectId().openObject().get());
      if (!reference.isNull())
        inserted.insert(static_cast<OdDbStub*>(reference->blockTableRecord()));
    }
  }
  return inserted;
}
} // namespace

void OdDbXrefGraph::getFrom(OdDbDatabase* db, OdDbXrefGraph& graph, bool includeGhosts)
{
  graph.reset();
  if (!db)
    return;
  std::unique_ptr<OdDbXrefGraphNode> host(new OdDbXrefGraphNode);
  host->m_db = db;
  host->m_name = db->getFilename();
  graph.m_nodes.push_back(std::move(host));
  OdDbXrefGraphNode* root = graph.m_nodes.front().get();
  // The host's references that it inserts nowhere, linked at the end.
  std::vector<OdDbXrefGraphNode*> loose;
  std::unordered_set<OdDbStub*> inserted;
  bool insertedKnown = false;
  // Each drawing is walked once, whatever number of nodes it has.
  std::unordered_set<OdDbDatabase*> walked{db};
  std::deque<OdDbXrefGraphNode*> pending{root};
  while (!pending.empty()) {
    OdDbXrefGraphNode* from = pending.front();
    pending.pop_front();
    for (const OdDbObjectId& id : xrefBlocksOf(from->m_db, includeGhosts)) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead, includeGhosts).get());
      if (block.isNull())
        continue;
      std::unique_ptr<OdDbXrefGraphNode> node(new OdDbXrefGraphNode);
      node->m_name = block->getName();
      node->m_btrId = id;
      node->m_db = block->xrefDatabase();
      OdDbXrefGraphNode* added = node.get();
      graph.m_nodes.push_back(std::move(node));
      if (from == root) {
        if (!insertedKnown) {
          inserted = insertedBlocksOf(db);
          insertedKnown = true;
        }
        if (inserted.count(static_cast<OdDbStub*>(id)) != 0) {
          added->m_in.push_back(from);
          from->m_out.push_back(added);
        } else {
          loose.push_back(added);
        }
      } else {
        added->m_in.push_back(from);
        from->m_out.push_back(added);
      }
      if (added->m_db && walked.insert(added->m_db).second)
        pending.push_back(added);
    }
  }
  // A reference the host holds but does not insert hangs from the loaded
  // reference whose drawing refers to a block of its name: the host's copy
  // of a nested reference. What hangs from nothing is orphaned.
  for (OdDbXrefGraphNode* orphan : loose)
    for (const auto& candidate : graph.m_nodes) {
      OdDbXrefGraphNode* parent = candidate.get();
      if (parent == root || parent == orphan || !parent->m_db)
        continue;
      const bool refers = std::any_of(parent->m_out.begin(), parent->m_out.end(), [&](const OdDbXrefGraphNode* child) {
        return child != orphan && child->m_name.iCompare(orphan->m_name) == 0;
      });
      if (refers) {
        orphan->m_in.push_back(parent);
        parent->m_out.push_back(orphan);
        break;
      }
    }
}

OdResult OdDbXRefMan::detach(OdDbBlockTableRecord* block)
{
  if (!block || !block->isFromExternalReference())
    return eInvalidInput;
  OdDbDatabase* db = block->database();
  if (!db)
    return eNoDatabase;
  const OdDbObjectId blockId = block->objectId();
  // Its references go first, then the block.
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (!table.isNull())
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
      if (owner.isNull() || owner->objectId() == blockId)
        continue;
      std::vector<OdDbObjectId> references;
      for (OdDbObjectIteratorPtr e = owner->newIterator(); !e->done(); e->step()) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(e->objectId().openObject().get());
        if (!reference.isNull() && reference->blockTableRecord() == blockId)
          references.push_back(e->objectId());
      }
      for (const OdDbObjectId& id : references) {
        OdDbObjectPtr reference = id.openObject(OdDb::kForWrite);
        if (!reference.isNull())
          reference->erase(true);
      }
    }
  return block->erase(true);
}

OdResult OdDbXRefMan::unload(OdDbBlockTableRecord* block)
{
  if (!block || !block->isFromExternalReference())
    return eInvalidInput;
  block->setXrefDatabase(nullptr, OdDbBlockTableRecord::kXrfUnresolved);
  return eOk;
}

OdResult OdDbXRefMan::load(OdDbBlockTableRecord* block)
{
  if (!block || !block->isFromExternalReference())
    return eInvalidInput;
  OdDbDatabase* host = block->database();
  if (!host || !host->appServices())
    return eNoDatabase;
  // A reload that reads no drawing keeps the one loaded before (and its state).
  const OdRxObjectPtr before(block->xrefDatabase(true));
  const OdDbBlockTableRecord::XrefStatus statusBefore = block->xrefStatus();
  block->setXrefDatabase(nullptr, OdDbBlockTableRecord::kXrfUnresolved);
  {
    // The host's other references stay as they are.
    struct Only {
      explicit Only(const OdDbObjectId& id) { s_onlyBlock = id; }
      ~Only() { s_onlyBlock = OdDbObjectId(); }
    } only(block->objectId());
    odDbLoadXrefs(host);
  }
  const OdDbBlockTableRecord::XrefStatus status = block->xrefStatus();
  if (status == OdDbBlockTableRecord::kXrfResolved)
    return eOk;
  if (!before.isNull())
    block->setXrefDatabase(before.get(), statusBefore);
  return status == OdDbBlockTableRecord::kXrfFileNotFound ? eFileNotFound : eInvalidInput;
}

OdDbObjectId OdDbXRefManExt::addNewXRefDefBlock(OdDbDatabase* pHostDb, const OdString& pathName,
                                                const OdString& blockName, bool overlaid, const OdString&,
                                                const OdDbObjectId&)
{
  if (!pHostDb)
    throw OdError(eNoDatabase);
  if (pathName.isEmpty() || blockName.isEmpty())
    throw OdError(eInvalidInput);
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pHostDb->getBlockTableId().openObject(OdDb::kForWrite).get());
  if (table.isNull())
    throw OdError(eNoDatabase);
  if (!table->getAt(blockName).isNull())
    throw OdError(eDuplicateRecordName);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(blockName);
  block->setPathName(pathName);
  block->setBlockFlags(OdInt16(overlaid ? 4 | 8 : 4));
  const OdDbObjectId id = table->add(block.get());
  table.release();
  block.release();
  // Only the blocks not loaded yet are read: this new one.
  odDbLoadXrefs(pHostDb);
  return id;
}
