#pragma once
// What the documents need of the main window above them: when a document
// comes to rest, the drawings handed over while a command ran are opened.
// The application registers the hook of its main window; without one
// nothing happens.
class CJxDocumentUIHook {
public:
  virtual ~CJxDocumentUIHook();

  virtual void OpenQueuedDocuments() {}

  // The registered hook; null while there is none.
  static CJxDocumentUIHook* Get();
  static void Register(CJxDocumentUIHook* hook);
};
