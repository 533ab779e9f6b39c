#pragma once
// A drawing's previous coordinate systems ("CCS" in its table of
// histories): one stack for model space and one for paper space, of which
// every operation works on the one of the space active in the drawing
// (model space while the model tab or a viewport of a layout is active). A
// system equal to the top is not pushed again; there is no depth limit. A
// top that names a UCS erased since is made unnamed before it is used.
#include <CJxCCSInfo.h>
#include <CJxDatabaseReactor.h>
#include <CJxHistoryStack.h>
#include <deque>

class CJxDatabase;
class OdDbDatabase;

class CJxUCSHistory : public CJxHistoryStack, public CJxDatabaseReactor {
public:
  explicit CJxUCSHistory(CJxDatabase* database);
  ~CJxUCSHistory() override;
  CJxUCSHistory(const CJxUCSHistory&) = delete;
  CJxUCSHistory& operator=(const CJxUCSHistory&) = delete;

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  bool IsEmpty() const override;
  unsigned GetStackDepth() const override;
  void Pop() override;
  // The top of the current space's stack; null when it is empty.
  const CJxCCSInfo* Top();
  void Push(const CJxCCSInfo& info);
  void headerSysVarWillChange(const OdDbDatabase*, const OdString&) override {}

  // Whether the drawing works in model space now: the model tab, or a
  // viewport of a layout (CVPORT above 1).
  static bool IsModelModeActive(const OdDbDatabase* database);
  static CJxHistoryStack* Make(CJxDatabase* database);

private:
  std::deque<CJxCCSInfo>& Current() const;

  mutable std::deque<CJxCCSInfo> m_model;
  mutable std::deque<CJxCCSInfo> m_paper;
  CJxDatabase* m_database;
};
