#include "OdDbModelerBinary.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The binary form's tags.
enum Tag : std::uint8_t {
  kInt = 0x04,
  kDouble = 0x06,
  kString = 0x07,      // a length of one byte
  kLongString = 0x08,  // a length of two bytes
  kTrue = 0x0A,
  kFalse = 0x0B,
  kPointer = 0x0C,
  kTypeName = 0x0D,    // the last part of a record's kind
  kTypeNamePart = 0x0E, // a part before the last, the parts joined by '-'
  kRecordEnd = 0x11,
  kLiteral = 0x12,     // a length of four bytes
  kLocation = 0x13,
  kDirection = 0x14,
};

const char kSignature[] = "ACIS BinaryFile";
const size_t kSignatureLength = 15;

// One field of a record's layout.
struct Field {
  enum Kind { Pointer, Int, Double, Location, Direction, String, Logical, Range, IfDouble, BinaryZero, BinaryUses, Literal } kind;
  // For a logical: the words of true and false (for IfDouble, present only
  // when the logical before it is true).
  std::string whenTrue, whenFalse;
};
typedef std::vector<Field> Layout;

Layout layoutOf(const char* text)
{
  Layout layout;
  const char* at = text;
  while (*at) {
    while (*at == ' ')
      ++at;
    const char* end = at;
    while (*end && *end != ' ')
      ++end;
    const std::string word(at, end);
    at = end;
    if (word.empty())
      continue;
    Field f;
    switch (word[0]) {
    case 'p': f.kind = Field::Pointer; break;
    case 'i': f.kind = Field::Int; break;
    case 'd': f.kind = Field::Double; break;
    case 'L': f.kind = Field::Location; break;
    case 'D': f.kind = Field::Direction; break;
    case 's': f.kind = Field::String; break;
    case 'r': f.kind = Field::Range; break;
    case 'z': f.kind = Field::BinaryZero; break;
    case 'T': f.kind = Field::Literal; break;
    case 'n': f.kind = Field::BinaryUses; break;
    case 'b':
    case 'c': {
      f.kind = word[0] == 'b' ? Field::Logical : Field::IfDouble;
      const size_t colon = word.find(':', 2);
      f.whenTrue = word.substr(2, colon - 2);
      f.whenFalse = word.substr(colon + 1);
      break;
    }
    default: continue;
    }
    layout.push_back(f);
  }
  return layout;
}

// The layouts of the records the converter knows, by kind (p pointer, i
// number, d real, L location, D direction, s string, b logical of its true
// and false words, c the same after a true logical only, r range of "I" or
// "F" and a real, T literal text). Records start with their attribute and
// their number in the history, most of them with a pointer after. Two
// numbers are in the binary form only: a coedge's, always 0 (z), and a
// vertex's count of the edges that end at it (n); the text form leaves
// them out.
const std::map<std::string, std::vector<Layout>>& layouts()
{
  static const std::map<std::string, std::vector<Layout>> table = [] {
    const char* const sense = "b:reversed:forward";
    std::map<std::string, std::vector<Layout>> t;
    auto add = [&](const char* kind, std::initializer_list<std::string> texts) {
      for (const std::string& layoutText : texts)
        t[kind].push_back(layoutOf(layoutText.c_str()));
    };
    add("asmheader", {"p i s"});
    add("body", {"p i p p p p"});
    add("lump", {"p i p p p p"});
    add("shell", {"p i p p p p p p"});
    add("face", {std::string("p i p p p p p p ") + sense + " b:double:single c:in:out"});
    add("loop", {"p i p p p p"});
    add("coedge", {std::string("p i p p p p p ") + sense + " p z p"});
    add("edge", {std::string("p i p p d p d p p ") + sense + " s"});
    add("vertex", {"p i p p n p"});
    add("point", {"p i p L"});
    add("plane-surface", {"p i p L D D b:reversed_v:forward_v r r r r"});
    add("straight-curve", {"p i p L D r r"});
    add("ellipse-curve", {"p i p L D D d r r"});
    // The matrix and its words as one literal text up to the record's end.
    add("transform", {"p i T"});
    return t;
  }();
  return table;
}

bool isEndMarker(const std::string& kind)
{
  return kind.size() > 12 && kind.compare(0, 7, "End-of-") == 0 && kind.compare(kind.size() - 5, 5, "-data") == 0;
}

// The text form ends every body with the same marker; the binary form of
// a body with an asmheader record ends with its own.
const char* const kTextEnd = "End-of-ACIS-data";
const char* binaryEnd(bool asmBody) { return asmBody ? "End-of-ASM-data" : kTextEnd; }

std::string numberText(double v)
{
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  if (std::strtod(buf, nullptr) != v)
    std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

bool readDouble(const std::string& word, double& v)
{
  if (word.empty())
    return false;
  char* end = nullptr;
  v = std::strtod(word.c_str(), &end);
  return end && *end == 0 && std::isfinite(v);
}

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

// --- text to binary

// A token of the text: a word (numbers among them), a pointer, a string
// or the end of a record.
struct Token {
  enum Kind { Word, Pointer, String, RecordEnd } kind;
  std::string text;
  std::int32_t index = 0;
  size_t begin = 0; // where it starts in the text
};

// The tokens of text; false with why when a string or pointer is broken.
bool tokenize(const std::string& text, std::vector<Token>& tokens, std::string& why)
{
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' && text[end] != '\r')
      ++end;
    const std::string word = text.substr(at, end - at);
    Token t;
    t.begin = at;
    if (word == "#") {
      t.kind = Token::RecordEnd;
    } else if (word[0] == '$') {
      t.kind = Token::Pointer;
      if (!readInt(word.substr(1), t.index)) {
        why = "a broken pointer \"" + word + "\"";
        return false;
      }
    } else if (word[0] == '@' && word.size() > 1) {
      std::int32_t n = 0;
      if (!readInt(word.substr(1), n) || n < 0 || end + 1 + size_t(n) > text.size()) {
        why = "a broken string \"" + word + "\"";
        return false;
      }
      t.kind = Token::String;
      t.text = text.substr(end + 1, size_t(n));
      end = end + 1 + size_t(n);
    } else {
      t.kind = Token::Word;
      t.text = word;
    }
    tokens.push_back(t);
    at = end;
  }
  return true;
}

struct Writer {
  std::vector<std::uint8_t>& out;
  void byte(std::uint8_t b) { out.push_back(b); }
  void raw(const void* p, size_t n)
  {
    const std::uint8_t* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void int32(std::int32_t v)
  {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i)
      b[i] = std::uint8_t((std::uint32_t(v) >> (8 * i)) & 0xFF);
    raw(b, 4);
  }
  void float64(double v)
  {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i)
      b[i] = std::uint8_t((bits >> (8 * i)) & 0xFF);
    raw(b, 8);
  }
  void tagged(Tag tag, std::int32_t v) { byte(tag); int32(v); }
  void tagged(Tag tag, double v) { byte(tag); float64(v); }
  void string(const std::string& s)
  {
    if (s.size() < 256) {
      byte(kString);
      byte(std::uint8_t(s.size()));
    } else {
      byte(kLongString);
      byte(std::uint8_t(s.size() & 0xFF));
      byte(std::uint8_t(s.size() >> 8));
    }
    raw(s.data(), s.size());
  }
  void kind(const std::string& name)
  {
    size_t from = 0;
    for (;;) {
      const size_t dash = name.find('-', from);
      const std::string part = name.substr(from, dash == std::string::npos ? std::string::npos : dash - from);
      byte(dash == std::string::npos ? kTypeName : kTypeNamePart);
      byte(std::uint8_t(part.size()));
      raw(part.data(), part.size());
      if (dash == std::string::npos)
        return;
      from = dash + 1;
    }
  }
};

// The record's fields as the layout types them into out; false when they
// do not fit it.
bool encodeFields(const std::vector<Token>& fields, const Layout& layout, std::int32_t uses, const std::string& source,
                  size_t rawEnd, std::vector<std::uint8_t>& out)
{
  Writer w{out};
  size_t at = 0;
  bool lastLogical = false;
  auto word = [&](std::string& text) {
    if (at >= fields.size() || fields[at].kind != Token::Word)
      return false;
    text = fields[at++].text;
    return true;
  };
  for (const Field& f : layout) {
    std::string text;
    switch (f.kind) {
    case Field::BinaryZero: w.tagged(kInt, std::int32_t(0)); break;
    case Field::Literal: {
      // Everything up to the space before the record's end, as it stands.
      const size_t from = at < fields.size() ? fields[at].begin : rawEnd;
      const std::string literal = rawEnd > from ? source.substr(from, rawEnd - 1 - from) : std::string();
      w.byte(kLiteral);
      w.int32(std::int32_t(literal.size()));
      w.raw(literal.data(), literal.size());
      at = fields.size();
      break;
    }
    case Field::BinaryUses: w.tagged(kInt, uses); break;
    case Field::Pointer:
      if (at >= fields.size() || fields[at].kind != Token::Pointer)
        return false;
      w.tagged(kPointer, fields[at++].index);
      break;
    case Field::Int: {
      std::int32_t v = 0;
      if (!word(text) || !readInt(text, v))
        return false;
      w.tagged(kInt, v);
      break;
    }
    case Field::Double: {
      double v = 0;
      if (!word(text) || !readDouble(text, v))
        return false;
      w.tagged(kDouble, v);
      break;
    }
    case Field::Location:
    case Field::Direction: {
      double v[3];
      for (double& c : v)
        if (!word(text) || !readDouble(text, c))
          return false;
      w.byte(f.kind == Field::Location ? kLocation : kDirection);
      for (double c : v)
        w.float64(c);
      break;
    }
    case Field::String:
      if (at >= fields.size() || fields[at].kind != Token::String || fields[at].text.size() > 0xFFFF)
        return false;
      w.string(fields[at++].text);
      break;
    case Field::IfDouble:
      if (!lastLogical)
        break;
      // fall through
    case Field::Logical:
      if (!word(text) || (text != f.whenTrue && text != f.whenFalse))
        return false;
      lastLogical = text == f.whenTrue;
      w.byte(lastLogical ? kTrue : kFalse);
      break;
    case Field::Range: {
      if (!word(text))
        return false;
      if (text == "I") {
        w.byte(kFalse);
      } else if (text == "F") {
        double v = 0;
        if (!word(text) || !readDouble(text, v))
          return false;
        w.byte(kTrue);
        w.tagged(kDouble, v);
      } else {
        return false;
      }
      break;
    }
    }
  }
  return at == fields.size();
}

// --- binary to text

struct Value {
  std::uint8_t tag = 0;
  std::int32_t i = 0;
  double d[3] = {0, 0, 0};
  std::string s;
};

struct Reader {
  const std::uint8_t* data;
  size_t size;
  size_t at = 0;
  bool has(size_t n) const { return size - at >= n; }
  std::int32_t int32()
  {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= std::uint32_t(data[at + i]) << (8 * i);
    at += 4;
    return std::int32_t(v);
  }
  double float64()
  {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
      bits |= std::uint64_t(data[at + i]) << (8 * i);
    at += 8;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  // The next value; false at the end of the data or at a tag the
  // converter does not know.
  bool value(Value& v, std::string& why)
  {
    if (!has(1)) {
      why = "the body ends inside a record";
      return false;
    }
    v = Value();
    v.tag = data[at++];
    switch (v.tag) {
    case kInt:
    case kPointer:
      if (!has(4))
        break;
      v.i = int32();
      return true;
    case kDouble:
      if (!has(8))
        break;
      v.d[0] = float64();
      return true;
    case kLocation:
    case kDirection:
      if (!has(24))
        break;
      for (double& c : v.d)
        c = float64();
      return true;
    case kString:
    case kTypeName:
    case kTypeNamePart:
    case kLongString: {
      size_t n = 0;
      if (v.tag == kLongString) {
        if (!has(2))
          break;
        n = size_t(data[at]) | (size_t(data[at + 1]) << 8);
        at += 2;
      } else {
        if (!has(1))
          break;
        n = data[at++];
      }
      if (!has(n))
        break;
      v.s.assign(reinterpret_cast<const char*>(data + at), n);
      at += n;
      return true;
    }
    case kLiteral: {
      if (!has(4))
        break;
      const size_t n = size_t(std::uint32_t(int32()));
      if (!has(n))
        break;
      v.s.assign(reinterpret_cast<const char*>(data + at), n);
      at += n;
      return true;
    }
    case kTrue:
    case kFalse:
    case kRecordEnd: return true;
    default: {
      char buf[80];
      std::snprintf(buf, sizeof buf, "a value of tag 0x%02X at byte %zu, which the converter cannot type", v.tag,
                    at - 1);
      why = buf;
      return false;
    }
    }
    why = "the body ends inside a value";
    return false;
  }
};

std::string stringText(const std::string& s) { return "@" + std::to_string(s.size()) + " " + s; }

// The record's values as the layout names them, appended to line; false
// when they do not fit it.
bool decodeFields(const std::vector<Value>& values, const Layout& layout, std::int32_t uses, std::string& line)
{
  std::string text;
  size_t at = 0;
  bool lastLogical = false;
  auto put = [&](const std::string& t) { text += " " + t; };
  for (const Field& f : layout) {
    switch (f.kind) {
    case Field::Literal:
      if (at >= values.size() || values[at].tag != kLiteral)
        return false;
      put(values[at++].s);
      break;
    case Field::BinaryZero:
    case Field::BinaryUses:
      // The text keeps no such number: only the one it would be made again with.
      if (at >= values.size() || values[at].tag != kInt || values[at].i != (f.kind == Field::BinaryZero ? 0 : uses))
        return false;
      ++at;
      break;
    case Field::Pointer:
      if (at >= values.size() || values[at].tag != kPointer)
        return false;
      put("$" + std::to_string(values[at++].i));
      break;
    case Field::Int:
      if (at >= values.size() || values[at].tag != kInt)
        return false;
      put(std::to_string(values[at++].i));
      break;
    case Field::Double:
      if (at >= values.size() || values[at].tag != kDouble)
        return false;
      put(numberText(values[at++].d[0]));
      break;
    case Field::Location:
    case Field::Direction:
      if (at >= values.size() || values[at].tag != (f.kind == Field::Location ? kLocation : kDirection))
        return false;
      for (double c : values[at].d)
        put(numberText(c));
      ++at;
      break;
    case Field::String:
      // A short string in the long form would not come back the same.
      if (at >= values.size() ||
          !(values[at].tag == kString || (values[at].tag == kLongString && values[at].s.size() >= 256)))
        return false;
      put(stringText(values[at++].s));
      break;
    case Field::IfDouble:
      if (!lastLogical)
        break;
      // fall through
    case Field::Logical:
      if (at >= values.size() || (values[at].tag != kTrue && values[at].tag != kFalse))
        return false;
      lastLogical = values[at++].tag == kTrue;
      put(lastLogical ? f.whenTrue : f.whenFalse);
      break;
    case Field::Range:
      if (at >= values.size())
        return false;
      if (values[at].tag == kFalse) {
        put("I");
        ++at;
      } else if (values[at].tag == kTrue && at + 1 < values.size() && values[at + 1].tag == kDouble) {
        put("F");
        put(numberText(values[at + 1].d[0]));
        at += 2;
      } else {
        return false;
      }
      break;
    }
  }
  if (at != values.size())
    return false;
  line += text;
  return true;
}

// The strings of a header line ("@n text" one after another).
bool headerStrings(const std::string& line, std::vector<std::string>& strings)
{
  std::vector<Token> tokens;
  std::string why;
  if (!tokenize(line, tokens, why))
    return false;
  for (const Token& t : tokens) {
    if (t.kind != Token::String)
      return false;
    strings.push_back(t.text);
  }
  return true;
}

std::vector<std::string> words(const std::string& line)
{
  std::vector<std::string> out;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
      ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
      ++end;
    if (end > at)
      out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

} // namespace

namespace OdDbModelerBinary {

bool fromText(const std::vector<std::string>& lines, std::vector<std::uint8_t>& bytes, std::string& why)
{
  bytes.clear();
  if (lines.size() < 4) {
    why = "the body has no header of three lines and records";
    return false;
  }
  Writer w{bytes};
  w.raw(kSignature, kSignatureLength);
  const std::vector<std::string> head = words(lines[0]);
  std::int32_t numbers[4] = {0, 0, 0, 0};
  if (head.size() != 4 || !readInt(head[0], numbers[0]) || !readInt(head[1], numbers[1]) ||
      !readInt(head[2], numbers[2]) || !readInt(head[3], numbers[3])) {
    why = "the first line of the body is not four numbers";
    return false;
  }
  for (std::int32_t n : numbers)
    w.int32(n);
  std::vector<std::string> strings;
  if (!headerStrings(lines[1], strings) || strings.size() != 3) {
    why = "the second line of the body is not three strings";
    return false;
  }
  for (const std::string& s : strings)
    w.string(s);
  const std::vector<std::string> measures = words(lines[2]);
  if (measures.size() != 3) {
    why = "the third line of the body is not three numbers";
    return false;
  }
  for (const std::string& m : measures) {
    double v = 0;
    if (!readDouble(m, v)) {
      why = "the third line of the body is not three numbers";
      return false;
    }
    w.tagged(kDouble, v);
  }
  std::string rest;
  for (size_t i = 3; i < lines.size(); ++i)
    rest += lines[i] + "\n";
  std::vector<Token> tokens;
  if (!tokenize(rest, tokens, why))
    return false;
  // The records, then the edges that end at each vertex, then the binary.
  struct Record {
    std::string kind;
    std::vector<Token> fields;
    size_t rawEnd; // where its end mark stands in the text
  };
  std::vector<Record> records;
  std::string endMarker;
  size_t at = 0;
  while (at < tokens.size()) {
    const size_t record = records.size();
    if (tokens[at].kind != Token::Word) {
      why = "record " + std::to_string(record) + " does not start with its kind";
      return false;
    }
    const std::string kind = tokens[at++].text;
    if (isEndMarker(kind)) {
      endMarker = kind;
      break;
    }
    size_t end = at;
    while (end < tokens.size() && tokens[end].kind != Token::RecordEnd)
      ++end;
    if (end >= tokens.size()) {
      why = "record " + std::to_string(record) + " (" + kind + ") has no end";
      return false;
    }
    records.push_back({kind, std::vector<Token>(tokens.begin() + long(at), tokens.begin() + long(end)), tokens[end].begin});
    at = end + 1;
  }
  if (endMarker.empty()) {
    why = "the body has no end marker";
    return false;
  }
  std::vector<std::int32_t> uses(records.size(), 0);
  for (const Record& r : records) {
    if (r.kind != "edge" || r.fields.size() <= 5 || r.fields[3].kind != Token::Pointer ||
        r.fields[5].kind != Token::Pointer)
      continue;
    const std::int32_t v0 = r.fields[3].index, v1 = r.fields[5].index;
    if (v0 >= 0 && size_t(v0) < uses.size())
      ++uses[size_t(v0)];
    if (v1 != v0 && v1 >= 0 && size_t(v1) < uses.size())
      ++uses[size_t(v1)];
  }
  for (size_t record = 0; record < records.size(); ++record) {
    const Record& r = records[record];
    auto it = layouts().find(r.kind);
    if (it == layouts().end()) {
      why = "record " + std::to_string(record) + " is of the kind \"" + r.kind + "\", whose fields cannot be typed";
      return false;
    }
    std::vector<std::uint8_t> encoded;
    bool fits = false;
    for (const Layout& layout : it->second) {
      encoded.clear();
      if (encodeFields(r.fields, layout, uses[record], rest, r.rawEnd, encoded)) {
        fits = true;
        break;
      }
    }
    if (!fits) {
      why = "record " + std::to_string(record) + " (" + r.kind + ") does not have the fields of its kind";
      return false;
    }
    w.kind(r.kind);
    w.raw(encoded.data(), encoded.size());
    w.byte(kRecordEnd);
  }
  const bool asmBody = !records.empty() && records.front().kind == "asmheader";
  w.kind(endMarker == kTextEnd ? binaryEnd(asmBody) : endMarker);
  return true;
}

bool toText(const std::uint8_t* data, size_t size, std::vector<std::string>& lines, std::string& why)
{
  lines.clear();
  Reader r{data, size};
  if (size < kSignatureLength + 16 || std::memcmp(data, kSignature, kSignatureLength) != 0) {
    why = "the data is no binary body";
    return false;
  }
  r.at = kSignatureLength;
  std::string first;
  for (int i = 0; i < 4; ++i)
    first += (i ? " " : "") + std::to_string(r.int32());
  lines.push_back(first);
  Value v;
  std::string second;
  for (int i = 0; i < 3; ++i) {
    if (!r.value(v, why))
      return false;
    if (v.tag != kString && v.tag != kLongString) {
      why = "the body's header lacks its three strings";
      return false;
    }
    second += (i ? " " : "") + stringText(v.s);
  }
  lines.push_back(second);
  std::string third;
  for (int i = 0; i < 3; ++i) {
    if (!r.value(v, why))
      return false;
    if (v.tag != kDouble) {
      why = "the body's header lacks its three numbers";
      return false;
    }
    third += (i ? " " : "") + numberText(v.d[0]);
  }
  lines.push_back(third);
  struct Record {
    std::string kind;
    std::vector<Value> values;
  };
  std::vector<Record> records;
  std::string endMarker;
  while (endMarker.empty()) {
    const size_t record = records.size();
    std::string kind;
    for (;;) {
      if (!r.value(v, why))
        return false;
      if (v.tag != kTypeName && v.tag != kTypeNamePart) {
        why = "record " + std::to_string(record) + " does not start with its kind";
        return false;
      }
      kind += (kind.empty() ? "" : "-") + v.s;
      if (v.tag == kTypeName)
        break;
    }
    if (isEndMarker(kind)) {
      endMarker = kind;
      break;
    }
    Record rec{kind, {}};
    for (;;) {
      if (!r.value(v, why))
        return false;
      if (v.tag == kRecordEnd)
        break;
      rec.values.push_back(v);
    }
    records.push_back(std::move(rec));
  }
  std::vector<std::int32_t> uses(records.size(), 0);
  for (const Record& rec : records) {
    if (rec.kind != "edge" || rec.values.size() <= 5 || rec.values[3].tag != kPointer || rec.values[5].tag != kPointer)
      continue;
    const std::int32_t v0 = rec.values[3].i, v1 = rec.values[5].i;
    if (v0 >= 0 && size_t(v0) < uses.size())
      ++uses[size_t(v0)];
    if (v1 != v0 && v1 >= 0 && size_t(v1) < uses.size())
      ++uses[size_t(v1)];
  }
  for (size_t record = 0; record < records.size(); ++record) {
    const Record& rec = records[record];
    auto it = layouts().find(rec.kind);
    if (it == layouts().end()) {
      why = "record " + std::to_string(record) + " is of the kind \"" + rec.kind + "\", whose fields cannot be named";
      return false;
    }
    std::string line = rec.kind;
    bool fits = false;
    for (const Layout& layout : it->second)
      if (decodeFields(rec.values, layout, uses[record], line)) {
        fits = true;
        break;
      }
    if (!fits) {
      why = "record " + std::to_string(record) + " (" + rec.kind + ") does not have the fields of its kind";
      return false;
    }
    lines.push_back(line + " #");
  }
  const bool asmBody = !records.empty() && records.front().kind == "asmheader";
  if (endMarker == binaryEnd(asmBody)) {
    lines.push_back(kTextEnd);
  } else if (endMarker == kTextEnd) {
    // The text's marker would come back as the other.
    why = "the body ends with the marker \"" + endMarker + "\", which its text form cannot keep";
    return false;
  } else {
    lines.push_back(endMarker);
  }
  return true;
}

} // namespace OdDbModelerBinary
