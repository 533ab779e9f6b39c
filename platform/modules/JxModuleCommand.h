#pragma once
// A command of the family's command module: its group, its name and the
// function that runs it, modal (taking the pick-first selection when asked
// to). The module owns it: counting references does nothing.
#include <OdEdCommand.h>

class JxModuleCommand : public OdEdCommand {
public:
  JxModuleCommand(const wchar_t* group, const wchar_t* name, void (*run)(OdEdCommandContext*),
                  bool usesPickSet = false)
    : m_group(group), m_name(name), m_run(run), m_usesPickSet(usesPickSet)
  {
  }
  const OdString groupName() const override { return m_group; }
  const OdString globalName() const override { return m_name; }
  OdInt32 flags() const override
  {
    return m_usesPickSet ? OdInt32(OdEdCommand::kModal | OdEdCommand::kUsePickSet) : OdInt32(OdEdCommand::kModal);
  }
  void execute(OdEdCommandContext* ctx) override { m_run(ctx); }
  void addRef() override {}
  void release() override {}

private:
  OdString m_group;
  OdString m_name;
  void (*m_run)(OdEdCommandContext*);
  bool m_usesPickSet;
};
