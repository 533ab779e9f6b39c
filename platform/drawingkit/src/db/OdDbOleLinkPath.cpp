// The link path of an OLE object: its compound document's "\1Ole" stream
// names the source by file monikers (absolute, then relative). The stream
// and moniker layouts are those of the published OLE data structures.
#include "OdDbOle2Frame.h"
#include "OdDbOleFunctions.h"
#include "OdLibraryOnDemand.h"
#include <memory>
#include <algorithm>
#include <cstring>

namespace {

const OdUInt8 kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
const OdUInt8 kFileMonikerClsid[16] = {0x03, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
const OdUInt8 kCompositeMonikerClsid[16] = {0x09, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
const OdUInt32 kLinkedFlag = 1;

// Reads little-endian fields off a byte range; every read past the end
// fails and leaves the reader failed.
struct Reader {
  const OdUInt8* p;
  size_t left;
  bool ok = true;
  bool take(size_t n)
  {
    if (!ok || n > left)
      return ok = false;
    p += n;
    left -= n;
    return true;
  }
  OdUInt32 u32()
  {
    if (!ok || left < 4) { ok = false; return 0; }
    OdUInt32 v = OdUInt32(p[0]) | OdUInt32(p[1]) << 8 | OdUInt32(p[2]) << 16 | OdUInt32(p[3]) << 24;
    take(4);
    return v;
  }
  OdUInt16 u16()
  {
    if (!ok || left < 2) { ok = false; return 0; }
    OdUInt16 v = OdUInt16(p[0] | p[1] << 8);
    take(2);
    return v;
  }
};

// A file moniker's path: the Unicode one when present, else the ANSI one.
OdString fileMonikerPath(Reader r)
{
  r.u16(); // cAnti
  const OdUInt32 ansiLength = r.u32();
  if (!r.ok || ansiLength > r.left)
    return OdString();
  std::string ansi(reinterpret_cast<const char*>(r.p), ansiLength);
  ansi = ansi.c_str(); // up to its terminating zero
  r.take(ansiLength);
  r.take(2 + 2 + 16 + 4); // end server, version, reserved
  const OdUInt32 unicodeSize = r.u32();
  if (r.ok && unicodeSize >= 6 && unicodeSize - 6 <= r.left) {
    const OdUInt32 bytes = r.u32();
    r.u16(); // key value
    if (r.ok && bytes <= r.left && bytes % 2 == 0) {
      OdString wide;
      for (OdUInt32 i = 0; i + 1 < bytes; i += 2)
        wide += OdChar(r.p[i] | r.p[i + 1] << 8);
      if (!wide.isEmpty())
        return wide;
    }
  }
  OdString text;
  for (unsigned char c : ansi)
    text += OdChar(c);
  return text;
}

// A moniker stream (class id, then its data): a file moniker's path, or the
// first file moniker's of a composite one.
OdString monikerPath(Reader r)
{
  if (r.left < 16)
    return OdString();
  if (std::memcmp(r.p, kFileMonikerClsid, 16) == 0) {
    r.take(16);
    return fileMonikerPath(r);
  }
  if (std::memcmp(r.p, kCompositeMonikerClsid, 16) == 0) {
    r.take(16);
    const OdUInt32 count = r.u32();
    if (r.ok && count > 0 && r.left >= 16 && std::memcmp(r.p, kFileMonikerClsid, 16) == 0) {
      r.take(16);
      return fileMonikerPath(r);
    }
  }
  return OdString();
}

// Takes a moniker of the stream: its size (the moniker's bytes plus 4, or 0
// for none) and the moniker.
bool takeMoniker(Reader& r, Reader& moniker)
{
  const OdUInt32 size = r.u32();
  if (!r.ok)
    return false;
  if (size == 0) {
    moniker = Reader{r.p, 0};
    return true;
  }
  if (size < 4 || size - 4 > r.left)
    return r.ok = false;
  moniker = Reader{r.p, size - 4};
  return r.take(size - 4);
}

OdString linkPathOfOleStream(const std::vector<OdUInt8>& s)
{
  Reader r{s.data(), s.size()};
  r.u32(); // version
  const OdUInt32 flags = r.u32();
  r.u32(); // update option
  r.u32(); // reserved
  Reader reserved{nullptr, 0}, relative{nullptr, 0}, absolute{nullptr, 0};
  if (!r.ok || !(flags & kLinkedFlag) || !takeMoniker(r, reserved) || !takeMoniker(r, relative)
      || !takeMoniker(r, absolute))
    return OdString();
  OdString path = monikerPath(absolute);
  return path.isEmpty() ? monikerPath(relative) : path;
}

// The functions of libgsf, loaded with their library on the first call;
// nullptr when it cannot be loaded (the loader said why).
const OdDbOleFunctions* oleFunctions()
{
  static const OdDbOleFunctions* const functions = odLibraryOnDemandTable<OdDbOleFunctions>(OD_DB_OLE_FUNCTIONS_LIBRARY, "odDbOleFunctions");
  return functions;
}

struct Unref {
  void operator()(void* object) const { if (object) oleFunctions()->objectUnref(object); }
};

} // namespace

OdString odDbOleLinkPath(const std::vector<OdUInt8>& data)
{
  const auto at = std::search(data.begin(), data.end(), kCompoundSignature, kCompoundSignature + 8);
  if (at == data.end())
    return OdString();
  const OdDbOleFunctions* gsf = oleFunctions();
  if (!gsf)
    return OdString();
  const size_t offset = size_t(at - data.begin());
  std::unique_ptr<GsfInput, Unref> input(
      gsf->inputMemoryNew(data.data() + offset, gsf_off_t(data.size() - offset), FALSE));
  if (!input)
    return OdString();
  GError* error = nullptr;
  std::unique_ptr<GsfInfile, Unref> doc(gsf->infileMsoleNew(input.get(), &error));
  if (error)
    gsf->errorFree(error);
  if (!doc)
    return OdString();
  std::unique_ptr<GsfInput, Unref> stream(gsf->infileChildByName(doc.get(), "\001Ole"));
  if (!stream)
    return OdString();
  const gsf_off_t size = gsf->inputSize(stream.get());
  if (size <= 0 || size > (1 << 20))
    return OdString();
  std::vector<OdUInt8> bytes(static_cast<size_t>(size));
  if (!gsf->inputRead(stream.get(), size_t(size), bytes.data()))
    return OdString();
  return linkPathOfOleStream(bytes);
}
