#pragma once
// What the variable tests stand on: the kit started with the application's
// kit services, a services hub that hands out the host services and one
// document, and a drawing class of the kit that holds the drawing's
// variables (in place of the document subsystem's drawing wrapper).
#include "CJxHostAppServicesImpl.h"
#include "CJxStubSystemServices.h"
#include "CJxVariableImpl.h"
#include "CODASystemServices.h"
#include "JxDatabaseVariables.h"
#include "JxSysVarRegistration.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxFileBuf.h>
#include <CJxFileData.h>
#include <CJxSystemServices.h>
#include <OdEditor.h>
#include <OdKit.h>
#include <OdSysVarDictionary.h>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

class CJxTestDatabase : public CJxDatabase {
  KIT_RX_DECLARE(CJxTestDatabase)
public:
  JX_DATABASE_VARIABLES(CJxTestDatabase)

  CJxTestDatabase() { CJxVariableImpl::SetVariablesDefault(this); }

  bool SaveFile(const CJxFileData*, bool) override { return false; }
  bool LockFile(bool) override { return false; }
  CJxUnitsFormatter* GetUnitsFormatter() const override { return nullptr; }
  CJxFileData* GetFileData() const override { return m_file; }
  void* GetJxGsModel() override { return nullptr; }
  CJxRecentlyErased* GetRecentlyErased() override { return nullptr; }
  void StartUndoRecord(const CJxString&) override { startUndoRecord(); }
  void ResetTime() override {}
  CJxDatabaseHistory* GetDatabaseHistory() override { return m_history; }
  int BlockPurge(OdDbObjectId, bool) override { return 0; }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }
  // No document window shows a drawing of its own.
  OdGsView* GetGsView(OdDbObjectId) const override { return nullptr; }
  bool IsModified() const override { return false; }
  void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* recordClass) override
  {
    if (!CJxVariableImpl::ReplayUndo(this, filer, recordClass))
      CJxDatabase::applyPartialUndo(filer, recordClass);
  }

  const std::vector<CJxDatabaseReactor*>& GetDatabaseReactors() const { return m_reactors; }
  void AddJxReactor(CJxDatabaseReactor* reactor) { m_reactors.push_back(reactor); }
  void RemoveJxReactor(CJxDatabaseReactor* reactor)
  {
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
  }
  bool IsTitled() const { return m_titled; }
  void SetTitled(bool on) { m_titled = on; }
  CJxString GetPreviousCommandName() const { return CJxString(); }
  void SetFileData(CJxFileData* file) { m_file = file; }
  // The drawing's table of histories; none unless a test gives one.
  CJxDatabaseHistory* m_history = nullptr;

private:
  std::vector<CJxDatabaseReactor*> m_reactors;
  std::set<OdDbObjectId> m_blocked;
  CJxFileData* m_file = nullptr;
  bool m_titled = true;
};
typedef OdSmartPtr<CJxTestDatabase> CJxTestDatabasePtr;

// The host services with the test drawing as the class of new drawings.
class CJxTestHostAppServices : public CJxHostAppServicesImpl {
public:
  OdRxClass* databaseClass() const override { return CJxTestDatabase::desc(); }
};

class CJxTestDocument : public CJxDocument {
public:
  CJxDatabase* GetJxDatabase() const override { return m_drawing; }
  CJxUserIO* GetJxUserIO() override { return m_io; }
  QWidget* GetOverallWindow() const override { return nullptr; }
  QWidget* GetDocumentWindow() const override { return nullptr; }
  bool IsCommandOutputSuppressed() const override { return false; }
  bool IsValid() const override { return true; }
  CJxScriptEngine* GetJxScriptEngine() override { return nullptr; }
  CJxActionRecorder* GetActionRecorder() const override { return m_recorder; }
  CJxDatabase* m_drawing = nullptr;
  CJxUserIO* m_io = nullptr;
  CJxActionRecorder* m_recorder = nullptr;
};

class CJxTestDocumentManager : public CJxDocumentManager {
public:
  CJxDocument* NewDocument(const CJxString&, unsigned long, const OdString&, const CJxString&) override { return nullptr; }
  CJxDocument* OpenDocument(const CJxString&, OdCodePageId*, unsigned long, const OdString&) override { return nullptr; }
  void CloseDocument(CJxDocument*) override {}
  CJxDocument* GetActiveDocument() const override { return m_active; }
  CJxDocument* SetActiveDocument(CJxDocument* document) override { return m_active = document; }
  CJxDocument* SetActiveDocument(QWidget*) override { return m_active; }
  OdUInt16 GetDocumentCount() const override { return OdUInt16(m_documents.size()); }
  CJxDocument* GetDocumentByIndex(OdUInt16 index) const override { return index < m_documents.size() ? m_documents[index] : nullptr; }
  CJxDocument* GetDocumentByJxNumber(OdUInt16 number) const override
  {
    for (CJxDocument* d : m_documents)
      if (d->GetJxNumber() == OdInt16(number))
        return d;
    return nullptr;
  }
  CJxDocument* GetDocumentByFileName(const CJxString&) const override { return nullptr; }
  CJxDocument* GetJxDocument(const OdDbDatabase* database) const override
  {
    for (CJxDocument* d : m_documents)
      if (d->GetJxDatabase() == database)
        return d;
    return nullptr;
  }
  void AddReactor(CJxDocumentManagerReactor*) override {}
  void RemoveReactor(CJxDocumentManagerReactor*) override {}
  CJxDocumentIteratorPtr CreateDocumentIterator() override { return CJxDocumentIteratorPtr(); }
  CJxDocument* SetActiveDocumentImpl(CJxDocument* document) override { return m_active = document; }
  CJxDocument* SetActiveDocumentImpl(QWidget*) override { return m_active; }
  void OnIdle() override {}

  std::vector<CJxDocument*> m_documents;
  CJxDocument* m_active = nullptr;
};

// A services hub that knows the host services, the documents and whatever
// main window, user interface and profiles a test gives it, and keeps what
// is written to the command line and asked in message boxes.
class CJxTestHub : public CJxStubSystemServices {
public:
  void Write(const CJxString& text, CJxDocument*) override { lines.append(text.toQString()); }
  void WriteLine(const CJxString& text, CJxDocument*) override { lines.append(text.toQString()); }
  int MessageBox(const CJxString& text, const CJxString& caption, unsigned int flags) const override
  {
    boxes.append(caption.toQString() + QStringLiteral("|") + text.toQString() + QStringLiteral("|") +
                 QString::number(flags));
    return boxAnswer;
  }
  CJxDocumentManager* GetJxDocumentManager() override { return &documents; }
  OdDbHostAppServices* GetHostAppServices() override { return host; }
  OdCodePageId GetSystemCodepage() const override { return codePage; }
  void SetSystemCodepage(OdCodePageId cp) override { codePage = cp; }
  CJxString GetVersion() override { return CJxString(L"1.2.3.4"); }
  CJxMainFrame* GetMainFrame() override { return frame; }
  CJxUI* GetJxUI() override { return ui; }
  CJxProfileManager* GetJxProfileManager() override { return profiles; }
  CJxIO* GetJxIO() override { return io; }

  CJxHostAppServicesImpl* host = nullptr;
  CJxIO* io = nullptr;
  CJxTestDocumentManager documents;
  CJxMainFrame* frame = nullptr;
  CJxUI* ui = nullptr;
  CJxProfileManager* profiles = nullptr;
  mutable QStringList lines;
  mutable QStringList boxes;
  int boxAnswer = 7;
  OdCodePageId codePage = CP_ANSI_1252;
};

// Counts the editor's variable notifications by name, in order.
class CJxTestEditorReactor : public OdEditorReactor {
public:
  void sysVarWillChange(OdDbDatabase* db, const OdString& name) override
  {
    events.push_back(QStringLiteral("will:") + QString::fromStdWString(name.str()));
    drawings.push_back(db);
  }
  void sysVarChanged(OdDbDatabase* db, const OdString& name) override
  {
    events.push_back(QStringLiteral("changed:") + QString::fromStdWString(name.str()));
    drawings.push_back(db);
  }
  void addRef() override {}
  void release() override {}
  std::vector<QString> events;
  std::vector<OdDbDatabase*> drawings;
};

// The kit started with the application's kit services, the hub registered,
// the host services made and every variable registered, once per program.
class CJxSysVarEnvironment {
public:
  static CJxSysVarEnvironment& instance();
  CJxTestHub hub;
  CJxTestHostAppServices* host = nullptr;
  OdStaticRxObject<CODASystemServices> kitServices;
  CJxTestEditorReactor editorReactor;
  // The getter and setter of each entry the kit had made before the
  // registry ran, by name in capitals.
  struct KitEntry {
    OdSysVarGetFn getter;
    OdSysVarSetFn setter;
  };
  std::map<QString, KitEntry> kitEntries;

  // A new drawing of the test class, made by the host services.
  CJxTestDatabasePtr newDrawing();
  OdSysVarDictionary* dictionary() const { return odSysVarDictionary(); }

private:
  CJxSysVarEnvironment();
};
