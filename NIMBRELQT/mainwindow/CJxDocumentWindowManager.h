#pragma once
// Keeps the drawing windows of the documents. Documents are shown inside
// the main window (not as separate top-level windows).
class CJxDocumentWindowManager {
public:
  bool IsTopLevelMode() const { return false; }
  // The last document window size is remembered in top-level mode only.
  void LoadSettings() {}
  void SaveSettings() {}
};
