#pragma once
// Follows the external-reference symbols of the open documents: when a
// drawing is attached to a document, the external references it holds that
// hang from nothing in it (neither inserted nor nested under a reference it
// inserts) are detached, as one undoable step named on the command line.
// The drawing is then changed, so nothing reaches its file unless it is
// saved.
#include <CJxDocumentManagerReactor.h>

class CJxXrefSymbolsReactor : public CJxDocumentManagerReactor {
public:
  void DatabaseAttached(CJxDocument* document) override;
};
