#pragma once
// Commands of the kit and the command stack that finds and runs them.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"
#include <map>
#include <vector>

class OdEdCommandContext;
class OdDbDatabase;
class OdEdUserIO;

// Escape at a prompt, raised through the command that asked.
class ODKIT_API OdEdCancel {
public:
  virtual ~OdEdCancel();
};
// A keyword answered a prompt; carries the keyword's index and text.
class ODKIT_API OdEdKeyword : public OdEdCancel {
public:
  OdEdKeyword(int index, const OdString& keyword) : m_index(index), m_keyword(keyword) {}
  int keywordIndex() const { return m_index; }
  const OdString& keyword() const { return m_keyword; }
private:
  int m_index;
  OdString m_keyword;
};

class ODKIT_API OdEdCommandContext : public OdRxObject {
  KIT_RX_DECLARE(OdEdCommandContext)
public:
  virtual OdRxObject* baseDatabase() = 0;
  // The user-input object the command asks through; null when none.
  virtual OdEdUserIO* userIO() { return nullptr; }
};

class ODKIT_API OdEdCommand : public OdRxObject {
  KIT_RX_DECLARE(OdEdCommand)
public:
  enum Flags {
    kModal = 0x0, kTransparent = 0x1, kUsePickSet = 0x2, kRedraw = 0x4, kNoPerspective = 0x8,
    kNoMultiple = 0x10, kNoTileMode = 0x20, kNoPaperSpace = 0x40, kNoOEM = 0x100, kUndefined = 0x200,
    kInProgress = 0x400, kDefun = 0x800, kNoNewStack = 0x10000, kNoInternalLock = 0x20000,
    kDocReadLock = 0x80000, kDocExclusiveLock = 0x100000, kSession = 0x200000, kInterruptible = 0x400000,
    kNoHistory = 0x800000, kNoUndoMarker = 0x1000000, kNoBlockEditor = 0x2000000
  };
  virtual const OdString groupName() const = 0;
  virtual const OdString globalName() const = 0;
  virtual const OdString localName() const { return globalName(); }
  virtual OdInt32 flags() const { return kModal; }
  virtual void execute(OdEdCommandContext* pCmdCtx) = 0;
  // Marks the command undefined (true) or defined again (false); lookups by
  // name pass over an undefined command unless they ask for kUndefinedName.
  virtual void undefine(bool undefIt) { m_undefined = undefIt; }
  bool isUndefined() const { return m_undefined; }

private:
  bool m_undefined = false;
};
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;

class ODKIT_API OdEdCommandStackReactor : public OdRxObject {
  KIT_RX_DECLARE(OdEdCommandStackReactor)
public:
  virtual void commandAdded(OdEdCommand*) {}
  virtual void commandWillBeRemoved(OdEdCommand*) {}
  virtual void commandWillStart(OdEdCommand*, OdEdCommandContext*) {}
  virtual void commandEnded(OdEdCommand*, OdEdCommandContext*) {}
  virtual void commandCancelled(OdEdCommand*, OdEdCommandContext*) {}
  virtual void commandFailed(OdEdCommand*, OdEdCommandContext*) {}
  // A name that no command bears; a reactor may answer a command to run.
  virtual OdEdCommandPtr unknownCommand(const OdString& cmdName, OdEdCommandContext*) { return OdEdCommandPtr(); }
};
typedef OdSmartPtr<OdEdCommandStackReactor> OdEdCommandStackReactorPtr;

class ODKIT_API OdEdCommandStack : public OdRxObject {
  KIT_RX_DECLARE(OdEdCommandStack)
public:
  enum LookupFlags { kGlobal = 1, kLocal = 2, kUndefinedName = 4 };
  OdEdCommandStack();
  ~OdEdCommandStack() override;

  // Adds a command to its group; raises eDuplicateKey when the group holds
  // one of that global name already.
  void addCommand(OdEdCommand* cmd);
  // Finds a command by global or local name, ignoring case, searching the
  // groups in the order they were made (the named group only, when given);
  // an undefined command is found only with kUndefinedName. A global name
  // is found with or without the underscore of its global form ("_QSAVE",
  // "QSAVE"; "_LINE", "LINE"), after every name as written.
  OdEdCommandPtr lookupCmd(const OdString& cmdName, int lookupFlags = kGlobal | kLocal,
                           const OdString& groupName = OdString()) const;
  // Runs the command with reactor notifications; raises eKeyNotFound when no
  // command bears the name and no reactor supplies one.
  void executeCommand(const OdString& cmdName, OdEdCommandContext* ctx);
  void executeCommand(OdEdCommand* cmd, OdEdCommandContext* ctx);
  void removeCmd(const OdString& groupName, const OdString& globalName);
  void removeGroup(const OdString& groupName);
  std::vector<OdString> groupNames() const;
  std::vector<OdEdCommandPtr> groupCommands(const OdString& groupName) const;

  void addReactor(OdEdCommandStackReactor* r);
  void removeReactor(OdEdCommandStackReactor* r);
  // The registered reactors, in registration order.
  std::vector<OdEdCommandStackReactorPtr> reactors() const { return m_reactors; }
  void fire_commandWillStart(OdEdCommand*, OdEdCommandContext*);
  void fire_commandEnded(OdEdCommand*, OdEdCommandContext*);
  void fire_commandCancelled(OdEdCommand*, OdEdCommandContext*);
  void fire_commandFailed(OdEdCommand*, OdEdCommandContext*);
  OdEdCommandPtr fire_unknownCommand(const OdString& cmdName, OdEdCommandContext*);

private:
  struct Group { OdString name; std::vector<OdEdCommandPtr> commands; };
  Group* findGroup(const OdString& name);
  const Group* findGroup(const OdString& name) const;
  std::vector<Group> m_groups;
  std::vector<OdEdCommandStackReactorPtr> m_reactors;
};
typedef OdSmartPtr<OdEdCommandStack> OdEdCommandStackPtr;

ODKIT_API OdEdCommandStack* odedRegCmds();
