/*
 * Converts a modeller body between its lines of text and its binary bytes, in both directions, by
 * one table of record layouts. fromText writes the signature and header, counts the edges at the
 * vertices, then has encodeFields type each record's tokens. toText gathers the values up to the
 * end marker first, counts the same way, then has decodeFields name them. A record that fits no
 * layout of its kind is refused, and numbers that the text leaves out are checked before they are
 * dropped. A false result comes with its reason in why, and the output is then unfinished.
 */
#include "OdDbModelerBinary.h"
#include "OdDbModelerText.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

using OdDbModelerText::Record;
using OdDbModelerText::Token;

// The binary form's tags.
enum Tag : std::uint8_t {
  // These values are written into the data and read back from it, so a changed number makes
  // existing bodies unreadable. A new tag needs its case in Reader::value too, whose default
  // refuses it.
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
// Fifteen characters: the array's closing zero byte is no part of the data, so neither the write
// in fromText nor the compare in toText may use sizeof.
const size_t kSignatureLength = 15;

// One field of a record's layout.
struct Field {
  // How many tokens a field takes differs: three for Location and Direction, one or two for Range,
  // the whole rest for Literal, none for BinaryZero and BinaryUses.
  enum Kind { Pointer, Int, Double, Location, Direction, String, Logical, Range, IfDouble, BinaryZero, BinaryUses, Literal } kind;
  // For a logical: the words of true and false (for IfDouble, present only
  // when the logical before it is true).
  std::string whenTrue, whenFalse;
};
typedef std::vector<Field> Layout;

// Cuts the text at spaces and lets the first letter of each word pick the kind, so "p i L" gives
// three fields. A word with an unknown letter adds no field and gives no message.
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
      // The search starts at 2 to pass the colon after the letter. In "b:reversed:forward" it
      // finds the one at 10, so whenTrue is the eight characters from 2 and whenFalse is what
      // follows 10.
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
  // Built once, at the first call, and not changed afterwards, so the iterators that the
  // converters take from it stay valid.
  static const std::map<std::string, std::vector<Layout>> table = [] {
    const char* const sense = "b:reversed:forward";
    std::map<std::string, std::vector<Layout>> t;
    auto add = [&](const char* kind, std::initializer_list<std::string> texts) {
      // A kind may be given several layouts. They are tried in the order listed, and the first
      // that uses up the record's fields is taken.
      for (const std::string& layoutText : texts)
        t[kind].push_back(layoutOf(layoutText.c_str()));
    };
    add("asmheader", {"p i s"});
    add("body", {"p i p p p p"});
    add("lump", {"p i p p p p"});
    add("shell", {"p i p p p p p p"});
    // The c field must come straight after the logical it depends on, as both coders look at the
    // latest logical alone.
    add("face", {std::string("p i p p p p p p ") + sense + " b:double:single c:in:out"});
    add("loop", {"p i p p p p"});
    add("coedge", {std::string("p i p p p p p ") + sense + " p z p"});
    // The two vertex pointers stand at places 3 and 5, counted from 0. fromText and toText take
    // them from there by number to count the uses, so a change of this layout must be made there
    // too.
    add("edge", {std::string("p i p p d p d p p ") + sense + " s"});
    add("vertex", {"p i p p n p"});
    add("point", {"p i p L"});
    // Each r takes one token for "I" or two for "F" and its number, so a plane's record has from
    // 17 tokens (four "I") to 21 (four "F").
    add("plane-surface", {"p i p L D D b:reversed_v:forward_v r r r r"});
    add("straight-curve", {"p i p L D r r"});
    add("ellipse-curve", {"p i p L D D d r r"});
    // The matrix and its words as one literal text up to the record's end.
    add("transform", {"p i T"});
    return t;
  }();
  return table;
}

// The text form ends every body with the same marker; the binary form of
// a body with an asmheader record ends with its own.
const char* const kTextEnd = "End-of-ACIS-data";
const char* binaryEnd(bool asmBody) { return asmBody ? "End-of-ASM-data" : kTextEnd; }

std::string numberText(double v)
{
  char buf[40];
  // Fifteen digits keep 0.1 as "0.1". Where they do not read back as the same double, as with 1.0
  // / 3, seventeen are used, which is enough for a finite double, so a number survives both
  // conversions unchanged.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  if (std::strtod(buf, nullptr) != v)
    std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Counts an edge at each of its vertices (once where both ends are one):
// the binary form keeps, with each vertex, the edges that end at it.
void countUses(std::vector<std::int32_t>& uses, std::int32_t v0, std::int32_t v1)
{
  // A pointer outside the records, such as -1, is passed over and not refused. An edge from 4 to 7
  // adds one to both counts, an edge from 4 to 4 adds one to uses[4].
  if (v0 >= 0 && size_t(v0) < uses.size())
    ++uses[size_t(v0)];
  if (v1 != v0 && v1 >= 0 && size_t(v1) < uses.size())
    ++uses[size_t(v1)];
}

// --- text to binary

struct Writer {
  // A reference: the calls append straight to the caller's vector, which must outlive the writer.
  std::vector<std::uint8_t>& out;
  void byte(std::uint8_t b) { out.push_back(b); }
  void raw(const void* p, size_t n)
  {
    const std::uint8_t* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void int32(std::int32_t v)
  {
    // Low byte first by shifts, whatever the machine's own order: 258 becomes 02 01 00 00. The
    // cast to unsigned keeps the bits of a negative number as they are while they are shifted.
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i)
      b[i] = std::uint8_t((std::uint32_t(v) >> (8 * i)) & 0xFF);
    raw(b, 4);
  }
  void float64(double v)
  {
    // The bits are copied with memcpy, since reading a double through an integer pointer is
    // undefined, and then go out low byte first: 1.0 is six zero bytes, F0 and 3F.
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i)
      b[i] = std::uint8_t((bits >> (8 * i)) & 0xFF);
    raw(b, 8);
  }
  // The type of the second argument picks the overload and with it the number of bytes, so a whole
  // number meant as a real must be passed as a double.
  void tagged(Tag tag, std::int32_t v) { byte(tag); int32(v); }
  void tagged(Tag tag, double v) { byte(tag); float64(v); }
  void string(const std::string& s)
  {
    // A text of 300 bytes goes out as 08 2C 01 and the bytes themselves. Two bytes of length hold
    // at most 65535; encodeFields refuses a longer string before it gets here.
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
    // "plane-surface" goes out as 0E 05 "plane" and 0D 07 "surface"; a name without a dash is a
    // single 0D part. The end marker is written the same way, which is why toText meets it where a
    // kind is due.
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
// do not fit it. A literal is the text of the record's fields as it stands.
bool encodeFields(const Record& record, const Layout& layout, std::int32_t uses, const std::string& source,
                  std::vector<std::uint8_t>& out)
{
  const std::vector<Token>& fields = record.fields;
  Writer w{out};
  // Moves past each token as it is used, while the fields that the binary form alone has write a
  // value without moving it. When false is returned, out may hold part of a record, so the caller
  // clears it before the next layout.
  size_t at = 0;
  bool lastLogical = false;
  auto word = [&]() -> const Token* {
    // A pointer or string token gives null and stays unread, which makes the field fail.
    if (at >= fields.size() || fields[at].kind != Token::Word)
      return nullptr;
    return &fields[at++];
  };
  for (const Field& f : layout) {
    const Token* t = nullptr;
    switch (f.kind) {
    case Field::BinaryZero: w.tagged(kInt, std::int32_t(0)); break;
    case Field::Literal: {
      // Everything up to the space before the record's end.
      const size_t from = at < fields.size() ? fields[at].begin : record.end;
      size_t to = record.end;
      if (to > from && (source[to - 1] == ' ' || source[to - 1] == '\t' || source[to - 1] == '\n' ||
                        source[to - 1] == '\r'))
        --to;
      // Cut from the source and not put together from the tokens, so that the spacing inside the
      // literal survives.
      const std::string literal = to > from ? source.substr(from, to - from) : std::string();
      w.byte(kLiteral);
      w.int32(std::int32_t(literal.size()));
      w.raw(literal.data(), literal.size());
      // The literal covers the remaining tokens, so they count as used; the final check would
      // refuse the record otherwise.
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
      if (!(t = word()) || !t->integer(v))
        return false;
      w.tagged(kInt, v);
      break;
    }
    case Field::Double: {
      double v = 0;
      if (!(t = word()) || !t->real(v))
        return false;
      w.tagged(kDouble, v);
      break;
    }
    case Field::Location:
    case Field::Direction: {
      double v[3];
      for (double& c : v)
        if (!(t = word()) || !t->real(c))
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
      // "forward single" thus ends as 0B 0B, while "forward double out" ends as 0B 0A 0B.
      if (!lastLogical)
        break;
      // fall through
    case Field::Logical:
      if (!(t = word()) || (t->text != f.whenTrue && t->text != f.whenFalse))
        return false;
      lastLogical = t->text == f.whenTrue;
      w.byte(lastLogical ? kTrue : kFalse);
      break;
    case Field::Range: {
      double v = 0;
      if (!(t = word()))
        return false;
      // "I" becomes the byte 0B alone; "F 2.5" becomes 0A, then 06 and the eight bytes of 2.5.
      if (t->text == "I") {
        w.byte(kFalse);
      } else if (t->text == "F") {
        if (!(t = word()) || !t->real(v))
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
  // Tokens left over mean that the layout is too short for the record, which is as much a misfit
  // as a missing token.
  return at == fields.size();
}

// --- binary to text

struct Value {
  // The tag tells which member was filled: i for a number or pointer, d[0] for a real, the whole
  // of d for a location or direction, s for the texts. Logicals and record ends have no more than
  // the tag.
  std::uint8_t tag = 0;
  std::int32_t i = 0;
  double d[3] = {0, 0, 0};
  std::string s;
};

struct Reader {
  const std::uint8_t* data;
  size_t size;
  size_t at = 0;
  // The position does not pass size, so the difference cannot wrap, where at + n could for a large
  // length. int32 and float64 do not check for themselves: has must be asked first.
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
    // toText reuses one Value for the whole body, so what the last one held is cleared first.
    v = Value();
    v.tag = data[at++];
    switch (v.tag) {
    case kInt:
    case kPointer:
      // Data too short for its value breaks out of the switch to the shared message at the end; a
      // complete value returns from inside.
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
      // Read as unsigned, so a length with its top bit set is a large number that has refuses, not
      // a negative one.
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
      // The position has already moved past the tag, hence the - 1.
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

Token wordToken(const std::string& text)
{
  // The kind stays as a new Token has it; callers that need a string or pointer set it afterwards.
  Token t;
  t.text = text;
  return t;
}

// The record's values as the layout names them, as the fields of record;
// false when they do not fit it.
bool decodeFields(const std::vector<Value>& values, const Layout& layout, std::int32_t uses, Record& record)
{
  // Gathered apart and moved into the record after the last check, so a layout that does not fit
  // leaves the record unchanged for the next one.
  std::vector<Token> fields;
  size_t at = 0;
  bool lastLogical = false;
  for (const Field& f : layout) {
    switch (f.kind) {
    case Field::Literal:
      if (at >= values.size() || values[at].tag != kLiteral)
        return false;
      fields.push_back(wordToken(values[at++].s));
      break;
    case Field::BinaryZero:
    case Field::BinaryUses:
      // The text keeps no such number: only the one it would be made again with.
      if (at >= values.size() || values[at].tag != kInt || values[at].i != (f.kind == Field::BinaryZero ? 0 : uses))
        return false;
      ++at;
      break;
    case Field::Pointer: {
      if (at >= values.size() || values[at].tag != kPointer)
        return false;
      // The text and the index must agree: a value of 12 gives "$12" and index 12.
      Token t = wordToken("$" + std::to_string(values[at].i));
      t.kind = Token::Pointer;
      t.index = values[at++].i;
      fields.push_back(t);
      break;
    }
    case Field::Int:
      if (at >= values.size() || values[at].tag != kInt)
        return false;
      fields.push_back(wordToken(std::to_string(values[at++].i)));
      break;
    case Field::Double:
      if (at >= values.size() || values[at].tag != kDouble)
        return false;
      fields.push_back(wordToken(numberText(values[at++].d[0])));
      break;
    case Field::Location:
    case Field::Direction:
      if (at >= values.size() || values[at].tag != (f.kind == Field::Location ? kLocation : kDirection))
        return false;
      for (double c : values[at].d)
        fields.push_back(wordToken(numberText(c)));
      ++at;
      break;
    case Field::String: {
      // A short string in the long form would not come back the same.
      if (at >= values.size() ||
          !(values[at].tag == kString || (values[at].tag == kLongString && values[at].s.size() >= 256)))
        return false;
      Token t = wordToken(values[at++].s);
      t.kind = Token::String;
      fields.push_back(t);
      break;
    }
    case Field::IfDouble:
      if (!lastLogical)
        break;
      // fall through
    case Field::Logical:
      if (at >= values.size() || (values[at].tag != kTrue && values[at].tag != kFalse))
        return false;
      lastLogical = values[at++].tag == kTrue;
      fields.push_back(wordToken(lastLogical ? f.whenTrue : f.whenFalse));
      break;
    case Field::Range:
      if (at >= values.size())
        return false;
      // The mirror of encodeFields: 0B is one value, 0A needs a real behind it and takes two. An
      // 0A that ends the record does not fit.
      if (values[at].tag == kFalse) {
        fields.push_back(wordToken("I"));
        ++at;
      } else if (values[at].tag == kTrue && at + 1 < values.size() && values[at + 1].tag == kDouble) {
        fields.push_back(wordToken("F"));
        fields.push_back(wordToken(numberText(values[at + 1].d[0])));
        at += 2;
      } else {
        return false;
      }
      break;
    }
  }
  if (at != values.size())
    return false;
  record.fields = std::move(fields);
  return true;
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
  std::vector<Token> head, names, measures;
  std::string broken;
  std::int32_t numbers[4] = {0, 0, 0, 0};
  // These four numbers go out bare, without tags, unlike the strings and reals after them; toText
  // reads them back in the same way.
  if (!OdDbModelerText::tokens(lines[0], head, broken) || head.size() != 4 || !head[0].integer(numbers[0]) ||
      !head[1].integer(numbers[1]) || !head[2].integer(numbers[2]) || !head[3].integer(numbers[3])) {
    why = "the first line of the body is not four numbers";
    return false;
  }
  for (std::int32_t n : numbers)
    w.int32(n);
  if (!OdDbModelerText::tokens(lines[1], names, broken) || names.size() != 3 ||
      std::any_of(names.begin(), names.end(), [](const Token& t) { return t.kind != Token::String; })) {
    why = "the second line of the body is not three strings";
    return false;
  }
  for (const Token& t : names)
    w.string(t.text);
  double measure[3] = {0, 0, 0};
  if (!OdDbModelerText::tokens(lines[2], measures, broken) || measures.size() != 3 || !measures[0].real(measure[0]) ||
      !measures[1].real(measure[1]) || !measures[2].real(measure[2])) {
    why = "the third line of the body is not three numbers";
    return false;
  }
  for (double m : measure)
    w.tagged(kDouble, m);
  OdDbModelerText::Records text;
  if (!OdDbModelerText::read(lines, 3, text, why))
    return false;
  const std::vector<Record>& records = text.records;
  if (text.endMarker.empty()) {
    why = "the body has no end marker";
    return false;
  }
  if (OdDbModelerText::isHistoryMarker(text.endMarker)) {
    why = "the body has a history, whose records cannot be typed";
    return false;
  }
  // The records, then the edges that end at each vertex, then the binary.
  std::vector<std::int32_t> uses(records.size(), 0);
  // Counted over the whole body before a record is written, since a vertex may come ahead of the
  // edges that end at it.
  for (const Record& r : records)
    if (r.kind == "edge" && r.fields.size() > 5 && r.fields[3].kind == Token::Pointer &&
        r.fields[5].kind == Token::Pointer)
      countUses(uses, r.fields[3].index, r.fields[5].index);
  for (size_t record = 0; record < records.size(); ++record) {
    const Record& r = records[record];
    if (r.numbered) {
      why = "record " + std::to_string(record) + " (" + r.kind + ") has its number before it, which the binary form does not keep";
      return false;
    }
    auto it = layouts().find(r.kind);
    if (it == layouts().end()) {
      why = "record " + std::to_string(record) + " is of the kind \"" + r.kind + "\", whose fields cannot be typed";
      return false;
    }
    // A buffer of its own, so a layout that fails halfway leaves nothing in bytes.
    std::vector<std::uint8_t> encoded;
    bool fits = false;
    for (const Layout& layout : it->second) {
      encoded.clear();
      if (encodeFields(r, layout, uses[record], text.text, encoded)) {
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
  // A text ending in "End-of-ACIS-data" gets "End-of-ASM-data" when its first record is an
  // asmheader; another marker goes out as it stands. No record end follows it.
  w.kind(text.endMarker == kTextEnd ? binaryEnd(asmBody) : text.endMarker);
  return true;
}

bool toText(const std::uint8_t* data, size_t size, std::vector<std::string>& lines, std::string& why)
{
  lines.clear();
  Reader r{data, size};
  // The 16 bytes beyond the signature are the four header numbers, which int32 reads unchecked.
  // The size test has to come first, as it keeps memcmp within the data.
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
    Token name = wordToken(v.s);
    // Marked as a string so that textOf does not write it as a bare word.
    name.kind = Token::String;
    second += (i ? " " : "") + OdDbModelerText::textOf(name);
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
  // Each record's values as they come, then typed by the layout of its kind.
  std::vector<Record> records;
  // Kept untyped in a first pass, because decodeFields compares a vertex's count with the edges of
  // the whole body, and those are known after the last record.
  std::vector<std::vector<Value>> values;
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
    // The marker comes in parts like a kind, but no fields or record end follow it. Bytes behind
    // it are not read.
    if (OdDbModelerText::isEndMarker(kind)) {
      endMarker = kind;
      break;
    }
    records.emplace_back();
    records.back().kind = kind;
    values.emplace_back();
    for (;;) {
      if (!r.value(v, why))
        return false;
      if (v.tag == kRecordEnd)
        break;
      values.back().push_back(v);
    }
  }
  std::vector<std::int32_t> uses(records.size(), 0);
  for (size_t i = 0; i < records.size(); ++i) {
    const std::vector<Value>& vs = values[i];
    if (records[i].kind == "edge" && vs.size() > 5 && vs[3].tag == kPointer && vs[5].tag == kPointer)
      countUses(uses, vs[3].i, vs[5].i);
  }
  for (size_t record = 0; record < records.size(); ++record) {
    Record& rec = records[record];
    auto it = layouts().find(rec.kind);
    if (it == layouts().end()) {
      why = "record " + std::to_string(record) + " is of the kind \"" + rec.kind + "\", whose fields cannot be named";
      return false;
    }
    bool fits = false;
    for (const Layout& layout : it->second)
      if (decodeFields(values[record], layout, uses[record], rec)) {
        fits = true;
        break;
      }
    if (!fits) {
      why = "record " + std::to_string(record) + " (" + rec.kind + ") does not have the fields of its kind";
      return false;
    }
    lines.push_back(OdDbModelerText::lineOf(rec));
  }
  const bool asmBody = !records.empty() && records.front().kind == "asmheader";
  // Either body's own marker becomes the one text marker; fromText finds the right one again from
  // the first record.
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
