#include "OdDbAsciiDxfFormat.h"
#include "OdDbMappedText.h"
#include "OdDbObjectPool.h"
#include "OdDbDxfLoader.h"
#include "OdDbDatabase.h"
#include "OdDbDxfWriter.h"
#include "OdError.h"
#include "OdMemoryStream.h"
#include <memory>
#include <cstring>
#include <string>

int OdDbAsciiDxfFormat::recognize(const char* head, size_t length) const
{
  size_t i = 0;
  if (length >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0)
    i = 3;
  while (i < length && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
    ++i;
  // A group code, then its value on the next line: "0" and SECTION, or a
  // comment (999).
  size_t d = i;
  while (d < length && head[d] >= '0' && head[d] <= '9')
    ++d;
  if (d == i)
    return 0;
  const std::string code(head + i, d - i);
  while (d < length && (head[d] == ' ' || head[d] == '\t' || head[d] == '\r'))
    ++d;
  if (d >= length || head[d] != '\n')
    return 0;
  ++d;
  if (code == "999")
    return 80;
  if (code != "0")
    return 0;
  while (d < length && (head[d] == ' ' || head[d] == '\t'))
    ++d;
  if (length - d >= 7 && std::memcmp(head + d, "SECTION", 7) == 0)
    return 90;
  if (length - d >= 3 && std::memcmp(head + d, "EOF", 3) == 0)
    return 60;
  return 0;
}

void OdDbAsciiDxfFormat::read(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo) const
{
  const OdUInt64 start = pStream->tell();
  const OdUInt64 length = pStream->length();
  const OdUInt64 size = length > start ? length - start : 0;
  if (size > (OdUInt64(1) << 34))
    throw OdError(eOutOfMemory, L"The DXF file is too large");
  // The drawing's objects take about as much memory as its text.
  OdDbObjectPool::Ahead ahead{size_t(size)};
  // The mapping outlives the reader, which points into it.
  OdDbMappedText mapped;
  OdDbDxfLoader loader(pDb, pAuditInfo);
  loader.setGivenCodePage(OdDbReadCodePage::current());
  // A stream in memory is read where it lies.
  if (OdMemoryStream* memory = dynamic_cast<OdMemoryStream*>(pStream)) {
    loader.load(reinterpret_cast<const char*>(memory->data()) + start, size_t(size));
    return;
  }
  // A stream backed by a file of the file system (the kit's own, or a
  // host's that answers its descriptor) is mapped rather than copied.
  if (size > 0 && mapped.map(pStream->fileDescriptor(), length, start)) {
    loader.setMappedText(&mapped);
    const OdError cut(eDxfPartiallyRead, L"The DXF file was cut short while it was read");
    try {
      loader.load(mapped.data(), mapped.size());
    } catch (const OdError&) {
      if (mapped.wasCut())
        throw cut;
      throw;
    }
    if (mapped.wasCut())
      throw cut;
    return;
  }
  std::unique_ptr<char[]> text(new char[size_t(size) + 1]);
  OdUInt64 done = 0;
  while (done < size) {
    const OdUInt32 n = OdUInt32(std::min<OdUInt64>(size - done, 1u << 30));
    pStream->getBytes(text.get() + done, n);
    done += n;
  }
  loader.load(text.get(), size_t(size));
}

void OdDbAsciiDxfFormat::write(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, int precision) const
{
  OdDbDxfWriter::write(pDb, pStream, version, precision);
}
