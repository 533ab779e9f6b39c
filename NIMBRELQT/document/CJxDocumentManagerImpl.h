#pragma once
// The application's documents: the list in creation order, their numbers,
// the active one, the document events and the closing of documents. New and
// open drawings are made in two phases: the document is created and sent
// "._DOCINIT", whose command calls back to make or read the drawing.
#include <CJxDocumentManager.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxDatabase.h>
#include <OdArray.h>
#include <OdResBuf.h>
#include <QString>
#include <vector>

class CJxDocumentImpl;
class CJxDatabase;

class CJxDocumentManagerImpl : public CJxDocumentManager {
public:
  CJxDocumentManagerImpl();
  ~CJxDocumentManagerImpl() override;

  CJxDocument* NewDocument(const CJxString& templateName, unsigned long mode, const OdString& kitText,
                           const CJxString& documentName) override;
  CJxDocument* OpenDocument(const CJxString& fileName, OdCodePageId* codePage, unsigned long flags,
                            const OdString& password) override;
  void CloseDocument(CJxDocument* document) override;
  CJxDocument* GetActiveDocument() const override { return m_active; }
  CJxDocument* SetActiveDocument(CJxDocument* document) override { return SetActiveDocumentImpl(document); }
  CJxDocument* SetActiveDocument(QWidget* window) override { return SetActiveDocumentImpl(window); }
  OdUInt16 GetDocumentCount() const override { return OdUInt16(m_documents.size()); }
  CJxDocument* GetDocumentByIndex(OdUInt16 index) const override;
  CJxDocument* GetDocumentByJxNumber(OdUInt16 number) const override;
  CJxDocument* GetDocumentByFileName(const CJxString& fileName) const override;
  CJxDocument* GetJxDocument(const OdDbDatabase* database) const override;
  void AddReactor(CJxDocumentManagerReactor* reactor) override;
  void RemoveReactor(CJxDocumentManagerReactor* reactor) override;
  CJxDocumentIteratorPtr CreateDocumentIterator() override;
  CJxDocument* SetActiveDocumentImpl(CJxDocument* document) override;
  CJxDocument* SetActiveDocumentImpl(QWidget* window) override;
  void OnIdle() override;

  // Closes every document, the last-created first.
  void Destroy();
  // The smallest number no open document has.
  OdInt16 GetFreeJxNumber() const;
  void CancelDocumentCreation(CJxDocumentImpl* document, CJxDocument* second);
  // Recognises a drawing kind from the first bytes of a file.
  static bool guessFormat(const QString& fileName, QString& format);
  // The template the last new drawing of the current profile was made from.
  // The last template a new drawing was based on in the current profile,
  // folder and name; empty when none was.
  CJxString GetLastNewFileTemplatePath() const;
  void SetLastNewFileTemplatePath(const CJxString& templateFile);
  // Opened with colour-dependent plot styles where the preference asks it.
  static void ConvertToColourDependentPlotStyles(CJxDatabase* db);
  bool HasReactor(const CJxDocumentManagerReactor* reactor) const;
  // The registered reactors, in registration order.
  std::vector<CJxDocumentManagerReactor*> GetReactors() const;

  typedef void (CJxDocumentManagerReactor::*DocFn)(CJxDocument*);
  typedef void (CJxDocumentManagerReactor::*DocTextFn)(CJxDocument*, const CJxString&);
  typedef void (CJxDocumentManagerReactor::*DocTextIntsFn)(CJxDocument*, const CJxString&, int, int);
  typedef void (CJxDocumentManagerReactor::*BoolFn)(bool);
  // Delivers one event to the reactors present when it began.
  void DoReactorCall(CJxDocument* document, const CJxString& text, int a, int b, bool flag, DocFn f1,
                     DocTextFn f2, DocTextIntsFn f3, BoolFn f4);

  void Fire_DocumentCreateStarted(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentCreateStarted, nullptr, nullptr, nullptr); }
  void Fire_DocumentCreated(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentCreated, nullptr, nullptr, nullptr); }
  void Fire_DocumentToBeDestroyed(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentToBeDestroyed, nullptr, nullptr, nullptr); }
  void Fire_DocumentDestroyed(CJxDocument* d, const CJxString& file) { DoReactorCall(d, file, 0, 0, false, nullptr, &CJxDocumentManagerReactor::DocumentDestroyed, nullptr, nullptr); }
  void Fire_DatabaseAttached(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DatabaseAttached, nullptr, nullptr, nullptr); }
  void Fire_DatabaseDetached(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DatabaseDetached, nullptr, nullptr, nullptr); }
  void Fire_DocumentToBeActivated(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentToBeActivated, nullptr, nullptr, nullptr); }
  void Fire_DocumentToBeDeactivated(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentToBeDeactivated, nullptr, nullptr, nullptr); }
  void Fire_DocumentActivated(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentActivated, nullptr, nullptr, nullptr); }
  void Fire_DocumentCreateCanceled(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentCreateCanceled, nullptr, nullptr, nullptr); }
  void Fire_DocumentBecameCurrent(CJxDocument* d) { DoReactorCall(d, {}, 0, 0, false, &CJxDocumentManagerReactor::DocumentBecameCurrent, nullptr, nullptr, nullptr); }
  void Fire_DocumentActivationModified(bool on) { DoReactorCall(nullptr, {}, 0, 0, on, nullptr, nullptr, nullptr, &CJxDocumentManagerReactor::DocumentActivationModified); }
  void Fire_DocumentPreOpen(CJxDocument* d, const CJxString& file, int codePage, int flags) { DoReactorCall(d, file, codePage, flags, false, nullptr, nullptr, &CJxDocumentManagerReactor::DocumentPreOpen, nullptr); }

  // For tests: list a document made elsewhere as the manager does.
  void AppendDocument(CJxDocument* document);

private:
  CJxDocument* NewDocumentCallback(const CJxString& templateName, const StartRecord& record,
                                   const CJxString& documentName);
  CJxDocument* OpenDocumentCallback(const CJxString& fileName, OdCodePageId* codePage, const StartRecord& record,
                                    const OdString& password);
  CJxDocumentImpl* CreateListedDocument(bool open, const CJxString& requestedFile);
  CJxDatabasePtr readThroughIO(const CJxString& fileName, const QString& kind, CJxFileData& data);
  void RecoverInto(CJxDocumentImpl* document, const CJxString& fileName, const StartRecord& record,
                   const OdString& password);
  CJxDocument* SendStartList(CJxDocumentImpl* document, OdResBufPtr list);

  std::vector<CJxDocumentPtr> m_documents;
  std::vector<CJxDocumentManagerReactor*> m_reactors;
  unsigned m_deliveryDepth = 0;
  CJxDocument* m_active = nullptr;
};
