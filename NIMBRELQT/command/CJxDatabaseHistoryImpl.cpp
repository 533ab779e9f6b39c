/*
 * Builds a drawing's history stacks from makers registered under fixed names, and deletes them
 * with the table. Makers are shared by the whole process, stacks belong to one table, so a maker
 * installed later does not reach tables that already exist.
 */
#include "CJxDatabaseHistoryImpl.h"

namespace {
// A function-local static is built on first use, so a maker can be installed even during static
// initialization of another source file.
std::map<CJxString, CJxDatabaseHistoryImpl::StackMaker>& makers()
{
  static std::map<CJxString, CJxDatabaseHistoryImpl::StackMaker> all;
  return all;
}
}

const std::vector<CJxString>& CJxDatabaseHistoryImpl::StandardNames()
{
  static const std::vector<CJxString> names = {
    CJxString(L"VERTEXMARKER"), CJxString(L"CCS"), CJxString(L"REFEDIT"), CJxString(L"REFEDITUNDO"),
    CJxString(L"FINDFILEDATA"), CJxString(L"LASTDIM"), CJxString(L"AUTOSAVE")};
  return names;
}

CJxDatabaseHistoryImpl::StackMaker CJxDatabaseHistoryImpl::SetStackMaker(const CJxString& name, StackMaker maker)
{
  StackMaker previous = nullptr;
  auto it = makers().find(name);
  if (it != makers().end()) {
    previous = it->second;
    makers().erase(it);
  }
  if (maker)
    makers()[name] = maker;
  return previous;
}

CJxDatabaseHistoryImpl::CJxDatabaseHistoryImpl(CJxDatabase* database) : m_database(database)
{
  // The destructor does not run for an object whose constructor throws, so the stacks made so far
  // are deleted here.
  try {
    for (const CJxString& name : StandardNames()) {
      auto it = makers().find(name);
      if (it == makers().end())
        continue;
      // The undo copy of the reference-edit state belongs to no drawing.
      CJxHistoryStack* stack = it->second(name == L"REFEDITUNDO" ? nullptr : database);
      // A maker may decline with null; Get then answers null for that name, as it does for a kind
      // with no maker.
      if (stack)
        Add(name, stack);
    }
  } catch (...) {
    for (auto& kv : m_stacks)
      delete kv.second;
    m_stacks.clear();
    throw;
  }
}

CJxDatabaseHistoryImpl::~CJxDatabaseHistoryImpl()
{
  for (auto& kv : m_stacks)
    delete kv.second;
  m_stacks.clear();
}

CJxHistoryStack* CJxDatabaseHistoryImpl::Get(const CJxString& name)
{
  auto it = m_stacks.find(name);
  return it == m_stacks.end() ? nullptr : it->second;
}

void CJxDatabaseHistoryImpl::Add(const CJxString& name, CJxHistoryStack* stack)
{
  auto it = m_stacks.find(name);
  if (it != m_stacks.end()) {
    // Adding the stack already held must change nothing: the replacement below would delete it and
    // keep a dangling pointer.
    if (it->second == stack)
      return;
    delete it->second;
    it->second = stack;
    return;
  }
  m_stacks[name] = stack;
}
