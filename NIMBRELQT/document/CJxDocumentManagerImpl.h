#pragma once
// The application's documents: numbering, list, activation, reactors.
#include <CJxDocumentManager.h>
#include <CJxDocumentManagerReactor.h>
#include <vector>

class CJxDocumentManagerImpl : public CJxDocumentManager {
public:
  CJxDocumentManagerImpl();
  ~CJxDocumentManagerImpl() override;

  CJxDocument* GetActiveDocument() const override { return m_active; }
  unsigned GetDocumentCount() const override { return unsigned(m_documents.size()); }
  void AddReactor(CJxDocumentManagerReactor* reactor) override;
  void RemoveReactor(CJxDocumentManagerReactor* reactor) override;
  bool HasReactor(const CJxDocumentManagerReactor* reactor) const;

  // How a drawing is opened (see OpenDocument).
  struct OpenOptions {
    int mode = 0;
    int flags = 0;
    int reserved = 0;
    int codePage = -1;
    int readOnly = 0;
  };
  // Opens a drawing file as a new document; null when it cannot be opened.
  CJxDocument* OpenDocument(const CJxString& path, OdCodePageId codePage, const OpenOptions& options,
                            const CJxString& password);
  // Creates a new drawing from a template (empty: the default drawing).
  CJxDocument* NewDocument(const CJxString& templatePath, int flags, const CJxString& password,
                           const CJxString& name);
  // The template the last new drawing of the current profile was made from.
  CJxString GetLastNewFileTemplatePath() const;

  // Closes every document, the last first.
  void Destroy();
  // Idle time reaches every document.
  void OnIdle();

private:
  std::vector<CJxDocumentPtr> m_documents;
  CJxDocument* m_active = nullptr;
  // Reactors may change while they are being delivered to: a removal nulls
  // the entry, nulls are compacted only at depth 0.
  std::vector<CJxDocumentManagerReactor*> m_reactors;
  int m_deliveryDepth = 0;
};
