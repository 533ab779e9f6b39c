#pragma once
// The entity maker of one host interface object: makes drawing objects from
// entity data lists (entmake), one list per call. A simple entity is made at
// once; a polyline (POLYLINE, VERTEX..., SEQEND), a block reference with
// attributes (INSERT, ATTRIB..., SEQEND) and a block definition (BLOCK, its
// members, ENDBLK) arrive as sequences whose state the maker keeps between
// calls. Every object made gets its list applied through ModifyEntityW, the
// guarded application of a list that entmod uses too.
#include <CJxString.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbObjectId.h>
#include <krt_resbuf.h>
#include <map>
#include <vector>

class CJxAPIImpl;
class OdRxClass;

class CJxEntityMaker {
public:
  // The mode word: a kind in bits 0-7 (1 an entity or object, 2 a table
  // record, 3 DIMENSION, 4 VERTEX, 5 ATTRIB, 6 SEQEND, 7 ENDBLK, 8 POLYLINE,
  // 9 INSERT, 10 BLOCK) and the open sequences.
  typedef unsigned int _MakeMode;
  enum : unsigned int { kPolylineOpen = 0x100, kInsertOpen = 0x1000, kBlockOpen = 0x10000, kKindMask = 0xFF };

  // One stored list with its sub-lists (a polyline's VERTEX lists, an
  // insert's ATTRIB lists); copies are deep.
  class CJxBlockEntity {
  public:
    enum Type { kEntity = 1, kPolyline = 2, kDimension = 3, kInsert = 4 };
    CJxBlockEntity() = default;
    explicit CJxBlockEntity(CJxAPIImpl* api) : m_api(api) {}
    // Adopts the list, and copies the pointers of the sub-lists given.
    CJxBlockEntity(CJxAPIImpl* api, Type type, krt_resbufW* list, const std::vector<krt_resbufW*>* subLists);
    CJxBlockEntity(const CJxBlockEntity& other);
    CJxBlockEntity& operator=(const CJxBlockEntity& other);
    ~CJxBlockEntity();
    Type type() const { return m_type; }
    krt_resbufW* list() const { return m_list; }
    std::vector<krt_resbufW*>& subLists() { return m_subLists; }
    const std::vector<krt_resbufW*>& subLists() const { return m_subLists; }

  private:
    void copyFrom(const CJxBlockEntity& other);
    void free();
    CJxAPIImpl* m_api = nullptr;
    Type m_type = kEntity;
    krt_resbufW* m_list = nullptr;
    std::vector<krt_resbufW*> m_subLists;
  };

  explicit CJxEntityMaker(CJxAPIImpl* owner);
  virtual ~CJxEntityMaker();
  CJxEntityMaker(const CJxEntityMaker&) = delete;
  CJxEntityMaker& operator=(const CJxEntityMaker&) = delete;

  // --- one call of entmake: the kind of the list, then one step
  int GetMakeModeW(const krt_resbufW* list, _MakeMode* mode);
  int SetMakeMode(const _MakeMode& mode);
  _MakeMode GetMakeMode() const { return m_mode; }
  const krt_resbufW* GetMakeResBufW() const { return m_makeList; }
  void SetMakeResBufW(const krt_resbufW* list) { m_makeList = list; }
  OdDbObjectId& GetMakeEntity() { return m_made; }
  const OdDbObjectId& GetMakeEntity() const { return m_made; }
  void SetMakeEntity(const OdDbObjectId& id) { m_made = id; }
  // Forgets the sequence state (the drawing went).
  void Clear();

  // --- the steps (on the make list)
  int DoEntityNormal();
  int DoEntityDimension();
  int DoPolylineBegin();
  int DoPolylineVertex();
  int DoPolylineEnd();
  int DoInsertBegin();
  int DoInsertAttribute();
  int DoInsertEnd();
  int DoBlockBegin();
  int DoBlockEntity();
  int DoBlockDimension();
  int DoBlockEnd();
  int DoBlock(_MakeMode& mode);
  int DoPolyline(_MakeMode& mode);
  int DoInsert(_MakeMode& mode);
  int DoEntity(_MakeMode& mode);
  void DoPurge() {}

  // --- one object from one list
  int MakeEntityW(const krt_resbufW* list, OdDbObjectId owner, OdSmartPtr<OdDbObject>& object, OdDbObjectId& id);
  int MakeDimensionW(const krt_resbufW* list, const OdDbObjectId& owner, OdDbObjectId& id);
  int GetRxClassByDXFName(const CJxString& name, OdSmartPtr<OdRxClass>& cls);

  // Applies a list to an existing object inside a transaction of its
  // drawing, keeping its owner: 5100, or -5001 when the kit refused the list
  // (ERRNO 33 for an application that is not registered).
  int ModifyEntityW(krt_resbufW* list, OdSmartPtr<OdDbObject> object, bool merge);

  // The string of the list's group-0 item in upper case, or of its group-2
  // item as it is: 5100, the lookup's code without the item, -5001 when
  // its string is null.
  static int GetDXFName(const krt_resbufW* list, CJxString& name);
  static int GetBlockName(const krt_resbufW* list, CJxString& name);
  // Wide strings ignoring case.
  struct string_compare {
    bool operator()(const wchar_t* a, const wchar_t* b) const;
  };

private:
  OdDbObjectId CurrentSpace() const;
  OdDbDatabase* Database() const;
  // A copy of a list by the owner's builder; null when it fails.
  krt_resbufW* Copy(const krt_resbufW* list) const;
  // The list behind its first item (what is applied to an object).
  static krt_resbufW* Behind(krt_resbufW* list) { return list ? list->rbnext : nullptr; }
  // Applies a copy of the list (from its second item, or whole) to the object.
  int Apply(const krt_resbufW* list, OdDbObject* object, bool whole, bool merge);
  // The objects of the polyline and vertex kinds by a list's flags.
  OdDbEntityPtr NewPolyline(const krt_resbufW* list) const;
  OdDbEntityPtr NewVertex(const krt_resbufW* list) const;
  OdDbEntityPtr NewReference(const krt_resbufW* list, bool& named) const;
  // Appends a vertex to a polyline when their kinds agree.
  static void AppendVertex(OdDbEntity* polyline, OdDbEntity* vertex);
  static void AppendOwned(OdDbEntity* polyline, OdDbEntity* vertex);
  // Makes one stored member into the record; false when it failed.
  bool MakeMember(const CJxBlockEntity& member, const OdDbObjectId& record);
  void EraseMade(const std::vector<OdDbObjectId>& ids);
  void AbandonBlock();

  std::map<const wchar_t*, _MakeMode, string_compare> m_modes;
  CJxAPIImpl* m_api;
  const krt_resbufW* m_makeList = nullptr;
  OdDbObjectId m_made;
  _MakeMode m_mode = 0;
  OdDbBlockTableRecordPtr m_blockRecord;
  krt_resbufW* m_blockHeader = nullptr;
  std::vector<CJxBlockEntity> m_blockMembers;
  OdDbEntityPtr m_polyline;
  CJxBlockEntity* m_polylineLists = nullptr;
  CJxBlockEntity* m_blockPolyline = nullptr;
  OdDbObjectId m_insert;
  std::vector<krt_resbufW*> m_attributeLists;
  CJxBlockEntity* m_blockInsert = nullptr;
  std::map<CJxString, OdRxClass*> m_classes;
};
