/*
 * Forwards host interface calls to the bound document, its database and its LISP engine, with an
 * error code or null as the usual answer when one of them is absent. SetDatabase stores the
 * document pointer that the other methods read, so it has to run before them. BeginLISP and
 * EndLISP count nested evaluations and reset the flag by which StartUndo decides whether its undo
 * step is still open. Command calls meet in krt_cmdW: the variadic forms first build an item
 * chain, the narrow form converts its chain to wide, and the result of JxSendCommand is reduced to
 * a return code.
 */
#include "CKRTWrapper.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "JxResBufItems.h"
#include "JxSendCommand.h"
#include <CJxCommandToken.h>
#include <CJxHostAppServices.h>
#include <CJxLISP.h>
#include <OdEdCommand.h>
#include <cstring>
#include <cwchar>
#include <cstddef>
#include <type_traits>

namespace {
// Keeps the document alive for the length of a call that may run commands.
class DocumentHold {
public:
  // A null document is accepted, so callers can take the hold before they test whether a document
  // is bound.
  explicit DocumentHold(CJxDocumentImpl* document) : m_document(document)
  {
    if (m_document)
      static_cast<CJxDocument*>(m_document)->addRef();
  }
  ~DocumentHold()
  {
    if (m_document)
      static_cast<CJxDocument*>(m_document)->release();
  }
private:
  // This is a separate copy of the pointer, so the release reaches the document that was held even
  // if a command rebinds the wrapper meanwhile.
  CJxDocumentImpl* m_document;
};
} // namespace

CKRTWrapper::CKRTWrapper() = default;

CKRTWrapper::~CKRTWrapper() = default;

// --- the document

CJxDocument* CKRTWrapper::GetJxDocument() { return m_document; }

CJxDatabase* CKRTWrapper::GetJxDatabase() { return m_document ? m_document->GetJxDatabase() : nullptr; }

CJxDatabase* CKRTWrapper::GetJxDatabase() const { return m_document ? m_document->GetJxDatabase() : nullptr; }

CJxUserIO* CKRTWrapper::GetUserIO() { return m_document ? m_document->GetJxUserIO() : nullptr; }

CJxUserIO* CKRTWrapper::GetUserIO() const { return m_document ? m_document->GetJxUserIO() : nullptr; }


void CKRTWrapper::SetDatabase(CJxDocumentImpl* document)
{
  m_document = document;
  if (document)
    m_tableUtils.SetDatabase(document->GetJxDatabase());
  // Only the null call clears this state. Binding one document directly after another replaces the
  // pointer and the table utilities' database and leaves the rest as it was.
  if (!document) {
    m_selectionSets.Clear();
    m_dialogEngine = nullptr;
    m_currentEntity = OdDbObjectId();
    m_databaseReactor.clear();
    m_selectReactor.Purge();
    m_selectReactor.SetExSelectionSet(nullptr);
    m_selectReactor.SetExHookProc(nullptr);
    m_tableUtils.Clear();
    m_entityMaker.Clear();
    m_walk = EntityWalk();
    // While this is false StartUndo does not read m_undoStep or m_undoSerial, so their old values
    // need no reset.
    m_undoStarted = false;
    m_lispDepth = 0;
  }
}

void CKRTWrapper::ResetVUDUZEZ()
{
  if (CJxDatabaseImpl* database = m_document ? m_document->GetJxDatabaseImpl() : nullptr)
    database->m_ERRNO.m_value = 0;
}

void CKRTWrapper::setERRNO(int value)
{
  // The value is narrowed to 16 bits here; the numbers passed in this class, 13 and 52, fit.
  if (CJxDatabaseImpl* database = m_document ? m_document->GetJxDatabaseImpl() : nullptr)
    database->setERRNO(OdInt16(value));
}

// --- undo: one step per LISP evaluation outside a command

void CKRTWrapper::StartUndo()
{
  CJxDatabaseImpl* database = m_document ? m_document->GetJxDatabaseImpl() : nullptr;
  if (!database)
    return;
  // A running command that records its own undo step takes the change.
  for (unsigned i = 0;; ++i) {
    const CJxCommandToken* token = m_document->GetCommandToken(i);
    if (!token)
      break;
    if (token->IsLISP())
      continue;
    OdEdCommand* command = token->GetCommand();
    // One such command anywhere among the tokens is enough to return. A command flagged
    // kNoUndoMarker does not count, and the search goes on to the next token.
    if (command && !(command->flags() & OdEdCommand::kNoUndoMarker))
      return;
  }
  // The step this interface began is still the open one: no other step
  // began since, and no undo or redo closed it (inside LISP or not).
  if (m_undoStarted && database->GetUndoStepsBegun() == m_undoStep && database->undoRecordSerial() == m_undoSerial)
    return;
  m_undoStarted = true;
  database->BeginUndoStep();
  // Both numbers are read after BeginUndoStep so that they describe the step just opened. If the
  // count is 7 here, a later call that still finds 7 and the same serial adds nothing, while a
  // count of 8 means another step has begun and a new one is opened.
  m_undoStep = database->GetUndoStepsBegun();
  m_undoSerial = database->undoRecordSerial();
}

void CKRTWrapper::BeginLISP()
{
  // The test uses the depth before the increment, so only the outermost evaluation, going from 0
  // to 1, resets the state.
  if (m_lispDepth++ == 0) {
    m_undoStarted = false;
    // A writer's failure belongs to the evaluation it happened in.
    G_ERROR = 0;
  }
}

void CKRTWrapper::EndLISP()
{
  // Going from 2 to 1 returns early and keeps the outer evaluation's undo step. Going from 1 to 0
  // falls through to the reset, as does an unmatched call at 0, which therefore cannot make the
  // depth negative.
  if (m_lispDepth > 0 && --m_lispDepth > 0)
    return;
  m_lispDepth = 0;
  m_undoStarted = false;
}

// --- the document's LISP engine

int CKRTWrapper::ClearSS(int n)
{
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->ClearSS(n) : kRtError;
}

int CKRTWrapper::krti_clear_sset(int n) { return ClearSS(n); }

int CKRTWrapper::Register(const wchar_t* name, const wchar_t* application, const std::uint64_t* id)
{
  CJxLISP* engine = GetJxLISPEngine();
  if (!engine)
    return kRtError;
  return id ? engine->RegisterWithId(name, application, *id) : engine->Register(name, application);
}

int CKRTWrapper::RegFunc(const wchar_t* name, int (*function)())
{
  CJxLISP* engine = GetJxLISPEngine();
  // A null function is refused here and does not reach the engine.
  return engine && function ? engine->RegisterFunction(name, function) : kRtError;
}

int CKRTWrapper::UnregFunc(const wchar_t* name)
{
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->UnregisterFunction(name) : kRtError;
}

int CKRTWrapper::Load(const wchar_t* path, bool load)
{
  CJxLISP* engine = GetJxLISPEngine();
  if (!engine)
    return kRtError;
  return load ? engine->LoadApplication(path) : engine->UnloadApplication(path);
}

int CKRTWrapper::LoadLisp(const wchar_t* path)
{
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->LoadLisp(path) : kRtError;
}

krt_resbufW* CKRTWrapper::GetArguments()
{
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->GetArguments() : nullptr;
}

int CKRTWrapper::SetReturnResBuf(krt_resbufW* chain)
{
  CJxLISP* engine = GetJxLISPEngine();
  if (!engine) {
    // Nobody takes the value: it is freed here.
    krt_relrbW(chain);
    return kRtError;
  }
  return engine->SetReturnResBuf(chain);
}

int CKRTWrapper::Invoke(const krt_resbufW* list, krt_resbufW** out)
{
  if (out)
    *out = nullptr;
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->Invoke(list, out) : kRtError;
}

int CKRTWrapper::Invoke(const wchar_t* text, krt_resbufW** out)
{
  if (out)
    *out = nullptr;
  // The engine is only checked for presence; the text itself runs through JxSendCommand. This
  // overload answers with 0, -1 or -20, where the list overload passes on the engine's code.
  if (!m_document || !GetJxLISPEngine() || !text)
    return -1;
  DocumentHold hold(m_document);
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bSuppressCommandNames = true;
  data.m_bLISPResult = true;
  const OdResBufPtr result = JxSendCommand(true, m_document, &data, kRtString, text, kRtNone);
  // No result counts as success, and the caller's pointer stays null from the reset above.
  if (result.isNull() || result->restype() == kRtNone)
    return 0;
  if (result->restype() == kRtCancel)
    return -20;
  if (result->restype() == kRtError)
    return -1;
  // A caller may pass no output pointer to run the text for its effect alone; cancel and error
  // have already been reported by then.
  if (!out)
    return 0;
  return GetResBufKRTW(result, out, true, true) == kRtNormal ? 0 : -1;
}

krt_resbufW* CKRTWrapper::Loaded()
{
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->Loaded() : nullptr;
}

int CKRTWrapper::GetSym(const wchar_t* name, krt_resbufW** out)
{
  if (out)
    *out = nullptr;
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->GetSym(name, out) : kRtError;
}

int CKRTWrapper::SetSym(const wchar_t* name, const krt_resbufW* value)
{
  CJxLISP* engine = GetJxLISPEngine();
  return engine ? engine->SetSym(name, value) : kRtError;
}

// --- commands run as if typed

// krt_command's list, for either item width (Item is resbuf_iW or
// resbuf_iA), handed to krt_cmd.
template <class Item>
int CKRTWrapper::commandList(int code, va_list args)
{
  constexpr bool kWide = std::is_same<Item, resbuf_iW>::value;
  using Char = typename std::conditional<kWide, wchar_t, char>::type;
  ResetVUDUZEZ();
  DocumentHold hold(m_document);
  // An empty argument list sends nothing. This differs from a first code that normalizes to
  // kRtNone, which leaves the loop with a null chain and so reaches krt_cmdW as a cancel.
  if (code == 0)
    return kRtNone;
  Item* chain = nullptr;
  int depth = 0;
  const auto add = [&](int c, const void* value, int length) {
    if constexpr (kWide)
      return krti_resbuf_addW(&chain, c, value, length);
    else
      return krti_resbuf_addA(&chain, c, value, length);
  };
  const auto freeChain = [&]() {
    if constexpr (kWide)
      krti_resbuf_freeW(chain);
    else
      krti_resbuf_freeA(chain);
  };
  // Every early exit after the chain is started goes through here, so the items are freed. A zero
  // errorNumber leaves ERRNO as the reset at the start set it.
  auto fail = [&](int rc, int errorNumber) {
    freeChain();
    if (errorNumber)
      setERRNO(errorNumber);
    return rc;
  };
  for (; code != 0; code = va_arg(args, int)) {
    // The normalized type decides which arguments are read and how the value is stored, while
    // itemCode keeps the caller's own code for the finished item.
    const int t = krt_norm_dxfcode(code);
    if (t == kRtNone)
      break;
    int rc = 0;
    int itemCode = code;
    switch (t) {
    case kRtReal:
    case kRtAngle: {
      const double d = va_arg(args, double);
      rc = add(t, &d, 0);
      break;
    }
    case kRtPoint2d: {
      // Only two doubles are read, since the caller's array may hold no more: (3, 4) becomes {3,
      // 4, 0}. The item is relabelled kRtPoint3d, so the kRtPoint2d test in krt_cmdW no longer
      // matches it.
      const double* p = va_arg(args, const double*);
      const double point[3] = {p ? p[0] : 0.0, p ? p[1] : 0.0, 0.0};
      rc = add(kRtPoint2d, point, 0);
      itemCode = kRtPoint3d;
      break;
    }
    case kRtOrientation:
    case kRtPoint3d: {
      const double* p = va_arg(args, const double*);
      const double zero[3] = {0, 0, 0};
      rc = add(t, p ? p : zero, 0);
      break;
    }
    case kRtShort: {
      // A short is promoted to int when passed through an ellipsis, so it must be read as int and
      // then narrowed.
      const short v = short(va_arg(args, int));
      rc = add(t, &v, 0);
      break;
    }
    case kRtLong: {
      const std::int32_t l = va_arg(args, int);
      rc = add(t, &l, 0);
      break;
    }
    case kRtString:
    case kRtDxf0: {
      const Char* text = va_arg(args, const Char*);
      const Char empty[1] = {0};
      // A literal 0 ends the argument list, so a group 0 string has to arrive as kRtDxf0; it is
      // stored under code 0.
      rc = add(t == kRtDxf0 ? 0 : kRtString, text ? text : empty, 0);
      if (t == kRtDxf0)
        itemCode = 0;
      break;
    }
    case kRtEntName:
    case kRtPickSet: {
      const std::int64_t* n = va_arg(args, const std::int64_t*);
      const krt_name zero = {0, 0};
      rc = add(t, n ? n : zero, 0);
      break;
    }
    case kRtBinary: {
      // Binary data takes two arguments, the length first. The length is cut to its low 16 bits,
      // so 65537 would be read as 1.
      const int length = va_arg(args, int) & 0xFFFF;
      const char* bytes = va_arg(args, const char*);
      char* copy = static_cast<char*>(krt_malloc(unsigned(length) + 1));
      if (!copy)
        return fail(kRtNoMemory, 52);
      if (length && bytes)
        std::memcpy(copy, bytes, size_t(length));
      copy[length] = 0;
      rc = add(t, copy, length);
      // The buffer is released right after add, so the item must hold its own copy of the bytes.
      krt_free(copy);
      break;
    }
    case kRtVoid:
    case kRtDotEnd:
    case kRtNil:
    case kRtTrue:
    case -3:
      // These codes carry no value, so no argument is consumed; reading one would shift all that
      // follow.
      rc = add(t, nullptr, 0);
      break;
    case kRtListBegin:
    case kRtListEnd: {
      const short zero = 0;
      rc = add(t, &zero, 0);
      depth += t == kRtListBegin ? 1 : -1;
      break;
    }
    default:
      // An unknown code cannot be skipped, because the type of the argument behind it is unknown
      // and the list could not be read further.
      return fail(kRtError, 13);
    }
    if (rc != 0)
      return fail(kRtNoMemory, 52);
    // The narrow item is packed: its group pointer is read byte-wise.
    JxResBufGroup* group;
    std::memcpy(&group, reinterpret_cast<char*>(chain) + offsetof(Item, group), sizeof(group));
    // The item just added gets its final code here, after its value was stored under the
    // normalized type.
    static_cast<Item*>(group->last)->item.restype = short(itemCode);
  }
  // Two list begins with one end leave a depth of 1, and the command is not sent.
  if (depth != 0)
    return fail(kRtError, 0);
  int rc;
  if constexpr (kWide)
    rc = krt_cmdW(chain ? &chain->item : nullptr);
  else
    rc = krt_cmdA(chain ? &chain->item : nullptr);
  freeChain();
  return rc;
}

int CKRTWrapper::krt_commandW(int code, va_list args)
{
  return commandList<resbuf_iW>(code, args);
}

int CKRTWrapper::krt_commandA(int code, va_list args)
{
  return commandList<resbuf_iA>(code, args);
}

int CKRTWrapper::krt_cmdW(const krt_resbufW* chain)
{
  ResetVUDUZEZ();
  DocumentHold hold(m_document);
  CJxDatabaseImpl* database = m_document ? m_document->GetJxDatabaseImpl() : nullptr;
  // 2D points go as 3D points at the current elevation, changed in the
  // caller's chain itself (the caller sees the change).
  const double elevation = database ? database->getELEVATION() : 0.0;
  // With an elevation of 5, (1, 2) becomes (1, 2, 5). The type changes too, so a chain sent a
  // second time keeps the elevation of its first use.
  for (krt_resbufW* p = const_cast<krt_resbufW*>(chain); p; p = p->rbnext)
    if (p->restype == kRtPoint2d) {
      p->restype = kRtPoint3d;
      p->resval.rpoint[2] = elevation;
    }
  OdResBufPtr input;
  if (chain && GetResBufHVW(chain, input, -1) != kRtNormal)
    return kRtError;
  // Sending nothing is a cancel.
  if (input.isNull())
    input = OdResBuf::newRb(kRtCancel);
  CJxSystemServices::CJxExpressionParserData data;
  // Without a database the output is suppressed as if CMDECHO were 0.
  if (!database || database->getCMDECHO() == 0) {
    data.m_bSuppressSystemOutput = true;
    data.m_bSuppressCommandOutput = true;
    data.m_bSuppressCommandNames = true;
  }
  data.m_bUCS = true;
  data.m_bContinuousCommand = true;
  const OdResBufPtr result = JxSendCommand(true, m_document, &data, input);
  // A null result counts as an error. Below, kRtNone and kRtNormal both become kRtNormal,
  // kRtCancel stays, and any other type becomes kRtError.
  const int type = result.isNull() ? kRtError : result->restype();
  const int rc = type == kRtNone || type == kRtNormal ? kRtNormal : type == kRtCancel ? kRtCancel : kRtError;
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  // The redraw is skipped only when the host services are found and the lowest bit of DEVOPTIONS
  // is set.
  if (m_document && !(host && (host->getDEVOPTIONS() & 1)))
    m_document->Redraw();
  return rc;
}

int CKRTWrapper::krt_cmdA(const krt_resbufA* chain)
{
  ResetVUDUZEZ();
  DocumentHold hold(m_document);
  krt_resbufW* wide = chain ? ConvertToW(chain, 0) : nullptr;
  // A null chain is valid and goes on as null, which krt_cmdW sends as a cancel; only a failed
  // conversion stops here. The elevation change is made in the wide copy, so the caller's narrow
  // chain keeps its 2D points.
  if (chain && !wide)
    return kRtNoMemory;
  const int rc = krt_cmdW(wide);
  krt_relrbW(wide);
  return rc;
}

int CKRTWrapper::krt_initdialog(int value)
{
  ResetVUDUZEZ();
  if (m_document)
    m_document->SetInitdia(unsigned(value));
  return kRtNormal;
}

namespace {
// A missing command stack and a null or empty name give the same null pointer as an unknown
// command, so callers need only one test.
OdEdCommandPtr commandNamed(const wchar_t* name, int flags)
{
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack || !name || !*name)
    return OdEdCommandPtr();
  return stack->lookupCmd(OdString(name), flags);
}
} // namespace

int CKRTWrapper::krt_actcmdW(const wchar_t* name)
{
  ResetVUDUZEZ();
  // The extra flag lets the lookup match a command that is currently undefined, which is the one
  // to be restored.
  OdEdCommandPtr command = commandNamed(name, 3 | OdEdCommandStack::kUndefinedName);
  if (command.isNull())
    return kRtError;
  command->undefine(false);
  return kRtNormal;
}

int CKRTWrapper::krt_actcmdA(const char* name) { return krt_actcmdW(Conv(name).c_str()); }

int CKRTWrapper::krt_delcmdW(const wchar_t* name)
{
  ResetVUDUZEZ();
  OdEdCommandPtr command = commandNamed(name, 3 | OdEdCommandStack::kUndefinedName);
  if (command.isNull())
    return kRtError;
  // The command is marked undefined and stays registered, which is why krt_actcmdW can bring it
  // back.
  command->undefine(true);
  return kRtNormal;
}

int CKRTWrapper::krt_delcmdA(const char* name) { return krt_delcmdW(Conv(name).c_str()); }

int CKRTWrapper::krt_getcnameW(const wchar_t* name, wchar_t** out)
{
  ResetVUDUZEZ();
  if (!out)
    return kRtError;
  *out = nullptr;
  // A global name gives the command's local name, a local name its global
  // name.
  OdString found;
  // The global lookup goes first, so a name that is both global and local yields the local name.
  if (OdEdCommandPtr command = commandNamed(name, OdEdCommandStack::kGlobal))
    found = command->localName();
  else if (OdEdCommandPtr command = commandNamed(name, OdEdCommandStack::kLocal))
    found = command->globalName();
  else
    return kRtError;
  // The text belongs to a local string, so the caller is given a duplicate.
  return string_duplicateW(found.c_str(), out);
}

int CKRTWrapper::krt_getcnameA(const char* name, char** out)
{
  ResetVUDUZEZ();
  if (!out)
    return kRtError;
  *out = nullptr;
  OdEdCommandPtr command = commandNamed(Conv(name).c_str(), 3);
  if (command.isNull())
    return kRtError;
  // The converted text is a temporary that ends with this statement, so it must be duplicated
  // within it.
  return string_duplicateA(CJxString(command->globalName()).ansi_str().c_str(), out);
}
