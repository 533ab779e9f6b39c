#pragma once
// The add-in applications manager: loads and unloads add-in applications
// by reason and keeps their list in the profile.
#include <CJxApplications.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxProfileManagerReactor.h>
#include <OdRxObject.h>
#include <CJxString.h>
#include <memory>
#include <utility>
#include <vector>

class CJxDocument;
class CJxAppInfo;
class CJxAppInfoImpl;

class CJxApplicationsImpl : public CJxApplications {
public:
  CJxApplicationsImpl();
  ~CJxApplicationsImpl() override;

  // Loads the application of that name for the document, entering it in
  // the list first when it is not there (with the reason "command"); the
  // pair (document, application) is remembered whatever the load gave.
  // Never null.
  CJxAppInfo* LoadApplication(CJxDocument* document, const CJxString& name) override;
  // Unloads it for the document and forgets the pair: true when it was
  // found and unloaded.
  bool UnloadApplication(CJxDocument* document, const CJxString& name) override;
  // The entry whose file name is the name, else the kit module of that
  // application name (with or without ".TX"); null when none.
  CJxAppInfo* FindApplication(const CJxString& name) const;
  CJxAppInfoImpl* Add(const CJxString& path);
  int GetAppCount() const { return int(m_entries.size()); }
  CJxAppInfo* GetAppInfo(int index) const;
  // The applications loaded, or tried, for a document, in load order.
  std::vector<CJxAppInfo*> GetApplicationsByDocument(CJxDocument* document) const;
  // Forgets every pair of the document (it is going away).
  void RemoveFromMapping(CJxDocument* document);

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
  std::vector<std::unique_ptr<CJxAppInfoImpl>> m_entries;
  std::vector<std::pair<CJxDocument*, CJxAppInfo*>> m_mapping;
  ProfileReactor m_profileReactor;
  DocumentReactor m_documentReactor;
  bool m_initialized = false;
};
