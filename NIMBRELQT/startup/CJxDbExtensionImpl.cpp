/*
 * Answers the kit's calls about a drawing by passing them to whatever holds the answer: the
 * CJxDatabase wrapper behind the kit's database, the validator, the layout reactor, the graphics
 * node or the constraint utilities. A cast or a null test comes first, so a missing partner gives
 * false, a null pointer, eNotImplementedYet or simply no action. The two searches for cycles, over
 * external references and over nested blocks, instead walk the drawing themselves with a work list
 * and a set of what was visited, so a loop in the data cannot keep them running. The methods here
 * keep nothing between calls; the flags of the class are read and set in its other source files.
 */
#include "CJxDbExtensionImpl.h"
#include <CJxDatabase.h>
#include <CJxFileData.h>
#include <CJxLayoutManagerReactor.h>
#include <CJxObjectCache.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <OdDbViewportTable.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdDbXrefGraph.h>
#include <OdGsCache.h>
#include <OdGsView.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <CJxConstraintUtils.h>
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <unordered_set>

CJxDbExtensionImpl::CJxDbExtensionImpl() = default;
CJxDbExtensionImpl::~CJxDbExtensionImpl() = default;

bool CJxDbExtensionImpl::getFilename(const OdDbDatabase* db, OdString& fileName) const
{
  // A database that is not the application's wrapper, or has no file data yet, gives false and
  // leaves fileName as it was.
  const CJxDatabase* jx = dynamic_cast<const CJxDatabase*>(db);
  if (!jx || !jx->GetFileData())
    return false;
  fileName = jx->GetFileData()->GetFileName().toOdString();
  // An empty name has been stored in fileName by now, but the answer is false, so the caller must
  // go by the answer and not by the string.
  return !fileName.isEmpty();
}

namespace {
// Takes out of the array every id of the set, each wherever it stands.
void removeAll(OdDbObjectIdArray& ids, const std::set<OdDbObjectId>& taken)
{
  if (taken.empty())
    return;
  // remove_if moves the ids that stay to the front in their old order and erase cuts off the rest.
  // With ids A B A C and A taken, B C is left.
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const OdDbObjectId& id) { return taken.count(id) != 0; }),
            ids.end());
}
} // namespace

// The ids the wrapper blocks, and the direct entries of the named-objects
// dictionary, never go. Each goes at every place it stands in the list: a
// candidate named twice would otherwise stay once and be purged.
bool CJxDbExtensionImpl::purge(const OdDbDatabase* db, OdDbObjectIdArray& ids) const
{
  if (!db)
    return false;
  // The blocked ids are known only to the wrapper; the dictionary entries below are taken out for
  // a plain kit database too.
  if (const CJxDatabase* jx = dynamic_cast<const CJxDatabase*>(db))
    removeAll(ids, jx->GetBlockedPurge());
  // A dictionary that does not open makes the cast null, and the list then keeps its entries.
  OdDbDictionaryPtr named =
      OdDbDictionary::cast(const_cast<OdDbDatabase*>(db)->getNamedObjectsDictionaryId().openObject().get());
  if (!named.isNull()) {
    // The entries are gathered into one set first, so that a single pass over the ids takes them
    // all out, rather than one pass for each entry.
    std::set<OdDbObjectId> entries;
    for (const auto& e : named->entries())
      entries.insert(OdDbObjectId(e.second));
    removeAll(ids, entries);
  }
  // Both ways out answer false, also after ids were taken out; what the caller gets from this call
  // is the shortened array.
  return false;
}

// Adds to the caller's counts rather than setting them, so counts must hold a number for each id
// before the call and be at least as long as ids.
bool CJxDbExtensionImpl::countHardReferences(const OdDbDatabase* db, const OdDbObjectIdArray& ids,
                                             unsigned int* counts) const
{
  const CJxDatabase* jx = dynamic_cast<const CJxDatabase*>(db);
  if (!jx || !counts)
    return false;
  const std::set<OdDbObjectId>& blocked = jx->GetBlockedPurge();
  // counts[i] belongs to ids[i], and an id listed twice is counted at both places: ids A B A with
  // A blocked turn 0 0 0 into 1 0 1.
  for (size_t i = 0; i < ids.size(); ++i)
    if (blocked.count(ids[i]))
      ++counts[i];
  return false;
}

void CJxDbExtensionImpl::fire_layoutToBeActivated(OdDbLayoutManagerReactor* reactor, const OdString& name,
                                                  const OdDbObjectId& id) const
{
  // The kit's reactor type does not carry this notice, so only reactors of the application's own
  // type hear it; others, and a null reactor, are passed over.
  if (CJxLayoutManagerReactor* r = dynamic_cast<CJxLayoutManagerReactor*>(reactor))
    r->layoutToBeActivated(name, id);
}

void CJxDbExtensionImpl::fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* reactor, const OdString& name,
                                                    const OdDbObjectId& id) const
{
  // The same test as for the activation notice, so a reactor hears either both notices or neither.
  if (CJxLayoutManagerReactor* r = dynamic_cast<CJxLayoutManagerReactor*>(reactor))
    r->layoutToBeDeactivated(name, id);
}

OdResult CJxDbExtensionImpl::setPlotViewId(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings,
                                           const OdDbObjectId& viewId) const
{
  // The setter is called through the second validator interface. A validator without it, or a null
  // one, gives eNotImplementedYet and the settings stay untouched.
  OdDbPlotSettingsValidator2* v = dynamic_cast<OdDbPlotSettingsValidator2*>(validator);
  return v ? v->setPlotViewId(settings, viewId) : eNotImplementedYet;
}

OdResult CJxDbExtensionImpl::setPlotPaperSize(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings,
                                              double width, double height) const
{
  OdDbPlotSettingsValidator2* v = dynamic_cast<OdDbPlotSettingsValidator2*>(validator);
  return v ? v->setPlotPaperSize(settings, width, height) : eNotImplementedYet;
}

OdResult CJxDbExtensionImpl::setMargins(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings, double left,
                                        double bottom, double right, double top) const
{
  // The four margins go on in the order left, bottom, right, top. They are all doubles, so the
  // compiler would not notice two of them swapped.
  OdDbPlotSettingsValidator2* v = dynamic_cast<OdDbPlotSettingsValidator2*>(validator);
  return v ? v->setMargins(settings, left, bottom, right, top) : eNotImplementedYet;
}

OdResult CJxDbExtensionImpl::setStyleSheet(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings,
                                           const OdString& styleSheet) const
{
  OdDbPlotSettingsValidator2* v = dynamic_cast<OdDbPlotSettingsValidator2*>(validator);
  return v ? v->setStyleSheet(settings, styleSheet) : eNotImplementedYet;
}

void CJxDbExtensionImpl::OnObjectAboutToDestroy(OdDbDatabase*, const OdDbObject* object)
{
  if (!object)
    return;
  // The node keeps a pointer to the object it draws and may outlive it; clearing the pointer here
  // keeps a later redraw from reaching a destroyed object.
  if (OdGsCache* node = object->gsNode())
    node->setDrawableNull();
  // Done while the object still exists, since the reset takes the object itself to find what was
  // cached for it.
  CJxObjectCache::Reset(object);
}

// What was cached describes the object before the change, so it is dropped. The graphics node
// stays attached here, as the object lives on.
void CJxDbExtensionImpl::OnObjectModified(OdDbDatabase*, const OdDbObject* object) { CJxObjectCache::Reset(object); }

void CJxDbExtensionImpl::OnUndoGroupEnd(OdDbDatabase*)
{
  // Without system services there is nowhere to write and the line is dropped. The context
  // "CJxDatabase" and the text together are the key to the translation, so changing either loses
  // it.
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(QCoreApplication::translate("CJxDatabase", "GROUP")));
}

OdString CJxDbExtensionImpl::GetPDFFontsPath() const
{
  // cleanPath folds the ".." and drops the slash at the end: a program folder of /opt/app/bin
  // gives /opt/app/Fonts.
  return CJxString(QDir::cleanPath(CJxUtils::applicationDirPath().toQString() + QDir::separator() +
                                   QStringLiteral("../Fonts/")))
      .toOdString();
}

// The view of the model's active viewport, or of the active viewport of
// the sheet's layout, as the drawing's document window shows it.
OdSmartPtr<OdGsView> CJxDbExtensionImpl::GetGsView(OdDbDatabase* db, bool modelSpace)
{
  CJxDatabase* drawing = dynamic_cast<CJxDatabase*>(db);
  if (!drawing)
    return OdSmartPtr<OdGsView>();
  // Stays null when the table, the sheet or its layout does not open, and is handed to the
  // wrapper's GetGsView even so.
  OdDbObjectId viewport;
  if (modelSpace) {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    if (!table.isNull())
      viewport = table->getActiveViewportId();
  } else {
    // The sheet is reached in two steps, from the paper space block to the layout it belongs to,
    // and either may fail to open.
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
    OdDbLayoutPtr layout = sheet.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(sheet->getLayoutId().openObject().get());
    if (!layout.isNull())
      viewport = layout->activeViewportId();
  }
  return OdSmartPtr<OdGsView>(drawing->GetGsView(viewport));
}

// No plotter sets up shaded plots here.
bool CJxDbExtensionImpl::SetupShadeType(OdGsDevice*, OdDbPlotSettings*) { return false; }

void CJxDbExtensionImpl::HighlightEntity(const OdDbObject* object, bool highlight, const OdDbFullSubentPath* path)
{
  // Object, node and model may each be missing; an entity without a graphics node has nothing
  // shown that could be highlighted, so the call ends quietly.
  OdGsCache* node = object ? object->gsNode() : nullptr;
  OdGsModel* model = node ? node->model() : nullptr;
  if (!model)
    return;
  // The last two arguments always trade places: 2 and 0 to highlight, 0 and 2 to take the
  // highlight away.
  model->highlight(object, path, highlight ? 2 : 0, highlight ? 0 : 2);
}

// A pattern is drawn when each of its lines keeps a spacing to the next
// that is a finite number above nothing at the scale.
bool CJxDbExtensionImpl::DrawDimensionalConstraintIcon(const OdDbEntity* entity, OdGiWorldDraw* draw)
{
  // The utilities are asked for anew in every hook and not kept, so they may come or go between
  // two calls.
  CJxConstraintUtils* utils = GetConstraintUtils();
  return utils && utils->DrawDimensionalConstraintIcon(entity, draw);
}

bool CJxDbExtensionImpl::IsConstrainedDimension(const OdDbEntity* entity)
{
  CJxConstraintUtils* utils = GetConstraintUtils();
  return utils && utils->IsConstrainedDimension(entity);
}

bool CJxDbExtensionImpl::DrawDynamicConstraint(const OdDbEntity* entity, OdGiWorldDraw* draw)
{
  CJxConstraintUtils* utils = GetConstraintUtils();
  return utils && utils->DrawDynamicConstraint(entity, draw);
}

void CJxDbExtensionImpl::ConstraintAuditDatabase(OdDbDatabase* db)
{
  if (CJxConstraintUtils* utils = GetConstraintUtils())
    utils->ConstraintAuditDatabase(db);
}

// Having the utilities registered is the whole test; no setting is looked at.
bool CJxDbExtensionImpl::IsConstraintsEnabled() const { return GetConstraintUtils() != nullptr; }

bool CJxDbExtensionImpl::IsDynamicDimensionVisibleOnLoading(const OdDbEntity* entity)
{
  CJxConstraintUtils* utils = GetConstraintUtils();
  return utils && utils->IsDynamicDimensionVisibleOnLoading(entity);
}

namespace {

// The lookup shared by the three block parameter methods below. It gives null when the utilities
// are missing or when they have no parameter object.
CJxConstraintBlockParameter* blockParameter()
{
  CJxConstraintUtils* utils = GetConstraintUtils();
  return utils ? utils->GetBlockParameter() : nullptr;
}

} // namespace

bool CJxDbExtensionImpl::GetConstraintBlockParameter(const OdDbObjectId& blockId, const OdString& name,
                                                     double& value)
{
  CJxConstraintBlockParameter* parameter = blockParameter();
  // Without a parameter object the && stops before Get, so value keeps what the caller put there.
  return parameter && parameter->Get(blockId, name, value);
}

bool CJxDbExtensionImpl::SetConstraintBlockParameter(const OdDbObjectId& blockId, const OdString& name,
                                                     double value)
{
  CJxConstraintBlockParameter* parameter = blockParameter();
  return parameter && parameter->Set(blockId, name, value);
}

bool CJxDbExtensionImpl::EvaluateConstraintBlockParameterFromGripPoint(const OdDbObjectId& blockId,
                                                                       const OdString& name, double& value)
{
  CJxConstraintBlockParameter* parameter = blockParameter();
  return parameter && parameter->EvaluateFromGripPoint(blockId, name, value);
}

bool CJxDbExtensionImpl::CheckPattern(OdArray<OdHatchPatternLine>* lines, double scale)
{
  // Written as !(x > 0) so that a scale that is not a number fails along with zero; the finite
  // test then turns infinity away. A negative scale passes, since only its size counts below.
  if (!lines || lines->empty() || !(std::fabs(scale) > 0) || !std::isfinite(scale))
    return false;
  for (const OdHatchPatternLine& line : *lines) {
    // The offset is turned into the line's own direction, and only the part at right angles to it
    // is the spacing. At angle 0 an offset of (5, 3) gives 3; an offset of (5, 0) gives 0, which
    // would lay the lines on top of each other, and is refused.
    const double a = line.m_dLineAngle;
    // The offset across the line's direction.
    const double across = -line.m_patternOffset.x * std::sin(a) + line.m_patternOffset.y * std::cos(a);
    // The limit applies after scaling: a spacing of 3 at a scale of 1e-11 comes to 3e-11 and fails
    // the whole pattern.
    if (!std::isfinite(across) || !(std::fabs(across * scale) > 1e-10))
      return false;
  }
  return true;
}

// --- cycles

namespace {
// Gives the file found for an external reference's path, with the host drawing passed along to the
// search. The empty string stands for no services or no name, and sameFile never matches it.
CJxString resolvedXref(const OdString& name, OdDbDatabase* hostDb)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!services || name.isEmpty())
    return CJxString();
  return services->FindFile(CJxString(name), false, static_cast<OdRxObject*>(hostDb), 5);
}

bool sameFile(const CJxString& a, const CJxString& b)
{
  // Empty names are turned away first, so two files that were not found are not taken for one.
  // QFileInfo compares the places the paths lead to rather than their spelling.
  return !a.empty() && !b.empty() && QFileInfo(a.toQString()) == QFileInfo(b.toQString());
}

// The file a node of the graph stands for: its drawing's, else its block's
// path.
OdString fileOfNode(const OdDbXrefGraphNode* node)
{
  // A node without a loaded drawing still has its block, whose stored path is then used; when the
  // block does not open either, the name is empty.
  if (OdDbDatabase* db = node->database())
    return db->getFilename();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(node->btrId().openObject().get());
  return block.isNull() ? OdString() : block->pathName();
}
} // namespace

// Follows the graph outward from the block's own node and answers true when a further node
// resolves to the same file as the block's path. The comparison is by file, because one file may
// stand in the graph under more than one node.
bool CJxDbExtensionImpl::XrefHasCircularReference(OdDbDatabase* hostDb, OdDbBlockTableRecord* xrefBlock)
{
  if (!hostDb || !xrefBlock)
    return false;
  const CJxString target = resolvedXref(xrefBlock->pathName(), hostDb);
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(hostDb, graph, false);
  // A reference without a node, or whose node leads nowhere, cannot come back to itself, and no
  // walk is needed.
  OdDbXrefGraphNode* start = graph.xrefNode(xrefBlock->objectId());
  if (!start || start->numOut() == 0)
    return false;
  // Depth first, in edge order, each node once.
  std::unordered_set<const OdDbXrefGraphNode*> seen{start};
  std::vector<OdDbXrefGraphNode*> stack;
  // Pushed last to first because the stack gives back the newest: with edges 0, 1, 2 the node of
  // edge 0 is looked at first.
  for (int i = start->numOut() - 1; i >= 0; --i)
    stack.push_back(start->out(i));
  bool found = false;
  while (!stack.empty() && !found) {
    OdDbXrefGraphNode* node = stack.back();
    stack.pop_back();
    // Nodes are marked when taken off the stack, not when put on, so one may wait there twice; the
    // second time it is dropped here.
    if (!node || !seen.insert(node).second)
      continue;
    const OdString file = fileOfNode(node);
    // A node without a file name ends its branch, and its own edges are not followed.
    if (file.isEmpty())
      continue;
    if (sameFile(resolvedXref(file, hostDb), target)) {
      found = true;
      break;
    }
    for (int i = node->numOut() - 1; i >= 0; --i)
      stack.push_back(node->out(i));
  }
  // The message is written after the walk, so a cycle gives one line however many ways lead round
  // it.
  if (found)
    if (CJxSystemServices* services = GetJxSystemServices())
      services->WriteLine(CJxString(QCoreApplication::translate("CJxDatabase", "Error: Xref \"%1\" contains circular reference")
                                        .arg(CJxString(xrefBlock->getName()).toQString())));
  return found;
}

// Searches breadth first through the blocks placed inside blockId. True means that a block on the
// way bears the given name, places itself, or places blockId. With A placing B and B placing A,
// the reference found in B ends the search. With A placing B, and B and C placing each other, the
// loop does not touch A and the answer is false unless a name matches.
bool CJxDbExtensionImpl::BlockHasSelfReferences(OdDbObjectId blockId, const OdString& name)
{
  const CJxString wanted(name);
  // Each block is looked into once, whatever number of references to it.
  std::unordered_set<OdDbStub*> seen;
  std::deque<OdDbObjectId> pending{blockId};
  bool first = true;
  while (!pending.empty()) {
    const OdDbObjectId id = pending.front();
    pending.pop_front();
    // The set holds the stub behind the id, which is the same for every copy of that id. Null ids
    // and blocks already looked into are dropped here.
    if (id.isNull() || !seen.insert(static_cast<OdDbStub*>(id)).second)
      continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get());
    if (block.isNull()) {
      if (first)
        return false;
      continue;
    }
    first = false;
    // The name is tested on the starting block too, without regard to case, so asking about a
    // block by its own name gives true at once.
    if (CJxString(block->getName()).equalNoCase(wanted))
      return true;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) {
      OdDbBlockReferencePtr ref = OdDbBlockReference::cast(it->entity().get());
      if (ref.isNull())
        continue;
      // A block that places itself, or places one that leads back to the
      // block asked about.
      if (ref->blockTableRecord() == id || ref->blockTableRecord() == blockId)
        return true;
      // Pushed without a look at the set; repeats fall out when they are taken from the queue.
      pending.push_back(ref->blockTableRecord());
    }
  }
  return false;
}
