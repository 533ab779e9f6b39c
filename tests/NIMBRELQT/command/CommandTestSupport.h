#pragma once
// The test world of the command engine: a real application object, the
// service hub with its document manager, the kit's command stack with small
// test commands, a main window whose command window collects the output,
// and two test documents made of the command engine's bases with a user
// input object whose prompts wait in the real nested input loop.
#include "CJxCommandContextImpl.h"
#include "CJxCommandsHistoryImpl.h"
#include "CJxScriptEngineImpl.h"
#include <CJxDocument.h>
#include <CJxInputPointManager.h>
#include <CJxUserIO.h>
#include <OdEdCommand.h>
#include <OdCmColor.h>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CJxApplication;
class CJxSystemServicesImpl;
class CJxExecutionContextImpl;
class CJxDatabase;
class QWidget;
class TestDocument;

// One input context of the test user-input object.
struct TestInputContext {
  class CJxExecutionContext* execution = nullptr;
  int waiting = 0;
};

// The prompts of the user-input interface that these tests do not use: each
// fails clearly (an error result, a cancel for the kit's forms).
class UnusedPrompts : public CJxUserIO {
public:
  void addRef() override {}
  void release() override {}
  int getKeyword(const OdString&, const OdString&, int, int, OdEdIntegerTracker*) override { throw OdEdCancel(); }
  int getInt(const OdString&, int, int, const OdString&, OdEdIntegerTracker*) override { throw OdEdCancel(); }
  double getReal(const OdString&, int, double, const OdString&, OdEdRealTracker*) override { throw OdEdCancel(); }
  OdString getString(const OdString&, int, const OdString&, const OdString&, OdEdStringTracker*) override
  {
    throw OdEdCancel();
  }
  void putString(const OdString&) override {}
  OdString getFilePath(const OdString&, int, const OdString&, const OdString&, const OdString&, const OdString&,
                       const OdString&, OdEdStringTracker*) override
  {
    throw OdEdCancel();
  }
  OdGePoint3d getLASTPOINT() const override { return OdGePoint3d(); }
  void setLASTPOINT(const OdGePoint3d&) override {}
  OdGePoint3d getPoint(const OdString&, int, const OdGePoint3d*, const OdString&, OdEdPointTracker*) override
  {
    throw OdEdCancel();
  }
  double getAngle(const OdString&, int, double, const OdString&, OdEdRealTracker*) override { throw OdEdCancel(); }
  double getDist(const OdString&, int, double, const OdString&, OdEdRealTracker*) override { throw OdEdCancel(); }
  OdCmColor getColor(const OdString&, int, const OdCmColor*, const OdString&) override { throw OdEdCancel(); }
  OdSharedPtr<OdCmColorBase> getCmColor(const OdString&, int, const OdCmColorBase*, const OdString&,
                                        OdEdColorTracker*) override
  {
    throw OdEdCancel();
  }
  OdSelectionSetPtr select(const OdString&, int, const OdSelectionSet*, const OdString&, OdSSetTracker*) override
  {
    throw OdEdCancel();
  }

  int GetUserInput(CJxString* out) override { if (out) out->clear(); return 5100; }
  CJxString GetUserInput() const override { return CJxString(); }
  int GetPoint(const CJxString&, const OdGePoint3d*, const OdGePoint3d*, OdGePoint3d*, CJxEdInputTracker*,
               const CJxString&, bool, std::vector<CJxTracker*>*, const OdGePlane*) override { return -5001; }
  int GetString(bool, const CJxString&, const CJxString&, CJxString*, CJxEdInputTracker*,
                std::vector<CJxTracker*>*) override { return -5001; }
  int GetKeyword(const CJxString&, const CJxString&, CJxString*, CJxEdInputTracker*,
                 std::vector<CJxTracker*>*) override { return -5001; }
  int GetDouble(const CJxString&, const double*, double*, CJxRange<double>*, CJxEdInputTracker*, const CJxString&,
                std::vector<CJxTracker*>*) override { return -5001; }
  int GetInt(const CJxString&, const int*, int*, CJxRange<int>*, CJxEdInputTracker*, const CJxString&,
             std::vector<CJxTracker*>*) override { return -5001; }
  int GetAngle(const CJxString&, const double*, const OdGePoint3d*, double*, CJxRange<double>*, CJxEdInputTracker*,
               const CJxString&, bool, std::vector<CJxTracker*>*, const OdGePlane*) override { return -5001; }
  int GetDirection(const CJxString&, const double*, const OdGePoint3d*, double*, CJxRange<double>*,
                   CJxEdInputTracker*, const CJxString&, bool, std::vector<CJxTracker*>*, const OdGePlane*) override
  {
    return -5001;
  }
  int GetOrient(const CJxString&, const double*, const OdGePoint3d*, double*, CJxRange<double>*, CJxEdInputTracker*,
                const CJxString&, bool, std::vector<CJxTracker*>*, const OdGePlane*) override { return -5001; }
  int GetCorner(const CJxString&, const OdGePoint3d*, const OdGePoint3d*, OdGePoint3d*, CJxEdInputTracker*,
                const CJxString&, std::vector<CJxTracker*>*, const OdGePlane*) override { return -5001; }
  int GetDist(const CJxString&, const double*, const OdGePoint3d*, double*, CJxRange<double>*, CJxEdInputTracker*,
              const CJxString&, bool, std::vector<CJxTracker*>*, const OdGePlane*) override { return -5001; }
  int GetFileName(bool&, const CJxString&, const CJxString&, _FileNameRetVal*, CJxString*, int, _FileNameType,
                  const CJxString&, const CJxString&, const CJxString&, const CJxString&, int*, CJxString*,
                  _FileNameFlags, OdCodePageId**) override { return -5001; }
  int GetFileNames(bool&, const CJxString&, const CJxString&, _FileNameRetVal*, std::vector<CJxString>*, int,
                   _FileNameType, const CJxString&, const CJxString&, const CJxString&, const CJxString&, int*,
                   CJxString*, _FileNameFlags, OdCodePageId**) override { return -5001; }
  int MessageBox(bool, const CJxString&, const CJxString&, unsigned int) override { return -5002; }
  void Initget(int flags) override { Initget(flags, {}, {}); }
  using CJxUserIO::Initget;
  void Initget(int, const CJxKeywordArray&) override {}
  void SetIsPrintSelectResults(bool) override {}
  CJxUnitsFormatter* GetUnitsFormatter() const override { return nullptr; }
  void SetPromptExplanation(const CJxString&) override {}
  CJxString GetPrompt(const CJxString& prompt) const override { return prompt; }
  CJxString GetPrompt(const CJxString& prompt, const CJxString&) const override { return prompt; }
  CJxString GetPromptPoint(const CJxString& prompt, const OdGePoint2d*) const override { return prompt; }
  CJxString GetPromptPoint(const CJxString& prompt, const OdGePoint3d*) const override { return prompt; }
  CJxString GetPromptString(const CJxString& prompt, const CJxString*) const override { return prompt; }
  CJxString GetPromptString(const CJxString& prompt, const CJxString*, const CJxString&) const override
  {
    return prompt;
  }
  CJxString GetPromptDist(const CJxString& prompt, const double*) const override { return prompt; }
  CJxString GetPromptReal(const CJxString& prompt, const double*) const override { return prompt; }
  CJxString GetPromptAngle(const CJxString& prompt, const double*, bool) const override { return prompt; }
  CJxString GetPromptInt(const CJxString& prompt, const int*) const override { return prompt; }
  CJxString GetPromptInt(const CJxString& prompt, const int*, const CJxString&) const override { return prompt; }
  CJxString GetPromptKeyword(const CJxString*, const CJxString* prompt) const override
  {
    return prompt ? *prompt : CJxString();
  }
  CJxString GetPromptKeyword(const CJxString& prompt, const CJxString*) const override { return prompt; }
  int MessageLoop_Obsolete(bool, bool, CJxTracker*, OdResBufPtr& result, std::vector<CJxTracker*>*) override
  {
    result = OdResBuf::newRb(-5001);
    return -5001;
  }
  int GetZoomScale(double*, const CJxString&, const CJxView*) const override { return -5001; }
  CJxKeywordsResolver* GetKeywordsResolver() override { return nullptr; }
  CJxUnitsFormatter* formatter() override { return nullptr; }
  int MessageLoop(bool, bool, bool, CJxTracker*, OdResBufPtr& result, std::vector<CJxTracker*>*, bool) override
  {
    result = OdResBuf::newRb(-5001);
    return -5001;
  }
};

class TestUserIO : public UnusedPrompts, public CJxInputPointManager {
public:
  explicit TestUserIO(TestDocument* document);

  void Write(const CJxString& text) override;
  void Initget(int flags, const std::vector<CJxString>& global, const std::vector<CJxString>& local) override;
  CJxSelectionSet* GetJxCurrentSelectionSet() override { return nullptr; }
  bool IsPending() const override { return m_contexts.back().waiting > 0; }
  int InitgetFlags() const override { return m_flags; }
  std::vector<CJxString> GetActiveGlobalKeywords() const override { return m_global; }
  std::vector<CJxString> GetActiveLocalKeywords() const override { return m_local; }
  CJxString GetCurrentPrompt() const override { return m_prompt; }
  CJxString GetActivePrompt() const override { return m_prompt; }
  void SetCurrentPrompt(const CJxString& prompt) override { m_prompt = prompt; }
  CJxExecutionContext* GetLastExecutionContext() const override { return m_contexts.back().execution; }
  void Fire_BeginQuiescentState() override;
  void Fire_EndQuiescentState() override { ++endQuiescent; }
  bool GetLocalKeyword(const CJxString& text, CJxString& localKeyword) const override;

  CJxExpressionParser* GetParameterParser() const override;
  void UpdateTrackers(QEvent* event) override;
  OdGePoint3d GetFinalCursorPoint() const override { return cursor; }
  bool IsPickInView(const QPoint&) const override { return true; }

  // A prompt: writes the text (after a line feed) and waits until an
  // answer that is not 5000 arrives: a token of the parser the prompt reads
  // from, else the nested input loop. After a pause ("\") it waits in the
  // loop for new input. A prompt nobody answers within a few seconds is
  // cancelled and counted.
  OdResBufPtr Prompt(const CJxString& text, bool pick = false);
  // A prompt of a command that goes on by itself: its context waits
  // suspended until input for it arrives, then the prompt reads it.
  OdResBufPtr PromptSuspended(const CJxString& text);

  // Lines typed on the command line, one each time a prompt starts to wait
  // in its loop (sent from a timer as the command line sends them).
  std::deque<std::wstring> typist;
  // What JxSendCommand answered for each typed line.
  std::vector<int> typedResults;
  int beginQuiescent = 0;
  int endQuiescent = 0;
  int unanswered = 0;
  std::vector<int> trackerEvents;
  OdGePoint3d cursor;
  void Reset();

private:
  TestDocument* m_document;
  std::vector<TestInputContext> m_contexts;
  CJxString m_prompt;
  int m_flags = 0;
  std::vector<CJxString> m_global;
  std::vector<CJxString> m_local;
};

class TestDocument : public CJxDocument, public CJxCommandContextImpl, public CJxCommandsHistoryImpl {
public:
  explicit TestDocument(const char* name);
  ~TestDocument() override;
  void addRef() override {}
  void release() override {}

  CJxDatabase* GetJxDatabase() const override;
  CJxUserIO* GetJxUserIO() override { return &io; }
  QWidget* GetOverallWindow() const override { return m_window.get(); }
  QWidget* GetDocumentWindow() const override { return m_window.get(); }
  bool IsCommandOutputSuppressed() const override;
  bool IsValid() const override { return true; }

  OdRxObject* baseDatabase() override { return nullptr; }
  CJxDocument* GetJxDocument() override { return this; }
  CJxScriptEngineImpl* GetJxScriptEngine() override { return engine.get(); }
  bool IsRefeditActive() const override { return refedit; }
  bool HasLISPEngine() const override { return lisp; }
  void ExecuteLISPExpression(const CJxString& expression, OdResBufPtr& result, bool wanted) override;
  bool IsActionRecorderPlaying() const override { return playing; }
  void BeginQuiescentState() override { ++quiescentBegins; }

  // Output of this document in the command window, completed lines and the
  // pending rest run together.
  QString Output() const;
  QStringList Lines() const;
  void ClearOutput();
  // Back to a fresh document: no tokens, no histories, no output.
  void Reset();

  TestUserIO io;
  std::unique_ptr<CJxScriptEngineImpl> engine;
  bool hasDatabase = true;
  bool refedit = false;
  bool lisp = false;
  bool playing = false;
  int quiescentBegins = 0;
  std::vector<CJxString> lispExpressions;
  std::vector<bool> lispWanted;
  std::function<void(const CJxString&, OdResBufPtr&)> lispAnswer;

private:
  std::unique_ptr<QWidget> m_window;
  char m_database = 0;
};

// A test command: the action runs when the command stack executes it.
class TestCommand : public OdEdCommand {
public:
  TestCommand(const wchar_t* global, const wchar_t* local, OdInt32 flags,
              std::function<void(OdEdCommandContext*)> action, const wchar_t* group = L"TESTS");
  void addRef() override { ++m_refs; }
  void release() override
  {
    if (--m_refs == 0)
      delete this;
  }
  const OdString groupName() const override { return m_group; }
  const OdString globalName() const override { return m_global; }
  const OdString localName() const override { return m_local; }
  OdInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext* context) override { if (m_action) m_action(context); }
  void SetAction(std::function<void(OdEdCommandContext*)> action) { m_action = std::move(action); }

private:
  OdString m_group, m_global, m_local;
  OdInt32 m_flags;
  std::function<void(OdEdCommandContext*)> m_action;
  long m_refs = 0;
};

namespace CommandTest {
CJxApplication* App();
CJxSystemServicesImpl& Hub();
TestDocument& Doc();
TestDocument& OtherDoc();
// Makes the document the active one.
void Activate(TestDocument& document);
// Adds a command to the kit's command stack for the rest of the test (it
// is removed in the fixture's tear-down).
TestCommand* AddCommand(const wchar_t* global, const wchar_t* local, OdInt32 flags,
                        std::function<void(OdEdCommandContext*)> action, const wchar_t* group = L"TESTS");
void RemoveCommands();
// The test document a command context belongs to.
TestDocument* DocumentOf(OdEdCommandContext* context);
// Sends a typed line (text item) to the document with the command parser.
OdResBufPtr Type(TestDocument& document, const wchar_t* line);
// Runs queued events, deferred work included.
void ProcessEvents();
}
