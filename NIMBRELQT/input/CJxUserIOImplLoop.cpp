// The wait of a prompt: the nested event loop, the wait cycle around it,
// the tracker stack, the choice among ambiguous keywords, the kit's keyword
// strings and the zoom-scale reading.
#include "CJxUserIOImpl.h"
#include <CJxNoteEditTracker.h>
#include <memory>
#include <CJxView.h>
#include <OdAbstractViewPE.h>
#include <OdDbDatabase.h>
#include <OdDbViewport.h>
#include <cmath>
#include "CJxCommandContextImpl.h"
#include "CJxCommandWindowHook.h"
#include "CJxCommandsHistoryImpl.h"
#include "CJxExecutionContextImpl.h"
#include "CJxScriptEngineImpl.h"
#include <CJxActionRecorder.h>
#include "CJxModalEventLoop.h"
#include <CJxSelectionSetImpl.h>
#include "JxCustomEvents.h"
#include <CJxDocument.h>
#include <CJxExecutionContext.h>
#include <CJxExpressionParser.h>
#include <CJxHistoryArg.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxUserIOTracker.h>
#include <CJxUtils.h>
#include <QCoreApplication>
#include <QCursor>
#include <QWidget>
#include <QStringList>
#include <algorithm>
#include <cwchar>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxUserIOImpl", text)); }

bool isNone(const OdResBufPtr& rb) { return rb.isNull() || rb->restype() == 5000; }

// While a prompt waits, Escape may end the selection under way; the set's
// own flag comes back when the wait ends, if the set is still the one.
class AbortAllowedWhileWaiting {
public:
  explicit AbortAllowedWhileWaiting(CJxUserIOImpl& io) : m_io(io), m_set(io.GetSelectionSet(1))
  {
    if (m_set) {
      m_saved = m_set->IsAbortAllowed();
      m_set->SetIsAbortAllowed(true);
    }
  }
  void Restore()
  {
    if (m_set && m_io.GetSelectionSet(1) == m_set)
      m_set->SetIsAbortAllowed(m_saved);
    m_set = nullptr;
  }
  ~AbortAllowedWhileWaiting() { Restore(); }

private:
  CJxUserIOImpl& m_io;
  CJxSelectionSetImpl* m_set;
  bool m_saved = true;
};

// Trailing blanks, then trailing line feeds.
CJxString trimAnswer(const CJxString& text)
{
  std::wstring s = text.str();
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t'))
    s.pop_back();
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r'))
    s.pop_back();
  return CJxString(s);
}
}

int CJxUserIOImpl::MessageLoop(bool pick, bool pickOnRelease, bool keepWhiteSpace, CJxTracker* tracker,
                               OdResBufPtr& result, std::vector<CJxTracker*>* trackers, bool noContinuation)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (services && services->IsApplicationExiting()) {
    result = OdResBuf::newRb(-5002);
    return -5002;
  }
  CJxExpressionParser* parser = GetParameterParser();
  if (parser && parser->IsContinuousCommand() && !noContinuation) {
    // The input the continuous command holds answers at once; only without
    // any does its run wait for more (the next input sent resumes it).
    OdResBufPtr token;
    bool taken = parser->GetToken(token);
    if (!taken) {
      if (CJxExecutionContext* context = parser->GetExecutionContext())
        context->Suspend();
      taken = parser->GetToken(token);
    }
    if (taken) {
      parser->ProcessToken(token, result);
      return 5100;
    }
  }
  const bool savedWhiteSpace = parser ? parser->IsWhiteSpaceIgnored() : false;
  if (parser)
    parser->SetIgnoreWhiteSpace(keepWhiteSpace);
  // The command line asks the wait itself: a prompt run by LISP or by a
  // script-server request has no parser of the drawing to carry the switch.
  struct KeepWhiteSpace {
    bool& flag;
    const bool saved;
    KeepWhiteSpace(bool& f, bool keep) : flag(f), saved(f) { flag = keep; }
    ~KeepWhiteSpace() { flag = saved; }
  } keepSpaces(m_waitKeepsWhiteSpace, keepWhiteSpace);
  if (m_document != ACTIVE_DOCUMENT()) {
    result = OdResBuf::newRb(-5002);
    if (parser)
      parser->SetIgnoreWhiteSpace(savedWhiteSpace);
    return -5002;
  }
  CJxCommandWindowHook* window = CJxCommandWindowHook::Get();
  CJxDocument* shownDocument = window ? window->GetJxDocument() : nullptr;
  if (window)
    window->SwitchDocumentContext(ACTIVE_DOCUMENT());
  PushTrackers(tracker, trackers);
  // The wait starts where the pointer is: snaps and trackers are worked out
  // for the point under it, not for the point a former prompt left.
  if (const CJxView* view = m_document->GetActiveJxView())
    SetPrimaryPoint(view->PixelToWorld(QPointF(GetHitTestInfo().GetPointerPosition())), false);
  AbortAllowedWhileWaiting abortAllowed(*this);

  {
    CJxCustomEvent enter(QEvent::Type(kJxEventTrackerEnter), m_document);
    UpdateTrackers(&enter);
  }
  if (parser)
    parser->SetPaused(true);
  OdResBufPtr answer;
  {
    CJxModalEventLoop loop;
    loop.SetDocument(m_document);
    loop.SetPickOnPress(pick);
    loop.SetPickOnRelease(pickOnRelease);
    try {
      loop.exec();
    } catch (...) {
      if (parser) {
        parser->SetPaused(false);
        parser->SetIgnoreWhiteSpace(savedWhiteSpace);
      }
      PopTrackers(tracker, trackers);
      throw;
    }
    answer = loop.GetResult();
  }
  // The parser may have gone with a transparent command; read it anew.
  parser = GetParameterParser();
  if (parser)
    parser->SetPaused(false);
  {
    CJxCustomEvent leave(QEvent::Type(kJxEventTrackerLeave), m_document);
    UpdateTrackers(&leave);
  }
  abortAllowed.Restore();
  result = answer;
  if (!result.isNull() && result->restype() == -5002)
    if (CJxCommandContextImpl* context = dynamic_cast<CJxCommandContextImpl*>(m_document))
      context->SetMultipleActive(false);
  if (parser)
    parser->SetIgnoreWhiteSpace(savedWhiteSpace);
  PopTrackers(tracker, trackers);
  if (window)
    window->SwitchDocumentContext(shownDocument);
  return result.isNull() ? -5001 : 5100;
}

bool CJxUserIOImpl::ScriptEndedAtPrompt() const
{
  if (!CJxMessageBox::isHeadless() || !m_document)
    return false;
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(m_document);
  // Once the run's script has ended no script need be running: a prompt of
  // the quit that followed (a name for a drawing never saved) would wait
  // for ever.
  if (!context || (!context->IsScriptActive() && !CJxScriptEngineImpl::RunInputEnded()))
    return false;
  const CJxExpressionParser* parser = GetInputParser();
  return !parser || parser->IsEmpty();
}

CJxExpressionParser* CJxUserIOImpl::GetInputParser() const
{
  CJxExpressionParser* parser = GetParameterParser();
  if (!parser || !parser->IsEmpty())
    return parser;
  // Input that LISP gives a command (command, vl-cmdf) is all it gets.
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(m_document);
  if (!context || !context->IsScriptActive() || context->IsLISPActive())
    return parser;
  const auto* running = dynamic_cast<const CJxExecutionContextImpl*>(CJxExecutionContext::GetActiveJxExecutionContext());
  if (!running)
    return parser;
  const std::deque<CJxExpressionParser*>& parsers = running->GetParsers();
  auto it = std::find(parsers.rbegin(), parsers.rend(), parser);
  if (it == parsers.rend())
    return parser;
  // The runs the command is nested in, innermost first; a run of another
  // drawing's input ends the search.
  for (++it; it != parsers.rend(); ++it) {
    if ((*it)->GetJxDocument() != m_document)
      break;
    if (!(*it)->IsEmpty())
      return *it;
  }
  return parser;
}

CJxUserIOImpl::ReadAsParameterParser::ReadAsParameterParser(CJxExpressionParser* parameterParser,
                                                            CJxExpressionParser* source)
{
  if (!parameterParser || !source || source == parameterParser)
    return;
  m_source = source;
  m_whiteSpace = source->IsWhiteSpaceIgnored();
  m_lisp = source->IsLISPIgnored();
  m_quotes = source->IsDoubleQuotesIgnored();
  source->SetIgnoreWhiteSpace(parameterParser->IsWhiteSpaceIgnored());
  source->SetIgnoreLISP(parameterParser->IsLISPIgnored());
  source->SetIgnoreDoubleQuotes(parameterParser->IsDoubleQuotesIgnored());
}

CJxUserIOImpl::ReadAsParameterParser::~ReadAsParameterParser()
{
  if (!m_source)
    return;
  m_source->SetIgnoreWhiteSpace(m_whiteSpace);
  m_source->SetIgnoreLISP(m_lisp);
  m_source->SetIgnoreDoubleQuotes(m_quotes);
}

void CJxUserIOImpl::WaitCycle(const CJxString& prompt, bool pick, bool pickOnRelease, bool keepWhiteSpace,
                              CJxTracker* tracker, OdResBufPtr& result, std::vector<CJxTracker*>* trackers, bool print)
{
  CJxUserIOContext* context = GetCurrentIOContext();
  if (context)
    context->IncrementWaiting();
  struct Done {
    CJxUserIOContext* c;
    ~Done() { if (c) c->DecrementWaiting(); }
  } done{context};
  bool lastWasNone = false;
  bool shownAgain = false;  // the end of a transparent command showed the prompt
  // The answer came from outside the run the prompt belongs to: the input
  // loop (the user), input of a run it is nested in (a script that played
  // a macro), or the cancel of a script that ended while waiting.
  bool fromOutside = false;
  while (isNone(result)) {
    CJxExpressionParser* parser = GetParameterParser();
    if (print && !shownAgain && !(parser && parser->IsSystemOutputSuppressed()))
      ExactWrite(prompt);
    shownAgain = false;
    if (!lastWasNone) {
      OdResBufPtr token;
      CJxExpressionParser* source = GetInputParser();
      bool taken = false;
      {
        ReadAsParameterParser reading(parser, source);
        taken = source && source->GetToken(token);
        fromOutside = taken && source != parser;
        if (taken) {
          result = OdResBuf::newRb(5000);
          source->ProcessToken(token, result);
        }
      }
      if (taken) {
        if (!isNone(result))
          break;
        // A transparent command ran: input chained while it did (a quit
        // request that cancels both commands) is this prompt's.
        CJxExpressionParser* next = GetInputParser();
        if (next && !next->IsEmpty()) {
          shownAgain = true;
          continue;
        }
      }
    }
    if (ScriptEndedAtPrompt()) {
      // Without a window no one can type the answer the script left out:
      // the command is cancelled rather than waiting for ever.
      CJxSystemServices* services = GetJxSystemServices();
      if (services)
        services->WriteLine(CJxString(tr("The script ended while a command waited for input: the command is cancelled.") +
                                      QLatin1Char('\n')),
                            m_document);
      result = OdResBuf::newRb(-5002);
      fromOutside = true;
      break;
    }
    MessageLoop(pick, pickOnRelease, keepWhiteSpace, tracker, result, trackers, !result.isNull() && result->restype() == 5000);
    fromOutside = true;
    lastWasNone = isNone(result);
  }
  // A prompt cancelled, by input or for want of it, ends a repetition.
  if (!result.isNull() && result->restype() == -5002)
    if (CJxCommandContextImpl* commands = CJxCommandContextImpl::FromDocument(m_document))
      commands->SetMultipleActive(false);
  if (CJxHistoryCommand* command = CJxCommandsHistoryImpl::GetCurrentCommand())
    command->AddChild(CJxHistoryArg::Create(result));
  tellRecorder(result, fromOutside);
}

// A playback cancelled from outside ends: by the user, or by a script at a
// prompt the macro left waiting (a cancel the macro itself plays does not
// end it). A recording notes how the answer came (its type code, and the
// text typed).
void CJxUserIOImpl::tellRecorder(const OdResBufPtr& answer, bool fromOutside)
{
  CJxActionRecorder* recorder = m_document ? m_document->GetActionRecorder() : nullptr;
  if (!recorder || answer.isNull())
    return;
  const int type = answer->restype();
  if (recorder->IsPlaying()) {
    if (type == -5002 && fromOutside)
      recorder->AbortPlaying();
  } else if (recorder->IsRecording()) {
    recorder->SetPrimaryInteractionResult(type);
    recorder->SetTypedInput(type == 5005 ? trimAnswer(CJxString(answer->getString())) : CJxString());
  }
}

int CJxUserIOImpl::runAttempts(const std::function<int()>& attempts,
                               const std::function<void(int code, bool answered)>& ending)
{
  int code;
  try {
    code = attempts();
  } catch (...) {
    ending(-5001, false);
    EndInput();
    throw;
  }
  ending(code, true);
  EndInput();
  return code;
}

OdResBufPtr CJxUserIOImpl::waitAnswer(const CJxString& prompt, bool pick, bool pickOnRelease, CJxTracker* tracker,
                                      CJxTracker* keywordTracker, std::vector<CJxTracker*>* trackers,
                                      bool allowModifiers)
{
  m_userInput.clear();
  m_lastTyped.clear();
  OdResBufPtr answer;
  WaitCycle(prompt, pick, pickOnRelease, false, tracker, answer, trackers);
  if (answer->restype() == 5005) {
    const CJxString typed = trimAnswer(CJxString(answer->getString()));
    answer = ProcessKeywords(typed, keywordTracker, trackers, allowModifiers);
    // A modifier's prompts inside have had their own text.
    m_lastTyped = typed;
  }
  return answer;
}

int CJxUserIOImpl::endingAnswer(const OdResBufPtr& answer)
{
  const int type = answer->restype();
  if (type == -5005) {
    PrintParameter(answer);
    m_userInput = CJxString(answer->getString());
    return -5005;
  }
  if (type == -5002 || type == 5019) {
    PrintParameter(answer);
    return -5002;
  }
  if (type == -5001) {
    PrintParameter(answer);
    return -5001;
  }
  return 0;
}

bool CJxUserIOImpl::numberOf(const OdResBufPtr& answer, double& value)
{
  switch (answer->restype()) {
  case 5001:
    value = answer->getDouble();
    return true;
  case 5003:
    value = answer->getInt16();
    return true;
  case 5010:
    value = answer->getInt32();
    return true;
  default:
    return false;
  }
}

int CJxUserIOImpl::MessageLoop_Obsolete(bool pick, bool keepWhiteSpace, CJxTracker* tracker, OdResBufPtr& result,
                                        std::vector<CJxTracker*>* trackers)
{
  BeginInput();
  result.release();
  WaitCycle(CJxString(), pick, false, keepWhiteSpace, tracker, result, trackers, false);
  EndInput();
  return result.isNull() ? -5001 : 5100;
}

void CJxUserIOImpl::PushTrackers(CJxTracker* tracker, std::vector<CJxTracker*>* trackers)
{
  if (!m_trackerStack.empty()) {
    const TEMP_TRACKERS& top = m_trackerStack.back();
    RemoveTracker(top.main);
    if (top.extra)
      for (CJxTracker* t : *top.extra)
        RemoveTracker(t);
  }
  m_trackerStack.push_back(TEMP_TRACKERS{trackers, tracker});
  if (trackers)
    for (CJxTracker* t : *trackers)
      AddTracker(t, false);
  AddTracker(tracker, false);
}

void CJxUserIOImpl::PopTrackers(CJxTracker* tracker, std::vector<CJxTracker*>* trackers)
{
  RemoveTracker(tracker);
  if (trackers)
    for (CJxTracker* t : *trackers)
      RemoveTracker(t);
  if (m_trackerStack.size() >= 2) {
    const TEMP_TRACKERS& outer = m_trackerStack[m_trackerStack.size() - 2];
    if (outer.extra)
      for (CJxTracker* t : *outer.extra)
        AddTracker(t, false);
    AddTracker(outer.main, false);
  }
  if (!m_trackerStack.empty())
    m_trackerStack.pop_back();
}

int CJxUserIOImpl::ProcessAmbiguousKeywords(CJxUserIOImpl* io, const CJxKeywordsResolver& resolver,
                                            const OdArray<int>& candidates, CJxString& keyword)
{
  CJxKeywordsResolver local;
  local.SetKeywords(resolver.GetKeywords(), resolver.GetKeywordsLocal());
  const CJxString ambiguous = CJxString(L"\n") + tr("Ambiguous response, please clarify...");
  io->ExactWrite(ambiguous);
  CJxString question(L"\n");
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (i)
      question += tr(" or ");
    question += CJxKeywordsResolver::KeywordName(local.GetKeywordsLocal()[size_t(candidates[i])]);
  }
  question += CJxString(L"? ");
  for (;;) {
    io->m_userInput.clear();
    CJxUserIOTracker tracker(nullptr);
    OdResBufPtr result;
    io->WaitCycle(question, false, false, false, &tracker, result, nullptr, !io->outputSuppressed());
    const int type = result->restype();
    if (type == -5002 || type == 5019) {
      io->PrintParameter(result);
      return -5002;
    }
    if (type == -5001) {
      io->PrintParameter(result);
      return -5001;
    }
    if (type != 5005)
      continue;
    io->PrintParameter(result);
    io->m_userInput = trimAnswer(CJxString(result->getString()));
    if (io->m_userInput.empty()) {
      if (!io->outputSuppressed())
        io->ExactWrite(CJxString(L"\n") + tr("Invalid option keyword."));
      continue;
    }
    OdArray<int> found;
    const int n = local.FindKeyword(io->m_userInput, io->m_userInput, found);
    if (n == 1) {
      keyword = io->m_userInput;
      return 5100;
    }
    if (n == 0)
      return -5001;
    io->ExactWrite(ambiguous);
  }
}

void SplitKeywords(const OdString& keywords, CJxKeywordArray& out)
{
  if (keywords.isEmpty())
    return;
  out.clear();
  const QString text = QString::fromStdWString(keywords.str());
  const int underscore = text.indexOf(QLatin1Char('_'));
  if (underscore < 0) {
    for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      out.push_back(CJxString(QStringLiteral("_") + w), CJxString(w));
    return;
  }
  const QStringList local = text.left(underscore).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QStringList global = text.mid(underscore + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (local.size() != global.size())
    return;
  for (int i = 0; i < local.size(); ++i)
    out.push_back(CJxString(QStringLiteral("_") + global[i]), CJxString(local[i]));
}

namespace {
// The eight corners of a box, each through the matrix, into the box out.
void addCorners(const OdGeExtents3d& box, const OdGeMatrix3d& m, OdGeExtents3d& out)
{
  const OdGePoint3d a = box.minPoint(), b = box.maxPoint();
  for (int i = 0; i < 8; ++i)
    out.addPoint(m * OdGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
}
} // namespace

int CJxUserIOImpl::GetZoomScale(double* scale, const CJxString& text, const CJxView* view) const
{
  if (!scale)
    return -5001;
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  const double n = std::wcstod(start, &end);
  // A scale of nothing, or turned over, is no zoom.
  if (end == start || !(n > 0) || !std::isfinite(n))
    return -5001;
  const QString rest = QString::fromWCharArray(end).toUpper();
  OdDbDatabase* db = GetDatabase();
  // The sheet's viewport the model is worked in through: the view is then
  // not the sheet's paper.
  const bool onSheet = db && db->getActiveLayoutBTRId() != db->getModelSpaceId();
  const OdDbObjectId floating = onSheet && (!view || !view->IsPaperSpace()) ? db->sheetViewportId() : OdDbObjectId();
  if (rest.startsWith(QLatin1String("XP")) && !floating.isNull()) {
    // Relative to the paper: the viewport shows n paper units a model unit.
    OdDbViewportPtr viewport = OdDbViewport::cast(floating.openObject(OdDb::kForWrite).get());
    if (viewport.isNull())
      return -5001;
    viewport->setViewHeight(viewport->height() / n);
    *scale = 1;
    return 5100;
  }
  if (rest.startsWith(QLatin1Char('X'))) {
    *scale = n;
    return 5100;
  }
  if (!rest.isEmpty() || !db)
    return -5001;
  // Relative to the limits: n times the view that holds the limits and
  // what is drawn beyond them.
  OdGeExtents3d eyeBox;
  OdGeMatrix3d toEye;
  double fieldWidth = 0, fieldHeight = 0;
  bool paper = false;
  if (!floating.isNull()) {
    OdDbViewportPtr viewport = OdDbViewport::cast(floating.openObject().get());
    if (viewport.isNull() || !(viewport->height() > 0))
      return -5001;
    toEye = OdAbstractViewPE::worldToEye(viewport.get());
    fieldHeight = viewport->viewHeight();
    fieldWidth = fieldHeight * viewport->width() / viewport->height();
    // The model's extents as they are now.
    db->updateExt(true);
    const OdGeExtents3d model(db->getEXTMIN(), db->getEXTMAX());
    if (model.isValidExtents())
      addCorners(model, toEye, eyeBox);
  } else {
    if (!view)
      return -5001;
    toEye = view->worldToEyeTransform();
    fieldWidth = view->fieldWidth();
    fieldHeight = view->fieldHeight();
    paper = view->IsPaperSpace();
    if (!view->viewExtents(eyeBox))
      eyeBox = OdGeExtents3d();
  }
  const OdGePoint2d low = paper ? db->getPLIMMIN() : db->getLIMMIN();
  const OdGePoint2d high = paper ? db->getPLIMMAX() : db->getLIMMAX();
  OdGeExtents3d world;
  if (eyeBox.isValidExtents())
    addCorners(eyeBox, toEye.inverse(), world);
  const double lowest = world.isValidExtents() ? world.minPoint().z : 0;
  world.addPoint(OdGePoint3d(low.x, low.y, lowest));
  world.addPoint(OdGePoint3d(high.x, high.y, 0));
  OdGeExtents3d box;
  addCorners(world, toEye, box);
  const double width = box.maxPoint().x - box.minPoint().x, height = box.maxPoint().y - box.minPoint().y;
  const double across = width > 0 ? fieldWidth * n / width : HUGE_VAL;
  const double up = height > 0 ? fieldHeight * n / height : HUGE_VAL;
  const double found = std::min(across, up);
  if (!(found > 0) || !std::isfinite(found))
    return -5001;
  *scale = found;
  return 5100;
}

int CJxUserIOImpl::MessageLoopEx(bool pick, bool pickOnRelease, bool, CJxNoteEditorTracker* tracker,
                                 OdResBufPtr& result, std::vector<CJxTracker*>* trackers)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (services && services->IsApplicationExiting()) {
    result = OdResBuf::newRb(-5002);
    return -5002;
  }
  PushTrackers(nullptr, trackers);
  AbortAllowedWhileWaiting abortAllowed(*this);
  {
    CJxCustomEvent enter(QEvent::Type(kJxEventTrackerEnter), m_document);
    UpdateTrackers(&enter);
  }
  OdResBufPtr answer;
  {
    CJxModalEventLoop loop;
    loop.SetDocument(m_document);
    loop.SetNoteEditor(tracker);
    loop.SetPickOnPress(pick);
    loop.SetPickOnRelease(pickOnRelease);
    CJxDocument* active = ACTIVE_DOCUMENT();
    QWidget* overall = active ? active->GetOverallWindow() : nullptr;
    const QCursor cursor = overall ? overall->cursor() : QCursor();
    loop.exec();
    if (overall)
      overall->setCursor(cursor);
    answer = loop.GetResult();
  }
  {
    CJxCustomEvent leave(QEvent::Type(kJxEventTrackerLeave), m_document);
    UpdateTrackers(&leave);
  }
  abortAllowed.Restore();
  result = answer;
  PopTrackers(nullptr, trackers);
  return result.isNull() ? -5001 : 5100;
}

int CJxUserIOImpl::GetNoteEditor(CJxNoteEditorTracker* tracker, std::vector<CJxTracker*>* trackers)
{
  return runNoteEditor([tracker]() { return tracker; }, trackers);
}

int CJxUserIOImpl::GetNoteEditor(OdSmartPtr<OdDbEntity>& entity, int first, int second, const CJxString&,
                                 std::vector<CJxTracker*>* trackers, const OdGePlane*, bool option)
{
  std::unique_ptr<CJxNoteEditTracker> editor;
  return runNoteEditor(
    [&]() {
      editor.reset(new CJxNoteEditTracker(entity, first, GetWorkingPlane(), option, second));
      return editor.get();
    },
    trackers);
}

int CJxUserIOImpl::runNoteEditor(const std::function<CJxNoteEditorTracker*()>& make,
                                 std::vector<CJxTracker*>* trackers)
{
  BeginInput();
  if (!m_document || !GetDatabase()) {
    EndInput();
    return 5100;
  }
  CJxSystemServices* services = GetJxSystemServices();
  if (services)
    services->DisableUI(true, true, true);
  CJxNoteEditorTracker* const tracker = make();
  std::vector<CJxTracker*> local;
  std::vector<CJxTracker*>* list = trackers ? trackers : &local;
  // A note editor inside a note editor keeps the outer one's tracker
  // when it ends.
  CJxNoteEditorTracker* const outer = m_noteEditor;
  m_noteEditor = tracker;
  OdResBufPtr result = OdResBuf::newRb();
  int code = 5100;
  for (;;) {
    m_userInput.clear();
    GetCurrentIOContext()->IncrementWaiting();
    while (isNone(result))
      MessageLoopEx(true, true, false, tracker, result, list);
    GetCurrentIOContext()->DecrementWaiting();
    const int type = result->restype();
    if (type == 5100) { code = 5100; break; }
    if (type == 5009) { code = 5000; break; }
    if (type == -5002 || type == -5001) {
      PrintParameter(result);
      code = type;
      break;
    }
    result = OdResBuf::newRb();
  }
  m_noteEditor = outer;
  if (services)
    services->DisableUI(false, true, true);
  EndInput();
  return code;
}
