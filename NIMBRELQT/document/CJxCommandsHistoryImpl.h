#pragma once
// What the user typed in a document, for recall: the names of the commands
// run at the command prompt, the last command name (repeated by an empty
// line), and one history of accepted values per kind of prompt. While a
// prompt waits, Up and Down walk the history of its kind; at the command
// prompt they walk everything typed there. A base of the document and a
// listener of its prompts. Also keeps the process-wide record of commands
// run and their inputs.
#include "CJxHistoryImplT.h"
#include <CJxCommandsHistory.h>
#include <CJxInputContextReactor.h>
#include <CJxHistoryCommand.h>
#include <OdEdCommand.h>
#include <memory>
#include <stack>
#include <deque>

class CJxCommandToken;
class CJxCommandContextImpl;
class CJxDocument;
class CJxDocumentImpl;

class CJxCommandsHistoryImpl : public CJxInputContextReactor, public CJxCommandsHistory {
public:
  // The kinds of prompt with a history of their own.
  enum Kind {
    kCommandInput, kPoint, kAngle, kDistance, kOrientation, kScaleFactor,
    kString, kKeyword, kColor, kInteger, kReal, kKindCount
  };
  typedef CJxHistoryImplT<OdResBufPtr> ParamHistory;

  CJxCommandsHistoryImpl();
  ~CJxCommandsHistoryImpl() override;

  void BeginGetPoint(CJxUserIO*) override { Activate(kPoint); }
  void BeginGetCorner(CJxUserIO*) override { Activate(kPoint); }
  void BeginGetAngle(CJxUserIO*) override { Activate(kAngle); }
  void BeginGetDistance(CJxUserIO*) override { Activate(kDistance); }
  void BeginGetOrientation(CJxUserIO*) override { Activate(kOrientation); }
  void BeginGetScaleFactor(CJxUserIO*) override { Activate(kScaleFactor); }
  void BeginGetString(CJxUserIO*) override { Activate(kString); }
  void BeginGetKeyword(CJxUserIO*) override { Activate(kKeyword); }
  void BeginGetColor(CJxUserIO*, int*) override { Activate(kColor); }
  void BeginGetInteger(CJxUserIO*, int*) override { Activate(kInteger); }
  void BeginGetReal(CJxUserIO*, double*) override { Activate(kReal); }
  void EndGetPoint(int code, CJxUserIO*, const OdGePoint3d& point) override;
  void EndGetCorner(int code, CJxUserIO*, const OdGePoint3d& point) override;
  void EndGetAngle(int code, CJxUserIO*, double value) override;
  void EndGetDistance(int code, CJxUserIO*, double value) override;
  void EndGetOrientation(int code, CJxUserIO*, double value) override;
  void EndGetScaleFactor(int code, CJxUserIO*, double value) override;
  void EndGetReal(int code, CJxUserIO*, double value) override;
  void EndGetString(int code, CJxUserIO*, const CJxString& value) override;
  void EndGetKeyword(int code, CJxUserIO*, const CJxString& value) override;
  void EndGetInteger(int code, CJxUserIO*, int value) override;
  void EndGetColor(int code, CJxUserIO*, int value) override;

  // Back to the command prompt: every walk ends, no history is active.
  void Reset();
  // Records a token the command parser is about to execute.
  void BeginTokenProcessing(const CJxCommandToken* token);
  void EndTokenProcessing(const CJxCommandToken* token, const OdResBufPtr& result) {}

  // Up and Down; keepPoint: a recalled point is remembered.
  OdResBufPtr GetPrevHistory(bool keepPoint);
  OdResBufPtr GetNextHistory(bool keepPoint);
  // newest false: the last command name; true: the newest of the command
  // names (the walk of that list ends).
  CJxString GetLastCommandName(bool newest) override;
  const CJxHistoryImplT<CJxString>& GetCommandNames() const { return m_commandNames; }
  const ParamHistory& GetParamHistory(Kind kind) const { return m_histories[kind]; }
  bool IsQuiescentMode() const { return m_active == nullptr; }
  bool IsGetPointMode() const { return m_active == &m_histories[kPoint]; }
  bool IsGetKeywordMode() const { return m_active == &m_histories[kKeyword]; }
  ParamHistory* GetCurrentParamHistory() { return m_active; }
  bool IsRecording() const { return m_recording; }
  // The point an Up or Down at a point prompt recalled; null when none.
  const OdGePoint3d* GetRecalledPoint() const { return m_recalledPoint.get(); }
  void SetRecalledPoint(const OdGePoint3d* point) { m_recalledPoint.reset(point ? new OdGePoint3d(*point) : nullptr); }
  // The history that Up and Down walk now; a look through it puts its
  // position back afterwards.
  ParamHistory& GetWalkedHistory() { return m_active ? *m_active : m_histories[kCommandInput]; }
  // Empties the command names, the last command name and every history.
  void Clear();
  virtual CJxDocumentImpl* GetJxDocumentImpl() { return nullptr; }

  // The process-wide record, top-level records in the order they started.
  static std::vector<CJxHistoryObject*>& GetHistoryImpl();
  // The record of the innermost command running; null when none.
  static CJxHistoryCommand* GetCurrentCommand();
  // A command starts (a new record) or, with null, the current one ends.
  static void SetCurrentCommand(OdEdCommand* command);
  // A text is run as a command (a new record), or with empty text, the current one ends.
  static void SetCurrentCommand(const CJxString& text);
  // Deletes every record; once, at the kit's shutdown.
  static void Destroy();

private:
  void Activate(Kind kind) { m_active = &m_histories[kind]; }
  void End(Kind kind, int code, const OdResBufPtr& value);
  OdResBufPtr Walk(bool back, bool keepPoint);
  OdResBufPtr KeywordOf(const OdResBufPtr& entry) const;
  static void Attach(CJxHistoryCommand* record);
  CJxDocument* Document() const;
  CJxCommandContextImpl* Context() const;

  CJxHistoryImplT<CJxString> m_commandNames;
  CJxString m_lastCommandName;
  ParamHistory m_histories[kKindCount];
  bool m_recording = true;
  ParamHistory* m_active = nullptr;
  std::unique_ptr<OdGePoint3d> m_recalledPoint;

  static std::vector<CJxHistoryObject*> s_History;
  static std::stack<CJxHistoryCommand*, std::deque<CJxHistoryCommand*>> s_Commands;
};
