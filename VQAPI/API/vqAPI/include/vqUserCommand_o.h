#pragma once
// vqUserCommand_o: a command definition of the user interface as add-ins
// see it (type id 16): the name, the macro and the id of one definition of
// the UI model. One object per definition, kept in the application's
// registry; only the application's look-up makes them.
#include <vqUserCommand_d.h>
#include <CJxString.h>

class CJxUIItemDefinition;

class vqUserCommand_o : public vqUserCommand_d
{
public:
  explicit vqUserCommand_o(CJxUIItemDefinition* definition);

  int IsSame(vqUserCommand* other) override;
  int GetApiID(QString* id) override;
  int get_Name(QString* name) override;
  int put_Name(QString const& name) override;
  int get_CommandString(QString* command) override;
  int put_CommandString(QString const& command) override;
  int GetID(QString* id) override;

  CJxUIItemDefinition* definition() const { return m_pDefinition; }
  // The UI model destroyed the definition.
  void clearDefinition() { m_pDefinition = nullptr; }
  CJxString const& apiId() const { return m_apiId; }
  void setApiId(CJxString const& id) { m_apiId = id; }

private:
  CJxString m_apiId;
  CJxUIItemDefinition* m_pDefinition;
};
