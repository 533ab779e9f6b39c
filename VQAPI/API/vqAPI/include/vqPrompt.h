#pragma once
// vqPrompt: one request of the command message to the user, handed to the
// active document's user input. It keeps the request's flags and texts, runs
// the input (inside the hidden prompt command when no command runs, since
// the host takes input only inside a command) and maps the host's result
// code to an API result type.
#include <vqEnums.h>
#include <OdGePoint3d.h>
#include <QList>
#include <QString>
#include <vector>

class CJxDocument;
class CJxTracker;
class CJxUserIO;
class vqCommandMessage_o;
class vqTracker_o;

class vqPrompt
{
public:
  vqPrompt();
  virtual ~vqPrompt();
  vqPrompt(vqPrompt const&) = delete;
  vqPrompt& operator=(vqPrompt const&) = delete;

  // The API's prompt flags: NoDefault switches the default off, the use of
  // the prompt explanation is kept; the rest reach the host as they are.
  virtual void SetKrtFlags(int flags);
  virtual bool ValidateParams();
  // Asks the host; its result code.
  virtual int DoUserInput() = 0;
  virtual void SetJxReturnCode(int code);
  // The flags (and keywords) for the next input of the host.
  virtual void InitGet();

  void Execute();
  // Runs the prompt: in the hidden prompt command when no command runs (the
  // command runner's result), else at once (true, whatever the answer).
  // False without an active document.
  bool ExecuteEnsureCommand();

  vqCommandMessage_o* GetCommandMessage() const;
  // One adapter per API tracker, in list order, for the host's input.
  void SetVqTrackers(QList<vqTracker_o*> const& trackers);
  CJxDocument* GetJxDocument() const;
  CJxUserIO* GetJxUserIO() const;
  std::vector<CJxTracker*>* GetTrackers() { return &m_trackers; }

  int resultType() const { return m_resultType; }
  int hostCode() const { return m_hostCode; }

  // Rejects the dialogs that running prompts opened themselves (a file
  // prompt's file dialog, say), which answers those prompts as cancelled;
  // dialogs the user opened meanwhile stay. The number rejected.
  static int RejectOwnDialogs();

  // The name of the hidden prompt command registered last.
  static QString s_vqCommandName;

  QString m_prompt;
  QString m_errorMessage;
  int m_initgetFlags = 0;
  bool m_useDefault = true;
  OdGePoint3d const* m_pBasePoint = nullptr;
  bool m_useExplanation = false;
  int m_removeOptions = 121;
  bool m_rubberLine = true;

protected:
  int m_resultType = vqPromptResultType_Failed;
  int m_hostCode = 0;
  std::vector<CJxTracker*> m_trackers;
};
