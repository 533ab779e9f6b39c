#pragma once
// The add-in applications manager: loads and unloads add-in applications
// by reason and keeps their list in the profile.
#include <CJxDocumentManagerReactor.h>
#include <CJxProfileManagerReactor.h>
#include <OdRxObject.h>

class CJxApplications {
public:
  virtual ~CJxApplications() = default;
};

class CJxDocument;

class CJxApplicationsImpl : public CJxApplications {
public:
  // The start-up of a drawing once its start command has run: the script of
  // the start-up switches (for the first drawing only) and the menu LISP.
  static void ExecuteDocumentStartup(CJxDocument* document);
  static void LoadMNL(CJxDocument* document);

  void Initialize() { m_initialized = true; }
  void Uninitialize() { m_initialized = false; }
  bool IsInitialized() const { return m_initialized; }
  CJxProfileManagerReactor* GetProfileManagerReactor() { return &m_profileReactor; }
  CJxDocumentManagerReactor* GetDocumentManagerReactor() { return &m_documentReactor; }
private:
  struct ProfileReactor : CJxProfileManagerReactor {};
  struct DocumentReactor : OdStaticRxObject<CJxDocumentManagerReactor> {};
  ProfileReactor m_profileReactor;
  DocumentReactor m_documentReactor;
  bool m_initialized = false;
};
