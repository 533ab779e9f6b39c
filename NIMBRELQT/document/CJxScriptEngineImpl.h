#pragma once
// A document's script engine. A script is a text file of command-line
// input; loading it leaves its lines with the document's command context,
// and the command parser runs them once the command that loaded the script
// has ended, with the engine marked active meanwhile.
#include <CJxScriptEngine.h>
#include <OdResBuf.h>

class CJxCommandContextImpl;
class CJxDocumentImpl;

class CJxScriptEngineImpl : public CJxScriptEngine {
public:
  // The document, as its command context; FILEDIA is remembered.
  explicit CJxScriptEngineImpl(CJxCommandContextImpl* document);
  ~CJxScriptEngineImpl() override;

  bool LoadScript(const CJxString& path) override;
  void PauseScript() override {}
  void ResumeScript() override {}
  void Restart() override;
  bool IsActive() const override { return m_active; }

  void SetActive(bool on) { m_active = on; }
  // FILEDIA goes back to its value when the engine was made.
  void ResetRecentParser();
  CJxDocumentImpl* GetJxDocumentImpl() const;
  CJxCommandContextImpl* GetCommandContext() const { return m_document; }
  const CJxString& GetLastScript() const { return m_lastScript; }

  // How many scripts, process-wide, a failing line has stopped (the rest of
  // each thrown away): a headless run reports it in its exit status.
  static int StoppedScripts();
  static void NoteStopped();
  // Whether the script of a headless run, its only input, has ended: from
  // then on no one answers a prompt (the quit that follows included).
  static bool RunInputEnded();
  static void NoteRunInputEnded();

private:
  CJxCommandContextImpl* m_document;
  CJxString m_lastScript;
  bool m_fileDia;
  bool m_active = false;
};

// Reads a script file into a chain: one text item (type 1000) per line, the
// line with a line feed after it, comment lines (a semicolon in the first
// column) left out, and an end item (5000) after the last line. False, with
// the chain untouched, when the file cannot be opened or is no regular file
// (a folder, a device, a named pipe: never read, never waited for).
bool LoadScript(const CJxString& path, OdResBufPtr& chain);
