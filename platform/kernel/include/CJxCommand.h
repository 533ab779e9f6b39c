#pragma once
// Base of the family's commands: a command of the kit's command stack with
// its global and local names, its group and its flags kept as values, and
// an Execute that answers a host result code. Commands are members or
// statics of their owners: reference counting does nothing. The general
// help.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "JxResBufCodes.h"
#include <OdEdCommand.h>

class CJxDocument;
class CJxCommandContext;

class JXKERNEL_API CJxCommand : public OdEdCommand {
public:
  // Host result codes of Execute.
  enum Result { kNormal = kRtNormal, kError = kRtError, kCancel = kRtCancel };

  // A command of the built-in group, without names, flags 0.
  CJxCommand();
  ~CJxCommand() override;
  CJxCommand(const CJxCommand&) = delete;
  CJxCommand& operator=(const CJxCommand&) = delete;

  const OdString groupName() const override { return m_groupName.toOdString(); }
  const OdString globalName() const override { return m_globalName.toOdString(); }
  const OdString localName() const override { return m_localName.toOdString(); }
  OdInt32 flags() const override { return m_flags; }
  // Runs Execute with the command context the kit hands over (null when the
  // context is no framework context): kNormal ends normally, kCancel raises
  // the kit's cancel, every other answer makes the command fail.
  void execute(OdEdCommandContext* pCmdCtx) override;
  virtual int Execute(CJxCommandContext* context) = 0;

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // Opens the general help in the help viewer of the HELP command, through
  // the opener its module registers; without one the command line says
  // that no help can be shown.
  static void OpenHelp();
  // The module that shows the help registers its opener (null withdraws
  // it).
  typedef void (*HelpOpener)();
  static void SetHelpOpener(HelpOpener opener);
  static HelpOpener GetHelpOpener();
  // The command-stack group of the commands built into the application.
  static CJxString GetBuiltInGroupName();
  // The command-stack group of the commands that the document's LISP
  // defines; every LISP group name contains "LISP".
  static CJxString GetLISPGroupName(const CJxDocument* document);

protected:
  void SetGlobalName(const CJxString& name) { m_globalName = name; }
  void SetLocalName(const CJxString& name) { m_localName = name; }
  void SetGroupName(const CJxString& name) { m_groupName = name; }
  void SetFlags(OdInt32 flags) { m_flags = flags; }
  void AddFlags(OdInt32 flags) { m_flags |= flags; }

private:
  CJxString m_globalName;
  CJxString m_localName;
  CJxString m_groupName;
  OdInt32 m_flags = 0;
};
