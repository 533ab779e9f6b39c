// Prompts, messages and interactive input of the host interface: text to
// the command line, wild-card matching, menu commands, and every input
// request, which the document's user-input object asks while points cross
// the interface in the current user coordinate system. Also the numbers
// and angles written and read in the drawing's units.
#include "CJxAPIImpl.h"
#include <CJxSystemServices.h>
#include "CJxEventFilter.h"
#include "CJxMenuCommandHook.h"
#include <CJxDatabase.h>
#include <CJxUnitsFormatter.h>
#include <CJxUserIO.h>
#include <OdGePoint3d.h>
#include <OdUtWcMatch.h>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {
// One full turn in radians, which realRequest adds to bring a negative angle to its positive
// equivalent.
const double kTwoPi = 6.283185307179586;

// Copies a text into a caller's buffer of size characters (the NUL
// included). A size below 1 holds nothing: kRtError and nothing written.
int copyOut(const CJxString& text, wchar_t* out, int size)
{
  if (!out || size < 1)
    return kRtError;
  // A text too long is cut, not refused: with size 4, "HELLO" gives n = min(5, 3) = 3 and the
  // buffer holds "HEL" and the NUL. The cut is still reported as kRtNormal, so a caller can't tell
  // it from a text that fitted.
  const size_t n = std::min(text.length(), size_t(size - 1));
  std::wmemcpy(out, text.c_str(), n);
  out[n] = 0;
  return kRtNormal;
}

// The same contract for narrow text. Here size counts bytes of the converted text, whose number
// can differ from the count of wide characters it came from.
int copyOut(const std::string& text, char* out, int size)
{
  if (!out || size < 1)
    return kRtError;
  const size_t n = std::min(text.size(), size_t(size - 1));
  std::memcpy(out, text.c_str(), n);
  out[n] = 0;
  return kRtNormal;
}

// Splits at spaces only. Runs of spaces yield no empty words, so "Yes  No " gives {"Yes", "No"}; a
// tab or a line feed stays part of its word.
std::vector<CJxString> words(const CJxString& text)
{
  std::vector<CJxString> out;
  std::wstring word;
  for (wchar_t c : text.str()) {
    if (c == L' ') {
      if (!word.empty())
        out.emplace_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no space after it to push it out, so it is added here.
  if (!word.empty())
    out.emplace_back(word);
  return out;
}
} // namespace

// --- text to the command line

int CJxAPIImpl::krt_promptW(const wchar_t* text)
{
  ResetVUDUZEZ();
  // The text goes to the rich-text command line as it is: markup in it is
  // rendered (a caller that wants it shown literally encodes it first).
  if (CJxSystemServices* services = GetJxSystemServices())
    services->Write(CJxString(text), nullptr);
  // Without system services the text is dropped and the call still reports success.
  return kRtNormal;
}

// The converted text is a temporary that lives until the whole call expression ends, so its
// c_str() stays valid while krt_promptW runs. The other narrow forms that forward this way rely on
// the same thing.
int CJxAPIImpl::krt_promptA(const char* text) { return krt_promptW(Conv(text).c_str()); }

// The wide formatted form shows markup characters literally; the narrow
// one passes its text to the rich-text command line as it is.
int CJxAPIImpl::krt_printfW(const wchar_t* format, va_list args)
{
  ResetVUDUZEZ();
  // A null format is read as an empty one. The arguments are put in before the encoding below, so
  // markup characters that come from an argument are shown literally as well, not just those of
  // the format.
  const CJxString text = CJxString::vformat(format ? format : L"", args);
  if (CJxSystemServices* services = GetJxSystemServices())
    services->Write(text.htmlEncoded(), nullptr);
  return kRtNormal;
}

int CJxAPIImpl::krt_printfA(const char* format, va_list args)
{
  ResetVUDUZEZ();
  // The formatted text is written without encoding, so markup in an argument is rendered just like
  // markup in the format itself.
  const CJxString text = CJxString::vformatA(format ? format : "", args);
  if (CJxSystemServices* services = GetJxSystemServices())
    services->Write(text, nullptr);
  return kRtNormal;
}

int CJxAPIImpl::krt_wcmatchW(const wchar_t* string, const wchar_t* pattern)
{
  ResetVUDUZEZ();
  if (!string || !pattern)
    return kRtError;
  // No match and a null argument both come back as kRtError; a caller that must tell them apart
  // has to check its pointers first.
  return odutWcMatch(OdString(string), OdString(pattern)) ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_wcmatchA(const char* string, const char* pattern)
{
  // Null is caught before the conversion. This exit bypasses krt_wcmatchW, so it has to do the
  // reset that the wide form would have done.
  if (!string || !pattern) {
    ResetVUDUZEZ();
    return kRtError;
  }
  return krt_wcmatchW(Conv(string).c_str(), Conv(pattern).c_str());
}

void CJxAPIImpl::krt_setosnapinactive() { ResetVUDUZEZ(); }

// The answer is a flag, 1 for a break and 0 for none, not one of the kRt codes. Without system
// services there is no break to report.
int CJxAPIImpl::krt_usrbrk()
{
  ResetVUDUZEZ();
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return 0;
  // A long evaluation asks often; what the user did (Escape, a quit
  // request) is looked at a few times a second.
  if (CJxEventFilter* filter = CJxEventFilter::GetApplicationFilter())
    filter->PollUserBreak();
  // Read after the poll, so that a break noticed there can be reported by this same call and need
  // not wait for the next one.
  return services->userBreak() ? 1 : 0;
}

// A request to the menu command function of the user interface; its result
// text is not passed on.
int CJxAPIImpl::krt_menucmdW(const wchar_t* command)
{
  ResetVUDUZEZ();
  // An empty command is refused like a null one, before the hook is looked up.
  if (!command || !*command)
    return kRtError;
  CJxMenuCommandHook* menus = CJxMenuCommandHook::Get();
  if (!menus)
    return kRtError;
  CJxString result;
  // Whatever code other than kRtNormal the hook returns is folded into kRtError, so callers see
  // two outcomes only.
  return menus->Menucmd(CJxString(command), result) == kRtNormal ? kRtNormal : kRtError;
}

// Null is answered here, with its own reset, because the text must be converted before the wide
// form could test it.
int CJxAPIImpl::krt_menucmdA(const char* command)
{
  if (!command) {
    ResetVUDUZEZ();
    return kRtError;
  }
  return krt_menucmdW(CJxString::from_ansi_str(command).c_str());
}

// --- prompts

void CJxAPIImpl::PreprocessPrompt(CJxString& prompt) const { prompt = prompt.htmlEncoded(); }

// Separates the last line of a prompt from the lines above it. Line feeds at both ends go first,
// then the last one left is the cut: "\nFirst\nSecond\n" gives head "First" and tail "Second". The
// line feed at the cut belongs to neither part, and a prompt of one line leaves head empty.
void CJxAPIImpl::SplitPrompt(const CJxString& prompt, CJxString& head, CJxString& tail) const
{
  std::wstring s = prompt.str();
  while (!s.empty() && s.front() == L'\n')
    s.erase(0, 1);
  while (!s.empty() && s.back() == L'\n')
    s.pop_back();
  const size_t lf = s.rfind(L'\n');
  if (lf == std::wstring::npos) {
    head.clear();
    tail = CJxString(s);
  } else {
    head = CJxString(s.substr(0, lf));
    tail = CJxString(s.substr(lf + 1));
  }
}

// Turns a raw prompt into what the user-input object is given. Encoding comes first: done after
// the decoration, it would also encode whatever GetPrompt adds around the line. Only the last line
// is decorated; the lines above it are put in front as they are. A prompt of nothing but line
// feeds has no tail and so gets no decoration.
void CJxAPIImpl::PreprocessPromptAndDecorate(CJxString& prompt) const
{
  PreprocessPrompt(prompt);
  CJxString head, tail;
  SplitPrompt(prompt, head, tail);
  CJxString decorated;
  if (!tail.empty())
    if (CJxUserIO* io = GetUserIO())
      decorated = io->GetPrompt(tail);
  prompt = head + decorated;
}

// The formatter of the user-input object has precedence and the drawing's own is the fallback. The
// result is null when neither exists, so each caller has to test it.
CJxUnitsFormatter* CJxAPIImpl::UnitsFormatter() const
{
  if (CJxUserIO* io = GetUserIO())
    if (CJxUnitsFormatter* f = io->GetUnitsFormatter())
      return f;
  CJxDatabase* database = GetJxDatabase();
  return database ? database->GetUnitsFormatter() : nullptr;
}

// Reads three doubles in the current UCS. A null point or a lacking formatter gives kRtError with
// wcs left as it was; otherwise the formatter's own code is returned. Requests with an optional
// base rely on the null case or test for it themselves.
int CJxAPIImpl::UcsToWcs(const double* ucs, OdGePoint3d& wcs) const
{
  if (!ucs)
    return kRtError;
  CJxUnitsFormatter* f = UnitsFormatter();
  if (!f)
    return kRtError;
  return f->UcsToWcs(wcs, CJxAPI::GetPoint3D(ucs));
}

int CJxAPIImpl::WcsToUcs(const OdGePoint3d& wcs, double* ucs) const
{
  if (!ucs)
    return kRtError;
  CJxUnitsFormatter* f = UnitsFormatter();
  if (!f)
    return kRtError;
  // The conversion goes through a local point, so the caller's three doubles are written only when
  // it succeeds and keep their old values otherwise.
  OdGePoint3d p;
  const int rc = f->WcsToUcs(p, wcs);
  if (rc == kRtNormal)
    CJxAPI::GetPointKRT(p, ucs);
  return rc;
}

namespace {
// The prompt handed to the user-input object: an empty one becomes a line
// feed, which the decoration strips again (no prompt line is decorated).
CJxString promptText(const wchar_t* prompt)
{
  CJxString p(prompt);
  if (p.empty())
    p = CJxString(L"\n");
  return p;
}
} // namespace

// Keyword or free text given: Enter alone counts as no answer.
static int emptyAnswerRule(int rc, CJxUserIO* io)
{
  // Only the keyword code needs a second look; a plain value, a cancel or an error passes through
  // unchanged.
  if (rc != kRtKeyword || !io)
    return rc;
  CJxString text;
  // The text typed decides, not the code of this call. With text the request stays kRtKeyword and
  // the caller can fetch the word with krt_getinputW or krt_getinputA; without it the answer
  // becomes kRtNone.
  io->GetUserInput(&text);
  return text.empty() ? kRtNone : kRtKeyword;
}

// Sets the flags and keywords for a request that follows. The words before the first underscore
// are the local ones and those after it the global ones: "Ja,Nein _Yes,No" gives local {"Ja",
// "Nein"} and global {"Yes", "No"}. Without an underscore, one list serves as both.
int CJxAPIImpl::krt_initgetW(int flags, const wchar_t* keywords)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io)
    return kRtError;
  CJxString text(keywords);
  // Done before the split, so commas separate words in both halves just as spaces do.
  text.replace(CJxString(L","), CJxString(L" "));
  const size_t underscore = text.find(L'_');
  std::vector<CJxString> local, global;
  if (underscore == std::wstring::npos) {
    local = global = words(text);
  } else {
    local = words(text.mid(0, underscore));
    // Only the first underscore separates the halves; a later one stays in its word, so "_Yes _No"
    // gives global {"Yes", "_No"} and no local words.
    global = words(text.mid(underscore + 1));
  }
  // Initget takes the global list before the local one. Both have the same type, so swapping them
  // would compile without a warning.
  io->Initget(flags, global, local);
  return kRtNormal;
}

int CJxAPIImpl::krt_initgetA(int flags, const char* keywords) { return krt_initgetW(flags, Conv(keywords).c_str()); }

// Asks for a point, in world coordinates inside and in the current UCS towards the caller on both
// sides. Like the other requests it needs a drawing as well as a user-input object, and gives
// kRtError before anything is prompted if either is absent.
int CJxAPIImpl::krt_getpointW(const double* base, const wchar_t* prompt, double* out)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io)
    return kRtError;
  CJxString text = promptText(prompt);
  PreprocessPromptAndDecorate(text);
  OdGePoint3d basePoint;
  // The base is optional here: a null one, or one that can't be converted, means a request without
  // a base point, not an error.
  const bool useBase = base && UcsToWcs(base, basePoint) == kRtNormal;
  OdGePoint3d result;
  int rc = io->GetPoint(text, nullptr, useBase ? &basePoint : nullptr, &result, nullptr, CJxString(), false, nullptr,
                        nullptr);
  rc = emptyAnswerRule(rc, io);
  // After Enter alone the caller's point is left as it was, so it may hold a default beforehand.
  // With other codes out receives what result holds, so the code must be tested before the point
  // is used.
  if (rc != kRtNone && out)
    WcsToUcs(result, out);
  return rc;
}

int CJxAPIImpl::krt_getpointA(const double* base, const char* prompt, double* out)
{
  return krt_getpointW(base, Conv(prompt).c_str(), out);
}

int CJxAPIImpl::krt_getcornerW(const double* base, const wchar_t* prompt, double* out)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io)
    return kRtError;
  CJxString text = promptText(prompt);
  PreprocessPromptAndDecorate(text);
  OdGePoint3d basePoint;
  // Unlike krt_getpointW, a corner needs its base: UcsToWcs answers a null one with kRtError, and
  // the call ends here before the user is asked.
  const int read = UcsToWcs(base, basePoint);
  if (read != kRtNormal)
    return read;
  OdGePoint3d result;
  const int rc = io->GetCorner(text, nullptr, &basePoint, &result, nullptr, CJxString(), nullptr, nullptr);
  if (out)
    WcsToUcs(result, out);
  return rc;
}

int CJxAPIImpl::krt_getcornerA(const double* base, const char* prompt, double* out)
{
  return krt_getcornerW(base, Conv(prompt).c_str(), out);
}

namespace {
// Which user-input call a request for a real makes. The values travel through RealFromBase as int,
// as this type exists only in this source file, and are cast back there.
enum class RealKind { Dist, Angle, Orient };
}

static int realRequest(CJxUserIO* io, RealKind kind, const CJxString& prompt, const OdGePoint3d* base, double* out)
{
  double result = 0.0;
  int rc;
  switch (kind) {
  case RealKind::Dist:
    rc = io->GetDist(prompt, nullptr, base, &result, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
    break;
  case RealKind::Angle:
    rc = io->GetAngle(prompt, nullptr, base, &result, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
    break;
  // Orient is the default branch, so rc is set on each path through the switch.
  default:
    rc = io->GetOrient(prompt, nullptr, base, &result, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
    break;
  }
  rc = emptyAnswerRule(rc, io);
  // Brings an angle from below zero to its positive equivalent: -1.5708 becomes 4.7124. One turn
  // is added at most, and a distance keeps its sign.
  if (kind != RealKind::Dist && result < 0)
    result += kTwoPi;
  // Written whatever the code is. As result starts at 0.0, the caller gets a defined number even
  // when the request set none.
  if (out)
    *out = result;
  return rc;
}

// getdist, getangle and getorient: the same request with its own kind of
// value; the base point comes in the current UCS.
int CJxAPIImpl::RealFromBase(int kind, const double* base, const wchar_t* prompt, double* out)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io)
    return kRtError;
  CJxString text = promptText(prompt);
  PreprocessPromptAndDecorate(text);
  OdGePoint3d basePoint;
  // A null base is allowed and means none. One that is given but can't be converted ends the
  // request with that code, where krt_getpointW would go on without it.
  if (base) {
    const int read = UcsToWcs(base, basePoint);
    if (read != kRtNormal)
      return read;
  }
  return realRequest(io, RealKind(kind), text, base ? &basePoint : nullptr, out);
}

int CJxAPIImpl::krt_getdistW(const double* base, const wchar_t* prompt, double* out)
{
  // The kind passed is the one thing that sets this apart from krt_getangleW and krt_getorientW;
  // prompt, base and result are handled alike for all three.
  return RealFromBase(int(RealKind::Dist), base, prompt, out);
}

int CJxAPIImpl::krt_getdistA(const double* base, const char* prompt, double* out)
{
  return krt_getdistW(base, Conv(prompt).c_str(), out);
}

int CJxAPIImpl::krt_getangleW(const double* base, const wchar_t* prompt, double* out)
{
  return RealFromBase(int(RealKind::Angle), base, prompt, out);
}

int CJxAPIImpl::krt_getangleA(const double* base, const char* prompt, double* out)
{
  return krt_getangleW(base, Conv(prompt).c_str(), out);
}

int CJxAPIImpl::krt_getorientW(const double* base, const wchar_t* prompt, double* out)
{
  return RealFromBase(int(RealKind::Orient), base, prompt, out);
}

int CJxAPIImpl::krt_getorientA(const double* base, const char* prompt, double* out)
{
  return krt_getorientW(base, Conv(prompt).c_str(), out);
}

int CJxAPIImpl::krt_getintW(const wchar_t* prompt, int* out)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io)
    return kRtError;
  CJxString text = promptText(prompt);
  PreprocessPromptAndDecorate(text);
  // Stands in when the caller passes no place for the number, so GetInt has somewhere to write.
  // Otherwise GetInt writes straight into the caller's int.
  int scratch = 0;
  const int rc = io->GetInt(text, nullptr, out ? out : &scratch, nullptr, nullptr, CJxString(), nullptr);
  return emptyAnswerRule(rc, io);
}

int CJxAPIImpl::krt_getintA(const char* prompt, int* out) { return krt_getintW(Conv(prompt).c_str(), out); }

int CJxAPIImpl::krt_getrealW(const wchar_t* prompt, double* out)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io)
    return kRtError;
  CJxString text = promptText(prompt);
  PreprocessPromptAndDecorate(text);
  double result = 0.0;
  int rc = io->GetDouble(text, nullptr, &result, nullptr, nullptr, CJxString(), nullptr);
  rc = emptyAnswerRule(rc, io);
  // Enter alone leaves the caller's number alone, so a default stored there beforehand survives.
  if (rc != kRtNone && out)
    *out = result;
  return rc;
}

int CJxAPIImpl::krt_getrealA(const char* prompt, double* out) { return krt_getrealW(Conv(prompt).c_str(), out); }

namespace {
// The answer of a keyword request: an empty one is no answer.
int keywordResult(int rc, const CJxString& answer)
{
  // Both codes can carry a word. kRtKeyword with "Exit" becomes kRtNormal, and kRtNormal with an
  // empty answer becomes kRtNone; a cancel or an error is passed on whatever the answer holds.
  if (rc == kRtNormal || rc == kRtKeyword)
    return answer.empty() ? kRtNone : kRtNormal;
  return rc;
}
} // namespace

int CJxAPIImpl::krt_getkwordW(const wchar_t* prompt, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io || !out || size < 1)
    return kRtError;
  CJxString text = promptText(prompt);
  PreprocessPromptAndDecorate(text);
  CJxString answer;
  const int rc = io->GetKeyword(text, CJxString(), &answer, nullptr, nullptr);
  // Copied before the code is judged, so once the arguments have passed, out holds a terminated
  // string for each outcome, an empty one after Enter. The code below is taken from the full
  // answer, so a cut in the copy doesn't change it.
  copyOut(answer, out, size);
  return keywordResult(rc, answer);
}

// Makes its own request instead of calling the wide form: the answer is converted whole and only
// then cut to size, which counts narrow characters here.
int CJxAPIImpl::krt_getkwordA(const char* prompt, char* out, int size)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io || !out || size < 1)
    return kRtError;
  CJxString text = promptText(CJxString::from_ansi_str(prompt).c_str());
  PreprocessPromptAndDecorate(text);
  CJxString answer;
  const int rc = io->GetKeyword(text, CJxString(), &answer, nullptr, nullptr);
  copyOut(answer.ansi_str(), out, size);
  return rc == kRtKeyword ? (answer.empty() ? kRtNone : kRtNormal) : rc;
}

int CJxAPIImpl::krt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io || !out || size < 1)
    return kRtError;
  CJxString text = promptText(prompt);
  PreprocessPromptAndDecorate(text);
  CJxString answer;
  int rc = io->GetString(allowSpaces != 0, text, CJxString(), &answer, nullptr, nullptr);
  // An empty string is a valid answer to a string request, so Enter alone gives kRtNormal here,
  // where the number and point requests would say kRtNone. A keyword with text keeps kRtKeyword.
  if (rc == kRtKeyword && answer.empty())
    rc = kRtNormal;
  copyOut(answer, out, size);
  return rc;
}

// Asks on its own like krt_getkwordA, so that size applies to the converted text. The handling of
// Enter is that of the wide form.
int CJxAPIImpl::krt_getstringA(int allowSpaces, const char* prompt, char* out, int size)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io || !out || size < 1)
    return kRtError;
  CJxString text = promptText(CJxString::from_ansi_str(prompt).c_str());
  PreprocessPromptAndDecorate(text);
  CJxString answer;
  int rc = io->GetString(allowSpaces != 0, text, CJxString(), &answer, nullptr, nullptr);
  if (rc == kRtKeyword && answer.empty())
    rc = kRtNormal;
  copyOut(answer.ansi_str(), out, size);
  return rc;
}

// Hands back the text the user typed, typically after a request has returned kRtKeyword. It
// prompts for nothing itself.
int CJxAPIImpl::krt_getinputW(wchar_t* out, int size)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io || !out || size < 1)
    return kRtError;
  CJxString text;
  const int rc = io->GetUserInput(&text);
  // With no text to give, the call fails and the caller's buffer is not touched.
  if (text.empty())
    return kRtError;
  copyOut(text, out, size);
  return rc;
}

int CJxAPIImpl::krt_getinputA(char* out, int size)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetJxDatabase() ? GetUserIO() : nullptr;
  if (!io || !out || size < 1)
    return kRtError;
  CJxString text;
  const int rc = io->GetUserInput(&text);
  copyOut(text.ansi_str(), out, size);
  return rc;
}

// --- numbers and angles in the drawing's units

int CJxAPIImpl::krt_rtosW(double value, int mode, int precision, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  CJxUnitsFormatter* f = GetJxDatabase() ? UnitsFormatter() : nullptr;
  // The buffer is checked before the formatting, so a call that could not deliver its text fails
  // early.
  if (!f || !out || size < 1)
    return kRtError;
  CJxString text;
  const int rc = f->RealToString(text, mode, precision, -1, value);
  // The formatter's own code goes back and the buffer keeps its old content. After a success, a
  // text longer than the buffer is cut and still counts as kRtNormal.
  if (rc != kRtNormal)
    return rc;
  return copyOut(text, out, size);
}

int CJxAPIImpl::krt_rtosA(double value, int mode, int precision, char* out, int size)
{
  ResetVUDUZEZ();
  CJxUnitsFormatter* f = GetJxDatabase() ? UnitsFormatter() : nullptr;
  if (!f || !out || size < 1)
    return kRtError;
  CJxString text;
  const int rc = f->RealToString(text, mode, precision, -1, value);
  if (rc != kRtNormal)
    return rc;
  return copyOut(text.ansi_str(), out, size);
}

// Works like krt_rtosW, with AngleToString in place of RealToString; mode and precision are handed
// to the formatter unchecked.
int CJxAPIImpl::krt_angtosW(double angle, int mode, int precision, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  CJxUnitsFormatter* f = GetJxDatabase() ? UnitsFormatter() : nullptr;
  if (!f || !out || size < 1)
    return kRtError;
  CJxString text;
  const int rc = f->AngleToString(text, mode, precision, -1, false, angle);
  if (rc != kRtNormal)
    return rc;
  return copyOut(text, out, size);
}

int CJxAPIImpl::krt_angtosA(double angle, int mode, int precision, char* out, int size)
{
  ResetVUDUZEZ();
  CJxUnitsFormatter* f = GetJxDatabase() ? UnitsFormatter() : nullptr;
  if (!f || !out || size < 1)
    return kRtError;
  CJxString text;
  const int rc = f->AngleToString(text, mode, precision, -1, false, angle);
  if (rc != kRtNormal)
    return rc;
  return copyOut(text.ansi_str(), out, size);
}

// The mode is accepted for the signature but not read, so passing a different one changes nothing.
// The result is written straight into the caller's double by the formatter, whose code is
// returned.
int CJxAPIImpl::krt_distofW(const wchar_t* text, int, double* out)
{
  ResetVUDUZEZ();
  CJxUnitsFormatter* f = GetJxDatabase() ? UnitsFormatter() : nullptr;
  if (!f || !text || !out)
    return kRtError;
  return f->StringToReal(*out, CJxString(text), false, true);
}

int CJxAPIImpl::krt_distofA(const char* text, int mode, double* out)
{
  return krt_distofW(Conv(text).c_str(), mode, out);
}

int CJxAPIImpl::krt_angtofW(const wchar_t* text, int mode, double* out)
{
  ResetVUDUZEZ();
  CJxUnitsFormatter* f = GetJxDatabase() ? UnitsFormatter() : nullptr;
  if (!f || !text || !out)
    return kRtError;
  // Here the mode does reach the formatter, unlike in krt_distofW.
  return f->StringToAngle(*out, CJxString(text), mode);
}

int CJxAPIImpl::krt_angtofA(const char* text, int mode, double* out)
{
  return krt_angtofW(Conv(text).c_str(), mode, out);
}

int CJxAPIImpl::krt_atofW(const wchar_t* text, double* out)
{
  ResetVUDUZEZ();
  CJxUnitsFormatter* f = GetJxDatabase() ? UnitsFormatter() : nullptr;
  if (!f || !text || !out)
    return kRtError;
  // The code of the conversion is not passed on: callers hear of null arguments or a lacking
  // drawing or formatter, but not of a text that could not be read. The two flags are the reverse
  // of those in krt_distofW.
  f->StringToReal(*out, CJxString(text), true, false);
  return kRtNormal;
}

// This form takes wide text too. A null text is read as an empty one and so passes the null check
// in krt_atofW, which called directly would answer kRtError.
int CJxAPIImpl::krt_atofA(const wchar_t* text, double* out)
{
  const std::wstring copy(text ? text : L"");
  return krt_atofW(copy.c_str(), out);
}
