#pragma once
// The application's listener of the documents' selection prompts, one for
// all documents: while the host asks for a selection, the active document's
// selection manager hears the prompt's set, and what a pick took becomes
// that manager's previous selection.
#include <CJxInputContextReactor.h>

class CJxDocument;
class vqApplication_o;
class vqSelectionManager_o;

class vqInputContextReactor : public CJxInputContextReactor
{
public:
  void SetApplication(vqApplication_o* application) { m_pApplication = application; }
  void SetDocument(CJxDocument* document) { m_pDocument = document; }
  CJxDocument* GetDocument() const { return m_pDocument; }
  // The selection manager of the host's active document (made on demand);
  // null without an application or a document.
  vqSelectionManager_o* GetSelectionManager();

  void BeginSSGet(CJxUserIO* io) override;
  void EndSSGet(int result, CJxUserIO* io) override;
  using CJxInputContextReactor::EndEntsel;
  void EndEntsel(int result, CJxUserIO* io, const OdArray<OdDbObjectId>& picked) override;

private:
  vqApplication_o* m_pApplication = nullptr;
  CJxDocument* m_pDocument = nullptr;
};
