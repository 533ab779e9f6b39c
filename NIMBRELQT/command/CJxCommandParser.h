#pragma once
// Turns tokens into work: each token is a special input (cancel, pause, an
// empty line), an answer for a prompt that waits, a LISP expression or a
// command name. Keeps the document's command context and history around
// every command, writes the echo and the prompt, limits the nesting,
// restores a prompt after a transparent command, repeats commands in repeat
// mode, and starts scripts and queued expressions when a token ends.
#include <CJxExpressionParser.h>
#include <OdEdCommand.h>

class CJxCommandToken;
class CJxDocument;

class CJxCommandParser : public CJxExpressionParser {
public:
  // What runs a document's start-up after a start-up command (flag 0x80000000).
  typedef void (*DocumentStartup)(CJxDocument* document);
  // What is told of a command that ended with a kit error: the document
  // (null when the command closed it), the command's name and the error's text.
  typedef void (*CommandErrorRecorder)(const CJxDocument* document, const CJxString& command, const CJxString& error);

  CJxCommandParser(CJxDocument* document, const OdResBufPtr& input);
  ~CJxCommandParser() override;

  CJxString ParseString(const CJxString& text, OdResBufPtr& token) override;
  void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override;
  // Before each line of a running script the application looks at what
  // waits (a few times a second): a user break (Escape), the window's
  // close or a quit request ends the script there, whatever it is doing,
  // and a prompt that waits for that line is cancelled.
  bool InterruptsBeforeText() override;

  void ExecuteCommand(const CJxCommandToken& token, OdResBufPtr& result);
  void ExecuteLISP(const CJxString& expression, OdResBufPtr& result);

  // Every LISP engine reactor registered with the editor, in registration order.
  static void Fire_lispWillStart(OdEdCommandContext* context, const OdString& expression);
  static void Fire_lispCancelled(OdEdCommandContext* context);
  static void Fire_lispEnded(OdEdCommandContext* context);

  // Installs the document start-up; answers the one it replaced.
  static DocumentStartup SetDocumentStartup(DocumentStartup startup);
  static DocumentStartup GetDocumentStartup();
  // Installs the recorder of failed commands; answers the one it replaced.
  static CommandErrorRecorder SetCommandErrorRecorder(CommandErrorRecorder recorder);
  // The line written for a name that no command bears.
  static CJxString UnrecognizedCommandText(const CJxString& name);

  // Learns whether the next LISP evaluation of any parser, made while it
  // lives, was cancelled: such an evaluation reaches its caller as an
  // ordinary end unless a result was wanted, and a LISP-defined command
  // ends as cancelled all the same. Evaluations nested in that one are not
  // its concern.
  class LISPCancelWatch {
  public:
    LISPCancelWatch();
    ~LISPCancelWatch();
    LISPCancelWatch(const LISPCancelWatch&) = delete;
    LISPCancelWatch& operator=(const LISPCancelWatch&) = delete;
    bool Cancelled() const { return m_cancelled; }

  private:
    friend class CJxCommandParser;
    LISPCancelWatch* m_previous;
    bool m_cancelled = false;
  };

private:
  void AfterToken(OdEdCommand* command);
  // A line of the running script failed: the rest of that script is
  // dropped (a script that started it goes on).
  void StopScript();
  // Lets the application handle the events that wait (a quit request,
  // Escape); true when the running script is to end: a user break or a quit
  // was asked for, or the drawing has gone.
  static bool ScriptInterrupted(CJxDocument* document);
};
