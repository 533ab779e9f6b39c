#pragma once
// A drawing's reference-edit state ("REFEDIT"): the stack of the in-place
// edits' settings and the names REFEDITNAME and BEDITNAME. As a reactor of
// its drawing it tells the edit in progress (the top settings) of every
// object added, taken out, erased, brought back or changed while a
// reference is edited in place (REFEDITNAME set); while only a block is
// edited (BEDITNAME) nothing is told. Its undo copy ("REFEDITUNDO",
// CJxRefEditHistoryForUndo) watches no drawing: it holds the edits that
// undo took back, for redo.
#include <CJxDatabaseReactor.h>
#include <CJxRefEditHistory.h>
#include <deque>

class CJxDatabase;

class CJxRefEditHistoryImpl : public CJxRefEditHistory, public CJxDatabaseReactor {
public:
  // With a drawing, the history is one of its reactors until it goes.
  explicit CJxRefEditHistoryImpl(CJxDatabase* database);
  ~CJxRefEditHistoryImpl() override;
  CJxRefEditHistoryImpl(const CJxRefEditHistoryImpl&) = delete;
  CJxRefEditHistoryImpl& operator=(const CJxRefEditHistoryImpl&) = delete;

  // The drawing's table holds it: no counting of references.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  bool IsEmpty() const override { return m_stack.empty(); }
  unsigned GetStackDepth() const override { return unsigned(m_stack.size()); }
  void Pop() override;
  CJxRefEditSettings* Top() override { return m_stack.empty() ? nullptr : &m_stack.back(); }
  void Push(const CJxRefEditSettings& settings) override { m_stack.push_back(settings); }

  CJxString GetREFEDITNAME() const override { return m_refEditName; }
  void SetREFEDITNAME(const CJxString& name) override;
  CJxString GetBEDITNAME() const override { return m_blockEditName; }
  void SetBEDITNAME(const CJxString& name) override;
  CJxDatabase* GetDatabase() const { return m_database; }

  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override;
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override;

  // The makers the drawing's table of histories is given.
  static CJxHistoryStack* Make(CJxDatabase* database);

private:
  // The edit in progress, when the drawing's changes are to be told to it:
  // a reference is edited in place and there are settings.
  CJxRefEditSettings* Listening(const OdDbDatabase* db);
  void LockTop(const CJxString& name);

  std::deque<CJxRefEditSettings> m_stack;
  CJxString m_refEditName;
  CJxString m_blockEditName;
  CJxDatabase* m_database;
};

class CJxRefEditHistoryForUndo : public CJxRefEditHistoryImpl {
public:
  // Watches no drawing, whatever it is given.
  explicit CJxRefEditHistoryForUndo(CJxDatabase* = nullptr) : CJxRefEditHistoryImpl(nullptr) {}
  static CJxHistoryStack* Make(CJxDatabase* database);
};
