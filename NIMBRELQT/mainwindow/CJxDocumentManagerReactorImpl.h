#pragma once
// Keeps the drawing windows in step with the documents: a new document's
// window goes to the main window's window manager, the active document's
// window is shown and activated, the one left loses the input, and the
// window of a document that goes away is taken out again.
#include <CJxDocumentManagerReactor.h>

class CJxDocumentManagerReactorImpl : public CJxDocumentManagerReactor {
public:
  // A new drawing starts the performance monitor's counters afresh.
  void DocumentCreateStarted(CJxDocument* document) override;
  void DocumentCreated(CJxDocument* document) override;
  void DocumentToBeDestroyed(CJxDocument*) override {}
  void DocumentDestroyed(CJxDocument* document, const CJxString& fileName) override;
  // The loaded modules hear of a drawing database attached to a document
  // or detached from it (module events 3 and 4).
  void DatabaseAttached(CJxDocument* document) override;
  void DatabaseDetached(CJxDocument* document) override;
  void DocumentToBeDeactivated(CJxDocument* document) override;
  void DocumentActivated(CJxDocument* document) override;
  void DocumentCreateCanceled(CJxDocument* document) override;
};
