#pragma once
// A document's user-input object: the one way in which commands, LISP, the
// host C interface and the kit ask the user for points, distances, angles,
// numbers, strings, keywords and file names. Every prompt answers a result
// code: 5100 normal, -5001 error, -5002 cancel, -5005 a keyword or free
// text was entered (read it with GetUserInput; Enter alone at a prompt
// without a default gives -5005 with an empty user input).
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdArray.h>
#include <OdGeMatrix3d.h>
#include <OdDbObjectId.h>
#include <OdDbUserIO.h>
#include <OdGePoint3d.h>
#include <OdResBuf.h>
#include <OdTypes.h>
#include <vector>

class CJxExecutionContext;
class CJxInputContextReactor;
class CJxSelectionSet;
class CJxTracker;
class CJxEdInputTracker;
class CJxNoteEditorTracker;
class CJxKeywordArray;
class CJxKeywordsResolver;
class CJxUnitsFormatter;
class CJxView;
class OdGePlane;
class OdDbEntity;
struct krt_resbufW;

class JXKERNEL_API CJxUserIO : public OdDbUserIO {
public:
  ~CJxUserIO() override;

  // Inclusive bounds of a numeric prompt.
  template <class T> struct CJxRange {
    T lower;
    T upper;
  };
  // What the file dialog did: a file was chosen, or the dialog was closed.
  enum _FileNameRetVal { eFileNameCancelled = 0, eFileNameChosen = 1 };
  // The kind of file asked for.
  enum _FileNameType { eFileNameOpen = 2, eFileNameFolder = 3, eFileNameSave = 4 };
  enum _FileNameFlags { eFileNameNoFlags = 0, eFileNameMustExist = 1, eFileNameConfirmOverwrite = 2 };
  // How a selection prompt selects: interactively until Enter (1), the
  // main selection set (2), through the points given (a crossing window 3,
  // a crossing polygon 5, a fence 6, a window 9, a window polygon 10, a box
  // 12, the entity at a point 14), nothing (4), the last entity (7), the
  // previous selection (8) or all entities (11).
  enum _SelectMode {
    eSelectAuto = 1,
    eSelectMain = 2,
    eSelectCrossing = 3,
    eSelectNothing = 4,
    eSelectCrossingPolygon = 5,
    eSelectFence = 6,
    eSelectLast = 7,
    eSelectPrevious = 8,
    eSelectWindow = 9,
    eSelectWindowPolygon = 10,
    eSelectAll = 11,
    eSelectBox = 12,
    eSelectPoint = 14
  };

  // --- the command engine's view
  // Writes a prompt's message as a line to the document's command window.
  virtual void Write(const CJxString& text) = 0;
  // The selection set a selection prompt fills now; null when none.
  virtual CJxSelectionSet* GetJxCurrentSelectionSet() = 0;
  // The document's main selection set (the entities selected before a
  // command, with grips); null without a drawing.
  virtual CJxSelectionSet* GetJxMainSelection() { return nullptr; }
  // The ids of the last selection that was not cancelled.
  virtual const OdArray<OdDbObjectId>& GetPreviousSelectionSet() const
  {
    static const OdArray<OdDbObjectId> none;
    return none;
  }
  // Makes the ids the previous selection; empty ids keep the ones kept. A
  // user-input object without a previous selection ignores them.
  virtual void SetPreviousSelectionSet(const OdArray<OdDbObjectId>&) {}
  // Fills the set by the mode (the points, when given, select without
  // asking), with the filter chain (null: none) and the remove flags for
  // the prompt's time; 5100 when the set holds entities, -5001 when nothing
  // was selected, -5002 when cancelled. A user-input object that cannot
  // select answers -5001.
  virtual int DoSSGet(_SelectMode mode, CJxSelectionSet* set, int options, const CJxString& prompt,
                      const CJxString& removePrompt, const krt_resbufW* filter, OdArray<OdGePoint3d>* points,
                      bool single, int removeFlags, std::vector<CJxTracker*>* trackers)
  {
    return -5001;
  }
  // Picks one entity into the set (the pick kind chosen by the flags, 2 a
  // single pick), with the filter chain (null: none) and the remove flags
  // for the prompt's time; the picked point comes back with pointPicked.
  // Result codes as DoSSGet; a user-input object that cannot pick answers
  // -5001.
  virtual int DoEntsel(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter, OdGePoint3d& point,
                       bool& pointPicked, int flags, int removeFlags, std::vector<CJxTracker*>* trackers)
  {
    pointPicked = false;
    return -5001;
  }
  // A single pick of an entity inside block references: the set gets the
  // innermost entity under the point, containers the references from the
  // outermost down that hold it, transform maps the innermost block's
  // coordinates to the drawing's. With usePoint the point given is the pick.
  // Result codes as DoEntsel.
  virtual int DoNentsel(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter, OdGePoint3d& point,
                        int usePoint, OdGeMatrix3d& transform, OdArray<OdDbObjectId>& containers, int flags,
                        int removeFlags, std::vector<CJxTracker*>* trackers)
  {
    return -5001;
  }
  // A nested single pick at the first of the points (asked for when there
  // are none) that, when nothing of the sheet shown lies there, selects
  // through the sheet's viewports: the model entity under the point in the
  // viewport that holds it. Result codes as DoNentsel; a user-input object
  // that cannot pick answers -5001.
  virtual int DoPaperSpaceSelection(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter,
                                    OdArray<OdGePoint3d>& points, int removeFlags, std::vector<CJxTracker*>* trackers)
  {
    return -5001;
  }
  // Whether DoSSGet and DoEntsel can run with the filter chain at all (a
  // drawing to select in, a filter whose items can be tested); when not,
  // they answer -5001 at once, without asking the user.
  virtual bool CanSelect(const krt_resbufW* filter) const { return false; }
  // A prompt waits for input in one of its loops.
  virtual bool IsPending() const = 0;
  virtual int InitgetFlags() const = 0;
  virtual std::vector<CJxString> GetActiveGlobalKeywords() const = 0;
  virtual std::vector<CJxString> GetActiveLocalKeywords() const = 0;
  virtual CJxString GetCurrentPrompt() const = 0;
  virtual CJxString GetActivePrompt() const = 0;
  virtual void SetCurrentPrompt(const CJxString& prompt) = 0;
  // The execution context that was active when the innermost input context
  // was pushed: the one the waiting prompt runs in.
  virtual CJxExecutionContext* GetLastExecutionContext() const = 0;
  virtual void Fire_BeginQuiescentState() = 0;
  virtual void Fire_EndQuiescentState() = 0;
  // When the text is a keyword of the waiting prompt: true and the
  // keyword's local form.
  virtual bool GetLocalKeyword(const CJxString& text, CJxString& localKeyword) const = 0;

  // --- the last text typed in answer to a prompt
  virtual int GetUserInput(CJxString* out) = 0;
  virtual CJxString GetUserInput() const = 0;

  // --- prompts (rich prompt texts from the GetPrompt... builders; a null
  // error text selects the prompt's own message)
  virtual int GetPoint(const CJxString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
                       OdGePoint3d* result, CJxEdInputTracker* tracker, const CJxString& errorText, bool lineSwitch,
                       std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) = 0;
  virtual int GetString(bool spacesAllowed, const CJxString& prompt, const CJxString& defaultText, CJxString* result,
                        CJxEdInputTracker* tracker, std::vector<CJxTracker*>* trackers) = 0;
  virtual int GetKeyword(const CJxString& prompt, const CJxString& defaultKeyword, CJxString* result,
                         CJxEdInputTracker* tracker, std::vector<CJxTracker*>* trackers) = 0;
  virtual int GetDouble(const CJxString& prompt, const double* defaultValue, double* result, CJxRange<double>* range,
                        CJxEdInputTracker* tracker, const CJxString& errorText,
                        std::vector<CJxTracker*>* trackers) = 0;
  virtual int GetInt(const CJxString& prompt, const int* defaultValue, int* result, CJxRange<int>* range,
                     CJxEdInputTracker* tracker, const CJxString& errorText, std::vector<CJxTracker*>* trackers) = 0;
  virtual int GetAngle(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                       double* result, CJxRange<double>* range, CJxEdInputTracker* tracker,
                       const CJxString& errorText, bool unused, std::vector<CJxTracker*>* trackers,
                       const OdGePlane* workingPlane) = 0;
  virtual int GetDirection(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                           double* result, CJxRange<double>* range, CJxEdInputTracker* tracker,
                           const CJxString& errorText, bool unused, std::vector<CJxTracker*>* trackers,
                           const OdGePlane* workingPlane) = 0;
  virtual int GetOrient(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                        double* result, CJxRange<double>* range, CJxEdInputTracker* tracker,
                        const CJxString& errorText, bool unused, std::vector<CJxTracker*>* trackers,
                        const OdGePlane* workingPlane) = 0;
  virtual int GetCorner(const CJxString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* firstCorner,
                        OdGePoint3d* result, CJxEdInputTracker* tracker, const CJxString& errorText,
                        std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) = 0;
  virtual int GetDist(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                      double* result, CJxRange<double>* range, CJxEdInputTracker* tracker, const CJxString& errorText,
                      bool lineSwitch, std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane) = 0;
  virtual int GetFileName(bool& useDialog, const CJxString& prompt, const CJxString& defaultName,
                          _FileNameRetVal* retVal, CJxString* result, int dialogInt, _FileNameType type,
                          const CJxString& caption, const CJxString& defaultExtension, const CJxString& filter,
                          const CJxString& text4, int* indices, CJxString* further, _FileNameFlags flags,
                          OdCodePageId** codePage) = 0;
  virtual int GetFileNames(bool& useDialog, const CJxString& prompt, const CJxString& defaultName,
                           _FileNameRetVal* retVal, std::vector<CJxString>* result, int dialogInt,
                           _FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                           const CJxString& filter, const CJxString& text4, int* indices, CJxString* further,
                           _FileNameFlags flags, OdCodePageId** codePage) = 0;
  // A question with a fixed set of answers (the low four bits of type
  // choose the set), as a dialog or on the command line; answers -5005
  // with the answer's keyword in the user input, or -5002 for cancel.
  virtual int MessageBox(bool useDialog, const CJxString& text, const CJxString& caption, unsigned int type) = 0;
  // Edits the note entity in place with the note editor (the two numbers
  // and the switch are the editor's settings): 5100 done, 5000 ended
  // without a value, -5002 cancelled, -5001 error. A user-input object
  // without an in-place note editor answers -5001 and leaves the entity
  // alone.
  virtual int GetNoteEditor(OdSmartPtr<OdDbEntity>& entity, int first, int second, const CJxString& text,
                            std::vector<CJxTracker*>* trackers, const OdGePlane* plane, bool option)
  {
    return -5001;
  }
  // The note editor's tracker while the note editor runs in this input;
  // null otherwise.
  virtual CJxNoteEditorTracker* GetActiveNoteEditor() const { return nullptr; }

  // --- Initget: the flags (1 no empty answer, 2 no zero, 4 no negative, 8
  // no limits check, 32 dashed rubber band, 64 distances in the XY plane,
  // 128 free input) and the keywords of the next prompt
  virtual void Initget(int flags) = 0;
  virtual void Initget(int flags, const std::vector<CJxString>& global, const std::vector<CJxString>& local) = 0;
  virtual void Initget(int flags, const CJxKeywordArray& keywords) = 0;
  virtual void SetIsPrintSelectResults(bool on) = 0;
  virtual CJxUnitsFormatter* GetUnitsFormatter() const = 0;
  virtual void SetPromptExplanation(const CJxString& text) = 0;

  // --- prompt texts
  virtual CJxString GetPrompt(const CJxString& prompt) const = 0;
  virtual CJxString GetPrompt(const CJxString& prompt, const CJxString& suffix) const = 0;
  virtual CJxString GetPromptPoint(const CJxString& prompt, const OdGePoint2d* defaultPoint) const = 0;
  virtual CJxString GetPromptPoint(const CJxString& prompt, const OdGePoint3d* defaultPoint) const = 0;
  virtual CJxString GetPromptString(const CJxString& prompt, const CJxString* defaultText) const = 0;
  virtual CJxString GetPromptString(const CJxString& prompt, const CJxString* defaultText,
                                    const CJxString& suffix) const = 0;
  virtual CJxString GetPromptDist(const CJxString& prompt, const double* defaultValue) const = 0;
  virtual CJxString GetPromptReal(const CJxString& prompt, const double* defaultValue) const = 0;
  virtual CJxString GetPromptAngle(const CJxString& prompt, const double* defaultValue, bool absolute) const = 0;
  virtual CJxString GetPromptInt(const CJxString& prompt, const int* defaultValue) const = 0;
  virtual CJxString GetPromptInt(const CJxString& prompt, const int* defaultValue, const CJxString& suffix) const = 0;
  virtual CJxString GetPromptKeyword(const CJxString* defaultKeyword, const CJxString* prompt) const = 0;
  virtual CJxString GetPromptKeyword(const CJxString& prompt, const CJxString* defaultKeyword) const = 0;

  // --- waiting
  virtual int MessageLoop_Obsolete(bool pick, bool keepWhiteSpace, CJxTracker* tracker, OdResBufPtr& result,
                                   std::vector<CJxTracker*>* trackers) = 0;
  // A zoom factor typed as a number, a number and X, or a number and XP.
  virtual int GetZoomScale(double* scale, const CJxString& text, const CJxView* view) const = 0;
  virtual CJxKeywordsResolver* GetKeywordsResolver() = 0;
  virtual CJxUnitsFormatter* formatter() = 0;
  virtual int MessageLoop(bool pick, bool pickOnRelease, bool keepWhiteSpace, CJxTracker* tracker,
                          OdResBufPtr& result, std::vector<CJxTracker*>* trackers, bool noContinuation) = 0;

  // --- listeners of the prompts
  // Adds or removes a listener of this object's prompts (a listener added
  // twice is heard once); false when the object keeps no listeners.
  virtual bool AddInputContextReactor(CJxInputContextReactor*) { return false; }
  virtual bool RemoveInputContextReactor(CJxInputContextReactor*) { return false; }
};
