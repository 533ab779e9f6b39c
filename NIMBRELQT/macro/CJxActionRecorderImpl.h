#pragma once
// The action recorder of one document. While it records it hears the
// commands that run and turns them into a tree of command records: a
// record finished while a command runs goes into that command's nested
// actions, else into the top-level list. It also carries the document's
// playing flag.
#include "CJxActionRecorderTracker.h"
#include "CJxObjectAttachment.h"
#include "CJxUserCommandImpl.h"
#include "CJxUserInteractionImpl.h"
#include "CJxUserSelectionImpl.h"
#include <CJxActionMacro.h>
#include <CJxActionRecorder.h>
#include <CJxInputContextReactor.h>
#include <OdEdCommand.h>
#include <OdResBuf.h>
#include <map>
#include <memory>
#include <vector>

class CJxDocument;
class CJxExpressionParser;
class CJxInputPointManagerImpl;
class CJxSelectionSet;
class OdDbDatabase;
class OdSysVarInfo;
class OdDbObject;
class CJxVariant;

class CJxDocumentManager;
class CJxActionRecorderImpl : public CJxActionRecorder, public CJxInputContextReactor, public CJxAttachmentOwner {
public:
  CJxActionRecorderImpl();
  // A recorder destroyed while it records stops first, so that no event
  // source keeps it.
  ~CJxActionRecorderImpl() override;
  CJxActionRecorderImpl(const CJxActionRecorderImpl&) = delete;
  CJxActionRecorderImpl& operator=(const CJxActionRecorderImpl&) = delete;

  void SetDocument(CJxDocument* document) { m_document = document; }
  CJxDocument* GetDocument() const { return m_document; }

  // A start while recording takes the new flag and type (each event source
  // is attached once). A first start and a stop clear the three stacks (a
  // record left open by a command that stopped the recording from inside
  // itself would otherwise be placed by the next recording's first command
  // end).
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
  void AbortPlaying() override;
  // The parser whose pending input AbortPlaying moves on (the document's
  // own when none is set; for tests).
  void SetParameterParser(CJxExpressionParser* parser) { m_parser = parser; }
  // The drawing whose variables are always recorded (the document's when
  // none is set; for tests).
  void SetDatabase(const OdDbDatabase* database) { m_ownDatabase = database; }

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

  // The prompts of the document's user-input object, while recording: a
  // value prompt becomes an interaction record, a selection prompt a
  // selection record, each placed when its prompt ends.
  void BeginGetPoint(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kPoint); }
  void EndGetPoint(int status, CJxUserIO* io, const OdGePoint3d& p) override { endInteraction(io, status, OdResBuf::newRb(5009, p)); }
  void BeginGetCorner(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kCorner); }
  void EndGetCorner(int status, CJxUserIO* io, const OdGePoint3d& p) override { endInteraction(io, status, OdResBuf::newRb(5009, p)); }
  void BeginGetAngle(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kAngle); }
  void EndGetAngle(int status, CJxUserIO* io, double v) override { endInteraction(io, status, OdResBuf::newRb(5004, v)); }
  void BeginGetDistance(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kDistance); }
  void EndGetDistance(int status, CJxUserIO* io, double v) override { endInteraction(io, status, OdResBuf::newRb(5001, v)); }
  void BeginGetOrientation(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kOrientation); }
  void EndGetOrientation(int status, CJxUserIO* io, double v) override { endInteraction(io, status, OdResBuf::newRb(5004, v)); }
  void BeginGetScaleFactor(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kScaleFactor); }
  void EndGetScaleFactor(int status, CJxUserIO* io, double v) override { endInteraction(io, status, OdResBuf::newRb(5001, v)); }
  void BeginGetString(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kString); }
  void EndGetString(int status, CJxUserIO* io, const CJxString& v) override
  {
    endInteraction(io, status, OdResBuf::newRb(5005, v.toOdString()));
  }
  void BeginGetKeyword(CJxUserIO*) override { beginInteraction(CJxUserInteraction::kKeyword); }
  void EndGetKeyword(int status, CJxUserIO* io, const CJxString& v) override
  {
    endInteraction(io, status, OdResBuf::newRb(-5005, v.toOdString()), true);
  }
  void BeginGetColor(CJxUserIO*, int*) override { beginInteraction(CJxUserInteraction::kColor); }
  void EndGetColor(int status, CJxUserIO* io, int v) override { endInteraction(io, status, OdResBuf::newRb(5010, OdInt32(v))); }
  void BeginGetInteger(CJxUserIO*, int*) override { beginInteraction(CJxUserInteraction::kInteger); }
  void EndGetInteger(int status, CJxUserIO* io, int v) override { endInteraction(io, status, OdResBuf::newRb(5010, OdInt32(v))); }
  void BeginGetReal(CJxUserIO*, double*) override { beginInteraction(CJxUserInteraction::kReal); }
  void EndGetReal(int status, CJxUserIO* io, double v) override { endInteraction(io, status, OdResBuf::newRb(5001, v)); }
  void BeginEntsel(CJxUserIO* io) override { beginSelection(io, CJxUserSelection::kEntsel); }
  void EndEntsel(int, CJxUserIO*) override { endSelection(); }
  void BeginNentsel(CJxUserIO* io) override { beginSelection(io, CJxUserSelection::kNentsel); }
  void EndNentsel(int, CJxUserIO*) override { endSelection(); }
  void BeginSSGet(CJxUserIO* io) override { beginSelection(io, CJxUserSelection::kSSGet); }
  void EndSSGet(int, CJxUserIO*) override { endSelection(); }

  void SetPrimaryInteractionResult(int type) override { m_primaryResult = type; }
  int GetPrimaryInteractionResult() const { return m_primaryResult; }
  void SetTypedInput(const CJxString& text) override { m_typedInput = text; }
  void OnGetPointInternal(int status, CJxUserIO* io, const OdGePoint3d&) override;
  void OnSelection(CJxSelectionSet* set, int method, const OdArray<OdGePoint3d>& points,
                   const OdDbObjectId& id) override;

  // How the question about a prompt answered by Enter alone is answered:
  // true for the value current at playback. Headless the question takes
  // its first button; a test may answer it.
  using DefaultValueQuestion = bool (*)(CJxActionRecorderImpl&);
  static void SetDefaultValueQuestion(DefaultValueQuestion question);

  // Variable changes of a detailed recording: of the recorder's drawing,
  // and of the variables of the registry list from anywhere.
  void sysVarChanged(OdDbDatabase* db, const OdString& name);
  void headerSysVarChanged(const OdDbDatabase* db, const OdString& name);
  static bool IsRegistrySysvar(const OdString& name);

  // The toolbars' property lists and the layer control, which change the
  // drawing outside any command.
  bool GetControlProperties(const CJxString& control, CJxString& variable, CJxString& command, CJxString& keyword,
                            CJxUserInteraction::_Mode& mode) const;
  OdSmartPtr<OdResBuf> GetControlOperationResult(const CJxString& variable) const;
  CJxUserInteraction::_Mode GetSysVarInteraction(const CJxString& variable) const;
  void modelessOperationWillStart(const OdString& context);
  void modelessOperationEnded(const OdString& context);
  void OnLayerControlWillStart(const CJxString& value, const CJxString& keyword) override;
  void OnLayerControlEnded(const CJxString& value, const CJxString& keyword) override;
  void OnCustomAction(int type, const std::vector<CJxCustomActionData>& data) override;

  // The drawing's objects during a detailed recording (the database's
  // notifications), and a property changed through the property editing
  // (recorded by the description's category and name).
  void objectAppended(const OdDbDatabase* db, const OdDbObject* object);
  void objectOpenedForModify(const OdDbDatabase* db, const OdDbObject* object);
  void objectModified(const OdDbDatabase* db, const OdDbObject* object);
  void OnPropertyChanged(const OdDbObject* object, const CJxPropertyDescription& property, const CJxVariant& value,
                         const CJxVariant& tag) override;
  // Whether the object or one of its owners is an anonymous block.
  static bool IsAnonymous(const OdDbObject* object);
  // The objects that carry a pending modification now.
  size_t GetPendingModificationCount() const;
  void AttachmentGone(const OdDbObject* object) override;

  const CJxActionRecorderTracker& GetTracker() const { return m_tracker; }

  // The flag of commands that are never recorded (the recorder's own).
  static const OdInt32 kNotRecorded = 0x1000;
  // The command group of the action macros.
  static const wchar_t* MacroGroupName() { return CJxActionMacro::GroupName(); }
  // The name a set-variable token records: its text without trailing
  // blanks and line feeds and leading apostrophes, underscores and full
  // stops, in that order.
  static CJxString SetVariableName(const CJxString& token);

private:
  class CommandEvents;
  class VariableEvents;
  class DatabaseEvents;
  class DocumentEvents;
  const OdDbDatabase* documentDatabase() const;
  void documentDeactivating(CJxDocument* document);
  void documentActivated(CJxDocument* document);
  void documentGoing(CJxDocument* document);
  void attachDocuments();
  void attachCommands();
  void detachCommands();
  void detachDocuments();
  void recordVariable(const OdDbDatabase* db, const CJxString& name);
  // The variables' dictionary's entry of the name; null for none.
  static OdSysVarInfo* variableEntry(const CJxString& name);
  void databaseGoodbye(const OdDbDatabase* db);
  void attachVariables();
  void detachVariables();
  CJxSelectionSet* mainSelection() const;
  bool selectionEmpty() const;
  bool commandActive() const;
  CJxUserIO* syntheticAnswer();
  void dropPendingModifications();
  void attach();
  void detach();
  void clearStacks();
  CJxInputPointManagerImpl* inputPoints() const;
  void beginInteraction(CJxUserInteraction::_Mode mode);
  void endInteraction(CJxUserIO* io, int status, OdResBufPtr value, bool keywordPrompt = false);
  void beginSelection(CJxUserIO* io, CJxUserSelection::Type type);
  void endSelection();
  bool askForCurrentValue(CJxUserInteractionImpl* record);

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
  // The user-input object's own text is that of a keyword or free text
  // only; a typed point or number comes from the input loop.
  CJxString m_typedInput;
  // The prompt that ends next is one the recorder makes up itself.
  bool m_madeUp = false;
  bool m_capturePolylines = true;
  bool m_captureSheets = true;
  bool m_attached = false;
  bool m_commandsAttached = false;
  bool m_paused = false;
  CJxInputPointManagerImpl* m_inputPoints = nullptr;
  CJxExpressionParser* m_parser = nullptr;
  const OdDbDatabase* m_ownDatabase = nullptr;
  std::unique_ptr<CommandEvents> m_events;
  // Heard from start to stop, also while paused: the recording follows
  // its own drawing only.
  std::unique_ptr<DocumentEvents> m_documentEvents;
  CJxDocumentManager* m_documentManager = nullptr;
  // Shown from start to stop, also while paused.
  CJxActionRecorderTracker m_tracker;
  CJxInputPointManagerImpl* m_trackerManager = nullptr;
  std::unique_ptr<VariableEvents> m_variableEvents;
  std::unique_ptr<DatabaseEvents> m_databaseEvents;
  const OdDbDatabase* m_database = nullptr;
  // The objects that carry an attachment of this recorder, and it.
  std::map<const OdDbObject*, CJxObjectAttachment*> m_pending;
};
