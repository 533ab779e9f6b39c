#pragma once
// A drawing's table of named history stacks. It owns the stacks. Each kind
// of stack is made by the part of the application it belongs to, which
// installs its maker under the stack's name; a new table makes one stack of
// every installed kind, in the order of the standard names.
#include <CJxDatabaseHistory.h>
#include <CJxHistoryStack.h>
#include <map>
#include <vector>

class CJxDatabase;

class CJxDatabaseHistoryImpl : public CJxDatabaseHistory {
public:
  // Makes the stack of one kind for a drawing (the drawing may be null).
  typedef CJxHistoryStack* (*StackMaker)(CJxDatabase* database);

  explicit CJxDatabaseHistoryImpl(CJxDatabase* database);
  ~CJxDatabaseHistoryImpl() override;
  CJxDatabaseHistoryImpl(const CJxDatabaseHistoryImpl&) = delete;
  CJxDatabaseHistoryImpl& operator=(const CJxDatabaseHistoryImpl&) = delete;

  CJxHistoryStack* Get(const CJxString& name) override;
  void Add(const CJxString& name, CJxHistoryStack* stack) override;
  CJxDatabase* GetDatabase() const { return m_database; }

  // The names every drawing's table holds, in the order they are made:
  // "VERTEXMARKER", "CCS", "REFEDIT", "REFEDITUNDO", "FINDFILEDATA",
  // "LASTDIM", "AUTOSAVE".
  static const std::vector<CJxString>& StandardNames();
  // Installs (or with null removes) the maker of a kind; answers the one it replaced.
  static StackMaker SetStackMaker(const CJxString& name, StackMaker maker);

private:
  struct Less {
    bool operator()(const CJxString& a, const CJxString& b) const { return a.compare(b) < 0; }
  };
  std::map<CJxString, CJxHistoryStack*, Less> m_stacks;
  CJxDatabase* m_database;
};
