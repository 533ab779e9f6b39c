/*
 * Turns typed values into the two-line pairs of a DXF file, a group code and then its value, and
 * gathers the bytes in a buffer that goes to the stream when full or flushed. The typed write
 * methods first test whether the file's version takes the pair; wrRaw skips that test. Pairs an
 * object kept from an earlier file are woven in by subclass: a marker (code 100) or a change of
 * current object releases those of the subclass just ended. So setCurrentObject must also be
 * called after the last object, and flush at the very end.
 */
#include "OdDbDxfWriteFiler.h"
#include "OdDbObject.h"
#include "OdDbObjectExtra.h"
#include "OdDbSymbolTableRecord.h"
#include "OdDbStub.h"
#include "OdDbHandleMap.h"
#include "OdDbDxfText.h"
#include "OdDbSubclassTags.h"
#include "OdError.h"
#include <cstdio>
#include <cstring>

// m_p and m_end are computed from m_data and m_capacity, so those two must stay declared before
// them in the class.
OdDbOutBuffer::OdDbOutBuffer(OdStreamBuf* stream, size_t capacity)
  : m_stream(stream), m_data(new char[capacity]), m_capacity(capacity), m_p(m_data.get()), m_end(m_p + m_capacity)
{
}

void OdDbOutBuffer::flush()
{
  const size_t n = size_t(m_p - m_data.get());
  if (n)
    m_stream->putBytes(m_data.get(), OdUInt32(n));
  // Counting what has left keeps total() steady across a flush; writeSpread relies on that when it
  // notes where an entity's bytes end.
  m_flushed += n;
  m_p = m_data.get();
}

char* OdDbOutBuffer::makeRoom(size_t n)
{
  // The pending bytes must go out before the array is replaced, or they would be lost. Afterwards
  // the whole capacity is free, so a new array is needed just when a single request exceeds it.
  // The buffer never shrinks again.
  flush();
  if (n > m_capacity) {
    m_capacity = n;
    m_data.reset(new char[n]);
    m_p = m_data.get();
    m_end = m_p + n;
  }
  return m_p;
}

// Database and stream are borrowed and must outlive the filer; the codec is held as a copy.
OdDbDxfWriteFiler::OdDbDxfWriteFiler(OdDbDatabase* db, OdStreamBuf* stream, const OdDbDxfCodec& codec,
                                     OdDb::DwgVersion version, int precision, size_t bufferBytes)
  : m_db(db), m_stream(stream), m_codec(codec), m_version(version), m_precision(precision), m_buf(stream, bufferBytes),
    m_legacy(version <= OdDb::vAC12 ? 2 : version < OdDb::vAC15 ? 1 : 0)
{
}

bool OdDbDxfWriteFiler::keepsLegacy(int c) const
{
  // Inside a group being left out everything is dropped, even codes that R12 would otherwise take.
  if (m_leftOutDepth > 0)
    return false;
  if (c == 370 || c == 380 || c == 390 || (c >= 420 && c < 450) || c == 284 || c == 347 || c == 348)
    return false;
  if (m_legacy < 2)
    return true;
  // Reached for R12 alone. Code 360, for example, is refused here but still goes into an R14 file,
  // which returned above.
  return !(c == 5 || c == 105 || c == 100 || c == 102 || (c >= 330 && c < 370) || c == 48 || c == 60 || c == 290 ||
           c == 1071);
}

// Callers must ask this before keeps(): keeps() refuses 102 in R12, so asking it first would skip
// the counting. For "{X", 330, "}" the depth goes to 1, keeps() drops the 330, and the closing
// brace brings it back to 0. A closing brace without an opening one leaves the depth at 0.
bool OdDbDxfWriteFiler::inLeftOutGroup(int groupCode, const OdChar* text)
{
  if (m_legacy < 2 || groupCode != 102)
    return false;
  if (text && text[0] == L'{')
    ++m_leftOutDepth;
  else if (text && text[0] == L'}' && m_leftOutDepth > 0)
    --m_leftOutDepth;
  return true;
}

bool OdDbDxfWriteFiler::inLeftOutGroup(int groupCode, const std::string& text)
{
  if (m_legacy < 2 || groupCode != 102)
    return false;
  if (!text.empty() && text[0] == '{')
    ++m_leftOutDepth;
  else if (!text.empty() && text[0] == '}' && m_leftOutDepth > 0)
    --m_leftOutDepth;
  return true;
}

OdDbDxfWriteFiler::~OdDbDxfWriteFiler() = default;

// Being declared noreturn, this lets the reading overrides in the header do without a return
// value.
void OdDbDxfWriteFiler::writeOnly() const { throw OdError(eInvalidFiler, L"A writing filer does not read"); }

OdDb::DwgVersion OdDbDxfWriteFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintVer) const
{
  if (pMaintVer)
    *pMaintVer = OdDb::kMRelease0;
  return m_version;
}

// The destructor writes nothing, so bytes still buffered are lost unless this is called first. It
// does not release an object's kept pairs; setCurrentObject does that.
void OdDbDxfWriteFiler::flush() { m_buf.flush(); }

namespace {
// The group-code lines of the common codes, right-aligned as files have them.
struct CodeLine { char text[8]; unsigned char length; };
const CodeLine* codeLines()
{
  static CodeLine lines[1100];
  // The initialiser of a local static runs once, even when filers on several threads arrive
  // together; the others wait until the table is full.
  static bool made = [] {
    for (int c = 0; c < 1100; ++c) {
      char tmp[8];
      // Code 0 gives two spaces, "0" and a line end, 4 bytes; 1071 gives 5. The terminating null
      // is not copied.
      const int n = std::snprintf(tmp, sizeof(tmp), "%3d\n", c);
      std::memcpy(lines[c].text, tmp, size_t(n));
      lines[c].length = static_cast<unsigned char>(n);
    }
    return true;
  }();
  (void)made;
  return lines;
}
} // namespace

void OdDbDxfWriteFiler::code(int groupCode)
{
  static const CodeLine* lines = codeLines();
  if (groupCode >= 0 && groupCode < 1100) {
    m_buf.append(lines[groupCode].text, lines[groupCode].length);
    return;
  }
  // Codes outside the table are padded to the same width of three: -5 gets one space before it.
  char tmp[16];
  const size_t n = OdDbDxfText::formatInt(tmp, groupCode);
  for (size_t i = n; i < 3; ++i)
    m_buf.push(' ');
  m_buf.append(tmp, n);
  m_buf.push('\n');
}

void OdDbDxfWriteFiler::number(double value, int precision)
{
  // A caller can lower the file's precision but not raise it: with 16 for the file, a request for
  // 6 gives 6 and one for 20 gives 16.
  const int prec = precision == kDfltPrec ? m_precision : std::min(precision, m_precision);
  char* p = m_buf.room(40);
  m_buf.commit(p + OdDbDxfText::formatDouble(p, value, prec));
}

void OdDbDxfWriteFiler::wrRaw(int groupCode, const char* text)
{
  code(groupCode);
  m_buf.append(text, std::strlen(text));
  endLine();
}

void OdDbDxfWriteFiler::markerSeen(const OdChar* name, size_t n)
{
  if (!m_object || !m_object->extra() || m_object->extra()->kept.isEmpty())
    return;
  // The kept pairs of the subclass now ending must come out before the new marker is written,
  // while m_tag still names the old one.
  flushKept(m_tag, false);
  std::string utf8;
  OdDbDxfCodec::appendUtf8(utf8, name, n);
  m_tag = odDbSubclassTag(utf8);
}

namespace {
// The characters of a text after the first that is not plain ASCII, as the
// file holds them: line ends and other control characters as ^J and so on,
// a caret as "^ ", the rest in the file's encoding.
void appendFileText(const OdDbDxfCodec& codec, const OdChar* s, size_t n, std::string& out)
{
  std::wstring rest;
  rest.reserve(n + 8);
  for (size_t i = 0; i < n; ++i) {
    const OdChar c = s[i];
    if (c < 32) {
      rest.push_back(L'^');
      // Adding 64 gives the letter: a line feed, 10, becomes 74, "J".
      rest.push_back(OdChar(c + 64));
    } else if (c == L'^') {
      rest.append(L"^ ");
    } else {
      rest.push_back(c);
    }
  }
  codec.encode(OdString(std::move(rest)), out);
}

// A caret ends the prefix although it is ASCII, because it has to be written with a space after
// it.
size_t plainPrefix(const OdChar* s, size_t n)
{
  size_t i = 0;
  while (i < n && s[i] >= 32 && s[i] < 0x80 && s[i] != L'^')
    ++i;
  return i;
}
} // namespace

// Text of the file: plain characters as they are, the others as
// appendFileText writes them. Names written where they are referred to
// (wrSymbolName) take the same form, so that a reference finds its record.
void OdDbDxfWriteFiler::text(const OdChar* s, size_t n)
{
  const size_t plain = plainPrefix(s, n);
  char* out = m_buf.room(plain);
  for (size_t i = 0; i < plain; ++i)
    out[i] = char(s[i]);
  m_buf.commit(out + plain);
  if (plain == n)
    return;
  // appendFileText adds to what the string already holds, so the scratch text must be emptied
  // first.
  m_scratch.clear();
  appendFileText(m_codec, s + plain, n - plain, m_scratch);
  m_buf.append(m_scratch);
}

void OdDbDxfWriteFiler::wrString(int groupCode, const OdString& value)
{
  if (inLeftOutGroup(groupCode, value.c_str()) || !keeps(groupCode))
    return;
  if (groupCode == 100)
    markerSeen(value.c_str(), size_t(value.getLength()));
  code(groupCode);
  text(value.c_str(), size_t(value.getLength()));
  endLine();
}

void OdDbDxfWriteFiler::wrString(int groupCode, const OdChar* value)
{
  if (inLeftOutGroup(groupCode, value) || !keeps(groupCode))
    return;
  // A null text is written as an empty value, so the pair still has both its lines.
  const size_t n = value ? std::char_traits<OdChar>::length(value) : 0;
  if (groupCode == 100)
    markerSeen(value, n);
  code(groupCode);
  text(value, n);
  endLine();
}

void OdDbDxfWriteFiler::wrBool(int groupCode, bool value)
{
  if (!keeps(groupCode))
    return;
  code(groupCode);
  m_buf.push(value ? '1' : '0');
  endLine();
}

void OdDbDxfWriteFiler::wrInt8(int groupCode, OdInt8 value) { wrInt64(groupCode, value); }
void OdDbDxfWriteFiler::wrInt16(int groupCode, OdInt16 value) { wrInt64(groupCode, value); }
void OdDbDxfWriteFiler::wrInt32(int groupCode, OdInt32 value) { wrInt64(groupCode, value); }

void OdDbDxfWriteFiler::wrInt64(int groupCode, OdInt64 value)
{
  if (!keeps(groupCode))
    return;
  code(groupCode);
  // The longest 64-bit integer takes 20 characters with its sign, so 24 are enough.
  char* p = m_buf.room(24);
  m_buf.commit(p + OdDbDxfText::formatInt(p, value));
  endLine();
}

void OdDbDxfWriteFiler::wrDouble(int groupCode, double value, int precision)
{
  if (!keeps(groupCode))
    return;
  code(groupCode);
  number(value, precision);
  endLine();
}

void OdDbDxfWriteFiler::wrPoint2d(int groupCode, const OdGePoint2d& value, int precision)
{
  wrDouble(groupCode, value.x, precision);
  wrDouble(groupCode + 10, value.y, precision);
}

// The coordinates go out as three pairs ten codes apart, such as 10, 20 and 30.
void OdDbDxfWriteFiler::wrPoint3d(int groupCode, const OdGePoint3d& value, int precision)
{
  wrDouble(groupCode, value.x, precision);
  wrDouble(groupCode + 10, value.y, precision);
  wrDouble(groupCode + 20, value.z, precision);
}

void OdDbDxfWriteFiler::wrHandle(int groupCode, const OdDbHandle& value)
{
  if (!keeps(groupCode))
    return;
  code(groupCode);
  char* p = m_buf.room(20);
  m_buf.commit(p + OdDbDxfText::formatHandle(p, OdUInt64(value)));
  endLine();
}

bool OdDbDxfWriteFiler::isOwnStub(const OdDbStub* stub)
{
  const void* block = OdDbStubBlock::of(stub);
  // Neighbouring references often share a stub block, so one match spares the search through the
  // store. Stubs that fail are not remembered and are looked up again each time. The stub must not
  // be null; both callers here test that first.
  if (block == m_ownBlock)
    return true;
  if (!OdDbStubStore::isStubOf(stub, m_db))
    return false;
  m_ownBlock = block;
  return true;
}

void OdDbDxfWriteFiler::wrObjectId(int groupCode, const OdDbObjectId& id)
{
  const OdDbStub* s = static_cast<OdDbStub*>(id);
  // A null or foreign reference still writes its pair, with a default handle, whereas wrSymbolName
  // leaves the pair out.
  wrHandle(groupCode, s && isOwnStub(s) ? s->handle : OdDbHandle());
}

void OdDbDxfWriteFiler::wrSymbolName(int groupCode, const OdDbObjectId& id)
{
  const OdDbStub* s = static_cast<OdDbStub*>(id);
  if (!s || !keeps(groupCode) || !isOwnStub(s))
    return;
  if (s != m_lastNameStub) {
    auto it = m_names.find(s);
    if (it == m_names.end()) {
      const OdDbObject* obj = s->object;
      std::string encoded;
      if (obj && obj->isKindOf(OdDbSymbolTableRecord::desc())) {
        const OdString name = static_cast<const OdDbSymbolTableRecord*>(obj)->getName();
        const OdChar* c = name.c_str();
        const size_t n = size_t(name.getLength());
        const size_t plain = plainPrefix(c, n);
        for (size_t i = 0; i < plain; ++i)
          encoded.push_back(char(c[i]));
        appendFileText(m_codec, c + plain, n - plain, encoded);
      }
      // The encoded name stays for the filer's lifetime, so a record renamed during writing would
      // still appear under its old name. An object that is no symbol table record is stored as an
      // empty name, which writes nothing.
      it = m_names.emplace(s, std::move(encoded)).first;
    }
    m_lastNameStub = s;
    // Pointing into the map is sound because an unordered_map keeps its elements in place when it
    // grows.
    m_lastName = &it->second;
  }
  if (m_lastName->empty())
    return;
  code(groupCode);
  m_buf.append(*m_lastName);
  endLine();
}

void OdDbDxfWriteFiler::wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes)
{
  static const char digits[] = "0123456789ABCDEF";
  if (!keeps(groupCode))
    return;
  code(groupCode);
  for (OdUInt32 i = 0; i < numBytes; ++i) {
    // The high half of the byte comes first: 0x4F is written as "4F".
    m_buf.push(digits[bytes[i] >> 4]);
    m_buf.push(digits[bytes[i] & 15]);
  }
  endLine();
}

void OdDbDxfWriteFiler::wrText(int groupCode, const std::string& utf8Value)
{
  if (inLeftOutGroup(groupCode, utf8Value) || !keeps(groupCode))
    return;
  if (groupCode == 100 && m_object && m_object->extra() && !m_object->extra()->kept.isEmpty()) {
    flushKept(m_tag, false);
    m_tag = odDbSubclassTag(utf8Value);
  }
  code(groupCode);
  // Text kept from a file holds no line ends, but one an escape brought in
  // (\U+000A) must not break the pairs: it is written as a caret form.
  const std::string* value = &utf8Value;
  std::string safe;
  for (char c : utf8Value) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
    // taken for control characters. Tabs and carets pass unchanged, and the text is copied only
    // once a control character is found.
    if (static_cast<unsigned char>(c) < 32 && c != '\t') {
      safe.reserve(utf8Value.size() + 8);
      for (char d : utf8Value) {
        if (static_cast<unsigned char>(d) < 32 && d != '\t') {
          safe.push_back('^');
          safe.push_back(char(d + 64));
        } else {
          safe.push_back(d);
        }
      }
      value = &safe;
      break;
    }
  }
  if (m_codec.isUtf8()) {
    m_buf.append(*value);
  } else {
    m_scratch.clear();
    m_codec.encodeUtf8(*value, m_scratch);
    m_buf.append(m_scratch);
  }
  endLine();
}

// The current object and its extra part must exist; the callers check both. With all set, the tag
// is ignored and whatever is still unwritten goes out.
void OdDbDxfWriteFiler::flushKept(int tag, bool all)
{
  OdDbObject* obj = m_object;
  const OdDbDxfPairs& kept = obj->extra()->kept;
  if (m_flushed.size() != kept.size())
    m_flushed.assign(kept.size(), 0);
  // Writing a kept marker must not flush again: the object is set aside.
  m_object = nullptr;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (m_flushed[i] || (!all && kept.tag(i) != tag))
      continue;
    // Marked before the version test, so a pair this file refuses is not considered again for the
    // same object.
    m_flushed[i] = 1;
    if (inLeftOutGroup(kept.code(i), std::string(kept.textData(i), kept.textLength(i))) || !keeps(kept.code(i)))
      continue;
    code(kept.code(i));
    m_scratch.clear();
    m_codec.encodeUtf8(std::string_view(kept.textData(i), kept.textLength(i)), m_scratch);
    m_buf.append(m_scratch);
    endLine();
  }
  m_object = obj;
}

void OdDbDxfWriteFiler::setCurrentObject(OdDbObject* obj)
{
  if (m_object && m_object->extra() && !m_object->extra()->kept.isEmpty()) {
    flushKept(m_tag, false);
    // Pairs whose subclass never came up are written last, so they are not lost. The previous
    // object is still read here and must be alive until this call.
    flushKept(0, true);
  }
  m_object = obj;
  m_tag = 0;
  m_flushed.clear();
}
