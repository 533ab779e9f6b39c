/*
 * Turns macro text into command input. PrepareStringToParse evaluates a $M text through DIESEL,
 * ParseString cuts the next token, and ProcessToken pulls tokens in a loop until a line is
 * submitted, a pause or cancel comes, or the input runs out. Plain text gathers in the document's
 * execution string, so a line can grow over several calls before OnCommand passes it to the base
 * class. Control sequences are carried out on the way, through one virtual method for nearly every
 * sequence. The outcome travels in the result buffer: 5005 holds text, -5002 a cancel, 5000
 * nothing to hand on.
 */
#include "CJxMacroParser.h"
#include "CJxCommandContextImpl.h"
#include "CJxCommandWindowHook.h"
#include "CJxDIESELParser.h"
#include "CJxMacroMenuHook.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <OdDbLayout.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbSymbolTableRecord.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <QAbstractButton>
#include <QWidget>

namespace {

// Null when there are no system services or when their host services are of another type, so
// callers check the pointer before use.
CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

CJxDatabase* databaseOf(CJxDocument* document) { return document ? document->GetJxDatabase() : nullptr; }

// Returns 0 both for a variable that is 0 and for one that is null or throws; only the ok flag
// tells these apart.
int readVariable(CJxDatabase* database, const wchar_t* name, bool* ok = nullptr)
{
  if (ok)
    *ok = false;
  try {
    const OdResBufPtr value = database->getSysVar(OdString(name));
    if (value.isNull())
      return 0;
    if (ok)
      *ok = true;
    switch (value->restype()) {
    case 5003:
    case 70:
      return value->getInt16();
    case 5010:
    case 90:
      return value->getInt32();
    case 290:
      return value->getBool() ? 1 : 0;
    default:
      return value->getInt16();
    }
  } catch (const OdError&) {
    return 0;
  }
}

// A drawing's switch: 1 when it is 0, else 0.
void toggleDrawingVariable(CJxDocument* document, const wchar_t* name)
{
  CJxDatabase* database = databaseOf(document);
  if (!database)
    return;
  try {
    const OdResBufPtr value = database->getSysVar(OdString(name));
    if (value.isNull())
      return;
    const bool clear = readVariable(database, name) == 0;
    // The new buffer takes the type code just read, so the value goes back in the type the
    // database reported. Any non-zero value counts as set: 2 becomes 0, and 0 becomes 1.
    OdResBufPtr next = OdResBuf::newRb(value->restype());
    switch (value->restype()) {
    case 5010:
    case 90:
      next->setInt32(clear ? 1 : 0);
      break;
    case 290:
      next->setBool(clear);
      break;
    default:
      next->setInt16(clear ? 1 : 0);
    }
    database->setSysVar(OdString(name), next.get());
  } catch (const OdError&) {
  }
}

bool isText(const OdResBufPtr& token) { return !token.isNull() && token->restype() == 5005; }

bool containsMenuSequence(const CJxString& text)
{
  return text.find(CJxString(L"$P")) != std::wstring::npos || text.find(CJxString(L"$p")) != std::wstring::npos;
}

bool beginsWithNoCase(const CJxString& text, const wchar_t* prefix)
{
  const CJxString head(prefix);
  return text.length() >= head.length() && text.mid(0, head.length()).equalNoCase(head);
}

// A sequence the tokenizer hands out as a token of its own.
bool isControlSequence(const CJxString& text)
{
  // Three characters long, so the test for a two-character ^ sequence below would miss it.
  if (text.equalNoCase(CJxString(L"*^C")))
    return true;
  if (text.length() == 2 && text[0] == L'^')
    return true;
  // Character 27 is Escape, which ProcessToken treats like ^C.
  return text == L"\\" || text == L";" || (text.length() == 1 && text[0] == wchar_t(27));
}

} // namespace

CJxMacroParser::CJxMacroParser(CJxDocument* document, const OdResBufPtr& input)
  : CJxCommandParser(document, input), m_menuEchoBit0(false)
{
  // Remembers the lowest MENUECHO bit before the macro runs, because ^P flips it and the
  // destructor has to put it back.
  if (CJxHostAppServices* host = hostServices())
    m_menuEchoBit0 = (host->getMENUECHO() & 1) != 0;
}

CJxMacroParser::~CJxMacroParser()
{
  // Restores only the lowest bit and keeps other changes made to MENUECHO meanwhile: with the bit
  // clear at the start, a present value of 3 becomes 2; with it set, 2 becomes 3.
  if (CJxHostAppServices* host = hostServices()) {
    const short echo = host->getMENUECHO();
    const short restored = short(m_menuEchoBit0 ? (echo | 1) : (echo & ~1));
    if (restored != echo)
      host->setMENUECHO(restored);
  }
}

CJxString CJxMacroParser::ParseString(const CJxString& text, OdResBufPtr& token)
{
  CJxString taken;
  // A menu text is taken whole, blanks included, because OnMenu splits it into words itself.
  if (containsMenuSequence(text)) {
    taken = text;
  } else {
    CJxString rest = text;
    taken = ExtractToken(rest, IsWhiteSpaceIgnored(), IsMacroSymbolsIgnored(), IsDoubleQuotesIgnored(), false,
                         IsLISPIgnored());
    // The tokenizer found no complete token in a non-empty text, so it is asked again with a blank
    // at the end to close the last word.
    if (taken.empty() && !text.empty()) {
      rest = text + CJxString(L" ");
      taken = ExtractToken(rest, IsWhiteSpaceIgnored(), IsMacroSymbolsIgnored(), IsDoubleQuotesIgnored(), false,
                           IsLISPIgnored());
    }
  }
  // The last word of a whole macro's text ends there as if a blank followed
  // it: a menu item's "^C^C_LINE" starts LINE.
  CJxString tokenText = taken;
  // Equal lengths mean the token used up the whole text, so it is the last word. Control sequences
  // are left out because ProcessToken looks at the final character first: "; " would be entered as
  // the text ";" instead of acting as Enter.
  if (m_wholeMacro && !IsMacroSymbolsIgnored() && taken.length() == text.length() && !taken.empty() && !isControlSequence(taken) &&
      !beginsWithNoCase(taken, L"$M") && !containsMenuSequence(taken)) {
    const wchar_t last = taken[taken.length() - 1];
    if (last != L' ' && last != L'\n')
      tokenText += CJxString(L" ");
  }
  if (!tokenText.empty())
    token = OdResBuf::newRb(5005, tokenText.toOdString());
  // Returns what was taken from the text; the blank added for a last word is in the token only.
  return taken;
}

// Returns true only when the text was replaced. In "$M=$(getvar,users1)" the expression starts at
// index 3, after the "$M" and the "=".
bool CJxMacroParser::PrepareStringToParse(CJxString& text)
{
  if (!beginsWithNoCase(text, L"$M"))
    return false;
  // The whole text after "$M=" is the expression: the calls in it are
  // evaluated, the text around them is kept.
  size_t start = 2;
  while (start < text.length() && text[start] == L'=')
    ++start;
  // The search starts at 1 to pass over the "$" of "$M" itself. Without a second "$" there is no
  // call to evaluate, and "$M=LINE" stays as it is.
  if (text.str().find(L'$', 1) == std::wstring::npos)
    return false;
  CJxDIESELParser diesel(GetJxDocument(), false);
  OdResBufPtr unused;
  text = diesel.ParseString(text.mid(start), unused);
  return true;
}

void CJxMacroParser::ProcessToken(const OdResBufPtr& token, OdResBufPtr& result)
{
  // Input chained while a prompt of this macro's work waits. It goes once
  // it is used up and no run of it is still under way further up.
  if (CJxExpressionParser* chained = GetLastParser()) {
    chained->ProcessToken(token, result);
    if (chained->IsEmpty() && !chained->IsProcessing())
      RemoveParser(chained);
    return;
  }
  if (!isText(token)) {
    result = token;
    return;
  }
  // The old flag is put back on every way out, exceptions included. Restoring the former value
  // instead of false keeps an outer run marked as processing, and that mark stops a chained parser
  // from being removed while it still works.
  const bool wasProcessing = IsProcessing();
  SetProcessing(true);
  struct Restore {
    CJxMacroParser* parser;
    bool was;
    ~Restore() { parser->SetProcessing(was); }
  } restore{this, wasProcessing};

  if (result.isNull())
    result = OdResBuf::newRb(5000);
  CJxDocument* document = GetJxDocument();
  CJxString collected;  // the command line without a document
  CJxString echo;
  bool submitted = false;
  bool clearExecution = false;

  auto arbitrary = [&](const CJxString& text) {
    if (document) {
      OnArbitraryInput(text);
      if (!IsCommandNamesSuppressed() && !IsSystemOutputSuppressed())
        echo += text;
    } else {
      collected += text;
    }
  };
  // Completes the gathered line with the character that ended it, so a blank and a newline stay
  // distinct for the command parser. The tokens "LI" and "NE " arrive here as "LINE" in the
  // execution string and a blank in last.
  auto submit = [&](wchar_t last) {
    CJxString line;
    if (document) {
      if (CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document))
        line = context->GetExecutionString();
    } else {
      line = collected;
    }
    line += CJxString(std::wstring(1, last));
    collected.clear();
    submitted = true;
    OdResBufPtr item = OdResBuf::newRb(5005, line.toOdString());
    OnCommand(item, result);
    // A cancelled command also drops the input still buffered, so the rest of the macro is not fed
    // to whatever comes next.
    if (!result.isNull() && result->restype() == -5002)
      ClearBuffer();
    // The command may have closed the drawing.
    document = GetJxDocument();
  };

  OdResBufPtr current = token;
  for (;;) {
    // GetToken can deliver something other than text; it ends the pass and becomes the result
    // unchanged.
    if (!isText(current)) {
      result = current;
      clearExecution = true;
      break;
    }
    const CJxString text(current->getString());
    const wchar_t last = text.empty() ? 0 : text[text.length() - 1];
    // The ending character is cut off here and added again by submit, so it never enters the
    // execution string.
    if (last == L' ' || last == L'\n') {
      arbitrary(text.mid(0, text.length() - 1));
      submit(last);
      clearExecution = true;
      break;
    }
    if (text.equalNoCase(CJxString(L"^M")) || text == L";") {
      // The empty text is not idle: OnArbitraryInput also moves what the user has typed into the
      // execution string, and Enter must submit that too.
      arbitrary(CJxString());
      submit(L'\n');
      clearExecution = true;
      break;
    }
    // The pause hands back 5000 and ends the pass, leaving later tokens in the buffer for a
    // following call.
    if (text == L"\\") {
      result = OdResBuf::newRb(5000);
      clearExecution = true;
      break;
    }
    // While this stays true the next token is taken in the same pass, so the text after a ^B
    // switch is still gathered. A tab, a cancel and a menu sequence end the pass.
    bool goOn = true;
    if (text.equalNoCase(CJxString(L"*^C"))) {
      if (CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document))
        context->SetMultipleActive(true);
      // The loop goes on after this, so a token that follows in the same pass can still replace
      // the cancel result.
      result = OdResBuf::newRb(-5002);
    } else if (text.equalNoCase(CJxString(L"^I"))) {
      result = OdResBuf::newRb(5005, OdString(L"\t"));
      goOn = false;
    } else if (text.equalNoCase(CJxString(L"^B"))) {
      OnCtrlB();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^C")) || text == L"^^" || text == CJxString(std::wstring(1, wchar_t(27)))) {
      // Each cancel ends its pass: in "^C^CLINE " the two cancels take a call each, and LINE is
      // gathered by a later one.
      OnCtrlC();
      result = OdResBuf::newRb(-5002);
      goOn = false;
    } else if (text.equalNoCase(CJxString(L"^D"))) {
      OnCtrlD();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^E"))) {
      OnCtrlE();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^G"))) {
      OnCtrlG();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^H"))) {
      OnCtrlH();
      result = OdResBuf::newRb(5005, OdString(L"\b"));
    } else if (text.equalNoCase(CJxString(L"^O"))) {
      OnCtrlO();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^P"))) {
      OnCtrlP();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^Q"))) {
      OnCtrlQ();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^T"))) {
      OnCtrlT();
      result = OdResBuf::newRb(5000);
    } else if (text.equalNoCase(CJxString(L"^V"))) {
      OnCtrlV();
      result = OdResBuf::newRb(5000);
    } else if (text.length() >= 2 && text.mid(text.length() - 2).equalNoCase(CJxString(L"^Z"))) {
      OnCtrlZ();
      result = OdResBuf::newRb(5000);
    } else if (beginsWithNoCase(text, L"$M")) {
      // Evaluated already when the text was prepared.
    } else if (containsMenuSequence(text)) {
      OnMenu(text);
      result = OdResBuf::newRb(5000);
      goOn = false;
    } else {
      arbitrary(text);
    }
    if (!goOn) {
      clearExecution = true;
      break;
    }
    // Running out of tokens leaves clearExecution false, so an unfinished word waits in the
    // execution string and the next call adds to it.
    if (!GetToken(current))
      break;
  }

  if (document) {
    CJxCommandWindowHook* window = CJxCommandWindowHook::Get();
    // Text that was gathered but not submitted is shown as literal input, so the command line
    // matches what waits in the execution string.
    if (!submitted && window && !echo.empty()) {
      window->SetLiteralInputText(document, window->GetLiteralInputText(document) + echo);
      window->UpdateCommandLine();
    }
    // The context is looked up afresh because document may have changed in submit.
    if (clearExecution)
      if (CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document))
        context->GetExecutionString().clear();
  }
}

void CJxMacroParser::OnCommand(const OdResBufPtr& command, OdResBufPtr& result)
{
  CJxHostAppServices* host = hostServices();
  // With the lowest MENUECHO bit set, command names are suppressed before the command runs.
  if (host && (host->getMENUECHO() & 1))
    SuppressCommandNames(true);
  // Names the base class on purpose: a virtual call would come back to this class and gather the
  // same line again.
  CJxCommandParser::ProcessToken(command, result);
}

void CJxMacroParser::OnArbitraryInput(const CJxString& text)
{
  CJxDocument* document = GetJxDocument();
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  if (!context)
    return;
  CJxString line = text;
  if (CJxCommandWindowHook* window = CJxCommandWindowHook::Get()) {
    // Text typed by the user stands before the macro's own: typed "1" and macro text ",2" give
    // "1,2". It moves from the user text to the literal text, otherwise the next call would add it
    // a second time.
    const CJxString typed = window->GetUserInputText(document);
    if (!typed.empty()) {
      window->SetLiteralInputText(document, window->GetLiteralInputText(document) + typed);
      window->SetUserInputText(document, CJxString());
      line = typed + text;
    }
  }
  context->GetExecutionString() += line;
}

void CJxMacroParser::OnCtrlB() { toggleDrawingVariable(GetJxDocument(), L"SNAPMODE"); }

// Only discards the line being assembled, and writes a newline first when no command is active.
// The cancel itself is the -5002 that ProcessToken sets as result.
void CJxMacroParser::OnCtrlC()
{
  CJxDocument* document = GetJxDocument();
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  if (!context)
    return;
  if (context->IsQuiescent())
    if (CJxSystemServices* services = GetJxSystemServices())
      services->Write(CJxString(L"\n"), nullptr);
  context->GetExecutionString().clear();
}

void CJxMacroParser::OnCtrlD()
{
  if (CJxHostAppServices* host = hostServices())
    host->setUCSDETECT(short(host->getUCSDETECT() == 0 ? 1 : 0));
}

void CJxMacroParser::OnCtrlE() { toggleDrawingVariable(GetJxDocument(), L"SNAPISOPAIR"); }

void CJxMacroParser::OnCtrlG() { toggleDrawingVariable(GetJxDocument(), L"GRIDMODE"); }

void CJxMacroParser::OnCtrlH()
{
  CJxDocument* document = GetJxDocument();
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  if (!context)
    return;
  CJxCommandWindowHook* window = CJxCommandWindowHook::Get();
  // An empty text is returned as it is, since length() - 1 has no meaningful value there.
  auto withoutLast = [](const CJxString& text) { return text.empty() ? text : text.mid(0, text.length() - 1); };
  const CJxString typed = window ? window->GetUserInputText(document) : CJxString();
  // Typed text gives up its last character first. With none typed, the execution string and the
  // literal text are shortened together so that display and pending line stay equal.
  if (!window || typed.empty()) {
    context->GetExecutionString() = withoutLast(context->GetExecutionString());
    if (window)
      window->SetLiteralInputText(document, withoutLast(window->GetLiteralInputText(document)));
  } else {
    window->SetUserInputText(document, withoutLast(typed));
  }
  if (window)
    window->UpdateCommandLine();
}

void CJxMacroParser::OnCtrlO()
{
  CJxDocument* document = GetJxDocument();
  CJxDatabase* database = databaseOf(document);
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  QWidget* widget = frame ? frame->GetQWidget() : nullptr;
  if (!database || !widget)
    return;
  // The status bar's switch, pressed so that it asks for the opposite of
  // the drawing's ORTHOMODE.
  QAbstractButton* button = widget->findChild<QAbstractButton*>(QStringLiteral("ORTHO"));
  if (!button)
    return;
  const bool ortho = readVariable(database, L"ORTHOMODE") != 0;
  // Signals are blocked so that bringing the button in line with the drawing triggers no handler;
  // only the click does. With ORTHOMODE 1 the button is set checked, and the click unchecks it.
  const bool blocked = button->blockSignals(true);
  button->setChecked(ortho);
  button->blockSignals(blocked);
  button->click();
}

void CJxMacroParser::OnCtrlP()
{
  CJxHostAppServices* host = hostServices();
  if (!host)
    return;
  const short echo = host->getMENUECHO();
  // With bit 4 set, ^P has no effect.
  if (echo & 4)
    return;
  // Suppression follows the new state of the bit: MENUECHO 0 becomes 1 and names are suppressed, 1
  // becomes 0 and they are shown again.
  const bool wasClear = (echo & 1) == 0;
  host->setMENUECHO(short(echo ^ 1));
  SuppressCommandNames(wasClear);
}

void CJxMacroParser::OnCtrlQ() {}

void CJxMacroParser::OnCtrlT()
{
  if (CJxHostAppServices* host = hostServices())
    host->setTABMODE(short(host->getTABMODE() == 0 ? 1 : 0));
}

// Makes the next viewport current by collecting the candidate numbers, finding CVPORT among them
// and writing its successor. A current number that is not in the list changes nothing.
void CJxMacroParser::OnCtrlV()
{
  CJxDatabase* database = databaseOf(GetJxDocument());
  if (!database)
    return;
  std::vector<int> numbers;
  try {
    // Tiled viewports of the model: the k-th "*ACTIVE" record is number k + 2.
    if (readVariable(database, L"TILEMODE") != 0) {
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast(database->getViewportTableId().safeOpenObject().get());
      int k = 0;
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
        OdSmartPtr<OdDbSymbolTableRecord> record = it->getRecord();
        if (record.isNull() || record->isErased())
          continue;
        if (CJxString(record->getName()).equalNoCase(CJxString(L"*ACTIVE")))
          numbers.push_back(k + 2);
        ++k;
      }
    } else {
      // A sheet: its viewports by their numbers, the paper itself (1) left out.
      OdDbLayoutPtr layout = OdDbLayout::cast(database->currentLayoutId().openObject().get());
      if (!layout.isNull())
        for (const OdDbObjectId& id : layout->getViewportArray()) {
          OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
          if (!viewport.isNull() && viewport->number() > 1)
            numbers.push_back(viewport->number());
        }
    }
  } catch (const OdError&) {
    return;
  }
  // A single viewport has no successor to switch to.
  if (numbers.size() < 2)
    return;
  const int current = readVariable(database, L"CVPORT");
  if (current == 1)
    return;
  for (size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] == current) {
      OdResBufPtr next = OdResBuf::newRb(5003);
      // The remainder wraps from the last viewport to the first: with 2, 3, 4 and 4 current, i is
      // 2 and (2 + 1) % 3 gives index 0, number 2.
      next->setInt16(short(numbers[(i + 1) % numbers.size()]));
      try {
        database->setSysVar(OdString(L"CVPORT"), next.get());
      } catch (const OdError&) {
      }
      return;
    }
}

void CJxMacroParser::OnCtrlZ() {}

std::vector<CJxMacroParser::MenuAssignment> CJxMacroParser::SplitMenuText(const CJxString& text)
{
  std::vector<MenuAssignment> assignments;
  std::wstring rest = text.str();
  for (;;) {
    std::wstring word;
    const size_t blank = rest.find(L' ');
    const bool lastWord = blank == std::wstring::npos || blank == 0;
    word = lastWord ? rest : rest.substr(0, blank);
    const size_t equals = word.find(L'=');
    if (equals != std::wstring::npos) {
      const std::wstring key = word.substr(0, equals);
      size_t from = equals;
      // A run of equals signs counts as one separator, so "1==*" yields section 1 and value "*". A
      // word without any yields no assignment.
      while (from < word.size() && word[from] == L'=')
        ++from;
      const CJxString value = CJxString(word.substr(from)).trimmed();
      int section = 0;
      // At most eight digits reach std::stoi, so its result is 99999999 at most and fits an int.
      bool plain = !key.empty() && key.size() < 9;
      for (wchar_t c : key)
        plain = plain && c >= L'0' && c <= L'9';
      if (plain)
        section = std::stoi(key);
      assignments.push_back({section, value});
    }
    if (lastWord)
      break;
    rest = rest.substr(blank + 1);
  }
  return assignments;
}

// Carries out the assignments from left to right, which lets one word load a section and a later
// one, with the value "*", pop it up. Without a menu hook the text is ignored.
void CJxMacroParser::OnMenu(const CJxString& text)
{
  CJxMacroMenuHook* menus = CJxMacroMenuHook::Get();
  if (!menus)
    return;
  for (const MenuAssignment& a : SplitMenuText(text)) {
    if (a.value == L"*")
      menus->PopUpMenuSection(a.section);
    else
      menus->AssignMenuSection(a.section, a.value);
  }
}
