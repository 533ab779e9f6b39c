#pragma once
// A document's user-input object: every prompt of the document (points,
// corners, distances, numbers, angles, strings, keywords, file names and
// command-line message boxes) with its input contexts, the wait of a prompt
// in a nested event loop, the keywords and Initget flags of the next
// prompt and their prompt texts, and the kit's user-input interface over
// these prompts. The document owns it for its whole life.
#include <functional>
#include "CJxUserIOContext.h"
#include <CJxInputPointManagerImpl.h>
#include <CJxKeywordsResolver.h>
#include <CJxUserIO.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <functional>
#include <memory>
#include <vector>

class CJxDocument;
class CJxExpressionParser;
class CJxMainSelectionSet;
class CJxSelectionSetImpl;
struct krt_resbufW;
class CJxUnitsFormatter;
class OdDbDatabase;

class CJxUserIOImpl : public OdStaticRxObject<CJxUserIO>, public CJxInputPointManagerImpl {
public:
  // The kind of prompt that asks for an Initget message.
  enum eCalledFunction { kInteger = 0, kReal = 1, kDistance = 2, kReserved3 = 3, kReserved4 = 4, kPoint = 5,
                         kPoint2 = 6 };
  struct TEMP_TRACKERS {
    std::vector<CJxTracker*>* extra;
    CJxTracker* main;
  };
  // Where prompts and messages go: the command window of the document
  // (messages through the system services, prompts straight into the
  // window's hook) unless another writer is set (a test, a headless
  // runner). unsuppressible: written even while the parser suppresses
  // command output.
  typedef std::function<void(const CJxString& text, CJxDocument* document, bool unsuppressible)> OutputWriter;
  static void SetOutputWriter(OutputWriter writer);

  explicit CJxUserIOImpl(CJxDocument* document);
  ~CJxUserIOImpl() override;
  CJxUserIOImpl(const CJxUserIOImpl&) = delete;
  CJxUserIOImpl& operator=(const CJxUserIOImpl&) = delete;

  // --- the kit's interface (answered by the prompts below)
  int getKeyword(const OdString& prompt, const OdString& keywords, int defRes, int options,
                 OdEdIntegerTracker* pTracker) override;
  int getInt(const OdString& prompt, int options, int defVal, const OdString& keywords,
             OdEdIntegerTracker* pTracker) override;
  double getReal(const OdString& prompt, int options, double defVal, const OdString& keywords,
                 OdEdRealTracker* pTracker) override;
  OdString getString(const OdString& prompt, int options, const OdString& defValue, const OdString& keywords,
                     OdEdStringTracker* pTracker) override;
  void putString(const OdString& string) override;
  OdString getFilePath(const OdString& prompt, int options, const OdString& dialogCaption, const OdString& defExt,
                       const OdString& fileName, const OdString& filter, const OdString& keywords,
                       OdEdStringTracker* pTracker) override;
  // The drawing's LASTPOINT, which a kit command reads and sets between its
  // prompts (relative input and the kit's "from the last point" prompts
  // start there).
  OdGePoint3d getLASTPOINT() const override { return GetLASTPOINTOfDrawing(); }
  void setLASTPOINT(const OdGePoint3d& point) override { SetLASTPOINTImpl(point); }
  OdGePoint3d getPoint(const OdString& prompt, int options, const OdGePoint3d* pDefaultValue,
                       const OdString& keywords, OdEdPointTracker* pTracker) override;
  double getAngle(const OdString& prompt, int options, double defVal, const OdString& keywords,
                  OdEdRealTracker* pTracker) override;
  double getDist(const OdString& prompt, int options, double defVal, const OdString& keywords,
                 OdEdRealTracker* pTracker) override;
  OdCmColor getColor(const OdString& prompt, int options, const OdCmColor* pDefaultValue,
                     const OdString& keywords) override;
  // The command library's colour prompt; the default, the keywords and the
  // tracker are not used.
  OdSharedPtr<OdCmColorBase> getCmColor(const OdString& prompt, int options, const OdCmColorBase* pDefaultValue,
                                        const OdString& keywords, OdEdColorTracker* pTracker) override;
  // An automatic selection (a pick, else an implied window) with every
  // selection keyword but SUbobject and Object; Enter alone at once gives
  // an empty set. The default set and the tracker are not used.
  OdSelectionSetPtr select(const OdString& prompt, int options, const OdSelectionSet* pDefVal,
                           const OdString& keywords, OdSSetTracker* pTracker) override;
  // The kit's answer for a result code: true to answer the value; raises
  // OdEdCancel for -5002 and OdEdKeyword for a keyword of the array.
  bool ProcessResult(int code, const CJxKeywordArray& keywords);

  // --- the command engine's view
  void Write(const CJxString& text) override;
  CJxSelectionSet* GetJxCurrentSelectionSet() override;
  bool IsPending() const override;
  // A prompt waits and it is no selection: its picks are points, and the
  // running object snaps apply to them.
  bool IsPointAsked() const override;
  int InitgetFlags() const override;
  std::vector<CJxString> GetActiveGlobalKeywords() const override { return m_keywords.GetKeywords(); }
  std::vector<CJxString> GetActiveLocalKeywords() const override { return m_keywords.GetKeywordsLocal(); }
  CJxString GetCurrentPrompt() const override { return m_currentPrompt; }
  CJxString GetActivePrompt() const override { return m_currentPrompt; }
  // Whether the prompt waiting now takes spaces as part of its answer
  // (a string prompt that allows them), whatever runs the prompt.
  bool IsWaitKeepingWhiteSpace() const { return m_waitKeepsWhiteSpace; }
  void SetCurrentPrompt(const CJxString& prompt) override { m_currentPrompt = prompt; }
  CJxExecutionContext* GetLastExecutionContext() const override;
  void Fire_BeginQuiescentState() override;
  void Fire_EndQuiescentState() override;
  bool GetLocalKeyword(const CJxString& text, CJxString& localKeyword) const override;

  int GetUserInput(CJxString* out) override;
  CJxString GetUserInput() const override { return m_userInput; }
  // The text typed for the last answer of a prompt (trailing blanks cut);
  // empty for a pick.
  const CJxString& LastTypedText() const { return m_lastTyped; }
  // What the document's recorder hears of an answer that ended a wait.
  void tellRecorder(const OdResBufPtr& answer, bool fromOutside);
  // The text GetUserInput answers from now on (the name of a block just
  // made from entity data, say).
  void SetUserInput(const CJxString& text) { m_userInput = text; }

  // --- prompts
  int GetPoint(const CJxString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
               OdGePoint3d* result, CJxEdInputTracker* tracker, const CJxString& errorText, bool lineSwitch,
               std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) override;
  int GetPointInternal(bool pickOnRelease, const CJxString& prompt, const OdGePoint3d* defaultPoint,
                       OdGePoint3d* result, CJxTracker* tracker, const CJxString& errorText,
                       std::vector<CJxTracker*>* trackers);
  int GetString(bool spacesAllowed, const CJxString& prompt, const CJxString& defaultText, CJxString* result,
                CJxEdInputTracker* tracker, std::vector<CJxTracker*>* trackers) override;
  int GetKeyword(const CJxString& prompt, const CJxString& defaultKeyword, CJxString* result,
                 CJxEdInputTracker* tracker, std::vector<CJxTracker*>* trackers) override;
  int GetDouble(const CJxString& prompt, const double* defaultValue, double* result, CJxRange<double>* range,
                CJxEdInputTracker* tracker, const CJxString& errorText, std::vector<CJxTracker*>* trackers) override;
  int GetInt(const CJxString& prompt, const int* defaultValue, int* result, CJxRange<int>* range,
             CJxEdInputTracker* tracker, const CJxString& errorText, std::vector<CJxTracker*>* trackers) override;
  int GetAngle(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
               CJxRange<double>* range, CJxEdInputTracker* tracker, const CJxString& errorText, bool unused,
               std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) override;
  int GetDirection(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                   double* result, CJxRange<double>* range, CJxEdInputTracker* tracker, const CJxString& errorText,
                   bool unused, std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) override;
  int GetOrient(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
                CJxRange<double>* range, CJxEdInputTracker* tracker, const CJxString& errorText, bool unused,
                std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) override;
  int GetAngleInternal(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                       double* result, CJxEdInputTracker* tracker, const CJxString& errorText, bool unused,
                       std::vector<CJxTracker*>* trackers, CJxString& text);
  int GetOrientInternal(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                        double* result, CJxEdInputTracker* tracker, const CJxString& errorText, bool unused,
                        std::vector<CJxTracker*>* trackers, CJxString& text);
  int GetCorner(const CJxString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* firstCorner,
                OdGePoint3d* result, CJxEdInputTracker* tracker, const CJxString& errorText,
                std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) override;
  int GetDist(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
              CJxRange<double>* range, CJxEdInputTracker* tracker, const CJxString& errorText, bool lineSwitch,
              std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) override;
  int GetFileName(bool& useDialog, const CJxString& prompt, const CJxString& defaultName, _FileNameRetVal* retVal,
                  CJxString* result, int dialogInt, _FileNameType type, const CJxString& caption,
                  const CJxString& defaultExtension, const CJxString& filter, const CJxString& text4, int* indices,
                  CJxString* further, _FileNameFlags flags, OdCodePageId** codePage) override;
  int GetFileNames(bool& useDialog, const CJxString& prompt, const CJxString& defaultName, _FileNameRetVal* retVal,
                   std::vector<CJxString>* result, int dialogInt, _FileNameType type, const CJxString& caption,
                   const CJxString& defaultExtension, const CJxString& filter, const CJxString& text4,
                   int* indices, CJxString* further, _FileNameFlags flags, OdCodePageId** codePage) override;
  int MessageBox(bool useDialog, const CJxString& text, const CJxString& caption, unsigned int type) override;
  // Points outside the drawing limits are refused while LIMCHECK is on.
  bool CheckLimits(const OdGePoint3d& point) const;

  // --- Initget, keywords, prompt texts
  void Initget(int flags) override;
  void Initget(int flags, const std::vector<CJxString>& global, const std::vector<CJxString>& local) override;
  void Initget(int flags, const CJxKeywordArray& keywords) override;
  void SetIsPrintSelectResults(bool on) override { m_printSelectResults = on; }
  bool IsPrintSelectResults() const { return m_printSelectResults; }
  CJxUnitsFormatter* GetUnitsFormatter() const override;
  void SetPromptExplanation(const CJxString& text) override { m_promptExplanation = text; }
  const CJxString& GetPromptExplanation() const { return m_promptExplanation; }
  CJxString GetInitGetErrorPrompt(eCalledFunction kind) const;
  CJxString GetPrompt(const CJxString& prompt) const override;
  CJxString GetPrompt(const CJxString& prompt, const CJxString& suffix) const override;
  CJxString GetPromptPoint(const CJxString& prompt, const OdGePoint2d* defaultPoint) const override;
  CJxString GetPromptPoint(const CJxString& prompt, const OdGePoint3d* defaultPoint) const override;
  CJxString GetPromptString(const CJxString& prompt, const CJxString* defaultText) const override;
  CJxString GetPromptString(const CJxString& prompt, const CJxString* defaultText,
                            const CJxString& suffix) const override;
  CJxString GetPromptDist(const CJxString& prompt, const double* defaultValue) const override;
  CJxString GetPromptReal(const CJxString& prompt, const double* defaultValue) const override;
  CJxString GetPromptAngle(const CJxString& prompt, const double* defaultValue, bool absolute) const override;
  CJxString GetPromptInt(const CJxString& prompt, const int* defaultValue) const override;
  CJxString GetPromptInt(const CJxString& prompt, const int* defaultValue, const CJxString& suffix) const override;
  CJxString GetPromptKeyword(const CJxString* defaultKeyword, const CJxString* prompt) const override;
  CJxString GetPromptKeyword(const CJxString& prompt, const CJxString* defaultKeyword) const override;

  // --- typed keywords, point modifiers and echo
  OdResBufPtr ProcessKeywords(const CJxString& text, CJxTracker* tracker, std::vector<CJxTracker*>* trackers,
                              bool allowModifiers);
  void PrintParameter(const OdResBufPtr& answer);
  // The keyword pairs of the point modifiers for a text of this length
  // (underscores not counted).
  static CJxKeywordArray PointModifierKeywords(int length);

  // --- waiting
  int MessageLoop_Obsolete(bool pick, bool keepWhiteSpace, CJxTracker* tracker, OdResBufPtr& result,
                           std::vector<CJxTracker*>* trackers) override;
  int MessageLoop(bool pick, bool pickOnRelease, bool keepWhiteSpace, CJxTracker* tracker, OdResBufPtr& result,
                  std::vector<CJxTracker*>* trackers, bool noContinuation) override;
  bool AddInputContextReactor(CJxInputContextReactor* reactor) override;
  bool RemoveInputContextReactor(CJxInputContextReactor* reactor) override;
  // One wait of a prompt: the prompt printed at every pass, a token of the
  // parameter parser or else the nested loop, until an answer that is a
  // value or a code arrives; the answer goes to the running command's
  // input history.
  // Headless, a script is running (or the run's script has ended) and
  // nothing more is chained to the prompt: the script ended before the
  // command had its input.
  bool ScriptEndedAtPrompt() const;
  // The parser a prompt reads its answers from: the parameter parser; when
  // that has nothing left while a script runs (it runs a command nested
  // inside another token, a repetition or input a command sent), the
  // nearest parser of the drawing it is nested in that still holds input,
  // the script's lines (not while LISP runs: what LISP gives a command is
  // all the command gets).
  CJxExpressionParser* GetInputParser() const;
  // While a prompt reads from a parser other than its parameter parser,
  // that parser splits its text as the parameter parser would (blanks,
  // LISP, double quotes); put back afterwards.
  class ReadAsParameterParser {
  public:
    ReadAsParameterParser(CJxExpressionParser* parameterParser, CJxExpressionParser* source);
    ~ReadAsParameterParser();
    ReadAsParameterParser(const ReadAsParameterParser&) = delete;
    ReadAsParameterParser& operator=(const ReadAsParameterParser&) = delete;

  private:
    CJxExpressionParser* m_source = nullptr;
    bool m_whiteSpace = false, m_lisp = false, m_quotes = false;
  };
  void WaitCycle(const CJxString& prompt, bool pick, bool pickOnRelease, bool keepWhiteSpace, CJxTracker* tracker,
                 OdResBufPtr& result, std::vector<CJxTracker*>* trackers, bool print = true);
  void PushTrackers(CJxTracker* tracker, std::vector<CJxTracker*>* trackers);
  void PopTrackers(CJxTracker* tracker, std::vector<CJxTracker*>* trackers);
  const std::vector<TEMP_TRACKERS>& GetTrackerStack() const { return m_trackerStack; }
  static int ProcessAmbiguousKeywords(CJxUserIOImpl* io, const CJxKeywordsResolver& resolver,
                                      const OdArray<int>& candidates, CJxString& keyword);
  int GetZoomScale(double* scale, const CJxString& text, const CJxView* view) const override;
  CJxKeywordsResolver* GetKeywordsResolver() override { return &m_keywords; }
  CJxUnitsFormatter* formatter() override { return GetUnitsFormatter(); }

  // --- input contexts
  void BeginInput();
  void EndInput();
  CJxUserIOContext* GetCurrentIOContext();
  const CJxUserIOContext* GetCurrentIOContext() const;
  CJxInputContext* GetCurrentInputContext() override { return GetCurrentIOContext(); }
  const CJxInputContext* GetCurrentInputContext() const override { return GetCurrentIOContext(); }
  int GetInputContextCount() const override { return int(m_contexts.size()); }
  CJxDocument* GetJxDocumentImpl() const { return m_document; }
  int GetInitGetFlags() const;
  bool IsInsideSelect() const;
  bool IsInsideEntsel() const;
  bool IsInsideNEntsel() const;
  bool IsInsideDragSequence() const;
  const OdArray<OdDbObjectId>& GetPreviousSelectionSet() const override { return m_previousSelection; }
  // Keeps the ids as the previous selection; empty ids keep the ones kept.
  void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) override
  {
    if (!ids.isEmpty())
      m_previousSelection = ids;
  }

  // --- selection prompts
  // Fills the set by the mode (the points, when given, select without
  // asking); the filter (null: none) applies to every step, the remove
  // flags to the set for the prompt's time. 5100 with entities in the set,
  // 5000 Enter on an empty set, -5001 nothing selected or bad points, -5002
  // cancelled or an unknown mode, -5005 a keyword (read with
  // GetUserInput). Unless cancelled, the set becomes the previous
  // selection.
  int DoSSGet(_SelectMode mode, CJxSelectionSet* set, int options, const CJxString& prompt,
              const CJxString& removePrompt, const krt_resbufW* filter, OdArray<OdGePoint3d>* points, bool single,
              int removeFlags, std::vector<CJxTracker*>* trackers);
  bool CanSelect(const krt_resbufW* filter) const override;
  // Picks one entity into the set (the mode chosen by the flags); the pick
  // point comes back with pointPicked.
  int DoEntsel(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter, OdGePoint3d& point,
               bool& pointPicked, int flags, int removeFlags, std::vector<CJxTracker*>* trackers) override;
  int DoNentsel(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter, OdGePoint3d& point,
                int usePoint, OdGeMatrix3d& transform, OdArray<OdDbObjectId>& containers, int flags, int removeFlags,
                std::vector<CJxTracker*>* trackers) override;
  // A nested single pick at the first of the points (asked for when there
  // is none); when it finds nothing on the sheet shown, the model entity a
  // viewport shows at the same point. The points are left as they are.
  int DoPaperSpaceSelection(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter,
                            OdArray<OdGePoint3d>& points, int removeFlags,
                            std::vector<CJxTracker*>* trackers) override;
  // Takes an answer a point prompt does not read itself (an entity name, a
  // pick set, a point in a list) into the context's selection set.
  static bool ProcessSSGet(const OdResBufPtr& answer, int& code, CJxUserIOImpl* io);
  // The main selection set of the document (made with the drawing); null
  // without a drawing.
  CJxMainSelectionSet* GetJxMainSelectionSet();
  // The set a selection of the innermost context fills; with entities mode
  // 1, the document's main selection set when no selection prompt runs.
  CJxSelectionSetImpl* GetSelectionSet(int entitiesMode);
  CJxSelectionSet* GetJxMainSelection() override;
  // The pick box (PICKBOX pixels) in drawing units of the active view; in
  // a document without a view one pixel is one drawing unit.
  double PickAperture() const;
  // The selection modes a single-entity prompt's flags choose.
  static _SelectMode EntselMode(int flags);

  // The parser a waiting prompt reads tokens from: the one the active
  // execution context runs for this document; null when none runs.
  CJxExpressionParser* GetParameterParser() const override;

  // --- notifications of the input-context reactors
  void Fire_BeginGetPoint();
  void Fire_EndGetPoint(int result, const OdGePoint3d& point);
  void Fire_BeginGetAngle();
  void Fire_EndGetAngle(int result, double value);
  void Fire_BeginGetDistance();
  void Fire_EndGetDistance(int result, double value);
  void Fire_BeginGetOrientation();
  void Fire_EndGetOrientation(int result, double value);
  void Fire_BeginGetCorner();
  void Fire_EndGetCorner(int result, const OdGePoint3d& point);
  void Fire_BeginGetScaleFactor();
  void Fire_EndGetScaleFactor(int result, double value);
  void Fire_BeginGetString();
  void Fire_EndGetString(int result, const CJxString& text);
  void Fire_BeginGetKeyword();
  void Fire_EndGetKeyword(int result, const CJxString& text);
  void Fire_BeginGetInteger(const int* defaultValue);
  void Fire_EndGetInteger(int result, int value);
  void Fire_BeginGetFileName();
  void Fire_EndGetFileName(int result, const CJxString& name);
  void Fire_BeginGetFileNames();
  void Fire_EndGetFileNames(int result, const std::vector<CJxString>& names);
  void Fire_BeginGetColor(const int* defaultValue);
  void Fire_EndGetColor(int result, int value);
  void Fire_BeginGetReal(const double* defaultValue);
  void Fire_EndGetReal(int result, double value);
  void Fire_BeginSSGet();
  void Fire_EndSSGet(int result, const OdArray<OdDbObjectId>& ids);
  void Fire_BeginEntsel();
  void Fire_EndEntsel(int result, const OdArray<OdDbObjectId>& picked);
  void Fire_BeginNentsel();
  void Fire_EndNentsel(int result, const OdDbFullSubentPath& path, const OdGePoint3d& point);

  // --- raw input of the host interface
  // A free-form answer (a point, a number or a keyword) described as a
  // list made by the document's host interface: (5003 0) after an error,
  // (5003 1) after a cancel, else a kind word, the value(s), the text and
  // closing words. Null when the list cannot be made (ERRNO 52).
  krt_resbufW* GetInputKRT(const wchar_t* prompt, int flags);
  // The next pick, pointer movement (with trackMovement), typed point or
  // key stroke: *type 3, 5 or 2 and the value in result. 5100, -5002
  // after a cancel, -5001 after an error or without result (ERRNO 52).
  int GetGrReadKRT(int track, int* type, krt_resbufW* result, bool trackMovement);

  // --- quiescent state, working plane, release
  void InvalidateWorkingPlane();
  void FinalRelease() override;

protected:
  // UCSORG, UCSXDIR and UCSYDIR of the drawing (PUCS... on a sheet's paper), Y made
  // square to X; axes that are zero or parallel give the world's plane.
  OdGePlane CurrentUcsPlane() const override;

public:
  // The note editor for an entity: runs its tracker in nested loops until
  // it ends; 5100, 5000 when a point ended it, -5002 or -5001.
  int GetNoteEditor(CJxNoteEditorTracker* tracker, std::vector<CJxTracker*>* trackers);
  // The same for the entity with the command library's note editor, made
  // from the entity, the first number, the prompt's working plane, the
  // switch and the second number once the interface is disabled; the text
  // and the plane given are not used.
  int GetNoteEditor(OdSmartPtr<OdDbEntity>& entity, int first, int second, const CJxString& text,
                    std::vector<CJxTracker*>* trackers, const OdGePlane* plane, bool option) override;
  CJxNoteEditorTracker* GetActiveNoteEditor() const override { return m_noteEditor; }
  int MessageLoopEx(bool pick, bool pickOnRelease, bool unused, CJxNoteEditorTracker* tracker, OdResBufPtr& result,
                    std::vector<CJxTracker*>* trackers);

private:
  int runNoteEditor(const std::function<CJxNoteEditorTracker*()>& make, std::vector<CJxTracker*>* trackers);

public:

  // --- the drawing
  OdDbDatabase* GetDatabase() const;
  // The drawing's LASTPOINT: where relative input starts.
  OdGePoint3d GetLASTPOINTOfDrawing() const;
  void SetLASTPOINTImpl(const OdGePoint3d& point);
  // Sets it as (setvar) does, through the variable's setter: with the
  // change told to the reactors and an undo record.
  void SetLASTPOINTOfDrawing(const OdGePoint3d& point);

  // Written to the command window as it is (prompts and messages).
  void ExactWrite(const CJxString& text) const;

private:
  template <class F> void fire(F f);
  bool outputSuppressed() const;
  CJxString defaultPart(const CJxString& value) const;
  CJxString valuePrompt(const CJxString& prompt, const CJxString* defaultText, const CJxString* suffix,
                        bool pointOptions) const;
  // The prompt with the default that `write` puts in words: the bare prompt
  // without a default, no prompt at all when the default cannot be written.
  CJxString defaultPrompt(const CJxString& prompt, bool hasDefault, const CJxString* suffix, bool pointOptions,
                          const std::function<bool(CJxString& text)>& write) const;
  int angleBody(bool orient, const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                double* result, CJxEdInputTracker* tracker, const CJxString& errorText,
                std::vector<CJxTracker*>* trackers, CJxString& text);
  int fileDialog(bool many, _FileNameRetVal* retVal, CJxString* result, std::vector<CJxString>* results,
                 int dialogInt, _FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                 const CJxString& filter, const CJxString& text4, int* indices, CJxString* further,
                 _FileNameFlags flags, OdCodePageId** codePage);
  int runPointModifier(const CJxString& keyword, CJxTracker* tracker, std::vector<CJxTracker*>* trackers,
                       OdGePoint3d& point);

  // --- the parts every prompt's attempts share
  // Runs a prompt's attempts, then its ending and the end of its input,
  // also when an exception leaves the attempts: the ending then gets -5001
  // and answered false, and the exception goes on.
  int runAttempts(const std::function<int()>& attempts, const std::function<void(int code, bool answered)>& ending);
  // One answer of an attempt: the typed input cleared, the wait, and typed
  // text (trailing blanks and line feeds cut) resolved against the keywords
  // and, when allowed, the point modifiers (keywordTracker is theirs).
  OdResBufPtr waitAnswer(const CJxString& prompt, bool pick, bool pickOnRelease, CJxTracker* tracker,
                         CJxTracker* keywordTracker, std::vector<CJxTracker*>* trackers, bool allowModifiers);
  // The answers that end any prompt, echoed: a keyword (-5005, kept as the
  // typed input), a cancel (-5002) or an error (-5001); 0 for the others.
  int endingAnswer(const OdResBufPtr& answer);
  // The value of a real or integer answer; false for any other kind.
  static bool numberOf(const OdResBufPtr& answer, double& value);
  // Text that none of a prompt's readings took: 5100 for Enter when the
  // prompt has a default, -5005 when Initget lets it through as it is
  // (freeText: bit 128 passes text that is not empty, too), else 0 for the
  // wrong-kind message.
  static int untakenText(const CJxString& text, int flags, bool hasDefault, bool freeText = true);
  // A zero or negative value that the Initget bits refuse, with its message.
  bool initgetRefuses(double value, int flags, eCalledFunction kind);
  // The caller's error text, else the message for a wrong kind of answer
  // (withKeywords when the prompt has keywords).
  void wrongKindMessage(const CJxString& errorText, bool keywords, const char* without, const char* withKeywords);

  int doSSGetInternal(int mode, const CJxString& prompt, const CJxString& removePrompt, CJxSelectionSetImpl* set,
                      OdArray<OdGePoint3d>& points, int options, bool single, std::vector<CJxTracker*>* trackers);
  int doInteractiveSelect(const CJxString& prompt, const CJxString& removePrompt, int mode, CJxSelectionSetImpl* set,
                          OdArray<OdGePoint3d>& points, int options, bool single,
                          std::vector<CJxTracker*>* trackers, const OdGePoint3d* firstCorner);
  // Moves the pick-first set into the set when PICKFIRST allows it (-5005),
  // else empties it (5100).
  int processPickFirst(CJxSelectionSetImpl* set, bool usePickFirst);
  void markPickFirstUsed();
  // Asks for group names and selects their entities.
  void selectGroup(CJxSelectionSetImpl* set);
  int selectEntities(const OdGePoint3d& point, CJxSelectionSetImpl* set, int mode, OdArray<OdGePoint3d>& points,
                     std::vector<CJxTracker*>* trackers);
  // Selects the entity under a pick point (through a sheet's viewports
  // while a paper-space selection runs); the number found.
  int pickAt(CJxSelectionSetImpl* set, const OdGePoint3d& point);
  // A window drawn in the view takes what the view shows (see
  // CJxView::ClipWindow); false when it misses all of it.
  bool clipWindow(OdGePoint3d& first, OdGePoint3d& second) const;
  int selectionContour(OdArray<OdGePoint3d>& contour, std::vector<CJxTracker*>* trackers, int mode);
  void printResults(CJxSelectionSetImpl* set);
  CJxSelectionSetImpl* beginEntityPick(CJxSelectionSet* set, const krt_resbufW* filter, int removeFlags,
                                       int& savedFlags);
  void endEntityPick(CJxSelectionSetImpl* set, int savedFlags, int removeFlags);

  CJxKeywordsResolver m_keywords;
  CJxString m_userInput;
  CJxString m_lastTyped;
  CJxString m_currentPrompt;
  bool m_waitKeepsWhiteSpace = false;
  CJxDocument* m_document;
  // The tracker of the note editor running in this input; null while none.
  CJxNoteEditorTracker* m_noteEditor = nullptr;
  OdArray<OdDbObjectId> m_previousSelection;
  std::unique_ptr<CJxMainSelectionSet> m_mainSelection;
  OdDbDatabase* m_mainSelectionDb = nullptr;
  std::vector<CJxUserIOContext*> m_contexts;
  std::vector<TEMP_TRACKERS> m_trackerStack;
  CJxString m_promptExplanation;
  bool m_printSelectResults = true;
  // A paper-space selection runs: picks go through the sheet's viewports.
  bool m_pickThroughViewports = false;
  // LASTPOINT while the document has no drawing to keep it.
  OdGePoint3d m_lastPoint;
  // A formatter of the drawing's units when the drawing has none.
  mutable std::unique_ptr<CJxUnitsFormatter> m_ownFormatter;
};

// Turns the kit's keyword string ("Undo Close", or local words, an
// underscore and the global words) into keyword pairs.
void SplitKeywords(const OdString& keywords, CJxKeywordArray& out);
