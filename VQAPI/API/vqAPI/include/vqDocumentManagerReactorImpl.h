#pragma once
// The application object's listener of the host's document manager: API
// documents are made for new documents (which get the module's LISP
// functions) and die with theirs; activation passes on the messages that
// waited for a command line.
#include "vqInputContextReactor.h"
#include <CJxDocumentManagerReactor.h>

class CJxDocumentManager;
class vqApplication_o;

class vqDocumentManagerReactorImpl : public CJxDocumentManagerReactor
{
public:
  vqDocumentManagerReactorImpl();
  ~vqDocumentManagerReactorImpl() override;

  void SetApplication(vqApplication_o* application)
  {
    m_pApplication = application;
    m_InputContextReactor.SetApplication(application);
  }
  vqInputContextReactor& GetInputContextReactor() { return m_InputContextReactor; }
  // Takes the shared input-context reactor off every open document.
  void DetachInputContextReactor(CJxDocumentManager* manager);

  void DocumentCreated(CJxDocument* document) override;
  void DocumentToBeDestroyed(CJxDocument* document) override;
  void DocumentDestroyed(CJxDocument* document, const CJxString& fileName) override;
  void DocumentActivated(CJxDocument* document) override;
  void DocumentPreOpen(CJxDocument* document, const CJxString& fileName, int codePage, int flags) override;

private:
  vqApplication_o* m_pApplication = nullptr;
  // Shared by every document's user-input object.
  vqInputContextReactor m_InputContextReactor;
};
