#pragma once
// The action recorder of one document. While it records it hears the
// commands that run and turns them into a tree of command records: a
// record finished while a command runs goes into that command's nested
// actions, else into the top-level list. It also carries the document's
// playing flag.
#include "CJxUserCommandImpl.h"
#include "CJxUserInteractionImpl.h"
#include "CJxUserSelectionImpl.h"
#include <CJxActionRecorder.h>
#include <OdEdCommand.h>
#include <memory>
#include <vector>

class CJxDocument;
class CJxExpressionParser;

class CJxActionRecorderImpl : public CJxActionRecorder {
public:
  CJxActionRecorderImpl();
  // A recorder destroyed while it records stops first, so that no event
  // source keeps it.
  ~CJxActionRecorderImpl() override;
  CJxActionRecorderImpl(const CJxActionRecorderImpl&) = delete;
  CJxActionRecorderImpl& operator=(const CJxActionRecorderImpl&) = delete;

  void SetDocument(CJxDocument* document) { m_document = document; }
  CJxDocument* GetDocument() const { return m_document; }

  // A second start while recording is ignored. Start and stop clear the
  // three stacks (a record left open by a command that stopped the
  // recording from inside itself would otherwise be placed by the next
  // recording's first command end).
  void StartRecording(bool detailed, _Type type) override;
  void StopRecording(CJxActionList& records) override;
  _Type GetType() const override { return m_type; }
  bool IsRecording() const override { return m_recording; }
  bool IsPlaying() const override { return m_playing; }
  void Pause() override;
  void Resume() override;
  bool& IsDetailed() override { return m_detailed; }
  void CapturePolylineCreation(bool capture) override { m_capturePolylines = capture; }
  void CaptureSheetCreation(bool capture) override { m_captureSheets = capture; }
  bool IsCapturingPolylineCreation() const { return m_capturePolylines; }
  bool IsCapturingSheetCreation() const { return m_captureSheets; }

  void StartPlaying() { m_playing = true; }
  void StopPlaying() { m_playing = false; }
  // Ends playing and hands the input still pending in the document's
  // parser to the application's queue of posted input.
  void AbortPlaying();
  // The parser whose pending input AbortPlaying moves on (the document's
  // own when none is set; for tests).
  void SetParameterParser(CJxExpressionParser* parser) { m_parser = parser; }

  // Places a finished record (taking over the reference passed in).
  void AddAction(CJxActionRecord* record);
  void PushUserCommand(CJxUserCommandImpl* record) { m_commands.push_back(record); }
  void PopUserCommand() { if (!m_commands.empty()) m_commands.pop_back(); }
  CJxUserCommandImpl* GetActiveUserCommand() const { return m_commands.empty() ? nullptr : m_commands.back(); }
  void PushUserInteraction(CJxUserInteractionImpl* record) { m_interactions.push_back(record); }
  void PopUserInteraction() { if (!m_interactions.empty()) m_interactions.pop_back(); }
  CJxUserInteractionImpl* GetActiveUserInteraction() const
  {
    return m_interactions.empty() ? nullptr : m_interactions.back();
  }
  void PushSelection(CJxUserSelectionImpl* record) { m_selections.push_back(record); }
  void PopSelection() { if (!m_selections.empty()) m_selections.pop_back(); }
  CJxUserSelectionImpl* GetActiveSelection() const { return m_selections.empty() ? nullptr : m_selections.back(); }

  // The command events, as the kit's command stack reports them.
  void commandWillStart(OdEdCommand* command, OdEdCommandContext* context);
  void commandEnded(OdEdCommand* command, OdEdCommandContext* context);
  void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) { commandEnded(command, context); }
  void commandFailed(OdEdCommand* command, OdEdCommandContext* context);

  // The flag of commands that are never recorded (the recorder's own).
  static const OdInt32 kNotRecorded = 0x1000;
  // The command group of the action macros.
  static const wchar_t* MacroGroupName() { return L"ACTION MACROS"; }
  // The name a set-variable token records: its text without trailing
  // blanks and line feeds and leading apostrophes, underscores and full
  // stops, in that order.
  static CJxString SetVariableName(const CJxString& token);

private:
  class CommandEvents;
  void attach();
  void detach();
  void clearStacks();

  bool m_recording = false;
  bool m_playing = false;
  bool m_detailed = true;
  _Type m_type = kDefault;
  CJxDocument* m_document = nullptr;
  CJxActionList m_actions;
  // Each entry holds the one reference its record was made with.
  std::vector<CJxUserCommandImpl*> m_commands;
  std::vector<CJxUserInteractionImpl*> m_interactions;
  std::vector<CJxUserSelectionImpl*> m_selections;
  int m_primaryResult = 5100;
  bool m_capturePolylines = true;
  bool m_captureSheets = true;
  bool m_attached = false;
  CJxExpressionParser* m_parser = nullptr;
  std::unique_ptr<CommandEvents> m_events;
};
