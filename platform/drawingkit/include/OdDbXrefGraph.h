#pragma once
// The graph of a drawing's external references: the host drawing's node,
// one node for each external-reference block of it and of every drawing
// loaded for one, and edges from a node to the references it makes. A
// loaded drawing refers to every reference block it holds. The host refers
// to the blocks it inserts; a reference block the host holds but inserts
// nowhere hangs from the loaded reference whose drawing holds a block of
// the same name (the host's copy of a nested reference), else from nothing:
// it is orphaned. A reference whose drawing was not loaded (found nowhere,
// or leading back to a file it is nested in) is a node with no drawing and
// no edges out.
#include "OdDbObjectId.h"
#include "OdString.h"
#include "OdTypes.h"
#include <memory>
#include <vector>

class OdDbDatabase;

class ODKIT_API OdDbXrefGraphNode {
public:
  OdString name() const { return m_name; }
  // The external-reference block (null for the host's node).
  OdDbObjectId btrId() const { return m_btrId; }
  // The drawing of the node, null when none was loaded.
  OdDbDatabase* database() const { return m_db; }
  int numOut() const { return int(m_out.size()); }
  OdDbXrefGraphNode* out(int index) const { return m_out[size_t(index)]; }
  int numIn() const { return int(m_in.size()); }
  OdDbXrefGraphNode* in(int index) const { return m_in[size_t(index)]; }

private:
  friend class OdDbXrefGraph;
  OdString m_name;
  OdDbObjectId m_btrId;
  OdDbDatabase* m_db = nullptr;
  std::vector<OdDbXrefGraphNode*> m_out, m_in;
};

class ODKIT_API OdDbXrefGraph {
public:
  OdDbXrefGraph() = default;
  OdDbXrefGraph(const OdDbXrefGraph&) = delete;
  OdDbXrefGraph& operator=(const OdDbXrefGraph&) = delete;

  // Builds the graph of the drawing (emptied first); ghosts (references
  // whose blocks are erased) only with includeGhosts.
  static void getFrom(OdDbDatabase* db, OdDbXrefGraph& graph, bool includeGhosts = false);
  void reset() { m_nodes.clear(); }
  int numNodes() const { return int(m_nodes.size()); }
  OdDbXrefGraphNode* xrefNode(int index) const { return m_nodes[size_t(index)].get(); }
  // The node of an external-reference block, null when the graph has none.
  OdDbXrefGraphNode* xrefNode(const OdDbObjectId& btrId) const;
  OdDbXrefGraphNode* hostDwg() const { return m_nodes.empty() ? nullptr : m_nodes.front().get(); }

private:
  std::vector<std::unique_ptr<OdDbXrefGraphNode>> m_nodes;
};

// Loads the drawings of the external references of a drawing read from a
// file, and of the drawings loaded for them, each found through the host's
// findFile (external-reference drawing) beside the drawing that refers to
// it and read read-only; a file that one it is nested in already is, is
// not loaded again. The editor's reactors hear beginAttach and endAttach of
// each, and the host's database extension is asked about every reference
// of the drawing itself for cycles (it reports them). The kit's readFile of
// the host services does this for the drawings it reads.
ODKIT_API void odDbLoadXrefs(OdDbDatabase* db);
