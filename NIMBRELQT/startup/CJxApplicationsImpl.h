#pragma once
// The add-in applications manager: the list of loadable applications (LISP
// files, add-in libraries, kit modules, extended-interface modules), which
// of them were loaded for which document, loading and unloading for a
// document by kind and reason, the list in the profile's settings under
// "/Applications", the start-up lists "startup.rx" and "acad.rx", and the
// document start-up built on them. It follows profile switches and the
// documents' lives as a reactor of both managers.
#include "CJxCIPRecorders.h"
#include <CJxApplications.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxProfileManagerReactor.h>
#include <OdRxObject.h>
#include <CJxString.h>
#include <memory>
#include <utility>
#include <vector>

class CJxDatabase;
class CJxDocument;
class CJxAppInfo;
class CJxAppInfoImpl;
class CJxSettings;

// Which entry was loaded, or tried, for which document: pairs in the order
// they were made, none twice.
class App2DocMapping {
public:
  typedef std::pair<CJxDocument*, CJxAppInfo*> Pair;
  void add(CJxDocument* document, CJxAppInfo* entry) { m_pairs.emplace_back(document, entry); }
  bool contains(CJxDocument* document, CJxAppInfo* entry) const;
  void remove(CJxDocument* document, CJxAppInfo* entry);
  void removeApp(const CJxAppInfo* entry);
  void removeDoc(CJxDocument* document);
  void clear() { m_pairs.clear(); }
  std::vector<CJxAppInfo*> findAppsByDoc(CJxDocument* document) const;
  std::vector<CJxDocument*> findDocsByApp(const CJxAppInfo* entry) const;
  size_t size() const { return m_pairs.size(); }

private:
  std::vector<Pair> m_pairs;
};

class CJxApplicationsImpl : public CJxApplications,
                            public CJxProfileManagerReactor,
                            public CJxDocumentManagerReactor {
public:
  CJxApplicationsImpl();
  ~CJxApplicationsImpl() override;

  void GetStartupSuite(std::vector<CJxAppInfo*>& out) const override;
  void GetApplicationsByDocument(CJxDocument* document, std::vector<CJxAppInfo*>& out) const override;
  void GetExtendedApiModules(std::vector<CJxAppInfo*>& out) const override;
  // Loads the application of that name for the document, entering it in
  // the list first when it is not there (with the reason "COMMAND"); the
  // pair (document, application) is remembered whatever the load gave.
  // A successful load is reported to the usage-data service. Never null.
  CJxAppInfo* LoadApplication(CJxDocument* document, const CJxString& name) override;
  // Unloads it for the document and forgets the pair: the unload's answer;
  // false when there is no such entry.
  bool UnloadApplication(CJxDocument* document, const CJxString& name) override;
  CJxAppInfo* FindApplication(const CJxString& name) const override;
  int GetAppCount() const override { return int(m_entries.size()); }
  CJxAppInfo* GetAppInfo(int index) const override;
  CJxString FormatsFilterString() const override;
  CJxString DefaultFormat() const override;
  CJxString FileDescription(const CJxString& path) const override;

  // Profile switches unload and load again the "STARTUP" entries of every
  // document; the list is read and written with the profile's settings.
  void currentProfileWillChange(const CJxString& name) override;
  void currentProfileChanged(const CJxString& name) override;
  void currentProfileWillBeReset(const CJxString& name) override;
  void currentProfileReset(const CJxString& name) override;
  void currentProfileWillBeSaved(const CJxString& name, CJxSettings* settings) override;
  void currentProfileWillBeLoaded(const CJxString& name, CJxSettings* settings) override;

  void DocumentCreated(CJxDocument* document) override;
  void DocumentToBeDestroyed(CJxDocument* document) override;
  void DocumentDestroyed(CJxDocument* document, const CJxString& fileName) override;

  // The manager is a member of the services hub, not counted.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // Loading and unloading by mask act only between these two.
  void Initialize() { m_initialized = true; }
  void Uninitialize();
  bool IsInitialized() const { return m_initialized; }
  // Every entry whose type shares a bit with the type mask and whose load
  // reasons share one with the reason mask: loaded first to last, or
  // unloaded last to first, for the document.
  void LoadModules(CJxDocument* document, int typeMask, int reasonMask);
  void UnloadModules(CJxDocument* document, int typeMask, int reasonMask);
  // The list in a settings group ("Item1", "Item2", ...); both answer true.
  bool Load(CJxSettings* settings, const CJxString& group);
  bool Save(CJxSettings* settings, const CJxString& group);
  // The modules of "startup.rx" (kit modules) and "acad.rx"
  // (extended-interface modules), found on the support path; one not found
  // is reported only when a drawing is given.
  void LoadStartupRx(const CJxDatabase* database);
  void LoadAcadRx(const CJxDatabase* database);
  CJxAppInfoImpl* Add(const CJxString& path);
  void Remove(const CJxAppInfo* entry);
  // Every entry whose load reasons share a bit with the mask.
  void RemoveAll(int reasonMask);
  void Clear();
  void updateMapping(CJxDocument* document, CJxAppInfo* entry);
  void removeFromMapping(CJxAppInfo* entry) { m_mapping.removeApp(entry); }
  void removeFromMapping(CJxDocument* document) { m_mapping.removeDoc(document); }
  // The plug-in recorder, handed to the usage-data service and started on
  // first use; null without a service.
  CJxCIPPluginRecorder* GetPluginRecorder();
  void OnDocumentCreated(CJxDocument*) {}
  void OnDocumentToBeDestroyed(CJxDocument* document) { UnloadModules(document, 6, 63); }
  static CJxString GetKeyName() { return CJxString(L"/Applications"); }

  // The start-up of a drawing once its start command has run: the LISP
  // start-up, the LISP files and add-ins of the start-up list, the kit
  // modules of "startup.rx", the drawing's LSPALOAD file, the script of the
  // start-up switches (for the first drawing only) and the menu LISP.
  static void ExecuteDocumentStartup(CJxDocument* document);
  static void LoadMNL(CJxDocument* document);

  CJxProfileManagerReactor* GetProfileManagerReactor() { return this; }
  CJxDocumentManagerReactor* GetDocumentManagerReactor() { return this; }

private:
  void LoadRxList(const CJxDatabase* database, const wchar_t* listName, const QString& extension, int type);

  std::vector<std::unique_ptr<CJxAppInfoImpl>> m_entries;
  App2DocMapping m_mapping;
  bool m_initialized = false;
  CJxCIPPluginRecorder m_pluginRecorder;
  bool m_recorderRegistered = false;
};
