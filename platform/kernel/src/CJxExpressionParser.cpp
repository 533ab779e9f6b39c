#include "CJxExpressionParser.h"
#include "CJxDocument.h"
#include "JxResBufCodes.h"
#include <algorithm>

namespace {
CJxExpressionParser* g_staticParser = nullptr;

// Typed text comes as kTextItem items; the input ends at a kRtNone item.
const int kTextItem = 1000;

bool isTerminator(wchar_t c, bool ignoreWhiteSpace)
{
  return c == L'\n' || (!ignoreWhiteSpace && c == L' ');
}

bool isMacroSymbolStart(wchar_t c) { return c == L'^' || c == L'\\' || c == L';' || c == 27; }

// The reading of a LISP expression as it goes on through the lines after its
// first: each character is read once, the state (parentheses open, inside
// a string or a comment) kept from one line to the next.
struct LISPReading {
  int depth = 0;
  bool inString = false;
  bool inComment = false;
  bool escaped = false;
  int lowest = 0;   // the lowest depth since the last Mark

  void Mark() { lowest = depth; }
  // Reads s from 'from' on (up to 'to'); the index just past the
  // parenthesis that closes the expression, or npos when it is still open.
  size_t Feed(const std::wstring& s, size_t from, size_t to = std::wstring::npos)
  {
    for (size_t i = from; i < std::min(to, s.size()); ++i) {
      const wchar_t c = s[i];
      if (inString) {
        if (escaped)
          escaped = false;
        else if (c == L'\\')
          escaped = true;
        else if (c == L'"')
          inString = false;
        continue;
      }
      if (inComment) {
        inComment = c != L'\n';
        continue;
      }
      if (c == L'"') {
        inString = true;
      } else if (c == L';') {
        inComment = true;
      } else if (c == L'(') {
        ++depth;
      } else if (c == L')') {
        lowest = std::min(lowest, --depth);
        if (depth == 0)
          return i + 1;
      }
    }
    return std::wstring::npos;
  }
};

// Where a LISP expression opens at the front of a line: after a quote.
size_t expressionStart(const std::wstring& s)
{
  if (!s.empty() && s[0] == L'(')
    return 0;
  if (s.size() > 1 && s[0] == L'\'' && s[1] == L'(')
    return 1;
  return std::wstring::npos;
}

bool holdsEndMarker(const OdResBufPtr& chain)
{
  for (OdResBufPtr p = chain; !p.isNull(); p = p->next())
    if (p->restype() == kRtNone)
      return true;
  return false;
}

// The token's own copy of an input item, without the rest of the chain.
OdResBufPtr copyItem(const OdResBuf* item)
{
  OdResBufPtr copy = OdResBuf::newRb(item->restype());
  copy->copyFrom(item);
  copy->setNext(nullptr);
  return copy;
}
}

CJxExpressionParser::CJxExpressionParser(CJxDocument* document, const OdResBufPtr& input)
  : m_document(document), m_input(input), m_endMarkedInput(holdsEndMarker(input))
{
  if (m_document)
    m_document->addRef();
}

CJxDocument* CJxExpressionParser::GetJxDocument() const
{
  return m_document && m_document->IsValid() ? m_document : nullptr;
}

CJxExpressionParser::~CJxExpressionParser()
{
  for (CJxExpressionParser* p : m_chain)
    delete p;
  if (g_staticParser == this)
    g_staticParser = nullptr;
  if (m_document)
    m_document->release();
}

bool CJxExpressionParser::PrepareStringToParse(CJxString&) { return false; }

bool CJxExpressionParser::InterruptsBeforeText() { return false; }

bool CJxExpressionParser::IsEmpty() const
{
  if (m_inText && !m_text.empty())
    return false;
  // End markers alone count as nothing left.
  for (OdResBufPtr p = m_input; !p.isNull(); p = p->next())
    if (p->restype() != kRtNone)
      return false;
  for (const CJxExpressionParser* p : m_chain)
    if (!p->IsEmpty())
      return false;
  return true;
}

bool CJxExpressionParser::GetToken(OdResBufPtr& token)
{
  // The newest input first: it was chained for the prompt that waits now.
  for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it)
    if ((*it)->GetToken(token)) {
      ++m_tokenCount;
      return true;
    }
  if (!GetOwnToken(token))
    return false;
  ++m_tokenCount;
  return true;
}

bool CJxExpressionParser::NextItem()
{
  while (!m_input.isNull() && m_input->restype() == kRtNone)
    m_input = m_input->next();
  return !m_input.isNull();
}

bool CJxExpressionParser::GetOwnToken(OdResBufPtr& token)
{
  for (;;) {
    if (m_inText) {
      if (m_text.empty()) {
        m_inText = false;
        continue;
      }
      // A LISP expression that goes on in the next text items (the lines of
      // a script) is joined with them before it is split off. One that no
      // later line closes is its own line alone: the lines after it run.
      if (!m_ignoreLISP)
        JoinLISPLines();
      OdResBufPtr item;
      const CJxString taken = ParseString(m_text, item);
      // A parser that takes nothing would stall on this text: it is dropped.
      const size_t length = std::min(taken.length(), m_text.length());
      if (length == 0) {
        m_text.clear();
        m_inText = false;
        if (item.isNull())
          continue;
      } else {
        m_text = m_text.mid(length);
      }
      m_textLine = nullptr;
      if (item.isNull())
        item = OdResBuf::newRb(kRtString, taken.toOdString());
      token = item;
      return true;
    }
    if (!NextItem())
      return false;
    // Before a line is begun the work may end the input. (Its look at the
    // events may change what is left, which is therefore read again.)
    if (m_input->restype() == kTextItem && InterruptsBeforeText()) {
      ClearBuffer();
      token = OdResBuf::newRb(kRtCancel);
      return true;
    }
    if (!NextItem())
      return false;
    OdResBufPtr item = m_input;
    m_input = m_input->next();
    if (item->restype() == kTextItem) {
      CJxString text(item->getString());
      const bool replaced = PrepareStringToParse(text);
      if (text.empty()) {
        // An empty line is an Enter.
        token = OdResBuf::newRb(kRtString, OdString());
        return true;
      }
      m_text = text;
      m_inText = true;
      // A line as it stands in the input: what was learnt of the lines
      // after it holds for it.
      m_textLine = replaced ? nullptr : item.get();
      continue;
    }
    token = copyItem(item.get());
    return true;
  }
}

void CJxExpressionParser::JoinLISPLines()
{
  const OdResBuf* line = m_textLine;
  m_textLine = nullptr;
  const std::wstring& first = m_text.str();
  const size_t start = expressionStart(first);
  // A line that the reading of an earlier one showed no later line closes
  // is its own line alone, without reading the rest again.
  if (start == std::wstring::npos || (line && m_unclosedLines.count(line)))
    return;
  LISPReading reading;
  if (reading.Feed(first, start) != std::wstring::npos)
    return;
  // The later lines, each read once. Of each one that opens an expression
  // of its own where the reading is in no string or comment, the reading
  // notes its depth there and the lowest depth in it after its opening
  // parenthesis; with the lowest depth of the lines after it, that tells
  // whether its own expression would close (the reading from there on is
  // its own, deeper by that depth).
  struct Seen {
    const OdResBuf* item;
    bool opens;
    int depth;
    int lowestAfterOpening;
    int lowest;
  };
  std::vector<Seen> seen;
  std::wstring joined = first;
  const OdResBufPtr rest = m_input;
  bool closed = false;
  while (!closed && NextItem() && m_input->restype() == kTextItem) {
    const std::wstring& next = m_input->getString().str();
    const size_t from = joined.size();
    joined += next;
    const size_t opening = reading.inString || reading.inComment ? std::wstring::npos : expressionStart(next);
    Seen s{m_input.get(), opening != std::wstring::npos, reading.depth, 0, 0};
    reading.Mark();
    size_t at = from;
    if (s.opens) {
      at = from + opening + 1;
      closed = reading.Feed(joined, from, at) != std::wstring::npos;
      reading.Mark();
    }
    closed = closed || reading.Feed(joined, at) != std::wstring::npos;
    s.lowestAfterOpening = reading.lowest;
    s.lowest = std::min(s.depth, reading.lowest);
    seen.push_back(s);
    m_input = m_input->next();
  }
  if (closed) {
    m_text = CJxString(std::move(joined));
    return;
  }
  m_input = rest;
  int lowestAfter = reading.depth;
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
    if (it->opens && std::min(it->lowestAfterOpening, lowestAfter) > it->depth)
      m_unclosedLines.insert(it->item);
    lowestAfter = std::min(lowestAfter, it->lowest);
  }
}

OdResBufPtr CJxExpressionParser::GetBuffer() const
{
  OdResBufPtr rest = m_input;
  if (m_inText && !m_text.empty()) {
    OdResBufPtr head = OdResBuf::newRb(kTextItem, m_text.toOdString());
    head->setNext(rest.get());
    return head;
  }
  return rest;
}

void CJxExpressionParser::InsertInput(const OdResBufPtr& chain)
{
  if (chain.isNull())
    return;
  m_endMarkedInput = m_endMarkedInput || holdsEndMarker(chain);
  OdResBufPtr rest = GetBuffer();
  while (!rest.isNull() && rest->restype() == kRtNone)
    rest = rest->next();
  chain->last()->setNext(rest.get());
  m_input = chain;
  m_text.clear();
  m_inText = false;
  m_textLine = nullptr;
  m_unclosedLines.clear();
}

size_t CJxExpressionParser::GetPendingInputCount() const
{
  size_t count = 0;
  bool started = m_inText && !m_text.empty();
  for (OdResBufPtr p = m_input; !p.isNull(); p = p->next()) {
    if (p->restype() != kRtNone)
      started = true;
    else if (started)
      ++count;
  }
  return count;
}

void CJxExpressionParser::ClearBuffer()
{
  m_input.release();
  m_text.clear();
  m_inText = false;
  m_textLine = nullptr;
  m_unclosedLines.clear();
}

void CJxExpressionParser::ClearToInputEnd()
{
  m_text.clear();
  m_inText = false;
  m_textLine = nullptr;
  while (!m_input.isNull()) {
    const bool end = m_input->restype() == kRtNone;
    m_input = m_input->next();
    if (end)
      break;
  }
}

void CJxExpressionParser::SetNextParser(CJxExpressionParser* parser)
{
  if (parser && parser != this && std::find(m_chain.begin(), m_chain.end(), parser) == m_chain.end())
    m_chain.push_back(parser);
}

void CJxExpressionParser::PopLastParser()
{
  if (m_chain.empty())
    return;
  CJxExpressionParser* last = m_chain.back();
  m_chain.pop_back();
  delete last;
}

bool CJxExpressionParser::RemoveParser(CJxExpressionParser* parser)
{
  auto it = std::find(m_chain.begin(), m_chain.end(), parser);
  if (it == m_chain.end())
    return false;
  m_chain.erase(it);
  delete parser;
  return true;
}

size_t CJxExpressionParser::LISPExpressionLength(const CJxString& text)
{
  const std::wstring& s = text.str();
  if (s.empty() || s[0] != L'(')
    return std::wstring::npos;
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (inString) {
      if (c == L'\\')
        ++i;
      else if (c == L'"')
        inString = false;
      continue;
    }
    if (c == L'"') {
      inString = true;
    } else if (c == L';') {
      // A comment runs to the end of its line.
      while (i < s.size() && s[i] != L'\n')
        ++i;
    } else if (c == L'(') {
      ++depth;
    } else if (c == L')') {
      if (--depth == 0)
        return i + 1;
    }
  }
  return std::wstring::npos;
}

CJxString CJxExpressionParser::ExtractToken(CJxString& text, bool ignoreWhiteSpace, bool ignoreMacroSymbols,
                                            bool ignoreDoubleQuotes, bool splitLines, bool ignoreLISP)
{
  const std::wstring& s = text.str();
  if (s.empty())
    return CJxString();

  auto take = [&text](size_t n) {
    CJxString token = text.mid(0, n);
    text = text.mid(n);
    return token;
  };
  // A terminator right after a token belongs to it.
  auto withTerminator = [&](size_t n) {
    if (n < s.size() && isTerminator(s[n], ignoreWhiteSpace))
      ++n;
    return take(n);
  };

  if (!ignoreMacroSymbols) {
    if (s.compare(0, 3, L"*^C") == 0)
      return take(3);
    if (s[0] == L'^' && s.size() > 1)
      return take(2);
    if (s[0] == L'\\' || s[0] == L';' || s[0] == 27)
      return take(1);
  }

  if (!ignoreLISP) {
    const size_t quote = s[0] == L'\'' ? 1 : 0;
    if (quote < s.size() && s[quote] == L'(') {
      const size_t length = LISPExpressionLength(text.mid(quote));
      if (length != std::wstring::npos)
        return withTerminator(quote + length);
      // Unbalanced: the expression ends with its line (with the text when
      // lines are not split), so what follows still runs.
      const size_t lf = splitLines ? s.find(L'\n', quote) : std::wstring::npos;
      return take(lf == std::wstring::npos ? s.size() : lf + 1);
    }
  }

  bool inQuotes = false;
  size_t i = 0;
  for (; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (!ignoreDoubleQuotes && c == L'"') {
      inQuotes = !inQuotes;
      continue;
    }
    if (inQuotes && !(splitLines && c == L'\n'))
      continue;
    if (isTerminator(c, ignoreWhiteSpace))
      return take(i + 1);
    if (!ignoreMacroSymbols && i > 0 && (isMacroSymbolStart(c) || s.compare(i, 3, L"*^C") == 0))
      return take(i);
  }
  return take(i);
}

CJxExpressionParser* CJxExpressionParser::GetStaticExpressionParser() { return g_staticParser; }
void CJxExpressionParser::SetStaticExpressionParser(CJxExpressionParser* parser) { g_staticParser = parser; }
