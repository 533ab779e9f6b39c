#include "OdDbModelerText.h"
#include <cmath>
#include <cstdlib>

namespace OdDbModelerText {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool readInt(const std::string& word, std::int32_t& v)
{
  if (word.empty())
    return false;
  char* end = nullptr;
  const long long n = std::strtoll(word.c_str(), &end, 10);
  if (!end || *end != 0 || n < INT32_MIN || n > INT32_MAX)
    return false;
  v = std::int32_t(n);
  return true;
}

// Walks the text a token at a time: a word ends at a space or at a "#",
// which ends a record; "@n " and n characters are one string.
class Scanner {
public:
  explicit Scanner(const std::string& text) : m_text(text) {}
  enum Step { Field, RecordEnd, End, Broken };
  Step next(Token& token, size_t& at, std::string& why)
  {
    while (m_at < m_text.size() && isSpace(m_text[m_at]))
      ++m_at;
    at = m_at;
    if (m_at >= m_text.size())
      return End;
    if (m_text[m_at] == '#') {
      ++m_at;
      return RecordEnd;
    }
    token = Token();
    token.begin = m_at;
    if (m_text[m_at] == '@' && m_at + 1 < m_text.size() && isDigit(m_text[m_at + 1]))
      return string(token, why) ? Field : Broken;
    size_t end = m_at;
    while (end < m_text.size() && !isSpace(m_text[end]) && m_text[end] != '#')
      ++end;
    token.text = m_text.substr(m_at, end - m_at);
    m_at = end;
    if (token.text.size() > 1 && token.text[0] == '$' && readInt(token.text.substr(1), token.index))
      token.kind = Token::Pointer;
    return Field;
  }

private:
  bool string(Token& token, std::string& why)
  {
    size_t end = m_at + 1;
    while (end < m_text.size() && isDigit(m_text[end]))
      ++end;
    std::int32_t n = 0;
    if (end >= m_text.size() || !isSpace(m_text[end]) || !readInt(m_text.substr(m_at + 1, end - m_at - 1), n) ||
        end + 1 + size_t(n) > m_text.size()) {
      size_t wordEnd = end;
      while (wordEnd < m_text.size() && !isSpace(m_text[wordEnd]))
        ++wordEnd;
      why = "a broken string \"" + m_text.substr(m_at, wordEnd - m_at) + "\"";
      return false;
    }
    token.kind = Token::String;
    token.text = m_text.substr(end + 1, size_t(n));
    m_at = end + 1 + size_t(n);
    return true;
  }

  const std::string& m_text;
  size_t m_at = 0;
};

// A record's number, which may stand before its kind ("-12").
bool isNumber(const std::string& word)
{
  if (word.size() < 2 || word[0] != '-')
    return false;
  for (size_t i = 1; i < word.size(); ++i)
    if (!isDigit(word[i]))
      return false;
  return true;
}

} // namespace

bool Token::real(double& v) const
{
  if (kind == String || text.empty())
    return false;
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  return end && *end == 0 && std::isfinite(v);
}

bool Token::integer(std::int32_t& v) const { return kind != String && readInt(text, v); }

bool isEndMarker(const std::string& kind)
{
  return kind.size() > 12 && kind.compare(0, 7, "End-of-") == 0 && kind.compare(kind.size() - 5, 5, "-data") == 0;
}

bool isHistoryMarker(const std::string& kind) { return kind == "Begin-of-ACIS-History-data"; }

bool read(const std::vector<std::string>& lines, size_t first, Records& out, std::string& why)
{
  out = Records();
  for (size_t i = first; i < lines.size(); ++i) {
    out.text += lines[i];
    out.text += '\n';
  }
  Scanner scanner(out.text);
  Record record;
  bool inRecord = false;
  for (;;) {
    Token token;
    size_t at = 0;
    switch (scanner.next(token, at, why)) {
    case Scanner::Broken: return false;
    case Scanner::End:
      if (inRecord) {
        why = "record " + std::to_string(out.records.size()) + " (" + record.kind + ") has no end";
        return false;
      }
      return true;
    case Scanner::RecordEnd:
      if (!inRecord) {
        why = "record " + std::to_string(out.records.size()) + " does not start with its kind";
        return false;
      }
      record.end = at;
      out.records.push_back(std::move(record));
      record = Record();
      inRecord = false;
      break;
    case Scanner::Field:
      if (inRecord) {
        record.fields.push_back(std::move(token));
        break;
      }
      if (token.kind == Token::String) {
        why = "record " + std::to_string(out.records.size()) + " does not start with its kind";
        return false;
      }
      if (isEndMarker(token.text) || isHistoryMarker(token.text)) {
        out.endMarker = token.text;
        return true;
      }
      if (isNumber(token.text)) {
        record.numbered = true;
        break;
      }
      record.kind = token.text;
      inRecord = true;
      break;
    }
  }
}

bool tokens(const std::string& line, std::vector<Token>& out, std::string& why)
{
  Scanner scanner(line);
  for (;;) {
    Token token;
    size_t at = 0;
    switch (scanner.next(token, at, why)) {
    case Scanner::Broken: return false;
    case Scanner::End: return true;
    case Scanner::RecordEnd:
      why = "a \"#\" outside a record";
      return false;
    case Scanner::Field: out.push_back(std::move(token)); break;
    }
  }
}

std::string textOf(const Token& token)
{
  switch (token.kind) {
  case Token::Pointer: return "$" + std::to_string(token.index);
  case Token::String: return "@" + std::to_string(token.text.size()) + " " + token.text;
  case Token::Word: break;
  }
  return token.text;
}

std::string lineOf(const Record& record)
{
  std::string line = record.kind;
  for (const Token& t : record.fields)
    line += " " + textOf(t);
  return line + " #";
}

} // namespace OdDbModelerText
