/*
 * Wraps an external reference's block table record, found by object id, for reading and changing
 * its name and path, loading and unloading it, and asking where it sits in the drawing's xref
 * graph. The accessors go through getBlockTableRecord, which opens the record afresh for one call.
 * The graph queries build a new graph on demand instead of keeping one. Results are 1 for success
 * and 0 for failure, and kit errors in the calls guarded here end as 0.
 */
#include "vqExternalReference_o.h"
#include "vqBlockDefinition_o.h"
#include "vqUtility.h"
#include <CJxSystemServices.h>
#include <OdDbXRefMan.h>
#include <OdDbXrefGraph.h>
#include <OdError.h>
#include <QDir>

vqExternalReference_o::vqExternalReference_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqExternalReferenceType);
}

// Turns a null id, a kit object already gone and a thrown kit error into one null pointer, which
// callers test with isNull.
OdDbBlockTableRecordPtr vqExternalReference_o::getBlockTableRecord(bool forWrite)
{
  if (GetObjectId().isNull() || IsKitObjectGone())
    return OdDbBlockTableRecordPtr();
  try {
    return getObjectPtr(forWrite, false);
  } catch (const OdError&) {
    return OdDbBlockTableRecordPtr();
  }
}

int vqExternalReference_o::get_Name(QString* name)
{
  if (!name)
    return 0;
  OdDbBlockTableRecordPtr record = getBlockTableRecord(false);
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqExternalReference_o::put_Name(QString const& name)
{
  // The open catches its own kit errors; this guard is for those thrown by setName.
  try {
    OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
    if (record.isNull())
      return 0;
    record->setName(vqUtility::ConvertQStringToOdString(name));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqExternalReference_o::get_PathName(QString* path)
{
  if (!path)
    return 0;
  OdDbBlockTableRecordPtr record = getBlockTableRecord(false);
  if (record.isNull())
    return 0;
  *path = QDir::toNativeSeparators(vqUtility::ConvertOdStringToQString(record->pathName()));
  return 1;
}

int vqExternalReference_o::put_PathName(QString const& path)
{
  try {
    OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
    if (record.isNull())
      return 0;
    record->setPathName(vqUtility::ConvertQStringToOdString(path));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqExternalReference_o::Reload()
{
  try {
    OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
    return !record.isNull() && OdDbXRefMan::load(record.get()) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqExternalReference_o::Unload()
{
  try {
    OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
    return !record.isNull() && OdDbXRefMan::unload(record.get()) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqExternalReference_o::GetBlockDefinition(vqBlockDefinition** block)
{
  if (!block)
    return 0;
  *block = nullptr;
  // Opened just to prove that the record can still be read; the block definition is then a second
  // wrapper on the same id.
  if (getBlockTableRecord(false).isNull())
    return 0;
  *block = vqDocument_o::getVqObject<vqBlockDefinition_o>(GetObjectId(), GetvqDoc());
  return *block != nullptr;
}

// Parents are the nodes on the incoming edges and children those on the outgoing ones. With
// reference A attaching B and B attaching C, asking B gives A as parent and C as child. Having no
// neighbours is a success with an empty list.
int vqExternalReference_o::listGraph(QList<vqExternalReference*>* list, bool parents)
{
  if (!list)
    return 0;
  list->clear();
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(db, graph, false);
    OdDbXrefGraphNode* node = graph.xrefNode(GetObjectId());
    if (!node)
      return 0;
    const int count = parents ? node->numIn() : node->numOut();
    for (int i = 0; i < count; ++i) {
      OdDbXrefGraphNode* other = parents ? node->in(i) : node->out(i);
      // A node without a block id has no record to wrap, so it is left out and the list can be
      // shorter than count.
      if (!other || other->btrId().isNull())
        continue;
      if (vqExternalReference_o* found = vqDocument_o::getVqObject<vqExternalReference_o>(other->btrId(), GetvqDoc()))
        list->append(found);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqExternalReference_o::GetParents(QList<vqExternalReference*>* parents)
{
  return listGraph(parents, true);
}

int vqExternalReference_o::GetChildren(QList<vqExternalReference*>* children)
{
  return listGraph(children, false);
}

int vqExternalReference_o::GetFoundInPath(QString* path)
{
  if (!path)
    return 0;
  OdDbBlockTableRecordPtr record = getBlockTableRecord(false);
  if (record.isNull())
    return 0;
  const OdString stored = record->pathName();
  // Closed before the search, since the copied path is all that is needed from here on.
  record.release();
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return 0;
  try {
    const CJxString found = services->FindFile(CJxString(stored), false, static_cast<OdRxObject*>(GetJxDatabase()), 5);
    *path = vqUtility::ConvertOdStringToQString(found.toOdString());
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqExternalReference_o::IsTopLevel(bool* topLevel)
{
  if (!topLevel)
    return 0;
  *topLevel = false;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(db, graph, false);
    OdDbXrefGraphNode* node = graph.xrefNode(GetObjectId());
    if (!node)
      return 0;
    // An incoming node with a null block id stands for the drawing itself, so one such edge is
    // enough. A reference attached solely inside other references gives false with result 1.
    for (int i = 0; i < node->numIn(); ++i)
      if (node->in(i) && node->in(i)->btrId().isNull()) {
        *topLevel = true;
        break;
      }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
