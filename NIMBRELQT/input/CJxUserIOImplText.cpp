// The string and keyword prompts, the file-name prompts and the message box
// of the command line.
#include "CJxUserIOImpl.h"
#include "CJxCommandContextImpl.h"
#include "CJxCommandsHistoryImpl.h"
#include <CJxHistoryArg.h>
#include <CJxExpressionParser.h>
#include <CJxFileDialog.h>
#include <CJxSystemServices.h>
#include <CJxUserIOTracker.h>
#include <CJxUtils.h>
#include <OdCharMapper.h>
#include <QCoreApplication>
#include <algorithm>

namespace {
// Asks the user for strings, keywords, file names and message box answers, on the command line or
// through a dialog. GetString and GetKeyword each hand runAttempts a loop that asks until an
// answer is taken, and a closing step that stores the result and fires the end event. The file
// name prompts build on GetString, or on a scripted token with the file dialog behind it;
// MessageBox builds on GetKeyword. Results travel as codes: 5100 for a value, -5005 for a keyword
// or an empty answer, whose text callers read from m_userInput, and other codes pass through.
CJxString tr(const char* text, const char* comment = nullptr)
{
  return CJxString(QCoreApplication::translate("CJxUserIOImpl", text, comment));
}

// Cuts blanks and tabs at the end only; leading ones stay, and a line feed at the very end stops
// the loop at once.
CJxString trimBlanks(const CJxString& text)
{
  std::wstring s = text.str();
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t'))
    s.pop_back();
  return CJxString(s);
}

CJxString trimLineFeeds(const CJxString& text)
{
  std::wstring s = text.str();
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r'))
    s.pop_back();
  return CJxString(s);
}

// The file name a script gives where the dialog would ask: 0 when the
// parser holds none; -5001 for a cancel or an error; else the name cut of
// trailing blanks and line feeds (and of enclosing quotes when asked), the
// default for Enter, and -5005 when that is empty too.
int scriptedFileName(CJxExpressionParser* parser, const CJxString& defaultName, bool unquote, CJxString& text)
{
  OdResBufPtr token;
  // Zero differs from every other result here, so the callers can tell "nothing scripted, open the
  // dialog" from a scripted cancel or empty answer.
  if (!parser || !parser->GetToken(token))
    return 0;
  OdResBufPtr answer = OdResBuf::newRb(5000);
  parser->ProcessToken(token, answer);
  // A scripted cancel also switches off the command context's multiple mode, before the cancel is
  // folded into -5001 below.
  if (!answer.isNull() && answer->restype() == -5002)
    if (CJxCommandContextImpl* commands = CJxCommandContextImpl::FromDocument(parser->GetJxDocument()))
      commands->SetMultipleActive(false);
  // The answer enters the current command's history before it is judged, so cancels and errors are
  // recorded too.
  if (CJxHistoryCommand* command = CJxCommandsHistoryImpl::GetCurrentCommand())
    command->AddChild(CJxHistoryArg::Create(answer));
  const int type = answer.isNull() ? -5001 : answer->restype();
  if (type == -5002 || type == -5001)
    return -5001;
  // An answer that is not a string, such as a 5003 integer, counts as empty and so leads to the
  // default name.
  text = type == 5005 ? trimLineFeeds(trimBlanks(CJxString(answer->getString()))) : CJxString();
  if (unquote && text.length() >= 3 && text.startsWith(CJxString(L"\"")) && text.endsWith(CJxString(L"\"")))
    text = text.mid(1, text.length() - 2);
  if (text.empty())
    text = defaultName;
  return text.empty() ? -5005 : 5100;
}

// The parser's switches that a string prompt changes for its duration.
struct ParserSwitches {
  CJxExpressionParser* parser;
  bool whiteSpace = false, lisp = false, quotes = false;
  explicit ParserSwitches(CJxExpressionParser* p) : parser(p)
  {
    if (parser) {
      whiteSpace = parser->IsWhiteSpaceIgnored();
      lisp = parser->IsLISPIgnored();
      quotes = parser->IsDoubleQuotesIgnored();
    }
  }
  // Does nothing without a parser, so the closing step can call it unconditionally.
  void restore()
  {
    if (parser) {
      parser->SetIgnoreWhiteSpace(whiteSpace);
      parser->SetIgnoreLISP(lisp);
      parser->SetIgnoreDoubleQuotes(quotes);
    }
  }
};
}

int CJxUserIOImpl::GetString(bool spacesAllowed, const CJxString& prompt, const CJxString& defaultText,
                             CJxString* result, CJxEdInputTracker* tracker, std::vector<CJxTracker*>* trackers)
{
  BeginInput();
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  // A copy, because result->clear() below would also empty the default if the caller passed one
  // string for both.
  const CJxString fallback = defaultText;
  CJxString text;
  if (result)
    result->clear();
  m_currentPrompt = prompt;
  Fire_BeginGetString();
  // The old switches must be read before the lines below overwrite them.
  ParserSwitches switches(GetParameterParser());
  if (switches.parser) {
    switches.parser->SetIgnoreWhiteSpace(spacesAllowed);
    switches.parser->SetIgnoreLISP(true);
    switches.parser->SetIgnoreDoubleQuotes(false);
  }
  // One pass per question. A return ends the prompt with its code, while an answer that cannot be
  // used falls out of the switch and is asked for again.
  auto attempts = [&]() -> int {
    for (;;) {
      // Cleared per attempt, so that a keyword left from an earlier question is not taken for this
      // one's.
      m_userInput.clear();
      CJxUserIOTracker main(tracker);
      OdResBufPtr answer;
      WaitCycle(prompt, false, false, spacesAllowed, &main, answer, trackers);
      if (answer->restype() == 5005) {
        CJxString typed(answer->getString());
        // With spaces allowed, trailing blanks belong to the answer and stay.
        if (!spacesAllowed)
          typed = trimBlanks(typed);
        typed = trimLineFeeds(typed);
        CJxExpressionParser* parser = GetParameterParser();
        // Typed "a b" with its quotes has length 5 and becomes the 3 characters a b; a bare pair
        // of quotes becomes empty and so picks the default. Without a parser the quotes stay.
        if (typed.length() >= 2 && typed.startsWith(CJxString(L"\"")) && typed.endsWith(CJxString(L"\"")) &&
            parser && !parser->IsDoubleQuotesIgnored())
          typed = typed.mid(1, typed.length() - 2);
        // Keywords are matched after trimming and unquoting. The returned answer replaces the
        // typed one and may now be an ending answer instead of a string.
        answer = ProcessKeywords(typed, nullptr, trackers, false);
      }
      // Zero means the answer does not end the prompt. For -5005 the text comes from m_userInput,
      // and the caller still sees -5005, not 5100.
      if (const int end = endingAnswer(answer)) {
        if (end == -5005)
          text = m_userInput;
        return end;
      }
      switch (answer->restype()) {
      case 5005:
        PrintParameter(answer);
        text = CJxString(answer->getString());
        if (!text.empty())
          return 5100;
        if (!fallback.empty()) {
          text = fallback;
          return 5100;
        }
        // Empty input without a default shares its code with a keyword; m_userInput, cleared at
        // the start of the attempt, tells the two apart.
        return -5005;
      // A number is a valid string answer: the integer 12 becomes the text "12".
      case 5003:
        PrintParameter(answer);
        text = CJxString::format(L"%i", int(answer->getInt16()));
        return 5100;
      default:
        ExactWrite(CJxString(L"\n") + tr("Invalid string value."));
        break;
      }
    }
  };
  return runAttempts(attempts, [&](int code, bool answered) {
    // The switches go back before the end event fires, so its handlers already find the parser as
    // it was before the prompt.
    switches.restore();
    if (answered && result)
      *result = text;
    Fire_EndGetString(code, text);
  });
}

int CJxUserIOImpl::GetKeyword(const CJxString& prompt, const CJxString& defaultKeyword, CJxString* result,
                              CJxEdInputTracker* tracker, std::vector<CJxTracker*>* trackers)
{
  BeginInput();
  EnableOtrackCalculation(false);
  // Copied for the same reason as in GetString: clearing the result must not touch the default.
  const CJxString fallback = defaultKeyword;
  CJxString keyword;
  if (result)
    result->clear();
  m_currentPrompt = prompt;
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  Fire_BeginGetKeyword();
  auto attempts = [&]() -> int {
    for (;;) {
      CJxUserIOTracker main(tracker);
      const OdResBufPtr answer = waitAnswer(prompt, false, false, &main, nullptr, trackers, false);
      const int flags = InitgetFlags();
      // Here a matched keyword is the value asked for, so -5005 turns into 5100 with the keyword
      // from m_userInput. Other ending codes leave unchanged.
      if (const int end = endingAnswer(answer)) {
        if (end != -5005)
          return end;
        keyword = m_userInput;
        return 5100;
      }
      if (answer->restype() == 5005) {
        PrintParameter(answer);
        const CJxString text(answer->getString());
        if (!text.empty()) {
          keyword = text;
          // Bit 128 of the Initget flags admits free text. Without it, a text that matched no
          // keyword gets the message below and the question is repeated.
          if (flags & 128)
            return 5100;
        } else if (const int code = untakenText(text, flags, !fallback.empty())) {
          // An empty answer answers the default or nothing; a text refused
          // at an attempt before is no answer of it.
          keyword = code == 5100 ? fallback.upper() : CJxString();
          // Keeps m_userInput in step with the default just taken, since callers may read the
          // answer from there.
          if (code == 5100)
            m_userInput = keyword;
          return code;
        }
      }
      ExactWrite(CJxString(L"\n") + tr("Invalid option keyword."));
    }
  };
  return runAttempts(attempts, [&](int code, bool answered) {
    if (answered && result)
      *result = keyword;
    Fire_EndGetKeyword(code, keyword);
  });
}

// The system services' file dialog (the file-dialog library).
int CJxUserIOImpl::fileDialog(bool many, _FileNameRetVal* retVal, CJxString* result, std::vector<CJxString>* results,
                              int dialogInt, _FileNameType type, const CJxString& caption,
                              const CJxString& defaultExtension, const CJxString& filter, const CJxString& text4,
                              int* indices, CJxString* further, _FileNameFlags flags, OdCodePageId** codePage)
{
  // The target must match the mode: results for many names, result for one. A missing target gives
  // -5001 before any dialog opens. Only the call for many names passes codePage on.
  if (many) {
    if (!results)
      return -5001;
    return CJxFileDialog::GetFileNames(retVal, results, dialogInt, type, caption, defaultExtension, filter, text4,
                                       indices, further, flags, codePage);
  }
  if (!result)
    return -5001;
  result->clear();
  return CJxFileDialog::GetFileName(retVal, result, dialogInt, type, caption, defaultExtension, filter, text4, indices,
                                    further, flags);
}

int CJxUserIOImpl::GetFileName(bool& useDialog, const CJxString& prompt, const CJxString& defaultName,
                               _FileNameRetVal* retVal, CJxString* result, int dialogInt, _FileNameType type,
                               const CJxString& caption, const CJxString& defaultExtension, const CJxString& filter,
                               const CJxString& text4, int* indices, CJxString* further, _FileNameFlags flags,
                               OdCodePageId** codePage)
{
  BeginInput();
  Fire_BeginGetFileName();
  // The early exit still fires the end event and calls EndInput, so that both stay paired with
  // their begin calls.
  if (!result) {
    Fire_EndGetFileName(-5001, CJxString());
    EndInput();
    return -5001;
  }
  CJxExpressionParser* parser = GetParameterParser();
  // Saved here in addition to the saving in GetString: that one restores the value it found, which
  // is the true set below, and not the caller's.
  const bool whiteSpace = parser ? parser->IsWhiteSpaceIgnored() : false;
  if (parser)
    parser->SetIgnoreWhiteSpace(true);
  // Matched by DecrementWaiting after the branches; a return added in between would leave the
  // count raised.
  GetCurrentIOContext()->IncrementWaiting();
  int code = -5001;
  if (!useDialog) {
    code = GetString(true, GetPromptString(prompt, &defaultName), defaultName, result, nullptr, nullptr);
    // Answering ~ asks for the dialog. useDialog is a reference, so the caller learns of the
    // switch.
    if (code == 5100 && *result == CJxString(L"~")) {
      useDialog = true;
      code = fileDialog(false, retVal, result, nullptr, dialogInt, type, caption, defaultExtension, filter, text4,
                        indices, further, flags, nullptr);
    }
  } else {
    m_userInput.clear();
    CJxString text;
    CJxExpressionParser* source = GetInputParser();
    ReadAsParameterParser reading(parser, source);
    // Only 0 opens the dialog. A scripted cancel or an empty name is returned as it is.
    code = scriptedFileName(source, defaultName, false, text);
    if (code == 5100)
      *result = text;
    else if (!code)
      code = fileDialog(false, retVal, result, nullptr, dialogInt, type, caption, defaultExtension, filter, text4,
                        indices, further, flags, nullptr);
  }
  GetCurrentIOContext()->DecrementWaiting();
  if (parser)
    parser->SetIgnoreWhiteSpace(whiteSpace);
  Fire_EndGetFileName(code, *result);
  EndInput();
  return code;
}

int CJxUserIOImpl::GetFileNames(bool& useDialog, const CJxString& prompt, const CJxString& defaultName,
                                _FileNameRetVal* retVal, std::vector<CJxString>* result, int dialogInt,
                                _FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                                const CJxString& filter, const CJxString& text4, int* indices, CJxString* further,
                                _FileNameFlags flags, OdCodePageId** codePage)
{
  // Static because *codePage receives its address, which has to outlive the call. A later choice
  // changes the value seen through pointers given out before.
  static OdCodePageId chosenCodePage = CP_UNDEFINED;
  BeginInput();
  Fire_BeginGetFileNames();
  if (!result) {
    Fire_EndGetFileNames(-5001, std::vector<CJxString>());
    EndInput();
    return -5001;
  }
  CJxExpressionParser* parser = GetParameterParser();
  const bool whiteSpace = parser ? parser->IsWhiteSpaceIgnored() : false;
  if (parser)
    parser->SetIgnoreWhiteSpace(true);
  GetCurrentIOContext()->IncrementWaiting();
  int code = -5001;
  if (!useDialog) {
    // Leaves with a name, a dialog result or an ending code; -5005 is the one result that asks
    // again.
    for (;;) {
      CJxKeywordArray keywords;
      keywords.push_back(CJxString(L"_CODEPAGE"), tr("CODEPAGE", "Command Option: Codepage conversion."));
      // Set on every pass, because the code page question below replaces the keywords with its
      // own.
      Initget(0, keywords);
      CJxString text;
      const int rc = GetString(true, GetPromptString(prompt, &defaultName), defaultName, &text, nullptr, nullptr);
      if (rc == 5100 && text == CJxString(L"~")) {
        useDialog = true;
        code = fileDialog(true, retVal, nullptr, result, dialogInt, type, caption, defaultExtension, filter, text4,
                          indices, further, flags, codePage);
        break;
      }
      if (rc == 5100) {
        // The list is not cleared at the start, so names add to what the caller put in. A name
        // already present is not added twice, yet still counts as answered.
        if (std::find(result->begin(), result->end(), text) == result->end())
          result->push_back(text);
        code = 5100;
        break;
      }
      // Either a keyword or empty input without a default. Only _CODEPAGE opens the second
      // question; both then ask for the file name again.
      if (rc == -5005) {
        if (GetUserInput().equalNoCase(CJxString(L"_CODEPAGE"))) {
          CJxKeywordArray pages;
          for (int id = 1; id <= 43; ++id) {
            // Ids for which the mapper has no name are left out of the keywords.
            const CJxString name(OdCharMapper::codepageIdToName(OdCodePageId(id)));
            if (!name.empty())
              pages.push_back(name, name);
          }
          CJxSystemServices* services = GetJxSystemServices();
          const CJxString current(OdCharMapper::codepageIdToName(services ? services->GetSystemCodepage() : CP_UNDEFINED));
          Initget(0, pages);
          CJxString answer;
          GetString(true, GetPromptString(tr("Input codepage"), &current), current, &answer, nullptr, nullptr);
          // The code of the question above is not used; the answer's text decides. A name the
          // mapper does not know leaves the earlier choice and *codePage as they were.
          const OdCodePageId id = OdCharMapper::nameToCodepageId(answer.toOdString());
          if (id != CP_UNDEFINED) {
            chosenCodePage = id;
            if (codePage)
              *codePage = &chosenCodePage;
          }
        }
        continue;
      }
      code = rc;
      break;
    }
  } else {
    m_userInput.clear();
    CJxString text;
    CJxExpressionParser* source = GetInputParser();
    ReadAsParameterParser reading(parser, source);
    code = scriptedFileName(source, defaultName, true, text);
    if (code == 5100)
      result->push_back(text);
    else if (!code)
      code = fileDialog(true, retVal, nullptr, result, dialogInt, type, caption, defaultExtension, filter, text4,
                        indices, further, flags, codePage);
  }
  GetCurrentIOContext()->DecrementWaiting();
  if (parser)
    parser->SetIgnoreWhiteSpace(whiteSpace);
  Fire_EndGetFileNames(code, *result);
  EndInput();
  return code;
}

int CJxUserIOImpl::MessageBox(bool useDialog, const CJxString& text, const CJxString& caption, unsigned int type)
{
  if (useDialog) {
    CJxSystemServices* services = GetJxSystemServices();
    // Without system services the message counts as answered with button 1, so the caller gets
    // _OK.
    const int button = services ? services->MessageBox(text, caption, type) : 1;
    // Indexed by button number: 6 gives _YES. Slot 2 is null because that button returns -5002
    // before the lookup, and the range test keeps 0 and numbers above 7 out.
    static const wchar_t* const kAnswers[] = {nullptr, L"_OK", nullptr, L"_ABORT", L"_RETRY", L"_IGNORE", L"_YES", L"_NO"};
    if (button == 2)
      return -5002;
    if (button >= 1 && button <= 7) {
      m_userInput = CJxString(kAnswers[button]);
      return -5005;
    }
    return -5001;
  }
  static const char* const kComment = "[MESSAGE BOX] Command Option: Upper- and Lowercase letters are relevant.";
  CJxKeywordArray pairs;
  auto add = [&](const wchar_t* global, const char* local) {
    pairs.push_back(CJxString(global), CJxString(QCoreApplication::translate("CJxUserIOImpl", local, kComment)));
  };
  // Only the low four bits choose the buttons: a type of 0x34 gives 4, so Yes and No. Values
  // without a case leave the keyword list empty.
  switch (type & 0xF) {
  case 0: add(L"_OK", "OK"); break;
  case 1: add(L"_OK", "OK"); add(L"_Cancel", "Cancel"); break;
  case 2: add(L"_Abort", "Abort"); add(L"_Retry", "Retry"); add(L"_Ignore", "Ignore"); break;
  case 3: add(L"_Cancel", "Cancel"); add(L"_Yes", "Yes"); add(L"_No", "No"); break;
  case 4: add(L"_Yes", "Yes"); add(L"_No", "No"); break;
  case 5: add(L"_Cancel", "Cancel"); add(L"_Retry", "Retry"); break;
  case 9: add(L"_Save", "Save"); add(L"_Discard", "Discard"); add(L"_Cancel", "Cancel"); break;
  default: break;
  }
  Initget(0, pairs);
  // The message is the plain text a dialog would show.
  const CJxString prompt = GetPrompt(text.htmlEncoded());
  // Yes and No join after the prompt text is built, so they are accepted without being part of it.
  // The pairs still hold Save, Discard and Cancel, so the second Initget sets all five.
  if ((type & 0xF) == 9) {
    add(L"_Yes", "Yes");
    add(L"_No", "No");
    Initget(0, pairs);
  }
  CJxString answer;
  const int code = GetKeyword(prompt, CJxString(), &answer, nullptr, nullptr);
  // Cancel typed as a keyword gives -5002, like the dialog's button 2. Any other keyword turns
  // from 5100 into -5005, so both ways of asking report a choice with the same code.
  if (answer.equalNoCase(CJxString(L"_Cancel")))
    return -5002;
  return code == 5100 ? -5005 : code;
}
