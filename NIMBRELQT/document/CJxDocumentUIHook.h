#pragma once
// What the documents need of the main window above them: when a document
// comes to rest, the drawings handed over while a command ran are opened;
// when a drawing's display settings change, the status bar shows them.
// The application registers the hook of its main window; without one
// nothing happens.
class CJxDocument;

class CJxDocumentUIHook {
public:
  virtual ~CJxDocumentUIHook();

  virtual void OpenQueuedDocuments() {}

  // The status bar: the drawing-aid switches of the document's drawing
  // anew, and the grid, snap, line-weight and model-space switches.
  virtual void UpdateButtons(CJxDocument* /*document*/) {}
  virtual void OnGRIDChanged(bool /*on*/) {}
  virtual void OnSNAPChanged(bool /*on*/) {}
  virtual void OnLWTChanged(bool /*on*/) {}
  virtual void OnMODELChanged(bool /*paperSpace*/) {}

  // The registered hook; null while there is none.
  static CJxDocumentUIHook* Get();
  static void Register(CJxDocumentUIHook* hook);
};
