#pragma once
// Base of every parser that turns input into work: holds the input that is
// left, splits text into tokens, keeps the parsers chained to it while it
// waits for a prompt's answer, and carries the options of the input.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdResBuf.h>
#include <unordered_set>
#include <vector>

class CJxDocument;
class CJxExecutionContext;

class JXKERNEL_API CJxExpressionParser {
public:
  CJxExpressionParser(CJxDocument* document, const OdResBufPtr& input);
  // Deletes the parsers still chained to this one.
  virtual ~CJxExpressionParser();
  CJxExpressionParser(const CJxExpressionParser&) = delete;
  CJxExpressionParser& operator=(const CJxExpressionParser&) = delete;

  // The drawing the input is for, while it is open: a command may close it,
  // and the parser then answers null (it keeps the object itself alive, so
  // the answer never names a freed or reused document).
  CJxDocument* GetJxDocument() const;
  CJxExecutionContext* GetExecutionContext() const { return m_context; }
  void SetExecutionContext(CJxExecutionContext* context) { m_context = context; }

  // Processes one token; leaves the outcome in result.
  virtual void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) = 0;
  // Splits the next token off the text: answers the token's text, which is
  // the front of the text that the token took, and sets the token item.
  virtual CJxString ParseString(const CJxString& text, OdResBufPtr& token) = 0;
  // Called with each text item before it is split; true when the text was replaced.
  virtual bool PrepareStringToParse(CJxString& text);
  // No input left here nor in any chained parser.
  virtual bool IsEmpty() const;
  // Asked before each text item of the own input (a line of a script) is
  // begun: true when the input is to end there. The input left is then
  // dropped and the token handed out is a cancel, as Escape gives.
  virtual bool InterruptsBeforeText();

  // The next token, taken from the newest chained parser that has input,
  // else from this parser's own input. False when nothing is left.
  bool GetToken(OdResBufPtr& token);
  // How many tokens this parser has handed out so far.
  size_t GetTokenCount() const { return m_tokenCount; }
  // The own input that is left, as a chain (the rest of a text item first).
  OdResBufPtr GetBuffer() const;
  void ClearBuffer();
  // Drops the own input up to and including its next end marker: the rest
  // of the innermost chain begun in it (a script started inside another
  // ends there, the other goes on after it); all of it without a marker.
  void ClearToInputEnd();
  // Whether the input given to this parser (when it was made, or put in
  // front since) holds an end marker, as the chain of a script does.
  bool HasEndMarkedInput() const { return m_endMarkedInput; }
  // Puts the chain in front of the own input that is left, which follows
  // it; end markers at the front of the rest are dropped. The chain becomes
  // this parser's.
  void InsertInput(const OdResBufPtr& chain);
  // How many chains ended by an end marker the own input still holds: the
  // scripts begun and not yet finished in it.
  size_t GetPendingInputCount() const;

  // Parsers chained while a prompt of this parser's work waits; owned.
  void SetNextParser(CJxExpressionParser* parser);
  CJxExpressionParser* GetLastParser() const { return m_chain.empty() ? nullptr : m_chain.back(); }
  // Removes and deletes the newest chained parser.
  void PopLastParser();
  // Removes and deletes the given chained parser; false when it is not chained here.
  bool RemoveParser(CJxExpressionParser* parser);
  size_t GetChainLength() const { return m_chain.size(); }

  // Splits the next token off the front of text and removes it there. The
  // token keeps the blank or line feed that ended it. Quoted text stays
  // together unless double quotes are ignored; a LISP expression is one
  // token up to its closing parenthesis unless LISP is ignored; with macro
  // symbols not ignored, each control sequence (a caret and one character,
  // *^C, a backslash, a semicolon, the escape character) is a token of its
  // own. splitLines: a line feed ends a token even inside double quotes.
  static CJxString ExtractToken(CJxString& text, bool ignoreWhiteSpace, bool ignoreMacroSymbols,
                                bool ignoreDoubleQuotes, bool splitLines, bool ignoreLISP);
  // The length of the LISP expression that starts at the front of text
  // (balanced parentheses, strings and comments respected), or npos when it
  // does not close within the text.
  static size_t LISPExpressionLength(const CJxString& text);

  // Options of the input.
  void SuppressSystemOutput(bool on) { m_suppressSystemOutput = on; }
  bool IsSystemOutputSuppressed() const { return m_suppressSystemOutput; }
  void SuppressCommandOutput(bool on) { m_suppressCommandOutput = on; }
  bool IsCommandOutputSuppressed() const { return m_suppressCommandOutput; }
  void SuppressCommandNames(bool on) { m_suppressCommandNames = on; }
  bool IsCommandNamesSuppressed() const { return m_suppressCommandNames; }
  void SetIgnoreLISP(bool on) { m_ignoreLISP = on; }
  bool IsLISPIgnored() const { return m_ignoreLISP; }
  void DisableHistory(bool on) { m_historyDisabled = on; }
  bool IsHistoryDisabled() const { return m_historyDisabled; }
  void ProhibitSelectionSetModifications(bool on) { m_prohibitSSModifications = on; }
  bool IsSelectionSetModificationsProhibited() const { return m_prohibitSSModifications; }
  void SetIgnoreDoubleQuotes(bool on) { m_ignoreDoubleQuotes = on; }
  bool IsDoubleQuotesIgnored() const { return m_ignoreDoubleQuotes; }
  void SetHiddenCommandAllowed(bool on) { m_hiddenCommandAllowed = on; }
  bool IsHiddenCommandAllowed() const { return m_hiddenCommandAllowed; }
  void SetUCS(bool on) { m_ucs = on; }
  bool IsUCS() const { return m_ucs; }
  void SetLispResultWanted(bool on) { m_lispResultWanted = on; }
  bool IsLispResultWanted() const { return m_lispResultWanted; }
  void SetIgnoreWhiteSpace(bool on) { m_ignoreWhiteSpace = on; }
  bool IsWhiteSpaceIgnored() const { return m_ignoreWhiteSpace; }
  void SetContinuousCommand(bool on) { m_continuousCommand = on; }
  bool IsContinuousCommand() const { return m_continuousCommand; }
  // One command with its answers (see CJxExpressionParserData::m_bOneCommand).
  void SetOneCommand(bool on) { m_oneCommand = on; }
  bool IsOneCommand() const { return m_oneCommand; }
  void SetIgnoreMacroSymbols(bool on) { m_ignoreMacroSymbols = on; }
  bool IsMacroSymbolsIgnored() const { return m_ignoreMacroSymbols; }

  bool IsProcessing() const { return m_processing; }
  void SetProcessing(bool on) { m_processing = on; }
  bool IsPaused() const { return m_paused; }
  void SetPaused(bool on) { m_paused = on; }

  // The parser whose token is being worked on, process-wide.
  static CJxExpressionParser* GetStaticExpressionParser();
  static void SetStaticExpressionParser(CJxExpressionParser* parser);

private:
  bool GetOwnToken(OdResBufPtr& token);
  // Moves to the next item of the input; false at the end.
  bool NextItem();
  // Joins the lines after the text when it opens a LISP expression that
  // they close; the text stays its line alone when none does.
  void JoinLISPLines();

  CJxDocument* m_document;       // referenced while the parser lives
  CJxExecutionContext* m_context = nullptr;
  OdResBufPtr m_input;           // items not yet started
  CJxString m_text;              // the rest of the text item being split
  bool m_inText = false;
  const OdResBuf* m_textLine = nullptr;  // the item the text is, whole, if it is one
  // Lines of the input known to open a LISP expression no later line closes.
  std::unordered_set<const OdResBuf*> m_unclosedLines;
  size_t m_tokenCount = 0;
  bool m_endMarkedInput = false;
  std::vector<CJxExpressionParser*> m_chain;

  bool m_suppressSystemOutput = false;
  bool m_suppressCommandOutput = false;
  bool m_suppressCommandNames = false;
  bool m_ignoreLISP = false;
  bool m_historyDisabled = false;
  bool m_prohibitSSModifications = false;
  bool m_ignoreDoubleQuotes = false;
  bool m_hiddenCommandAllowed = false;
  bool m_ucs = false;
  bool m_lispResultWanted = false;
  bool m_ignoreWhiteSpace = false;
  bool m_continuousCommand = false;
  bool m_oneCommand = false;
  bool m_ignoreMacroSymbols = true;
  bool m_processing = false;
  bool m_paused = false;
};
