#include "OdEdCommand.h"
#include "CJxRootExtension.h"
#include "OdEditor.h"
#include "OdRxDictionary.h"
#include "OdError.h"
#include <algorithm>

KIT_RX_DEFINE(OdEdCommandContext, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdEdCommand, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdEdCommandStackReactor, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdEdCommandStack, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdEdCommandStack>))

OdEdCancel::~OdEdCancel() = default;

OdEdCommandStack::OdEdCommandStack() = default;
OdEdCommandStack::~OdEdCommandStack() = default;

OdEdCommandStack::Group* OdEdCommandStack::findGroup(const OdString& name)
{
  for (Group& g : m_groups)
    if (g.name.iCompare(name) == 0)
      return &g;
  return nullptr;
}

const OdEdCommandStack::Group* OdEdCommandStack::findGroup(const OdString& name) const
{
  return const_cast<OdEdCommandStack*>(this)->findGroup(name);
}

void OdEdCommandStack::addCommand(OdEdCommand* cmd)
{
  if (!cmd)
    throw OdError(eNullObjectPointer);
  Group* g = findGroup(cmd->groupName());
  if (!g) {
    m_groups.push_back({cmd->groupName(), {}});
    g = &m_groups.back();
  }
  for (const auto& c : g->commands)
    if (c->globalName().iCompare(cmd->globalName()) == 0)
      throw OdError(eDuplicateKey);
  g->commands.push_back(OdEdCommandPtr(cmd));
  for (const auto& r : std::vector<OdEdCommandStackReactorPtr>(m_reactors))
    r->commandAdded(cmd);
}

namespace {
// A global name is the same typed with the underscore of its global form
// or without it, whichever way the command bears it: "_QSAVE" and "QSAVE",
// "_LINE" and "LINE".
OdString withoutGlobalMark(const OdString& name)
{
  return !name.isEmpty() && name[0] == L'_' ? name.mid(1) : name;
}
}

OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& cmdName, int lookupFlags, const OdString& groupName) const
{
  // The name as written first; then, for global names, with or without
  // the underscore of the global form.
  for (const bool loose : {false, true}) {
    if (loose && !(lookupFlags & kGlobal))
      break;
    const OdString bare = withoutGlobalMark(cmdName);
    for (const Group& g : m_groups) {
      if (!groupName.isEmpty() && g.name.iCompare(groupName) != 0)
        continue;
      for (const auto& c : g.commands) {
        if (c->isUndefined() && !(lookupFlags & kUndefinedName))
          continue;
        if (loose) {
          if (withoutGlobalMark(c->globalName()).iCompare(bare) == 0)
            return c;
          continue;
        }
        if ((lookupFlags & kGlobal) && c->globalName().iCompare(cmdName) == 0)
          return c;
        if ((lookupFlags & kLocal) && c->localName().iCompare(cmdName) == 0)
          return c;
      }
    }
  }
  return OdEdCommandPtr();
}

void OdEdCommandStack::executeCommand(const OdString& cmdName, OdEdCommandContext* ctx)
{
  OdEdCommandPtr cmd = lookupCmd(cmdName);
  if (cmd.isNull())
    cmd = fire_unknownCommand(cmdName, ctx);
  if (cmd.isNull())
    throw OdError(eKeyNotFound);
  executeCommand(cmd.get(), ctx);
}

void OdEdCommandStack::executeCommand(OdEdCommand* cmd, OdEdCommandContext* ctx)
{
  OdEdCommandPtr keep(cmd);
  OdEditorImpl* editor = odedEditor();
  const OdString name = cmd->globalName();
  // The reactors told of the start may veto the command: the root extension
  // lets them (AllowVeto) and hears whether one did (IsVeto). A vetoed
  // command does not run; it ends as cancelled with eVetoed.
  CJxRootExtension* root = GetJxRootExtension();
  OdRxObjectPtrArray told;
  if (root) {
    for (const auto& r : m_reactors)
      told.push_back(OdRxObjectPtr(r.get()));
    if (editor)
      for (const auto& r : editor->reactors())
        told.push_back(OdRxObjectPtr(r.get()));
    root->AllowVeto(told);
  }
  fire_commandWillStart(cmd, ctx);
  if (editor) editor->fire_commandWillStart(name);
  const bool vetoed = root && root->IsVeto(told);
  // The reactors are not held while the command runs: one that goes with
  // what the command closes (a drawing's) must not be released after it.
  told.clear();
  if (vetoed) {
    fire_commandCancelled(cmd, ctx);
    if ((editor = odedEditor())) editor->fire_commandCancelled(name);
    throw OdError(eVetoed);
  }
  try {
    cmd->execute(ctx);
  } catch (const OdEdCancel&) {
    fire_commandCancelled(cmd, ctx);
    if ((editor = odedEditor())) editor->fire_commandCancelled(name);
    throw;
  } catch (...) {
    fire_commandFailed(cmd, ctx);
    if ((editor = odedEditor())) editor->fire_commandFailed(name);
    throw;
  }
  fire_commandEnded(cmd, ctx);
  if ((editor = odedEditor())) editor->fire_commandEnded(name);
}

void OdEdCommandStack::removeCmd(const OdString& groupName, const OdString& globalName)
{
  Group* g = findGroup(groupName);
  if (!g)
    return;
  for (auto it = g->commands.begin(); it != g->commands.end(); ++it) {
    if ((*it)->globalName().iCompare(globalName) == 0) {
      OdEdCommandPtr c = *it;
      for (const auto& r : std::vector<OdEdCommandStackReactorPtr>(m_reactors))
        r->commandWillBeRemoved(c.get());
      g->commands.erase(it);
      break;
    }
  }
  if (g->commands.empty())
    removeGroup(groupName);
}

void OdEdCommandStack::removeGroup(const OdString& groupName)
{
  for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
    if (it->name.iCompare(groupName) == 0) {
      const std::vector<OdEdCommandPtr> commands = it->commands;
      for (const auto& c : commands)
        for (const auto& r : std::vector<OdEdCommandStackReactorPtr>(m_reactors))
          r->commandWillBeRemoved(c.get());
      m_groups.erase(it);
      return;
    }
  }
}

std::vector<OdString> OdEdCommandStack::groupNames() const
{
  std::vector<OdString> names;
  for (const Group& g : m_groups)
    names.push_back(g.name);
  return names;
}

std::vector<OdEdCommandPtr> OdEdCommandStack::groupCommands(const OdString& groupName) const
{
  const Group* g = findGroup(groupName);
  return g ? g->commands : std::vector<OdEdCommandPtr>();
}

void OdEdCommandStack::addReactor(OdEdCommandStackReactor* r)
{
  if (r && std::none_of(m_reactors.begin(), m_reactors.end(), [r](const auto& p) { return p.get() == r; }))
    m_reactors.push_back(OdEdCommandStackReactorPtr(r));
}

void OdEdCommandStack::removeReactor(OdEdCommandStackReactor* r)
{
  m_reactors.erase(std::remove_if(m_reactors.begin(), m_reactors.end(), [r](const auto& p) { return p.get() == r; }),
                   m_reactors.end());
}

#define FIRE_STACK(method)                                                             \
  void OdEdCommandStack::fire_##method(OdEdCommand* c, OdEdCommandContext* ctx)        \
  {                                                                                    \
    for (const auto& r : std::vector<OdEdCommandStackReactorPtr>(m_reactors))          \
      r->method(c, ctx);                                                               \
  }
FIRE_STACK(commandWillStart)
FIRE_STACK(commandEnded)
FIRE_STACK(commandCancelled)
FIRE_STACK(commandFailed)
#undef FIRE_STACK

OdEdCommandPtr OdEdCommandStack::fire_unknownCommand(const OdString& cmdName, OdEdCommandContext* ctx)
{
  for (const auto& r : std::vector<OdEdCommandStackReactorPtr>(m_reactors)) {
    OdEdCommandPtr c = r->unknownCommand(cmdName, ctx);
    if (!c.isNull())
      return c;
  }
  return OdEdCommandPtr();
}

OdEdCommandStack* odedRegCmds()
{
  OdRxObjectPtr s = odrxSysRegistry()->getAt(L"OdEdCommandStack");
  return static_cast<OdEdCommandStack*>(s.get());
}
