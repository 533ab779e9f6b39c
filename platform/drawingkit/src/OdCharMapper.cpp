#include "OdCharMapper.h"
#include "OdError.h"
#include "db/dxf/OdDbMappedText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Code page ids and the tables of the data block. The block's tables are, in
// order: 0 undefined and 1 ASCII (both Latin-1 above 0x7F), 2-10 ISO 8859-1
// to -9, 11-21 DOS 437, 850, 852, 855, 857, 860, 861, 863, 864, 865, 869,
// 22 Mac OS Central European, 23 Johab, 24 DOS 866, 25-32 Windows 1250 to
// 1257, 33 Windows 874, 34 Windows 932, 35 Windows 936, 36 Windows 949,
// 37 Windows 950. Ids sharing a table: CP_MACINTOSH uses the Mac table,
// CP_JOHAB and CP_ANSI_1361 table 23, CP_DOS932 and CP_ANSI_932 table 34,
// CP_GB2312 and CP_ANSI_936 table 35, CP_KSC5601 and CP_ANSI_949 table 36,
// CP_BIG5 and CP_ANSI_950 table 37. CP_ANSI_1200 and CP_ANSI_1258 have none.

namespace {

constexpr int kTableCount = 38;
constexpr OdUInt16 kNone = 0xFFFF;
const char kMarker[] = "CHARMAP_BEGIN";
constexpr size_t kMarkerLength = sizeof(kMarker) - 1;

struct CodePageInfo {
  OdCodePageId id;
  int table;  // -1: none
  int ansi;
  const wchar_t* name;
};

constexpr CodePageInfo kCodePages[CP_CNT] = {
  {CP_UNDEFINED, 0, 0, L"UNDEFINED"},
  {CP_ASCII, 1, 20127, L"ASCII"},
  {CP_8859_1, 2, 28591, L"ISO8859-1"},
  {CP_8859_2, 3, 28592, L"ISO8859-2"},
  {CP_8859_3, 4, 28593, L"ISO8859-3"},
  {CP_8859_4, 5, 28594, L"ISO8859-4"},
  {CP_8859_5, 6, 28595, L"ISO8859-5"},
  {CP_8859_6, 7, 28596, L"ISO8859-6"},
  {CP_8859_7, 8, 28597, L"ISO8859-7"},
  {CP_8859_8, 9, 28598, L"ISO8859-8"},
  {CP_8859_9, 10, 28599, L"ISO8859-9"},
  {CP_DOS437, 11, 437, L"DOS437"},
  {CP_DOS850, 12, 850, L"DOS850"},
  {CP_DOS852, 13, 852, L"DOS852"},
  {CP_DOS855, 14, 855, L"DOS855"},
  {CP_DOS857, 15, 857, L"DOS857"},
  {CP_DOS860, 16, 860, L"DOS860"},
  {CP_DOS861, 17, 861, L"DOS861"},
  {CP_DOS863, 18, 863, L"DOS863"},
  {CP_DOS864, 19, 864, L"DOS864"},
  {CP_DOS865, 20, 865, L"DOS865"},
  {CP_DOS869, 21, 869, L"DOS869"},
  {CP_DOS932, 34, 932, L"DOS932"},
  {CP_MACINTOSH, 22, 10000, L"MACINTOSH"},
  {CP_BIG5, 37, 950, L"BIG5"},
  {CP_KSC5601, 36, 949, L"KSC5601"},
  {CP_JOHAB, 23, 1361, L"JOHAB"},
  {CP_DOS866, 24, 866, L"DOS866"},
  {CP_ANSI_1250, 25, 1250, L"ANSI_1250"},
  {CP_ANSI_1251, 26, 1251, L"ANSI_1251"},
  {CP_ANSI_1252, 27, 1252, L"ANSI_1252"},
  {CP_GB2312, 35, 936, L"GB2312"},
  {CP_ANSI_1253, 28, 1253, L"ANSI_1253"},
  {CP_ANSI_1254, 29, 1254, L"ANSI_1254"},
  {CP_ANSI_1255, 30, 1255, L"ANSI_1255"},
  {CP_ANSI_1256, 31, 1256, L"ANSI_1256"},
  {CP_ANSI_1257, 32, 1257, L"ANSI_1257"},
  {CP_ANSI_874, 33, 874, L"ANSI_874"},
  {CP_ANSI_932, 34, 932, L"ANSI_932"},
  {CP_ANSI_936, 35, 936, L"ANSI_936"},
  {CP_ANSI_949, 36, 949, L"ANSI_949"},
  {CP_ANSI_950, 37, 950, L"ANSI_950"},
  {CP_ANSI_1361, 23, 1361, L"ANSI_1361"},
  {CP_ANSI_1200, -1, 1200, L"ANSI_1200"},
  {CP_ANSI_1258, -1, 1258, L"ANSI_1258"},
};

constexpr bool inIdOrder()
{
  for (int i = 0; i < CP_CNT; ++i)
    if (kCodePages[i].id != i)
      return false;
  return true;
}
static_assert(inIdOrder(), "code pages are listed by id");

const CodePageInfo* infoOf(OdCodePageId id)
{
  const int i = int(id);
  return i >= 0 && i < CP_CNT ? &kCodePages[i] : nullptr;
}

// One code page, ready for lookups in both directions.
struct CodePageTable {
  OdUInt16 single[256];   // byte -> Unicode; kNone when undefined or a lead byte
  OdUInt8 leadBlock[256]; // lead byte -> 1 + its block in trail; 0 when not a lead byte
  std::vector<OdUInt16> trail;  // 256 entries per lead byte: trail byte -> Unicode
  OdUInt16 encodePage[256];     // high byte of Unicode -> 1 + its block in encode
  std::vector<OdUInt16> encode; // 256 entries per block: low byte -> code

  OdUInt16 codeOf(OdUInt16 u) const
  {
    const OdUInt16 page = encodePage[u >> 8];
    return page ? encode[size_t(page - 1) * 256 + (u & 0xFF)] : kNone;
  }
  void setCode(OdUInt16 u, OdUInt16 code, bool replace)
  {
    OdUInt16& page = encodePage[u >> 8];
    if (!page) {
      encode.resize(encode.size() + 256, kNone);
      page = OdUInt16(encode.size() / 256);
    }
    OdUInt16& slot = encode[size_t(page - 1) * 256 + (u & 0xFF)];
    if (slot == kNone || replace)
      slot = code;
  }
};

// The checked tables of a data block, each made ready for lookups on its
// first use: a start that converts no text of a page builds none of it.
struct CharMapData {
  OdString path;
  std::vector<OdUInt8> block;   // the tables' words, as in the file
  size_t offsets[kTableCount];  // where each table starts in block
  mutable std::once_flag built[kTableCount];
  mutable CodePageTable tables[kTableCount];

  const CodePageTable& table(int index) const;
};

// Tables are immutable once published; every data set loaded stays alive
// so that a conversion running during a later initialize is never cut off.
std::atomic<const CharMapData*> g_current{nullptr};
std::mutex g_loadMutex;
std::vector<std::unique_ptr<CharMapData>>& loadedData()
{
  static std::vector<std::unique_ptr<CharMapData>> all;
  return all;
}

OdUInt16 word(const OdUInt8* p) { return OdUInt16(p[0] | (p[1] << 8)); }
OdUInt32 dword(const OdUInt8* p)
{
  return OdUInt32(p[0]) | (OdUInt32(p[1]) << 8) | (OdUInt32(p[2]) << 16) | (OdUInt32(p[3]) << 24);
}

bool validValue(OdUInt16 u) { return u != kNone && (u < 0xD800 || u > 0xDFFF); }

// Where a character has several codes, encoders write the one the code
// page's own software writes: the lowest, except for these.
struct PreferredCode { int table; OdUInt16 unicode; OdUInt16 code; };
const PreferredCode kPreferredCodes[] = {
  {37, 0x5341, 0xA451},  // Big5: the ideographs, not the Suzhou numerals
  {37, 0x5345, 0xA4CA},
};

// Checks one table (words at p, at most avail bytes) and answers its size
// in bytes, or 0 when it is not a well-formed table.
size_t checkTable(const OdUInt8* p, size_t avail)
{
  if (avail < 2 * 129)
    return 0;
  const size_t n = word(p + 2 * 128);
  const size_t size = 2 * (129 + 2 * n);
  if (size > avail)
    return 0;
  for (size_t i = 0; i < 128; ++i)
    if (!validValue(word(p + 2 * i)))
      return 0;
  const OdUInt8* codes = p + 2 * 129;
  const OdUInt8* values = codes + 2 * n;
  OdUInt16 prev = 0x80;
  for (size_t i = 0; i < n; ++i) {
    const OdUInt16 code = word(codes + 2 * i);
    if (code < prev || (code > 0xFF && code < 0x8000) || !validValue(word(values + 2 * i)))
      return 0;
    prev = code;
  }
  return size;
}

void buildTable(const OdUInt8* p, int index, CodePageTable& t)
{
  std::fill(std::begin(t.single), std::end(t.single), kNone);
  std::fill(std::begin(t.leadBlock), std::end(t.leadBlock), OdUInt8(0));
  std::fill(std::begin(t.encodePage), std::end(t.encodePage), OdUInt16(0));
  for (int b = 0; b < 128; ++b)
    t.single[b] = word(p + 2 * b);
  const size_t n = word(p + 2 * 128);
  const OdUInt8* codes = p + 2 * 129;
  const OdUInt8* values = codes + 2 * n;
  for (size_t i = 0; i < n; ++i) {
    const OdUInt16 code = word(codes + 2 * i);
    const OdUInt16 u = word(values + 2 * i);
    if (code <= 0xFF) {
      if (t.single[code] == kNone)
        t.single[code] = u;
      continue;
    }
    OdUInt8& block = t.leadBlock[code >> 8];
    if (!block) {
      t.trail.resize(t.trail.size() + 256, kNone);
      block = OdUInt8(t.trail.size() / 256);
    }
    OdUInt16& slot = t.trail[size_t(block - 1) * 256 + (code & 0xFF)];
    if (slot == kNone)
      slot = u;
  }
  for (int b = 0x80; b < 256; ++b)
    if (t.leadBlock[b])
      t.single[b] = kNone;

  for (int b = 0; b < 128; ++b)
    t.setCode(t.single[b], OdUInt16(b), false);
  for (size_t i = 0; i < n; ++i) {
    const OdUInt16 code = word(codes + 2 * i);
    if (code <= 0xFF && t.leadBlock[code])
      continue;
    t.setCode(word(values + 2 * i), code, false);
  }
  for (const PreferredCode& pc : kPreferredCodes)
    if (pc.table == index && t.codeOf(pc.unicode) != kNone)
      t.setCode(pc.unicode, pc.code, true);
}

const CodePageTable& CharMapData::table(int index) const
{
  std::call_once(built[index], [this, index] { buildTable(block.data() + offsets[index], index, tables[index]); });
  return tables[index];
}

// Validates the block whose marker is at p (avail bytes from there to the
// end of the file) and keeps its tables in data.
bool parseBlock(const OdUInt8* p, size_t avail, CharMapData& data)
{
  const size_t offsetTable = kMarkerLength;
  if (avail < offsetTable + 4 * kTableCount)
    return false;
  const OdUInt8* base = p + offsetTable;
  const size_t room = avail - offsetTable;
  if (dword(base) != 4 * kTableCount)
    return false;
  size_t offsets[kTableCount];
  for (int i = 0; i < kTableCount; ++i)
    offsets[i] = dword(base + 4 * i);
  for (int i = 0; i < kTableCount; ++i)
    if (offsets[i] >= room || (i > 0 && offsets[i] <= offsets[i - 1]))
      return false;
  size_t end = 0;
  for (int i = 0; i < kTableCount; ++i) {
    const bool last = i + 1 == kTableCount;
    const size_t limit = last ? room - offsets[i] : offsets[i + 1] - offsets[i];
    const size_t size = checkTable(base + offsets[i], limit);
    if (!size || (!last && size != limit))
      return false;
    end = offsets[i] + size;
  }
  data.block.assign(base, base + end);
  std::copy(std::begin(offsets), std::end(offsets), std::begin(data.offsets));
  return true;
}

// The bytes of the file to be searched for its data block: a mapping of it
// (the kit's guarded one, so that a file cut short meanwhile reads as zeros
// rather than faulting), or, where no mapping is to be had, a copy read in
// one piece sized from the file. False with the reason when it cannot be
// read.
class FileBytes {
public:
  bool load(const OdString& path, OdResult& why)
  {
    const int fd = ::open(path.toUtf8().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      why = errno == ENOENT ? eFileNotFound : eCantOpenFile;
      return false;
    }
    struct stat st = {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && st.st_size > 0 && !m_mapped.map(fd, OdUInt64(st.st_size), 0))
      ok = readAll(fd, size_t(st.st_size));
    ::close(fd);
    if (!ok)
      why = eCantOpenFile;
    return ok;
  }
  const OdUInt8* begin() const
  {
    return m_mapped.data() ? reinterpret_cast<const OdUInt8*>(m_mapped.data()) : m_copy.data();
  }
  const OdUInt8* end() const { return begin() + (m_mapped.data() ? m_mapped.size() : m_copy.size()); }
  // What was searched is not the file: it was cut short meanwhile.
  bool wasCut() const { return m_mapped.wasCut(); }

private:
  bool readAll(int fd, size_t size)
  {
    m_copy.resize(size);
    size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, m_copy.data() + got, size - got);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        return false;
      got += size_t(n);
    }
    return true;
  }

  OdDbMappedText m_mapped;
  std::vector<OdUInt8> m_copy;
};

// The table of a page, or null before initialize and for pages without
// table; then only ASCII converts and anything else raises the reason.
const CodePageTable* tableOf(OdCodePageId cp)
{
  const CodePageInfo* info = infoOf(cp);
  const CharMapData* data = g_current.load(std::memory_order_acquire);
  return info && info->table >= 0 && data ? &data->table(info->table) : nullptr;
}

[[noreturn]] void raiseNoTable(OdCodePageId cp)
{
  const CodePageInfo* info = infoOf(cp);
  if (!info || info->table < 0)
    throw OdError(eCodepageNotFound);
  throw OdError(eNotInitializedYet);
}

void appendEscape(std::string& out, unsigned u)
{
  static const char hex[] = "0123456789ABCDEF";
  const char text[] = {'\\', 'U', '+', hex[(u >> 12) & 0xF], hex[(u >> 8) & 0xF], hex[(u >> 4) & 0xF], hex[u & 0xF]};
  out.append(text, sizeof(text));
}

} // namespace

OdResult OdCharMapper::initialize(const OdString& filePath)
{
  try {
    FileBytes file;
    OdResult why = eOk;
    if (!file.load(filePath, why))
      return why;
    auto data = std::make_unique<CharMapData>();
    const OdUInt8* begin = file.begin();
    const OdUInt8* end = file.end();
    bool found = false;
    for (const OdUInt8* p = begin; !found && size_t(end - p) >= kMarkerLength; ++p) {
      p = static_cast<const OdUInt8*>(::memmem(p, size_t(end - p), kMarker, kMarkerLength));
      if (!p)
        break;
      found = parseBlock(p, size_t(end - p), *data);
    }
    if (file.wasCut())
      return eCantOpenFile;
    if (!found)
      return eInvalidInput;
    data->path = filePath;
    std::lock_guard<std::mutex> lock(g_loadMutex);
    loadedData().push_back(std::move(data));
    g_current.store(loadedData().back().get(), std::memory_order_release);
    return eOk;
  } catch (const std::bad_alloc&) {
    return eOutOfMemory;
  }
}

bool OdCharMapper::isInitialized() { return g_current.load(std::memory_order_acquire) != nullptr; }

OdString OdCharMapper::initializedPath()
{
  const CharMapData* data = g_current.load(std::memory_order_acquire);
  return data ? data->path : OdString();
}

OdString OdCharMapper::toUnicode(OdCodePageId cp, const char* bytes, int length)
{
  if (!bytes)
    return OdString();
  const size_t n = length < 0 ? std::strlen(bytes) : size_t(length);
  const OdUInt8* p = reinterpret_cast<const OdUInt8*>(bytes);
  std::wstring out;
  out.reserve(n);
  const CodePageTable* t = tableOf(cp);
  if (!t) {
    for (size_t i = 0; i < n; ++i) {
      if (p[i] >= 0x80)
        raiseNoTable(cp);
      out += wchar_t(p[i]);
    }
    return OdString(std::move(out));
  }
  for (size_t i = 0; i < n; ++i) {
    const OdUInt8 b = p[i];
    if (const OdUInt8 block = t->leadBlock[b]) {
      if (i + 1 < n) {
        const OdUInt8 trail = p[i + 1];
        const OdUInt16 u = t->trail[size_t(block - 1) * 256 + trail];
        if (u != kNone) {
          out += wchar_t(u);
          ++i;
          continue;
        }
        if (trail >= 0x80)
          ++i;
      }
      out += wchar_t(0xFFFD);
      continue;
    }
    const OdUInt16 u = t->single[b];
    out += wchar_t(u == kNone ? 0xFFFD : u);
  }
  return OdString(std::move(out));
}

std::string OdCharMapper::fromUnicode(OdCodePageId cp, const OdString& text, bool escapeMissing)
{
  const std::wstring& s = text.str();
  std::string out;
  out.reserve(s.size());
  const CodePageTable* t = tableOf(cp);
  for (wchar_t c : s) {
    const unsigned u = unsigned(c);
    if (!t) {
      if (u >= 0x80)
        raiseNoTable(cp);
      out += char(u);
      continue;
    }
    const OdUInt16 code = u <= 0xFFFF ? t->codeOf(OdUInt16(u)) : kNone;
    if (code != kNone) {
      if (code > 0xFF)
        out += char(code >> 8);
      out += char(code & 0xFF);
    } else if (u < 0x80) {
      out += char(u);
    } else if (!escapeMissing) {
      out += '?';
    } else if (u > 0xFFFF) {
      const unsigned v = u - 0x10000;
      appendEscape(out, 0xD800 + (v >> 10));
      appendEscape(out, 0xDC00 + (v & 0x3FF));
    } else {
      appendEscape(out, u);
    }
  }
  return out;
}

OdResult OdCharMapper::codepageIdToCodepage(OdCodePageId id, int& tableIndex)
{
  const CodePageInfo* info = infoOf(id);
  if (!info || info->table < 0)
    return eCodepageNotFound;
  tableIndex = info->table;
  return eOk;
}

int OdCharMapper::acadCpToAnsiCp(OdCodePageId id)
{
  const CodePageInfo* info = infoOf(id);
  return info ? info->ansi : 0;
}

OdCodePageId OdCharMapper::ansiCpToAcadCp(int ansiCp)
{
  if (ansiCp == 0)
    return CP_UNDEFINED;
  if (ansiCp == 10029)  // Mac OS Central European, the Mac table's own page
    return CP_MACINTOSH;
  // The Windows ids win over the DOS and national ones of the same number.
  static const OdCodePageId preferred[] = {CP_ANSI_932, CP_ANSI_936, CP_ANSI_949, CP_ANSI_950, CP_ANSI_1361};
  for (OdCodePageId id : preferred)
    if (kCodePages[id].ansi == ansiCp)
      return id;
  for (const CodePageInfo& info : kCodePages)
    if (info.ansi == ansiCp)
      return info.id;
  return CP_UNDEFINED;
}

OdString OdCharMapper::codepageIdToName(OdCodePageId id)
{
  const CodePageInfo* info = infoOf(id);
  return info ? OdString(info->name) : OdString();
}

OdCodePageId OdCharMapper::nameToCodepageId(const OdString& name)
{
  for (const CodePageInfo& info : kCodePages)
    if (name.iCompare(info.name) == 0)
      return info.id;
  if (name.iCompare(L"MAC-ROMAN") == 0)
    return CP_MACINTOSH;
  return CP_UNDEFINED;
}
