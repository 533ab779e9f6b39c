#pragma once
// Writes objects as the group-code pairs of an ASCII DXF file, into a
// buffer that goes to the stream in large pieces.
#include "OdDbDxfFiler.h"
#include "OdDbDxfCodec.h"
#include "OdDbModelerSection.h"
#include "OdStreamBuf.h"
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The bytes of the file, gathered in a large buffer that goes to the stream
// when it is full.
class OdDbOutBuffer {
public:
  explicit OdDbOutBuffer(OdStreamBuf* stream, size_t capacity = size_t(1) << 20);
  // Room for n bytes at the answer; commit the end of what was written.
  char* room(size_t n) { return size_t(m_end - m_p) >= n ? m_p : makeRoom(n); }
  void commit(char* end) { m_p = end; }
  void append(const char* s, size_t n) { char* p = room(n); std::memcpy(p, s, n); m_p = p + n; }
  void append(const std::string& s) { append(s.data(), s.size()); }
  void push(char c) { if (m_p == m_end) makeRoom(1); *m_p++ = c; }
  void flush();
  // The bytes taken so far, those gone to the stream included.
  size_t total() const { return m_flushed + size_t(m_p - m_data.get()); }

private:
  char* makeRoom(size_t n);
  OdStreamBuf* m_stream;
  size_t m_flushed = 0;
  std::unique_ptr<char[]> m_data;
  size_t m_capacity;
  char* m_p;
  char* m_end;
};

class OdDbDxfWriteFiler : public OdDbDxfFiler {
public:
  OdDbDxfWriteFiler(OdDbDatabase* db, OdStreamBuf* stream, const OdDbDxfCodec& codec, OdDb::DwgVersion version, int precision,
                    size_t bufferBytes = size_t(1) << 20);
  ~OdDbDxfWriteFiler() override;

  FilerType filerType() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_db; }
  OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintVer = nullptr) const override;
  int precision() const override { return m_precision; }

  bool atEOF() override { return true; }
  bool atEndOfObject() override { return true; }
  using OdDbDxfFiler::atSubclassData;
  bool atSubclassData(const OdChar*) override { return false; }
  bool atSubclassMarker() override { return false; }
  bool atExtendedData() override { return false; }
  bool atEmbeddedObjectStart() override { return false; }
  int nextItem() override { return -1; }
  void pushBackItem() override {}
  int currentCode() const override { return -1; }
  OdString rdString() override { writeOnly(); }
  bool rdBool() override { writeOnly(); }
  OdInt8 rdInt8() override { writeOnly(); }
  OdInt16 rdInt16() override { writeOnly(); }
  OdInt32 rdInt32() override { writeOnly(); }
  OdInt64 rdInt64() override { writeOnly(); }
  double rdDouble() override { writeOnly(); }
  OdGePoint2d rdPoint2d() override { writeOnly(); }
  OdGePoint3d rdPoint3d() override { writeOnly(); }
  OdDbHandle rdHandle() override { writeOnly(); }
  OdDbObjectId rdObjectId() override { writeOnly(); }
  void rdBinaryChunk(std::vector<OdUInt8>&) override { writeOnly(); }
  std::string rdText() override { writeOnly(); }
  bool keepItem(bool) override { writeOnly(); }
  OdUInt64 itemPosition() const override { return 0; }

  void wrString(int groupCode, const OdString& value) override;
  void wrString(int groupCode, const OdChar* value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, OdInt8 value) override;
  void wrInt16(int groupCode, OdInt16 value) override;
  void wrInt32(int groupCode, OdInt32 value) override;
  void wrInt64(int groupCode, OdInt64 value) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) override;
  void wrHandle(int groupCode, const OdDbHandle& value) override;
  // A reference to an object not of the drawing being written (of another
  // drawing, of one closed or gone) is written as no reference.
  void wrObjectId(int groupCode, const OdDbObjectId& id) override;
  void wrSymbolName(int groupCode, const OdDbObjectId& id) override;
  // Whether the stub is one of the drawing being written.
  bool isOwnStub(const OdDbStub* stub);
  void wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes) override;
  void wrText(int groupCode, const std::string& utf8Value) override;
  bool includesDefaultValues() const override { return false; }
  OdDbObject* currentObject() const override { return m_object; }
  void setCurrentObject(OdDbObject* obj) override;

  // Whether a pair of the group goes to the file: a file of a version
  // before R2000 leaves out what later versions added (line weights, plot
  // styles, true colours, transparency, materials), and one of R12 also
  // handles, owners, subclass markers, application groups and references
  // to objects, which it has none of.
  bool keeps(int groupCode) const { return m_legacy == 0 || keepsLegacy(groupCode); }

  // Plain pairs of the file's structure ("0 SECTION").
  void wrRaw(int groupCode, const char* text);
  // Bytes another filer of the same settings wrote, as they are.
  void wrBytes(const char* bytes, size_t n) { m_buf.append(bytes, n); }
  size_t bytesOut() const { return m_buf.total(); }
  const OdDbDxfCodec& codec() const { return m_codec; }
  void flush();
  // The binary forms of modeller bodies that entities made as they were
  // written, by handle, for the ACDSDATA section (OdDbModelerSection.h).
  std::unordered_map<OdUInt64, OdDbModelerSectionBody>& modelerBodies() { return m_modelerBodies; }

  void addRef() override {}
  void release() override {}

private:
  [[noreturn]] void writeOnly() const;
  bool keepsLegacy(int groupCode) const;
  // Follows the application groups (102) of an R12 file, which leaves them
  // out with all they hold; whether the pair is one of them.
  bool inLeftOutGroup(int groupCode, const OdChar* text);
  bool inLeftOutGroup(int groupCode, const std::string& text);
  void code(int groupCode);
  void text(const OdChar* s, size_t n);
  void markerSeen(const OdChar* name, size_t n);
  void number(double value, int precision);
  void endLine() { m_buf.push('\n'); }
  void flushKept(int tag, bool all);

  OdDbDatabase* m_db;
  OdStreamBuf* m_stream;
  OdDbDxfCodec m_codec;
  OdDb::DwgVersion m_version;
  int m_precision;
  OdDbOutBuffer m_buf;
  std::string m_scratch;
  std::unordered_map<const OdDbStub*, std::string> m_names;
  const OdDbStub* m_lastNameStub = nullptr;
  // The last stub block found to be the drawing's (its blocks stay while it
  // is written).
  const void* m_ownBlock = nullptr;
  const std::string* m_lastName = nullptr;
  OdDbObject* m_object = nullptr;
  // 0 for R2000 and later, 1 for R13 and R14, 2 for R12; the depth of the
  // application groups an R12 file is leaving out.
  int m_legacy = 0;
  int m_leftOutDepth = 0;
  int m_tag = 0;
  std::vector<char> m_flushed;
  std::unordered_map<OdUInt64, OdDbModelerSectionBody> m_modelerBodies;
};
