#pragma once
// The tables of one host interface object by the words LISP programs use
// ("LAYER", "BLOCK", "GROUP", ...): a word's symbol table or dictionary,
// records found, made, renamed and removed by name, and the cursor of each
// table that the step-by-step queries (tblnext, dictnext) move. A cursor
// keeps two ids only, so a walk may be left half-way at no cost; each step
// scans its table from the start to where it stood.
#include <CJxString.h>
#include <OdArray.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbObjectId.h>
#include <OdDbSymbolTableIterator.h>
#include <map>

class CJxAPI;
class CJxDatabase;
class OdDbDictionary;
class OdDbSymbolTable;
class OdRxClass;

// The cursor of one table: the record it stands on (null: past the last).
template <class T> class CKrtIterator {
public:
  CKrtIterator() = default;
  explicit CKrtIterator(const OdDbObjectId& table, const OdDbObjectId& current = OdDbObjectId())
    : m_table(table), m_current(current)
  {
  }
  void rewind();
  void next();
  // A kit iterator of the table standing on current (done when the table
  // no longer holds it).
  T GetCurrentIterator(const OdDbObjectId& table, const OdDbObjectId& current) const;
  const OdDbObjectId& table() const { return m_table; }
  const OdDbObjectId& current() const { return m_current; }

private:
  OdDbObjectId m_table;
  OdDbObjectId m_current;
};

typedef CKrtIterator<OdSmartPtr<OdDbSymbolTableIterator> > CKrtSymbolCursor;
typedef CKrtIterator<OdSmartPtr<OdDbDictionaryIterator> > CKrtDictionaryCursor;

class CKRTTableUtils {
public:
  explicit CKRTTableUtils(CJxAPI* owner);
  virtual ~CKRTTableUtils();
  CKRTTableUtils(const CKRTTableUtils&) = delete;
  CKRTTableUtils& operator=(const CKRTTableUtils&) = delete;

  // Fills the table names for the drawing (nothing without one); the
  // named objects dictionary gets an empty "APPDATA" dictionary when it has
  // none.
  virtual void SetDatabase(CJxDatabase* database);
  // The table of a name (case ignored): 5100, else -5001 and the null id.
  virtual int GetTableByName(const CJxString& name, OdDbObjectId& table);
  // The record of the name in a symbol table or the entry of the key in a
  // dictionary: 5100, else -5001; with setCursor the table's cursor then
  // stands on it (past the end when there is none).
  virtual int FindRecord(const OdDbObjectId& table, const CJxString& name, OdDbObjectId& record, bool setCursor);
  virtual int RenameRecord(const OdDbObjectId& dictionary, const CJxString& oldKey, const CJxString& newKey);
  virtual int AddDictionaryRecord(const OdDbObjectId& dictionary, const CJxString& key, const OdDbObjectId& object);
  virtual int DeleteDictionaryRecord(const OdDbObjectId& dictionary, const CJxString& key, OdDbObjectId& removed);
  // The next record of a table (rewinding for rewind > 0; the first walk of
  // a table starts at its first record); the null id past the last. The
  // block table never gives the model or a paper space.
  virtual OdDbObjectId FindNextSymbolRecord(const OdDbObjectId& table, int rewind);
  virtual OdDbObjectId FindNextDictionaryRecord(const OdDbObjectId& table, int rewind);
  OdDbObjectId FindNextDictionaryRecord(const OdDbObjectId& table, bool rewind);
  // A new record of the table's class, named and added (or stored under
  // the key): 5100 with its id, else -5001.
  virtual int CreateRecord(const OdDbObjectId& owner, const CJxString& tableName, const CJxString& recordName,
                           OdDbObjectId& record);
  virtual int GetTableRecords(const OdDbObjectId& table, OdArray<OdDbObjectId>& ids);
  virtual int GetNamedDictionaryId(OdDbObjectId& id);
  // The class of the records of a table name (upper case exactly).
  int GetRecordClassByTableName(const CJxString& name, OdRxClass*& cls) const;
  int FindSymRecord(OdDbSymbolTable* table, const CJxString& name, OdDbObjectId& record, bool setCursor);
  int FindDictRecord(OdDbDictionary* dictionary, const CJxString& name, OdDbObjectId& record, bool setCursor);
  // Forgets the table names and every cursor.
  void Clear();

  template <class T>
  OdDbObjectId FindNextRecord(const OdDbObjectId& table, bool rewind, std::map<OdDbObjectId, CKrtIterator<T> >& cursors);
  template <class T>
  void ReplaceRecord(const OdDbObjectId& table, const CKrtIterator<T>& cursor,
                     std::map<OdDbObjectId, CKrtIterator<T> >& cursors);

  // Wide strings ignoring case.
  struct string_compare {
    bool operator()(const wchar_t* a, const wchar_t* b) const;
  };

private:
  CJxAPI* m_owner;
  std::map<const wchar_t*, OdDbObjectId, string_compare> m_tables;
  std::map<OdDbObjectId, CKrtDictionaryCursor> m_dictionaryCursors;
  std::map<OdDbObjectId, CKrtSymbolCursor> m_symbolCursors;
};
