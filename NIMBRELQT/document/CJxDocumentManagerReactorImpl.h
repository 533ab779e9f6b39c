#pragma once
// Keeps the drawing windows in step with the documents: a new document's
// window goes to the main window's window manager, the active document's
// window is shown and activated, the one left loses the input, and the
// window of a document that goes away is taken out again.
#include <CJxDocumentManagerReactor.h>

class CJxDocumentManagerReactorImpl : public CJxDocumentManagerReactor {
public:
  void DocumentCreated(CJxDocument* document) override;
  void DocumentDestroyed(CJxDocument* document, const CJxString& fileName) override;
  void DocumentToBeDeactivated(CJxDocument* document) override;
  void DocumentActivated(CJxDocument* document) override;
  void DocumentCreateCanceled(CJxDocument* document) override;
};
