#pragma once
// The host interface's DXF filer over a chain of result buffers (items of
// krt_resbufW). Writing (an object's dxfOut, entget), every group becomes
// one item made by the filer's host interface object: a point one item of
// three coordinates, an object reference an entity name, the extended data
// headed by a -3 item. Reading (dxfIn, entmod and entmake), the object
// takes its groups from the chain; a point item may be followed by its y
// and z as items of their own (the older form), which are taken with it.
#include <CJxBagFiler.h>
#include <string>

class CJxAPIImpl;

class CJxBagFilerImpl : public CJxBagFiler {
  KIT_RX_DECLARE(CJxBagFilerImpl)
public:
  CJxBagFilerImpl();
  ~CJxBagFilerImpl() override;

  // --- set-up (the host interface object is the current one, JXAPIIMPL(),
  // unless setHost names another)
  void init(OdDbDatabase* database, int version, krt_resbufW* chain) override;
  void setIncludesDefaultValues(bool include) override { m_defaults = include; }
  void setHost(CJxAPIImpl* api) { m_api = api; }
  krt_resbufW* getResBuf() const override { return m_first; }
  krt_resbufW* getCurrentResBuf() const override { return m_cursor; }
  // The written chain, which the caller then owns (the filer forgets it).
  krt_resbufW* takeResBuf();

  OdDbDatabase* database() const override { return m_db; }
  OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintVer = nullptr) const override;
  bool includesDefaultValues() const override { return m_defaults; }
  int precision() const override { return kDfltPrec; }
  OdDbObject* currentObject() const override { return m_object; }
  void setCurrentObject(OdDbObject* object) override;

  // --- reading
  bool atEOF() override;
  bool atEndOfObject() override;
  using OdDbDxfFiler::atSubclassData;
  bool atSubclassData(const OdChar* subClassName) override;
  bool atSubclassMarker() override;
  bool atExtendedData() override;
  bool atEmbeddedObjectStart() override;
  int nextItem() override;
  void pushBackItem() override;
  int currentCode() const override;
  OdString rdString() override;
  bool rdBool() override;
  OdInt8 rdInt8() override;
  OdInt16 rdInt16() override;
  OdInt32 rdInt32() override;
  OdInt64 rdInt64() override;
  double rdDouble() override;
  // Entity lists hold angles in radians, so they pass unchanged.
  double rdAngle() override { return rdDouble(); }
  OdGePoint2d rdPoint2d() override;
  OdGePoint3d rdPoint3d() override;
  OdDbHandle rdHandle() override;
  OdDbObjectId rdObjectId() override;
  void rdBinaryChunk(std::vector<OdUInt8>& bytes) override;
  std::string rdText() override;
  void rdSymbolId(OdDb::SymbolTableKind table, OdDbObjectId& target) override;
  bool keepItem(bool force = false) override;
  OdUInt64 itemPosition() const override { return m_nextIndex; }
  bool holdsGroup(int groupCode) const override;
  // Whether items of the chain are still ahead of the reading.
  bool hasUnreadItems() const { return m_next != nullptr; }

  // --- writing
  void wrString(int groupCode, const OdString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, OdInt8 value) override;
  void wrInt16(int groupCode, OdInt16 value) override;
  void wrInt32(int groupCode, OdInt32 value) override;
  void wrInt64(int groupCode, OdInt64 value) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrAngle(int groupCode, double radians, int precision = kDfltPrec) override { wrDouble(groupCode, radians, precision); }
  void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) override;
  void wrHandle(int groupCode, const OdDbHandle& value) override;
  void wrObjectId(int groupCode, const OdDbObjectId& id) override;
  void wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes) override;
  void wrText(int groupCode, const std::string& utf8Value) override;

private:
  // The next item the reading stands before (-3 items are passed over).
  static krt_resbufW* skipMarkers(krt_resbufW* item);
  int peekCode() const { return m_next ? m_next->restype : -9999; }
  // A new item of the group code behind the last one (a -3 item first for
  // the first extended data); null when none could be made.
  krt_resbufW* append(int code);
  // The last item when it is the point whose y (code - 10) or z (code - 20)
  // the code gives; the coordinate's index then, else -1.
  int coordinateOf(int code, krt_resbufW*& point) const;
  void setNumber(krt_resbufW* item, double value);
  void setInteger(krt_resbufW* item, OdInt64 value);
  void setString(krt_resbufW* item, const OdString& value);
  void setName(krt_resbufW* item, const OdDbObjectId& id);
  int typeOf(int code) const;
  OdInt64 integerOf(const krt_resbufW* item) const;
  double numberOf(const krt_resbufW* item) const;
  // Writes the items the object keeps without modelling them of the
  // subclass before the one that begins (all left ones at the end).
  void writeKept(bool all);

  krt_resbufW* m_first = nullptr;
  krt_resbufW* m_cursor = nullptr;
  OdDbDatabase* m_db = nullptr;
  CJxAPIImpl* m_api = nullptr;
  int m_version = 31;
  bool m_defaults = false;
  bool m_reading = false;
  bool m_xdataStarted = false;
  bool m_inSubclass = false;
  krt_resbufW* m_next = nullptr;
  krt_resbufW* m_cur = nullptr;
  OdUInt64 m_nextIndex = 0, m_curIndex = 0;
  std::string m_subclass;
  OdDbObject* m_object = nullptr;
  // Writing: the tags of the subclasses whose kept items are written.
  std::vector<int> m_keptWritten;
  int m_writeTag = 0;
};
typedef OdSmartPtr<CJxBagFilerImpl> CJxBagFilerImplPtr;
