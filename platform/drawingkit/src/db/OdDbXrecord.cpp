/*
 * Keeps a record's data as a flat list of code and value pairs and lets callers address it by
 * item, where a point of two or three pairs counts as one. An index of item starts is built on
 * first use and dropped when the data changes, except that appending extends it. Edits by item go
 * through replacePairs, which also writes the undo step that applyPartialUndo reads back and runs
 * through replacePairs again.
 */
#include "OdDbXrecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbDatabase.h"
#include "OdError.h"

KIT_RX_DEFINE_DXF(OdDbXrecord, OdDbObject, KIT_RX_CREATOR(OdDbXrecord), L"XRECORD", nullptr)

OdResBufPtr OdDbXrecord::rbChain() const
{
  assertReadEnabled();
  return m_data.toResBuf();
}

namespace {

const OdInt16 kReplaceItems = 1;

// Throws at the first pair a record may not hold, so callers run it before they change anything.
// Codes below 1 are refused, and so is 1000, while 1002 with "{" passes. A null chain passes as
// empty.
void checkItems(const OdResBuf* pRb)
{
  for (const OdResBuf* rb = pRb; rb; rb = rb->next().get())
    // Extended-data codes are refused, but for the braces 1002 "{" and "}"
    // that group items, which records of other programs hold too.
    if (rb->restype() < 1 ||
        (rb->restype() >= 1000 && rb->restype() <= 1071 &&
         !(rb->restype() == 1002 && (rb->getString() == OdString(L"{") || rb->getString() == OdString(L"}")))))
      throw OdError(eInvalidResBuf);
}

// Where the item that begins at pair i ends: a point's coordinates follow
// its first code as the chain joins them.
size_t itemEnd(const OdDbDxfPairs& pairs, size_t i)
{
  // Codes 10, 20, 30 make one item of three pairs; 10, 20 followed by 40 make one of two; 10
  // followed by 40 stands alone.
  const int code = pairs.code(i);
  size_t end = i + 1;
  if (odDxfIsPointCode(code) && end < pairs.size() && pairs.code(end) == code + 10) {
    ++end;
    if (end < pairs.size() && pairs.code(end) == code + 20)
      ++end;
  }
  return end;
}

// Control strings, and texts of a single opening brace, which readers of
// the record take for a group's start.
bool isControl(const OdDbDxfPairs& pairs, size_t i)
{
  return pairs.code(i) == 1002 || (pairs.textLength(i) == 1 && pairs.textData(i)[0] == '{');
}

} // namespace

void OdDbXrecord::setFromRbChain(const OdResBuf* pRb)
{
  checkItems(pRb);
  assertWriteEnabled();
  m_data.clear();
  m_data.fromResBuf(pRb);
  forgetIndex();
}

// Const, yet it fills the cached starts and the control count, so it costs a full walk only after
// forgetIndex. Whatever reads m_starts or m_controls has to call it first.
void OdDbXrecord::index() const
{
  if (m_indexed)
    return;
  m_starts.clear();
  m_controls = 0;
  for (size_t i = 0; i < m_data.size(); i = itemEnd(m_data, i)) {
    m_starts.push_back(OdUInt32(i));
    if (isControl(m_data, i))
      ++m_controls;
  }
  m_indexed = true;
}

int OdDbXrecord::itemCount() const
{
  assertReadEnabled();
  index();
  return int(m_starts.size());
}

OdResBufPtr OdDbXrecord::itemAt(int at) const
{
  assertReadEnabled();
  index();
  if (at < 0 || size_t(at) >= m_starts.size())
    throw OdError(eInvalidIndex);
  const size_t first = m_starts[size_t(at)];
  return m_data.toResBuf(first, itemEnd(m_data, first));
}

bool OdDbXrecord::hasControlStrings() const
{
  assertReadEnabled();
  index();
  return m_controls > 0;
}

void OdDbXrecord::replaceItems(int at, int count, const OdResBuf* pChain)
{
  assertReadEnabled();
  index();
  const int items = int(m_starts.size());
  // Comparing count with items - at avoids the sum at + count, which could overflow. With at equal
  // to items only a count of 0 passes, which appends.
  if (at < 0 || count < 0 || at > items || count > items - at)
    throw OdError(eInvalidIndex);
  checkItems(pChain);
  OdDbDxfPairs added;
  added.fromResBuf(pChain);
  replacePairs(at, count, added);
}

// Expects a current index and a checked range, since it turns item numbers into pair positions
// through m_starts. A position past the last item stands for the end of the data.
void OdDbXrecord::replacePairs(int at, int count, const OdDbDxfPairs& added)
{
  const size_t first = size_t(at) < m_starts.size() ? m_starts[size_t(at)] : m_data.size();
  const size_t last = size_t(at + count) < m_starts.size() ? m_starts[size_t(at + count)] : m_data.size();

  // The step keeps what goes and how many items come in its place.
  assertWriteEnabled(false, true);
  if (OdDbDatabase* db = database())
    if (OdDbDwgFiler* undo = db->undoFiler()) {
      OdDbDxfPairs replaced;
      replaced.append(m_data, first, last);
      // applyPartialUndo reads these in the same order, once the class has been matched. Replacing
      // 2 items at 3 with 5 new ones records 3, 5 and the 2 old items; undoing then puts those 2
      // in place of the 5.
      undo->wrAddress(desc());
      undo->wrInt16(kReplaceItems);
      undo->wrInt32(at);
      int addedItems = 0;
      for (size_t i = 0; i < added.size(); i = itemEnd(added, i))
        ++addedItems;
      undo->wrInt32(addedItems);
      replaced.dwgOut(undo);
    }

  // Taken before the data grows, as the comparison would fail afterwards. Appending moves no
  // earlier item, so the index is extended and a run of appends needs no full walk each time.
  const bool appending = first == m_data.size();
  m_data.replace(first, last, added);
  if (!appending) {
    forgetIndex();
    return;
  }
  for (size_t i = 0; i < added.size(); i = itemEnd(added, i)) {
    m_starts.push_back(OdUInt32(first + i));
    if (isControl(added, i))
      ++m_controls;
  }
}

void OdDbXrecord::applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass)
{
  if (pClass != desc()) {
    OdDbObject::applyPartialUndo(pFiler, pClass);
    return;
  }
  if (pFiler->rdInt16() != kReplaceItems)
    return;
  const int at = pFiler->rdInt32();
  const int count = pFiler->rdInt32();
  OdDbDxfPairs replaced;
  replaced.dwgIn(pFiler);
  index();
  // The numbers come from the filer, so they are checked against the present items before
  // replacePairs relies on them.
  if (at < 0 || count < 0 || size_t(at) > m_starts.size() || size_t(count) > m_starts.size() - size_t(at))
    throw OdError(eInvalidFiler);
  replacePairs(at, count, replaced);
}

void OdDbXrecord::setMergeStyle(OdDb::DuplicateRecordCloning style) { assertWriteEnabled(); m_mergeStyle = OdInt16(style); }

void OdDbXrecord::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbObject::dxfInClearLists(pFiler);
  // The items behind the marker are the record's data, all of it.
  m_data.clear();
  forgetIndex();
}

OdResult OdDbXrecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbXrecord");
  bool first = true;
  // Every item is the record's, subclass markers and all, up to its
  // extended data.
  while (!pFiler->atEOF()) {
    const int code = pFiler->nextItem();
    // Only a 280 in first place is the merge style; a later one is ordinary data.
    if (first && code == 280) {
      m_mergeStyle = pFiler->rdInt16();
      first = false;
      continue;
    }
    first = false;
    m_data.append(code, pFiler->rdText());
  }
  forgetIndex();
  return eOk;
}

void OdDbXrecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbXrecord");
  pFiler->wrInt16(280, m_mergeStyle);
  m_data.dxfOut(pFiler);
}

OdResult OdDbXrecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  // Merge style, then data: the order dwgOutFields writes.
  m_mergeStyle = pFiler->rdInt16();
  m_data.dwgIn(pFiler);
  forgetIndex();
  return res;
}

void OdDbXrecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrInt16(m_mergeStyle);
  m_data.dwgOut(pFiler);
}
