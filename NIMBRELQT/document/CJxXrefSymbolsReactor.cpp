#include "CJxXrefSymbolsReactor.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include <CJxSystemServices.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbXRefMan.h>
#include <OdDbXrefGraph.h>
#include <OdError.h>
#include <QCoreApplication>
#include <unordered_set>
#include <vector>

namespace {
// The reference blocks of the drawing itself whose chain of first
// referencing nodes ends anywhere but at the drawing.
std::vector<OdDbObjectId> orphanedXrefs(OdDbDatabase* db)
{
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(db, graph, false);
  std::vector<OdDbObjectId> orphans;
  const OdDbXrefGraphNode* root = graph.hostDwg();
  for (int i = 1; i < graph.numNodes(); ++i) {
    const OdDbXrefGraphNode* node = graph.xrefNode(i);
    const OdDbObjectId block = node->btrId();
    // Blocks of loaded references belong to their own drawings.
    if (block.isNull() || block.database() != db)
      continue;
    const OdDbXrefGraphNode* top = node;
    std::unordered_set<const OdDbXrefGraphNode*> seen{top};
    while (top->numIn() > 0 && seen.insert(top->in(0)).second)
      top = top->in(0);
    if (top != root)
      orphans.push_back(block);
  }
  return orphans;
}
} // namespace

void CJxXrefSymbolsReactor::DatabaseAttached(CJxDocument* document)
{
  CJxDocumentImpl* doc = dynamic_cast<CJxDocumentImpl*>(document);
  CJxDatabaseImpl* db = doc ? doc->GetJxDatabaseImpl() : nullptr;
  if (!db)
    return;
  const std::vector<OdDbObjectId> orphans = orphanedXrefs(db);
  if (orphans.empty())
    return;
  // The drawing is cleaned as it comes: no undo step is begun or marked,
  // and nothing of it is recorded, so undo never brings the references back.
  const bool wasDisabled = db->isUndoRecordingDisabled();
  db->disableUndoRecording(true);
  struct Restore {
    CJxDatabaseImpl* db;
    bool disabled;
    ~Restore() { db->disableUndoRecording(disabled); }
  } restore{db, wasDisabled};
  CJxSystemServices* services = GetJxSystemServices();
  for (const OdDbObjectId& id : orphans) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (block.isNull())
      continue;
    const QString name = QString::fromStdWString(block->getName().str());
    const OdResult result = OdDbXRefMan::detach(block.get());
    if (!services)
      continue;
    const QString line = result == eOk
        ? QCoreApplication::translate("CJxXrefSymbolsReactor", "Detached the orphaned external reference \"%1\".").arg(name)
        : QCoreApplication::translate("CJxXrefSymbolsReactor", "The orphaned external reference \"%1\" could not be detached.")
              .arg(name);
    services->WriteLine(CJxString(line), document);
  }
}
