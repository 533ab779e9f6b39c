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

class CJxApplicationsImpl : public CJxApplications {
public:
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
