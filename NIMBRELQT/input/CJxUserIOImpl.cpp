// The user-input object itself: construction, input contexts, output,
// the drawing and the notifications of the input-context reactors.
#include "CJxUserIOImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxCommandWindowHook.h"
#include "CJxDatabaseImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxExecutionContext.h>
#include <CJxExpressionParser.h>
#include <CJxInputContextReactor.h>
#include <CJxSystemServices.h>
#include <CJxUnitsFormatter.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdResBuf.h>

namespace {
// One writer serves the user-input objects of all documents. As a function-local static it is
// built on first use, so SetOutputWriter works even during static initialisation. It is empty
// until set, and ExactWrite and Write test for that.
CJxUserIOImpl::OutputWriter& outputWriter()
{
  static CJxUserIOImpl::OutputWriter writer;
  return writer;
}
}

void CJxUserIOImpl::SetOutputWriter(OutputWriter writer) { outputWriter() = std::move(writer); }

CJxUserIOImpl::CJxUserIOImpl(CJxDocument* document) : CJxInputPointManagerImpl(document), m_document(document)
{
  GetHitTestInfo().SetDocument(document);
  m_promptExplanation = CJxString();
  m_printSelectResults = true;
  // Opens the idle context at the bottom of the stack, which stays there between prompts. It must
  // come after m_document is set, since the context and the database lookup use it.
  BeginInput();
}

CJxUserIOImpl::~CJxUserIOImpl()
{
  // Gives the top context its full teardown, normally the idle one; contexts still stacked below
  // it are only deleted.
  EndInput();
  for (CJxUserIOContext* c : m_contexts)
    delete c;
  m_contexts.clear();
}

// --- input contexts

void CJxUserIOImpl::BeginInput()
{
  // Has to be read before the push, after which back() is the new context itself.
  CJxUserIOContext* enclosing = m_contexts.empty() ? nullptr : m_contexts.back();
  CJxUserIOContext* context = new CJxUserIOContext(m_document);
  m_contexts.push_back(context);
  context->m_executionContext = CJxExecutionContext::GetActiveJxExecutionContext();
  context->ClearOsnapPointNodes();
  // A nested prompt starts with the flags of the one it interrupts and does not allow the
  // selection to be aborted.
  if (enclosing) {
    context->m_initgetFlags = enclosing->m_initgetFlags;
    context->SetSelectionAbortAllowed(false);
  }
  if (OdDbDatabase* db = GetDatabase()) {
    if (OdDbHostAppServices* host = odDbHostServicesOf(db))
      SetCurrentOSMODE(OdInt16(host->getOSMODE()));
    // A nested prompt goes on from the enclosing prompt's point, an outermost one from LASTPOINT;
    // without a database neither is set.
    SetPrimaryPoint(enclosing ? enclosing->GetPrimaryPoint() : GetLASTPOINTOfDrawing(), false);
  }
}

void CJxUserIOImpl::EndInput()
{
  // Saved before the context goes, because the enclosing context takes this point over below and
  // so continues where the nested prompt ended.
  const OdGePoint3d primary = m_contexts.empty() ? OdGePoint3d::kOrigin : m_contexts.back()->GetPrimaryPoint();
  // Keywords and prompt text are held by this object and not per context, so the end of a nested
  // prompt clears them for the enclosing one as well.
  m_keywords.SetKeywords(CJxKeywordArray());
  m_currentPrompt.clear();
  if (m_contexts.empty())
    return;
  CJxUserIOContext* context = m_contexts.back();
  // The context is released while still on the stack and popped before the delete, so
  // GetCurrentIOContext never returns a deleted one.
  context->FinalRelease();
  m_contexts.pop_back();
  // Only the idle context is left, so its flags are cleared and the next prompt does not inherit
  // them. Going from three contexts to two leaves the flags of the enclosing prompt alone.
  if (m_contexts.size() == 1)
    m_contexts.front()->m_initgetFlags = 0;
  delete context;
  if (!m_contexts.empty())
    m_contexts.back()->SetPrimaryPoint(primary, false);
  // Back at the idle level: the temporary tracking points, a plane a
  // prompt gave and the snap of its last point go.
  if (m_contexts.size() <= 1) {
    ClearOtrackBasePoints();
    ForgetWorkingPlane();
    SetOsnapPoint(nullptr);
  }
  GetHitTestInfo().ClearCursorDisableCount();
}

CJxUserIOContext* CJxUserIOImpl::GetCurrentIOContext() { return m_contexts.empty() ? nullptr : m_contexts.back(); }
const CJxUserIOContext* CJxUserIOImpl::GetCurrentIOContext() const
{
  return m_contexts.empty() ? nullptr : m_contexts.back();
}

// Needs at least one context on the stack; InitgetFlags is the variant that answers 0 for an empty
// stack.
int CJxUserIOImpl::GetInitGetFlags() const { return m_contexts.back()->m_initgetFlags; }
int CJxUserIOImpl::InitgetFlags() const { return m_contexts.empty() ? 0 : m_contexts.back()->m_initgetFlags; }

bool CJxUserIOImpl::IsPending() const
{
  const CJxUserIOContext* c = GetCurrentIOContext();
  return c && c->GetWaitingCount() > 0;
}

// A fence inside a selection, with both m_insideSelect and m_insideDragSequence set, answers true,
// while a plain pick there answers false. The entsel and nentsel flags rule a point out even
// during a drag sequence.
bool CJxUserIOImpl::IsPointAsked() const
{
  const CJxUserIOContext* c = GetCurrentIOContext();
  // A selection asks points of its own only for a contour (fence and
  // polygons); its picks, boxes and windows take the pointer's point.
  return c && c->GetWaitingCount() > 0 && (!c->m_insideSelect || c->m_insideDragSequence) && !c->m_insideEntsel &&
         !c->m_insideNentsel;
}

bool CJxUserIOImpl::IsInsideSelect() const { return GetCurrentIOContext() && GetCurrentIOContext()->m_insideSelect; }
bool CJxUserIOImpl::IsInsideEntsel() const { return GetCurrentIOContext() && GetCurrentIOContext()->m_insideEntsel; }
bool CJxUserIOImpl::IsInsideNEntsel() const { return GetCurrentIOContext() && GetCurrentIOContext()->m_insideNentsel; }
bool CJxUserIOImpl::IsInsideDragSequence() const
{
  return GetCurrentIOContext() && GetCurrentIOContext()->m_insideDragSequence;
}

// The execution context that was active when the current input context was opened, which need not
// be the one active now.
CJxExecutionContext* CJxUserIOImpl::GetLastExecutionContext() const
{
  const CJxUserIOContext* c = GetCurrentIOContext();
  return c ? c->m_executionContext : nullptr;
}

CJxSelectionSet* CJxUserIOImpl::GetJxCurrentSelectionSet()
{
  CJxUserIOContext* c = GetCurrentIOContext();
  if (c && c->m_selectionSet)
    return c->m_selectionSet;
  return GetJxMainSelectionSet();
}

// The current context's own set wins whatever the mode. Without one, only mode 1 falls back to the
// main set and other modes get null, unlike GetJxCurrentSelectionSet, which always falls back.
// Null also comes back when the context's set is not a CJxSelectionSetImpl.
CJxSelectionSetImpl* CJxUserIOImpl::GetSelectionSet(int entitiesMode)
{
  CJxUserIOContext* c = GetCurrentIOContext();
  if (c && c->m_selectionSet)
    return dynamic_cast<CJxSelectionSetImpl*>(c->m_selectionSet);
  return entitiesMode == 1 ? GetJxMainSelectionSet() : nullptr;
}

// The result code is the same whether or not m_userInput holds text, so a caller has to look at
// the string itself.
int CJxUserIOImpl::GetUserInput(CJxString* out)
{
  if (out)
    *out = m_userInput;
  return 5100;
}

bool CJxUserIOImpl::GetLocalKeyword(const CJxString& text, CJxString& localKeyword) const
{
  return m_keywords.GetLocalKeyword(text, localKeyword);
}

CJxExpressionParser* CJxUserIOImpl::GetParameterParser() const
{
  CJxExecutionContext* context = CJxExecutionContext::GetActiveJxExecutionContext();
  CJxExpressionParser* parser = context ? context->GetJxExpressionParser() : nullptr;
  // A parser working for another document does not count, so its output suppression has no effect
  // on this one.
  return parser && parser->GetJxDocument() == m_document ? parser : nullptr;
}

// --- the drawing

OdDbDatabase* CJxUserIOImpl::GetDatabase() const { return m_document ? m_document->GetJxDatabase() : nullptr; }

CJxUnitsFormatter* CJxUserIOImpl::GetUnitsFormatter() const
{
  CJxDatabase* db = m_document ? m_document->GetJxDatabase() : nullptr;
  if (!db)
    return nullptr;
  // The database's own formatter comes first. Otherwise one is kept here and rebuilt when the
  // document's database has changed; the rebuild destroys the old one, so callers must not hold on
  // to the pointer.
  if (CJxUnitsFormatter* own = db->GetUnitsFormatter())
    return own;
  if (!m_ownFormatter || m_ownFormatter->GetJxDatabase() != db)
    m_ownFormatter.reset(new CJxUnitsFormatter(db));
  return m_ownFormatter.get();
}

// LASTPOINT is the drawing's variable: what a command or (setvar) leaves
// there is where the next relative input starts, and every point taken is
// stored there for (getvar) to read, quietly, as a prompt's work is no
// change of the drawing. Only a document without a drawing keeps the point
// here.
OdGePoint3d CJxUserIOImpl::GetLASTPOINTOfDrawing() const
{
  // The cast also fails for a database that is not a CJxDatabaseImpl; reading and both setters
  // then use m_lastPoint alike, so they stay consistent.
  if (CJxDatabaseImpl* db = m_document ? dynamic_cast<CJxDatabaseImpl*>(m_document->GetJxDatabase()) : nullptr)
    return db->getLASTPOINT();
  return m_lastPoint;
}

// Differs from SetLASTPOINTOfDrawing only in the database call it makes.
void CJxUserIOImpl::SetLASTPOINTImpl(const OdGePoint3d& point)
{
  if (CJxDatabaseImpl* db = m_document ? dynamic_cast<CJxDatabaseImpl*>(m_document->GetJxDatabase()) : nullptr)
    db->setLASTPOINTImpl(point);
  else
    m_lastPoint = point;
}

void CJxUserIOImpl::SetLASTPOINTOfDrawing(const OdGePoint3d& point)
{
  if (CJxDatabaseImpl* db = m_document ? dynamic_cast<CJxDatabaseImpl*>(m_document->GetJxDatabase()) : nullptr)
    db->setLASTPOINT(point);
  else
    m_lastPoint = point;
}

// --- output

bool CJxUserIOImpl::outputSuppressed() const
{
  // Without a parser for this document nothing counts as suppressed.
  CJxExpressionParser* parser = GetParameterParser();
  return parser && parser->IsSystemOutputSuppressed();
}

void CJxUserIOImpl::ExactWrite(const CJxString& text) const
{
  // The text goes out unchanged, and the last argument, true here and false in Write, lets the
  // writer tell the two apart. The document's output suppression is not asked. With neither a
  // writer nor a command window the text is dropped.
  if (outputWriter()) {
    outputWriter()(text, m_document, true);
    return;
  }
  if (CJxCommandWindowHook* window = CJxCommandWindowHook::Get())
    window->AddPrompt(text, m_document);
}

void CJxUserIOImpl::Write(const CJxString& text)
{
  // An installed writer replaces the system services altogether: suppressed text ends here and
  // does not fall through to WriteLine. The line break is put in front for the writer only, and a
  // null document counts as not suppressed.
  if (outputWriter()) {
    if (!(m_document && m_document->IsCommandOutputSuppressed()))
      outputWriter()(CJxString(L"\n") + text, m_document, false);
    return;
  }
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(text, m_document);
}

// --- notifications

template <class F> void CJxUserIOImpl::fire(F f)
{
  // Works on a copy of the list, so a reactor may add or remove reactors from within its call
  // without upsetting the loop. One removed meanwhile is still called in this round and must live
  // until it ends; one added is first called in the next.
  const std::vector<CJxInputContextReactor*> reactors = GetReactors();
  for (CJxInputContextReactor* r : reactors)
    f(r);
}

void CJxUserIOImpl::Fire_BeginQuiescentState()
{
  // The break flag is cleared before any reactor is told, so none of them finds a break left over
  // from the work just ended.
  if (CJxSystemServices* services = GetJxSystemServices())
    services->SetUserBreak(false);
  fire([](CJxInputContextReactor* r) { r->BeginQuiescentState(); });
}
void CJxUserIOImpl::Fire_EndQuiescentState() { fire([](CJxInputContextReactor* r) { r->EndQuiescentState(); }); }
void CJxUserIOImpl::Fire_BeginGetPoint() { fire([this](CJxInputContextReactor* r) { r->BeginGetPoint(this); }); }
void CJxUserIOImpl::Fire_EndGetPoint(int result, const OdGePoint3d& point)
{
  // Capturing by reference is enough here and in the calls below, because fire runs every reactor
  // before it returns.
  fire([&](CJxInputContextReactor* r) { r->EndGetPoint(result, this, point); });
}
void CJxUserIOImpl::Fire_BeginGetAngle() { fire([this](CJxInputContextReactor* r) { r->BeginGetAngle(this); }); }
void CJxUserIOImpl::Fire_EndGetAngle(int result, double value)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetAngle(result, this, value); });
}
void CJxUserIOImpl::Fire_BeginGetDistance() { fire([this](CJxInputContextReactor* r) { r->BeginGetDistance(this); }); }
void CJxUserIOImpl::Fire_EndGetDistance(int result, double value)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetDistance(result, this, value); });
}
void CJxUserIOImpl::Fire_BeginGetOrientation()
{
  fire([this](CJxInputContextReactor* r) { r->BeginGetOrientation(this); });
}
void CJxUserIOImpl::Fire_EndGetOrientation(int result, double value)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetOrientation(result, this, value); });
}
void CJxUserIOImpl::Fire_BeginGetCorner() { fire([this](CJxInputContextReactor* r) { r->BeginGetCorner(this); }); }
void CJxUserIOImpl::Fire_EndGetCorner(int result, const OdGePoint3d& point)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetCorner(result, this, point); });
}
void CJxUserIOImpl::Fire_BeginGetScaleFactor()
{
  fire([this](CJxInputContextReactor* r) { r->BeginGetScaleFactor(this); });
}
void CJxUserIOImpl::Fire_EndGetScaleFactor(int result, double value)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetScaleFactor(result, this, value); });
}
void CJxUserIOImpl::Fire_BeginGetString() { fire([this](CJxInputContextReactor* r) { r->BeginGetString(this); }); }
void CJxUserIOImpl::Fire_EndGetString(int result, const CJxString& text)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetString(result, this, text); });
}
void CJxUserIOImpl::Fire_BeginGetKeyword() { fire([this](CJxInputContextReactor* r) { r->BeginGetKeyword(this); }); }
void CJxUserIOImpl::Fire_EndGetKeyword(int result, const CJxString& text)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetKeyword(result, this, text); });
}
void CJxUserIOImpl::Fire_BeginGetInteger(const int* defaultValue)
{
  // The reactor interface takes a non-const pointer, hence the cast. The pointer is passed on as
  // given, null included, and a reactor must treat the value as read-only.
  fire([&](CJxInputContextReactor* r) { r->BeginGetInteger(this, const_cast<int*>(defaultValue)); });
}
void CJxUserIOImpl::Fire_EndGetInteger(int result, int value)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetInteger(result, this, value); });
}
void CJxUserIOImpl::Fire_BeginGetFileName() { fire([this](CJxInputContextReactor* r) { r->BeginGetFileName(this); }); }
void CJxUserIOImpl::Fire_EndGetFileName(int result, const CJxString& name)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetFileName(result, this, name); });
}
void CJxUserIOImpl::Fire_BeginGetFileNames()
{
  fire([this](CJxInputContextReactor* r) { r->BeginGetFileNames(this); });
}
void CJxUserIOImpl::Fire_EndGetFileNames(int result, const std::vector<CJxString>& names)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetFileNames(result, this, names); });
}
void CJxUserIOImpl::Fire_BeginGetColor(const int* defaultValue)
{
  fire([&](CJxInputContextReactor* r) { r->BeginGetColor(this, const_cast<int*>(defaultValue)); });
}
void CJxUserIOImpl::Fire_EndGetColor(int result, int value)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetColor(result, this, value); });
}
void CJxUserIOImpl::Fire_BeginGetReal(const double* defaultValue)
{
  fire([&](CJxInputContextReactor* r) { r->BeginGetReal(this, const_cast<double*>(defaultValue)); });
}
void CJxUserIOImpl::Fire_EndGetReal(int result, double value)
{
  fire([&](CJxInputContextReactor* r) { r->EndGetReal(result, this, value); });
}

void CJxUserIOImpl::Fire_BeginSSGet() { fire([this](CJxInputContextReactor* r) { r->BeginSSGet(this); }); }
void CJxUserIOImpl::Fire_EndSSGet(int result, const OdArray<OdDbObjectId>& ids)
{
  // Each reactor gets the short form and then the one with the ids, before the next reactor is
  // called. A reactor that overrides both hears of one selection twice and should do its work in
  // only one of them.
  fire([&](CJxInputContextReactor* r) {
    r->EndSSGet(result, this);
    r->EndSSGet(result, this, ids);
  });
}
void CJxUserIOImpl::Fire_BeginNentsel() { fire([this](CJxInputContextReactor* r) { r->BeginNentsel(this); }); }
void CJxUserIOImpl::Fire_EndNentsel(int result, const OdDbFullSubentPath& path, const OdGePoint3d& point)
{
  // Called in pairs as in Fire_EndSSGet, the second form adding the picked path and point.
  fire([&](CJxInputContextReactor* r) {
    r->EndNentsel(result, this);
    r->EndNentsel(result, this, path, point);
  });
}
void CJxUserIOImpl::Fire_BeginEntsel() { fire([this](CJxInputContextReactor* r) { r->BeginEntsel(this); }); }
void CJxUserIOImpl::Fire_EndEntsel(int result, const OdArray<OdDbObjectId>& picked)
{
  fire([&](CJxInputContextReactor* r) {
    r->EndEntsel(result, this);
    r->EndEntsel(result, this, picked);
  });
}

bool CJxUserIOImpl::AddInputContextReactor(CJxInputContextReactor* reactor)
{
  if (!reactor)
    return false;
  AddReactor(reactor);
  return true;
}

// True means only that the pointer was not null and was passed on, not that the reactor had been
// registered.
bool CJxUserIOImpl::RemoveInputContextReactor(CJxInputContextReactor* reactor)
{
  if (!reactor)
    return false;
  RemoveReactor(reactor);
  return true;
}

// --- working plane and release

OdGePlane CJxUserIOImpl::CurrentUcsPlane() const
{
  OdDbDatabase* db = GetDatabase();
  if (!db)
    return OdGePlane();
  // The model's system on the model and in a sheet's model viewport.
  bool model = db->getTILEMODE();
  if (!model)
    try {
      // In a layout CVPORT is 1 for the sheet itself and higher for a viewport in it. A null
      // answer or an OdError leaves model false, so the sheet's own system is used.
      OdResBufPtr viewport = db->getSysVar(L"CVPORT");
      model = !viewport.isNull() && viewport->getInt16() > 1;
    } catch (const OdError&) {
    }
  const OdGePoint3d origin = model ? db->getUCSORG() : db->getPUCSORG();
  OdGeVector3d x = model ? db->getUCSXDIR() : db->getPUCSXDIR();
  OdGeVector3d y = model ? db->getUCSYDIR() : db->getPUCSYDIR();
  // Axes too short to give a direction yield the default plane instead of a division by almost
  // zero in normalize.
  if (x.length() < 1e-12 || y.length() < 1e-12)
    return OdGePlane();
  x.normalize();
  // Takes out of y its part along x, which needs x at unit length already. With x (1,0,0) and y
  // (1,1,0) the product is 1 and y becomes (0,1,0). A y parallel to x leaves almost nothing and
  // ends in the default plane below.
  y = y - x * x.dotProduct(y);
  if (y.length() < 1e-9)
    return OdGePlane();
  y.normalize();
  return OdGePlane(origin, x, y);
}

void CJxUserIOImpl::InvalidateWorkingPlane()
{
  // Reaches the enclosing contexts too, so a prompt resumed later does not come back with a plane
  // still marked valid.
  for (CJxUserIOContext* c : m_contexts)
    c->SetWorkingPlaneValid(false);
}

void CJxUserIOImpl::FinalRelease()
{
  CJxInputPointManagerImpl::FinalRelease();
  // The contexts are released but stay on the stack; deleting them is left to EndInput and the
  // destructor.
  for (CJxUserIOContext* c : m_contexts)
    c->FinalRelease();
  GetHitTestInfo().Uninit();
}
