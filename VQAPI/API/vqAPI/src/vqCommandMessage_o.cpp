/*
 * Runs interactive prompts for a caller and hands back what the user chose. Public methods check
 * their out-parameters, fill a request object on their own stack or heap, pass it to ExecutePrompt
 * and copy the answer out. ExecutePrompt lends the request to a hidden command that the
 * constructor registers on the command stack and the destructor removes. Keyword variants first
 * pass their lists through ValidateKeywords, which rebuilds the shared m_keywords that the request
 * is then built from. Selection prompts also read their filter and options from the active
 * document's selection manager and write the picked set back to it.
 */
#include "vqCommandMessage_o.h"
#include "vqPromptFakeCommand.h"
#include "vqPromptForAngle.h"
#include "vqPromptForBool.h"
#include "vqPromptForBoolOrKeyword.h"
#include "vqPromptForDistance.h"
#include "vqPromptForDouble.h"
#include "vqPromptForFilename.h"
#include "vqPromptForInteger.h"
#include "vqPromptForKeyword.h"
#include "vqPromptForOrientation.h"
#include "vqPromptForPoint.h"
#include "vqPromptForString.h"
#include "vqPromptForValueOrKeyword.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqPromptForBlockInsertion.h"
#include "vqPromptForMultiSelection.h"
#include "vqPromptForSingleSelection.h"
#include "vqSelectionFilter_o.h"
#include "vqSelectionManager_o.h"
#include <memory>
#include <vqMathPoint.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdEdCommand.h>
#include <OdError.h>

namespace {

// The stem of the hidden prompt commands' names and their counter: every
// command message registers the next one.
const wchar_t* const vqPromptCMD = L"vqPromptFor";
int vqPromptCMD_Count = 0;

// Turns a result type into the yes/no flag of the simpler prompts. Whatever is neither a failure
// nor a cancel counts as an answer, so a keyword or a plain value both give true.
bool answered(int resultType)
{
  return resultType != vqPromptResultType_Failed && resultType != vqPromptResultType_Cancel;
}

} // namespace

// Sets up the object and tries to register its hidden command. Each early return leaves a usable
// object without a command, which is why the other methods test m_pFakeCommand before using it.
vqCommandMessage_o::vqCommandMessage_o(vqObject* parent)
{
  setVqType(vqCommandMessageType);
  if (parent)
    setVqParent(parent);
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return;
  // The counter goes up before the lookup, so a number is spent even if its name turns out to be
  // taken. The first message tries vqPromptFor1, the next one vqPromptFor2.
  ++vqPromptCMD_Count;
  m_commandName = CJxString(QString::fromWCharArray(vqPromptCMD) + QString::number(vqPromptCMD_Count));
  // A command that already answers to this name belongs to someone else and is left in place; this
  // message then goes without one.
  if (!stack->lookupCmd(m_commandName.toOdString(), 3, OdString()).isNull())
    return;
  // The message owns this command and deletes it in the destructor; the stack only gets the
  // pointer.
  m_pFakeCommand = new vqPromptFakeCommand(m_commandName, m_commandName, this);
  try {
    stack->addCommand(m_pFakeCommand);
    // The name is static and so shared by all prompts: it is that of the message registered last.
    // It is set only after addCommand has succeeded, so a name that failed to register is not
    // published here.
    vqPrompt::s_vqCommandName = m_commandName.toQString();
  } catch (const OdError&) {
    // The stack refused the command, so it is freed at once and the pointer cleared, which keeps
    // the destructor from removing or deleting it a second time.
    delete m_pFakeCommand;
    m_pFakeCommand = nullptr;
  }
}

// The command must leave the stack before it is deleted, or the stack would hold a dangling
// pointer.
vqCommandMessage_o::~vqCommandMessage_o()
{
  if (m_pFakeCommand) {
    if (OdEdCommandStack* stack = odedRegCmds()) {
      // An exception that escaped a destructor would end the program, so a failed removal is
      // swallowed and the clean-up goes on.
      try {
        stack->removeCmd(m_pFakeCommand->groupName(), m_pFakeCommand->globalName());
      } catch (const OdError&) {
      }
    }
    delete m_pFakeCommand;
    m_pFakeCommand = nullptr;
  }
}

// Compares the parents, not the objects: two different messages under one parent are the same, and
// so are two that both have no parent. A null other gives 0.
int vqCommandMessage_o::IsSame(vqCommandMessage* other)
{
  return other && other->getVqParent() == getVqParent();
}

// Writes to the active document of the moment, not to one remembered from construction. Without a
// document or the system services nothing is printed and the result is 0.
int vqCommandMessage_o::PrintLine(QString const& text)
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!hub || !document)
    return 0;
  hub->WriteLine(CJxString(text), document);
  return 1;
}

// Reports the state that UpdateLastError stored last. Reading does not reset it, so a second call
// gives the same value until another prompt stores a new one.
int vqCommandMessage_o::GetLastError(vqRunCommandError_e* error)
{
  if (!error)
    return 0;
  *error = vqRunCommandError_e(m_lastError);
  return 1;
}

// Keeps each tracker at most once: adding one that is already listed returns 0 and changes
// nothing. The destructor does not delete the listed trackers, so their lifetime stays with the
// caller.
int vqCommandMessage_o::AddTracker(vqTracker* tracker)
{
  if (!tracker || m_trackers.contains(tracker))
    return 0;
  m_trackers.append(tracker);
  return 1;
}

// Removing one entry is enough because AddTracker lets no duplicates in. A null or unlisted
// tracker gives 0.
int vqCommandMessage_o::RemoveTracker(vqTracker* tracker)
{
  return tracker && m_trackers.removeOne(tracker);
}

int vqCommandMessage_o::get_PromptExplanation(QString* text)
{
  if (!text)
    return 0;
  *text = m_promptExplanation.toQString();
  return 1;
}

int vqCommandMessage_o::put_PromptExplanation(QString const& text)
{
  m_promptExplanation = CJxString(text);
  return 1;
}

// The text is emptied before the input object is looked up, so a call that fails for lack of a
// document leaves an empty string and not the caller's old text. Only a null text pointer leaves
// everything untouched.
int vqCommandMessage_o::GetLastUserInput(QString* text)
{
  if (!text)
    return 0;
  text->clear();
  CJxUserIO* io = GetVqJxUserIO();
  if (!io)
    return 0;
  *text = static_cast<CJxUserIO const*>(io)->GetUserInput().toQString();
  return 1;
}

// Walks from the system services to the document manager to the active document, and a missing
// link anywhere gives null. The lookup is repeated on each call, so the result follows a switch of
// document; callers must test it and should not store it.
CJxDocument* vqCommandMessage_o::GetVqJxDocument() const
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* manager = hub ? hub->GetJxDocumentManager() : nullptr;
  return manager ? manager->GetActiveDocument() : nullptr;
}

// Null when no document is active, as GetVqJxDocument is asked first; GetLastUserInput relies on
// that.
CJxUserIO* vqCommandMessage_o::GetVqJxUserIO() const
{
  CJxDocument* document = GetVqJxDocument();
  return document ? document->GetJxUserIO() : nullptr;
}

// Follows the same path as GetVqJxUserIO, with null for no active document.
CJxDatabase* vqCommandMessage_o::GetVqJxDatabase() const
{
  CJxDocument* document = GetVqJxDocument();
  return document ? document->GetJxDatabase() : nullptr;
}

// The one place where prompts are run. The hidden command is given the request before the run and
// loses it right after, so a request must stay alive just for the length of this call. Without a
// registered command the prompt still runs, through ExecuteEnsureCommand alone. The return value
// says whether it ran, not whether the user gave an answer; that is in the request's result type.
bool vqCommandMessage_o::ExecutePrompt(vqPrompt& prompt)
{
  if (m_pFakeCommand)
    m_pFakeCommand->setPrompt(&prompt);
  const bool ran = prompt.ExecuteEnsureCommand();
  // The prompt lives on the caller's stack: the command must not keep it.
  if (m_pFakeCommand)
    m_pFakeCommand->setPrompt(nullptr);
  return ran;
}

// Maps the host's code to the three states GetLastError can report after a prompt: 5100 is
// success, -5002 is a cancel, and any other number, 0 included, becomes an invalid command. It
// must be called after ExecutePrompt, since the request's code describes that run.
void vqCommandMessage_o::UpdateLastError(int code)
{
  if (code == 5100)
    m_lastError = vqRunCommand_Succeeded;
  else if (code == -5002)
    m_lastError = vqRunCommand_Canceled;
  else
    m_lastError = vqRunCommand_InvalidCommand;
}

// Pairs the two lists by position into m_keywords. The return value must be checked before
// m_keywords is used. Two global names with one local name fail, as the second would have no
// partner; two empty lists pass only with allowEmpty.
bool vqCommandMessage_o::ValidateKeywords(QList<QString*> const& global, QList<QString*> const& local,
                                          bool allowEmpty)
{
  // Cleared before the tests, so a rejected call leaves an empty list and never the keywords of an
  // earlier prompt.
  m_keywords.clear();
  if (global.isEmpty() && !allowEmpty)
    return false;
  if (global.size() != local.size())
    return false;
  // A null entry becomes an empty string and is not skipped, which keeps the later pairs at their
  // index.
  for (int i = 0; i < global.size(); ++i)
    m_keywords.append(
      vqKeyword::FromUser(global[i] ? *global[i] : QString(), local[i] ? *local[i] : QString()));
  return true;
}

// Common path of the prompts that need only a text and a default. P is the request class, built
// from the default, and T the type of its m_result. The out-parameters are written even when the
// prompt did not run or was cancelled, so callers have to look at *result before they trust
// *value.
template <class P, class T>
int vqCommandMessage_o::DoPromptForValue(QString const& prompt, T const& defaultValue, T* value, bool* result)
{
  if (!value || !result)
    return 0;
  // The request lives on this stack frame, which outlasts the ExecutePrompt call that borrows it.
  P request(defaultValue);
  request.m_prompt = prompt;
  const bool ran = ExecutePrompt(request);
  *value = request.m_result;
  *result = answered(request.resultType());
  UpdateLastError(request.hostCode());
  return ran;
}

// The request works in int while the interface uses long, so the default is narrowed on the way in
// and the answer widened on the way out.
int vqCommandMessage_o::PromptForInteger(QString const& prompt, long defaultValue, long* value, bool* result)
{
  // Checked here as well as in the helper, because *value is written after the helper returns: a
  // null value would be dereferenced, and a null result would let the initial 0 of got overwrite
  // the caller's number.
  if (!value || !result)
    return 0;
  int got = 0;
  const int ran = DoPromptForValue<vqPromptForInteger, int>(prompt, int(defaultValue), &got, result);
  *value = long(got);
  return ran;
}

// Null checks, the default and the last error are all left to DoPromptForValue; the angle,
// distance and orientation prompts differ from this one only in the request class they name.
int vqCommandMessage_o::PromptForDouble(QString const& prompt, double defaultValue, double* value, bool* result)
{
  return DoPromptForValue<vqPromptForDouble, double>(prompt, defaultValue, value, result);
}

int vqCommandMessage_o::PromptForDistance(QString const& prompt, double defaultValue, double* value, bool* result)
{
  return DoPromptForValue<vqPromptForDistance, double>(prompt, defaultValue, value, result);
}

int vqCommandMessage_o::PromptForAngle(QString const& prompt, double defaultValue, double* value, bool* result)
{
  return DoPromptForValue<vqPromptForAngle, double>(prompt, defaultValue, value, result);
}

int vqCommandMessage_o::PromptForOrientation(QString const& prompt, double defaultValue, double* value,
                                             bool* result)
{
  return DoPromptForValue<vqPromptForOrientation, double>(prompt, defaultValue, value, result);
}

// There is no default name to pass on, so the request starts from an empty string.
// PromptForFileNameOrKeyword is the variant that takes one.
int vqCommandMessage_o::PromptForFileName(QString const& prompt, QString* fileName, bool* result)
{
  return DoPromptForValue<vqPromptForFilename, QString>(prompt, QString(), fileName, result);
}

// Has the same steps as DoPromptForValue but is written out, because m_ignoreSpaces must be set
// between building the request and running it and the template has no place for that.
int vqCommandMessage_o::PromptForString(bool ignoreSpaces, QString const& prompt, QString const& defaultString,
                                        QString* resultString, bool* result)
{
  if (!resultString || !result)
    return 0;
  vqPromptForString request(defaultString);
  request.m_prompt = prompt;
  request.m_ignoreSpaces = ignoreSpaces;
  const bool ran = ExecutePrompt(request);
  *resultString = request.m_result;
  *result = answered(request.resultType());
  UpdateLastError(request.hostCode());
  return ran;
}

// Shared by both plain point prompts. x, y and z go in as well as out: with 1, 2 and 0 in them the
// user is offered the point (1, 2, 0), so a caller must initialise them before the call. basePoint
// and plane may be null, and are only borrowed for the run.
int vqCommandMessage_o::PromptForPointCommon(QString const& prompt, OdGePoint3d const* basePoint, bool rubberLine,
                                             double* x, double* y, double* z, OdGePlane const* plane,
                                             bool* result)
{
  if (!x || !y || !z || !result)
    return 0;
  *result = false;
  // The values already in the out-parameters are offered as the default.
  vqPromptForPoint request(OdGePoint3d(*x, *y, *z));
  request.m_prompt = prompt;
  request.m_pPointBase = basePoint;
  request.m_rubberLine = rubberLine;
  request.m_pPlane = plane;
  // The three coordinates are overwritten after this whatever happened; *result tells whether they
  // are an answer.
  const bool ran = ExecutePrompt(request);
  UpdateLastError(request.hostCode());
  *x = request.m_result.x;
  *y = request.m_result.y;
  *z = request.m_result.z;
  *result = answered(request.resultType());
  return ran;
}

// Has no base point and no plane, yet leaves the rubber line flag on.
int vqCommandMessage_o::PromptForPoint(QString const& prompt, double* x, double* y, double* z, bool* result)
{
  return PromptForPointCommon(prompt, nullptr, true, x, y, z, nullptr, result);
}

// The base coordinates count only when showRubberLine is true; otherwise a null base is passed and
// they are ignored. A null plane means no plane.
int vqCommandMessage_o::PromptForPoint2(QString const& prompt, bool showRubberLine, double baseX, double baseY,
                                        double baseZ, double* x, double* y, double* z, vqMathPlane* plane,
                                        bool* result)
{
  // Must be a named local, as the request keeps its address until the prompt has finished.
  const OdGePoint3d base(baseX, baseY, baseZ);
  return PromptForPointCommon(prompt, showRubberLine ? &base : nullptr, showRubberLine, x, y, z,
                              plane ? vqMathPlaneValue(plane) : nullptr, result);
}

// Here the default, the base point and the plane must all be given, even if the rubber line is
// off, as a null in any of them returns 0 before anything is shown. The keyword lists may both be
// empty, which leaves a plain point prompt.
int vqCommandMessage_o::PromptForPointOrKeyword(QString const& prompt, QString const& errorMessage,
                                                QList<QString*> const& global, QList<QString*> const& local,
                                                long promptInit, bool showRubberLine, vqMathPoint* defaultValue,
                                                vqMathPoint* basePoint, QString* keyword, vqMathPoint** point,
                                                vqMathPlane* plane, vqPromptResultType_e* result)
{
  if (!defaultValue || !basePoint || !keyword || !point || !plane || !result)
    return 0;
  if (!ValidateKeywords(global, local, true))
    return 0;
  OdGePoint3d initial;
  defaultValue->GetPosition(&initial.x, &initial.y, &initial.z);
  OdGePoint3d base;
  basePoint->GetPosition(&base.x, &base.y, &base.z);
  // The request is built from m_keywords, so ValidateKeywords has to come first. The default is
  // set through m_default because this constructor takes keywords and not a value.
  vqPromptForValueOrKeyword<vqPromptForPoint> request(m_keywords);
  request.m_default = initial;
  request.m_prompt = prompt;
  request.SetKrtFlags(int(promptInit));
  request.m_errorMessage = errorMessage;
  request.m_pPlane = vqMathPlaneValue(plane);
  // base stays in scope until the end of the method, so its address is good for the whole run.
  // Without the rubber line the request gets no base point, although the position was read.
  request.m_pPointBase = showRubberLine ? &base : nullptr;
  request.m_rubberLine = showRubberLine;
  const bool ran = ExecutePrompt(request);
  *keyword = vqKeyword::ToUser(request.m_resultKeyword);
  *result = vqPromptResultType_e(request.resultType());
  // A point object is made only for a value. After a keyword or a cancel *point keeps what the
  // caller had in it, so *result must be read first.
  if (request.resultType() == vqPromptResultType_Value)
    *point = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), request.m_result.x, request.m_result.y, request.m_result.z));
  UpdateLastError(request.hostCode());
  return ran;
}

// Finds the manager of the active document. The message's parent is used if it is an application
// object, else the global application. Null comes back if there is no application, no active
// document or no manager, and callers have to allow for it.
vqSelectionManager_o* vqCommandMessage_o::GetSelectionManager() const
{
  vqApplication_o* app = dynamic_cast<vqApplication_o*>(getVqParent());
  if (!app)
    app = vqApplication_o::GetVqApplication();
  // Both the return value and the pointer are tested, so a call that reports success but yields no
  // document is caught too.
  vqDocument* document = nullptr;
  if (!app || !app->GetActiveDocument(&document) || !document)
    return nullptr;
  vqSelectionManager* manager = nullptr;
  if (!document->GetSelectionManager(&manager))
    return nullptr;
  return dynamic_cast<vqSelectionManager_o*>(manager);
}

// Gives a null pointer when there is no manager or no filter set, which PrepareSelection reads as
// selecting without a filter.
OdResBufPtr vqCommandMessage_o::GetSelManFilterResBuf() const
{
  vqSelectionManager_o* manager = GetSelectionManager();
  vqSelectionFilter_o* filter = manager ? manager->GetFilter() : nullptr;
  return filter ? filter->GetResbuf() : OdResBufPtr();
}

// Copies the selection manager's settings into a request before it runs. With no manager the
// request still gets usable values: no filter and the fallback remove options.
void vqCommandMessage_o::PrepareSelection(vqPromptForSelectionBase& prompt, bool single) const
{
  vqSelectionManager_o* manager = GetSelectionManager();
  // The paper space setting is passed on for single selection only; a multiple selection keeps
  // what its request class starts with.
  if (single && manager) {
    bool paperSpace = false;
    manager->get_PaperSpaceSelectionEnabled(&paperSpace);
    prompt.SetSelectPaperSpace(paperSpace);
  }
  prompt.m_filter = GetSelManFilterResBuf();
  // A filter buffer that is not null can only have come from a manager, so manager needs no test
  // of its own in this branch.
  if (!prompt.m_filter.isNull())
    prompt.m_pClassFilter = manager->GetFilter();
  // The value used when there is no manager to ask; with one, its own setting is read over it.
  long removeOptions = 121;
  if (manager)
    manager->get_RemoveOptions(&removeOptions);
  prompt.m_removeOptions = int(removeOptions);
}

// The two kinds of selection share a base class, so one pointer serves both and everything after
// the choice is the same code. Settings from the manager are applied before the run and the picked
// set goes back to it afterwards.
int vqCommandMessage_o::PromptForSelection(bool singleSelection, QString const& prompt, QString const& errorMessage,
                                           bool* result)
{
  if (!result)
    return 0;
  std::unique_ptr<vqPromptForSelectionBase> request;
  if (singleSelection)
    request.reset(new vqPromptForSingleSelection);
  else
    request.reset(new vqPromptForMultiSelection);
  PrepareSelection(*request, singleSelection);
  request->m_prompt = prompt;
  request->m_errorMessage = errorMessage;
  const bool ran = ExecutePrompt(*request);
  *result = answered(request->resultType());
  // The manager is looked up again after the prompt. With no manager or no selection set, its
  // earlier selection is left as it was.
  if (vqSelectionManager_o* manager = GetSelectionManager())
    if (request->selectionSet())
      manager->UpdateSelection(*request->selectionSet());
  return ran;
}

// Works like PromptForSelection but also accepts the caller's keywords, and reports the full
// result type so that a picked object and a keyword can be told apart.
int vqCommandMessage_o::PromptForSelectionOrKeyword(bool singleSelection, QString const& prompt,
                                                    QString const& errorMessage, QList<QString*> const& global,
                                                    QList<QString*> const& local, long promptInit, QString* keyword,
                                                    vqPromptResultType_e* result)
{
  if (!keyword || !result)
    return 0;
  if (!ValidateKeywords(global, local, true))
    return 0;
  std::unique_ptr<vqPromptForSelectionBase> request;
  // The base class pointer cannot reach m_resultKeyword, which sits in two unrelated template
  // classes. Its address is taken while the exact type is still known, and it stays valid because
  // request owns the object until the method returns.
  QString const* resultKeyword = nullptr;
  if (singleSelection) {
    auto* single = new vqPromptForValueOrKeyword<vqPromptForSingleSelection>(m_keywords);
    resultKeyword = &single->m_resultKeyword;
    request.reset(single);
  } else {
    auto* multi = new vqPromptForValueOrKeyword<vqPromptForMultiSelection>(m_keywords);
    resultKeyword = &multi->m_resultKeyword;
    request.reset(multi);
  }
  PrepareSelection(*request, singleSelection);
  request->m_prompt = prompt;
  request->SetKrtFlags(int(promptInit));
  request->m_errorMessage = errorMessage;
  const bool ran = ExecutePrompt(*request);
  *result = vqPromptResultType_e(request->resultType());
  *keyword = vqKeyword::ToUser(*resultKeyword);
  // A keyword answer without a selection set does not disturb the manager's current selection.
  if (vqSelectionManager_o* manager = GetSelectionManager())
    if (request->selectionSet())
      manager->UpdateSelection(*request->selectionSet());
  UpdateLastError(request->hostCode());
  return ran;
}

// Asks for the position and, if wanted, for scale and rotation. A part that was not asked for
// comes back as its default: with specifyScale false and defaults 2, 2 and 1, the caller gets 2, 2
// and 1 whatever the request holds.
int vqCommandMessage_o::PromptForBlockInsertion(QString const& blockName, bool specifyScale, double defaultScaleX,
                                                double defaultScaleY, double defaultScaleZ, bool specifyRotation,
                                                double defaultRotation, double* x, double* y, double* z,
                                                double* scaleX, double* scaleY, double* scaleZ, double* rotation,
                                                vqPromptResultType_e* result)
{
  if (!x || !y || !z || !scaleX || !scaleY || !scaleZ || !rotation || !result)
    return 0;
  vqPromptForBlockInsertion request(blockName, specifyScale, OdGeScale3d(defaultScaleX, defaultScaleY, defaultScaleZ),
                                    specifyRotation, defaultRotation);
  const bool ran = ExecutePrompt(request);
  // Unlike the value prompts, this one leaves all out-parameters and the last error alone if the
  // prompt did not run.
  if (!ran)
    return 0;
  *x = request.m_resultPosition.x;
  *y = request.m_resultPosition.y;
  *z = request.m_resultPosition.z;
  *scaleX = specifyScale ? request.m_resultScale.sx : defaultScaleX;
  *scaleY = specifyScale ? request.m_resultScale.sy : defaultScaleY;
  *scaleZ = specifyScale ? request.m_resultScale.sz : defaultScaleZ;
  *rotation = specifyRotation ? request.m_resultRotation : defaultRotation;
  *result = vqPromptResultType_e(request.resultType());
  UpdateLastError(request.hostCode());
  return 1;
}

// The two texts act as the keywords for yes and no. Equal texts are rejected because the reply
// could not be told apart. The comparison is case sensitive, so "Yes" and "yes" do pass this test.
int vqCommandMessage_o::PromptForBool(QString const& prompt, QString const& trueText, QString const& falseText,
                                      bool defaultValue, bool* value, bool* result)
{
  if (!value || !result || trueText == falseText)
    return 0;
  // The same text is used for the global and the local form, as the caller supplies only one.
  vqPromptForBool request(vqKeyword::FromUser(trueText, trueText), vqKeyword::FromUser(falseText, falseText),
                          defaultValue);
  request.m_prompt = prompt;
  const bool ran = ExecutePrompt(request);
  *value = request.m_answer;
  *result = answered(request.resultType());
  return ran;
}

// One list serves as both global and local names, so the sizes match by themselves. It must not be
// empty, as there would be nothing to choose from.
int vqCommandMessage_o::PromptForKeyword(QString const& prompt, QList<QString*> const& keywords,
                                         QString const& defaultValue, QString* value, bool* result)
{
  if (!value || !result)
    return 0;
  if (!ValidateKeywords(keywords, keywords, false))
    return 0;
  *result = false;
  vqPromptForKeyword request(m_keywords);
  request.m_defaultKeyword = vqKeyword::FromUser(defaultValue);
  request.m_prompt = prompt;
  // The flags are set to 0 explicitly here, while PromptForKeyword2 keeps those its request starts
  // with.
  request.SetKrtFlags(0);
  const bool ran = ExecutePrompt(request);
  *value = vqKeyword::ToUser(request.m_resultKeyword);
  *result = answered(request.resultType());
  UpdateLastError(request.hostCode());
  return ran;
}

// Takes separate global and local names, which must be equally many and at least one, and returns
// the result type itself where PromptForKeyword gives only a yes or no.
int vqCommandMessage_o::PromptForKeyword2(QString const& prompt, QString const&, QList<QString*> const& global,
                                          QList<QString*> const& local, long, QString const& defaultValue,
                                          QString* value, vqPromptResultType_e* result)
{
  if (!value || !result)
    return 0;
  if (!ValidateKeywords(global, local, false))
    return 0;
  vqPromptForKeyword request(m_keywords);
  request.m_defaultKeyword = vqKeyword::FromUser(defaultValue);
  request.m_prompt = prompt;
  const bool ran = ExecutePrompt(request);
  *value = vqKeyword::ToUser(request.m_resultKeyword);
  *result = vqPromptResultType_e(request.resultType());
  UpdateLastError(request.hostCode());
  return ran;
}

// Offers the two texts for yes and no beside the caller's own keywords, which may be none. Both
// *keyword and *value are written on every run, so *result decides which of them is the answer.
int vqCommandMessage_o::PromptForBoolOrKeyword(QString const& prompt, QString const& errorMessage,
                                               QList<QString*> const& global, QList<QString*> const& local,
                                               long promptInit, QString const& trueText, QString const& falseText,
                                               bool defaultValue, QString* keyword, bool* value,
                                               vqPromptResultType_e* result)
{
  if (!keyword || !value || !result)
    return 0;
  if (!ValidateKeywords(global, local, true))
    return 0;
  vqPromptForBoolOrKeyword request(trueText, falseText, m_keywords, defaultValue);
  request.m_prompt = prompt;
  request.SetKrtFlags(int(promptInit));
  request.m_errorMessage = errorMessage;
  const bool ran = ExecutePrompt(request);
  *keyword = vqKeyword::ToUser(request.m_resultKeyword);
  *value = request.m_answer;
  *result = vqPromptResultType_e(request.resultType());
  UpdateLastError(request.hostCode());
  return ran;
}

// Keyword counterpart of DoPromptForValue. P supplies the value prompt and
// vqPromptForValueOrKeyword adds the keywords to it; T must match P's m_result and m_default.
// *value and *keyword are both written after the run, and *result says which one to read.
template <class P, class T>
int vqCommandMessage_o::DoPromptForValueOrKeyword(QString const& prompt, QString const& errorMessage,
                                                  QList<QString*> const& global, QList<QString*> const& local,
                                                  long promptInit, bool showRubberLine, T const& defaultValue,
                                                  vqMathPoint* basePoint, QString* keyword, T* value,
                                                  vqPromptResultType_e* result)
{
  if (!result || !value || !keyword)
    return 0;
  if (!ValidateKeywords(global, local, true))
    return 0;
  vqPromptForValueOrKeyword<P> request(m_keywords);
  request.m_default = defaultValue;
  request.m_prompt = prompt;
  request.SetKrtFlags(int(promptInit));
  request.m_errorMessage = errorMessage;
  OdGePoint3d base;
  // The base point is optional: with a null pointer, or a position that cannot be read, the
  // request keeps its own setting. base itself must outlive the run, since only its address is
  // stored.
  if (basePoint && basePoint->GetPosition(&base.x, &base.y, &base.z))
    request.m_pBasePoint = &base;
  request.m_rubberLine = showRubberLine;
  const bool ran = ExecutePrompt(request);
  *value = request.m_result;
  *keyword = vqKeyword::ToUser(request.m_resultKeyword);
  *result = vqPromptResultType_e(request.resultType());
  UpdateLastError(request.hostCode());
  return ran;
}

// Only value is tested here, because it is written after the helper returns whatever came of it;
// the helper tests keyword and result. The number passes through int in both directions, as in
// PromptForInteger.
int vqCommandMessage_o::PromptForIntegerOrKeyword(QString const& prompt, QString const& errorMessage,
                                                  QList<QString*> const& global, QList<QString*> const& local,
                                                  long promptInit, long defaultValue, QString* keyword, long* value,
                                                  vqPromptResultType_e* result)
{
  if (!value)
    return 0;
  int got = 0;
  const int ran = DoPromptForValueOrKeyword<vqPromptForInteger, int>(
    prompt, errorMessage, global, local, promptInit, true, int(defaultValue), nullptr, keyword, &got, result);
  *value = long(got);
  return ran;
}

// Passes no base point. The double, distance, angle and orientation forms of this call are alike
// except for the request class.
int vqCommandMessage_o::PromptForDoubleOrKeyword(QString const& prompt, QString const& errorMessage,
                                                 QList<QString*> const& global, QList<QString*> const& local,
                                                 long promptInit, double defaultValue, QString* keyword,
                                                 double* value, vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForDouble, double>(prompt, errorMessage, global, local, promptInit, true,
                                                              defaultValue, nullptr, keyword, value, result);
}

int vqCommandMessage_o::PromptForDistanceOrKeyword(QString const& prompt, QString const& errorMessage,
                                                   QList<QString*> const& global, QList<QString*> const& local,
                                                   long promptInit, double defaultValue, QString* keyword,
                                                   double* value, vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForDistance, double>(prompt, errorMessage, global, local, promptInit,
                                                                true, defaultValue, nullptr, keyword, value, result);
}

int vqCommandMessage_o::PromptForAngleOrKeyword(QString const& prompt, QString const& errorMessage,
                                                QList<QString*> const& global, QList<QString*> const& local,
                                                long promptInit, double defaultValue, QString* keyword,
                                                double* value, vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForAngle, double>(prompt, errorMessage, global, local, promptInit, true,
                                                             defaultValue, nullptr, keyword, value, result);
}

int vqCommandMessage_o::PromptForOrientationOrKeyword(QString const& prompt, QString const& errorMessage,
                                                      QList<QString*> const& global, QList<QString*> const& local,
                                                      long promptInit, double defaultValue, QString* keyword,
                                                      double* value, vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForOrientation, double>(
    prompt, errorMessage, global, local, promptInit, true, defaultValue, nullptr, keyword, value, result);
}

// This form and its angle and orientation counterparts let the caller choose the rubber line and a
// base point, where the shorter forms fix them to true and null. A null basePoint is allowed.
int vqCommandMessage_o::PromptForDistanceOrKeyword2(QString const& prompt, QString const& errorMessage,
                                                    QList<QString*> const& global, QList<QString*> const& local,
                                                    long promptInit, bool showRubberLine, double defaultValue,
                                                    vqMathPoint* basePoint, QString* keyword, double* value,
                                                    vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForDistance, double>(prompt, errorMessage, global, local, promptInit,
                                                                showRubberLine, defaultValue, basePoint, keyword,
                                                                value, result);
}

int vqCommandMessage_o::PromptForAngleOrKeyword2(QString const& prompt, QString const& errorMessage,
                                                 QList<QString*> const& global, QList<QString*> const& local,
                                                 long promptInit, bool showRubberLine, double defaultValue,
                                                 vqMathPoint* basePoint, QString* keyword, double* value,
                                                 vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForAngle, double>(prompt, errorMessage, global, local, promptInit,
                                                             showRubberLine, defaultValue, basePoint, keyword, value,
                                                             result);
}

int vqCommandMessage_o::PromptForOrientationOrKeyword2(QString const& prompt, QString const& errorMessage,
                                                       QList<QString*> const& global, QList<QString*> const& local,
                                                       long promptInit, bool showRubberLine, double defaultValue,
                                                       vqMathPoint* basePoint, QString* keyword, double* value,
                                                       vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForOrientation, double>(prompt, errorMessage, global, local, promptInit,
                                                                   showRubberLine, defaultValue, basePoint, keyword,
                                                                   value, result);
}

// The default name goes in by m_default and comes back through fileName, with no base point
// involved.
int vqCommandMessage_o::PromptForFileNameOrKeyword(QString const& prompt, QString const& errorMessage,
                                                   QList<QString*> const& global, QList<QString*> const& local,
                                                   long promptInit, QString const& defaultFileName,
                                                   QString* keyword, QString* fileName, vqPromptResultType_e* result)
{
  return DoPromptForValueOrKeyword<vqPromptForFilename, QString>(prompt, errorMessage, global, local, promptInit,
                                                                 true, defaultFileName, nullptr, keyword, fileName,
                                                                 result);
}

// Written out instead of using DoPromptForValueOrKeyword because m_ignoreSpaces belongs to the
// string request and must be set before it runs.
int vqCommandMessage_o::PromptForStringOrKeyword(bool ignoreSpaces, QString const& prompt,
                                                 QString const& errorMessage, QList<QString*> const& global,
                                                 QList<QString*> const& local, long promptInit,
                                                 QString const& defaultString, QString* keyword,
                                                 QString* resultString, vqPromptResultType_e* result)
{
  if (!keyword || !resultString || !result)
    return 0;
  if (!ValidateKeywords(global, local, true))
    return 0;
  vqPromptForValueOrKeyword<vqPromptForString> request(m_keywords);
  request.m_default = defaultString;
  request.m_ignoreSpaces = ignoreSpaces;
  request.m_prompt = prompt;
  request.SetKrtFlags(int(promptInit));
  request.m_errorMessage = errorMessage;
  const bool ran = ExecutePrompt(request);
  *resultString = request.m_result;
  *keyword = vqKeyword::ToUser(request.m_resultKeyword);
  *result = vqPromptResultType_e(request.resultType());
  UpdateLastError(request.hostCode());
  return ran;
}
