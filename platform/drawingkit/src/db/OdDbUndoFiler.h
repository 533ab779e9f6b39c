#pragma once
// The filer of an undo step. A step is a run of entries, each naming the
// object it belongs to:
//   kind (1 byte), handle (8 bytes), length (4 bytes), data
// kinds: a snapshot of the object's state (its erased flag, then its binary
// filing), a partial-undo record the object wrote itself, the creation of
// the object, the undone creation, and the mark of a step recorded as one
// group (blockUndoRecording). Writes that come with no entry open
// begin a partial record of the drawing itself.
#include "OdDbDwgStreamFiler.h"
#include "OdMemoryStream.h"

class OdDbStub;

class OdDbUndoFiler : public OdDbDwgStreamFiler {
public:
  enum EntryKind : OdUInt8 { kSnapshot = 1, kPartial = 2, kAppended = 3, kUnappended = 4 };
  enum { kHeaderSize = 13 };

  static OdSmartPtr<OdDbUndoFiler> create(OdMemoryStream* stream, OdDbDatabase* db);
  void beginEntry(EntryKind kind, OdUInt64 handle);
  void endEntry();
  bool hasEntries() const { return m_entries > 0; }
  bool entryOpen() const { return m_open; }
  // Called when the first entry of a step is written (the step is then no
  // longer empty).
  void setOnFirstEntry(void (*fn)(void*), void* context) { m_onFirst = fn; m_onFirstContext = context; }
  void reset();

  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }

protected:
  void writeRaw(const void* buffer, OdUInt32 n) override;

private:
  OdMemoryStream* m_memory = nullptr;
  OdUInt64 m_entryStart = 0;
  OdUInt32 m_entries = 0;
  bool m_open = false;
  bool m_inHeader = false;
  void (*m_onFirst)(void*) = nullptr;
  void* m_onFirstContext = nullptr;
  std::atomic<long> m_nRefs{1};
};
