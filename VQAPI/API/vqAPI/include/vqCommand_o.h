#pragma once
// vqCommand_o: a command that an add-in defined (type id 15), a child of the
// application object, and vqJxCommand, the kit command that stands for it
// on the command stack. Running the kit command fires the object's Execute
// event; the add-in does its work in its hook.
#include <vqCommand_d.h>
#include <vqCommandEvents.h>
#include <CJxCommand.h>
#include <CJxString.h>

class vqCommand_o;

class vqJxCommand : public CJxCommand
{
public:
  // Both names as given; the object is not owned.
  vqJxCommand(CJxString const& globalName, CJxString const& localName, vqCommand_o* command);
  // Fires the object's Execute event: 5000 with an object, else -5001.
  int Execute(CJxCommandContext* context) override;
  void detach() { m_pCommand = nullptr; }

private:
  vqCommand_o* m_pCommand;
};

class vqCommand_o : public vqCommand_d
{
public:
  explicit vqCommand_o(vqObject* parent);
  // Takes the kit command off the stack when it is still there.
  ~vqCommand_o() override;
  vqCommand_o(vqCommand_o const&) = delete;
  vqCommand_o& operator=(vqCommand_o const&) = delete;

  int IsSame(vqCommand* other) override;
  int RegisterEvents(vqCommandEvents* events) override;
  // The one sink is the command's own interface object: it stays.
  int UnRegisterEvents(vqCommandEvents* events) override;
  int GetApiID(QString* id) override;
  int GetName(QString* name) override;
  int get_LastError(vqRunCommandError_e* error) override;
  int put_LastError(vqRunCommandError_e error) override;
  int GetGlobalName(QString* name) override;

  vqCommandEvents* GetEventSink() const { return m_pEvents; }
  vqJxCommand* kitCommand() const { return m_pJxCommand; }
  // Owns the kit command from now on; null releases nothing.
  void setKitCommand(vqJxCommand* command) { m_pJxCommand = command; }
  // Takes the kit command off the command stack and frees it.
  void unregisterKitCommand();
  CJxString const& apiId() const { return m_apiId; }
  CJxString const& name() const { return m_name; }
  CJxString const& globalName() const { return m_globalName; }
  void setApiId(CJxString const& id) { m_apiId = id; }
  void setName(CJxString const& name) { m_name = name; }
  void setGlobalName(CJxString const& name) { m_globalName = name; }

private:
  vqCommandEvents* m_pEvents = nullptr;
  vqJxCommand* m_pJxCommand = nullptr;
  CJxString m_apiId;
  CJxString m_name;
  CJxString m_globalName;
  vqRunCommandError_e m_lastError = vqRunCommandError_e(0);
};
