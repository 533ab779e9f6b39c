#pragma once
// A document's working selection set: the objects that belong to the
// reference edit in progress. It selects like any selection set of the
// drawing; an object added on its own, outside a selection under way,
// counts as a whole selection for the set's reactors (one started and one
// ended selection each).
#include <CJxSelectionSetImpl.h>

class CJxDocumentImpl;

class CJxWorkingSelectionSet : public CJxSelectionSetImpl {
public:
  CJxWorkingSelectionSet(CJxDocumentImpl* document, OdDbDatabase* database);
  CJxDocumentImpl* Document() const { return m_document; }
  // Takes the object in; answers true.
  bool Append(const OdDbObjectId& id, bool unused = false);

private:
  CJxDocumentImpl* m_document;   // not owned
};
