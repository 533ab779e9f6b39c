/*
 * Holds a drawing's summary texts and custom key/value pairs in memory and moves them to and from
 * the drawing. Reading takes the last saver from the database and the rest from an extended record
 * in the named objects dictionary; writing builds a result buffer chain and stores it in that
 * record. Edits in between touch only the object, so they reach the drawing when it is written
 * back.
 */
#include "OdDbDatabaseSummaryInfo.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbXrecord.h"
#include "OdResBuf.h"
#include "OdError.h"

namespace {

const wchar_t* const kRecord = L"DWGPROPS";
const wchar_t* const kCookie = L"DWGPROPS COOKIE";
// The group codes of the record's texts; each custom pair is one text
// "key=value" of the codes from 300 on.
enum { kTitle = 2, kSubject = 3, kAuthor = 4, kComments = 6, kKeywords = 7, kCustom = 300 };

} // namespace

// No check for a key already present: duplicates are kept, and lookups by key see the first one.
void OdDbDatabaseSummaryInfo::addCustomSummaryInfo(const OdString& key, const OdString& value)
{
  m_custom.emplace_back(key, value);
}

// Keys match without regard to case, so "Project" finds "PROJECT"; -1 means no match, which the
// methods taking an index refuse.
int OdDbDatabaseSummaryInfo::indexOf(const OdString& key) const
{
  for (size_t i = 0; i < m_custom.size(); ++i)
    if (m_custom[i].first.iCompare(key) == 0)
      return int(i);
  return -1;
}

bool OdDbDatabaseSummaryInfo::deleteCustomSummaryInfo(int index)
{
  if (index < 0 || index >= numCustomInfo())
    return false;
  // Later pairs move down by one: after index 1 is deleted, the old index 2 is the new 1.
  m_custom.erase(m_custom.begin() + index);
  return true;
}

bool OdDbDatabaseSummaryInfo::deleteCustomSummaryInfo(const OdString& key)
{
  return deleteCustomSummaryInfo(indexOf(key));
}

bool OdDbDatabaseSummaryInfo::getCustomSummaryInfo(int index, OdString& key, OdString& value) const
{
  if (index < 0 || index >= numCustomInfo())
    return false;
  key = m_custom[size_t(index)].first;
  value = m_custom[size_t(index)].second;
  return true;
}

bool OdDbDatabaseSummaryInfo::setCustomSummaryInfo(int index, const OdString& key, const OdString& value)
{
  if (index < 0 || index >= numCustomInfo())
    return false;
  m_custom[size_t(index)] = {key, value};
  return true;
}

bool OdDbDatabaseSummaryInfo::getCustomSummaryInfo(const OdString& key, OdString& value) const
{
  OdString found;
  return getCustomSummaryInfo(indexOf(key), found, value);
}

bool OdDbDatabaseSummaryInfo::setCustomSummaryInfo(const OdString& key, const OdString& value)
{
  const int i = indexOf(key);
  // The stored spelling of the key is kept; only the value changes. A key not found is refused,
  // not added.
  return i >= 0 && setCustomSummaryInfo(i, m_custom[size_t(i)].first, value);
}

// Pairs are appended to those already held, so call it on a fresh object, as oddbGetSummaryInfo
// does.
void OdDbDatabaseSummaryInfo::read(OdDbDatabase* db)
{
  if (!db)
    return;
  // Taken before the record is looked up, so it is set even in a drawing without one.
  m_lastSavedBy = db->getLASTSAVEDBY();
  OdDbDictionaryPtr names = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
  if (names.isNull())
    return;
  OdDbXrecordPtr record = OdDbXrecord::cast(names->getAt(kRecord, OdDb::kForRead).get());
  if (record.isNull())
    return;
  for (OdResBufPtr rb = record->rbChain(); !rb.isNull(); rb = rb->next()) {
    const OdString text = rb->getString();
    switch (rb->restype()) {
    case kTitle: m_title = text; break;
    case kSubject: m_subject = text; break;
    case kAuthor: m_author = text; break;
    case kComments: m_comments = text; break;
    case kKeywords: m_keywords = text; break;
    default:
      if (rb->restype() >= kCustom && rb->restype() < kCustom + 10) {
        const int at = text.find(L'=');
        // The first "=" splits the text: "a=b=c" gives key "a" and value "b=c". A text without
        // "=", or starting with it, is skipped.
        if (at > 0)
          m_custom.emplace_back(text.left(at), text.mid(at + 1));
      }
    }
  }
}

void OdDbDatabaseSummaryInfo::write(OdDbDatabase* db) const
{
  if (!db)
    throw OdError(eNoDatabase);
  // A fact of the file, not an edit: no step to undo.
  if (db->getLASTSAVEDBY() != m_lastSavedBy)
    odDbSetLASTSAVEDBY(*db, m_lastSavedBy, false);
  // The cookie leads the chain under code 1, which read() passes over.
  OdResBufPtr head = OdResBuf::newRb(1, OdString(kCookie));
  OdResBuf* tail = head.get();
  auto add = [&](int code, const OdString& text) {
    OdResBufPtr rb = OdResBuf::newRb(code, text);
    tail->setNext(rb.get());
    tail = rb.get();
  };
  add(kTitle, m_title);
  add(kSubject, m_subject);
  add(kAuthor, m_author);
  add(kComments, m_comments);
  add(kKeywords, m_keywords);
  // A key holding "=" would read back cut; such a pair is not kept.
  int code = kCustom;
  for (auto const& pair : m_custom)
    if (pair.first.find(L'=') < 0 && !pair.first.isEmpty())
      add(code < kCustom + 9 ? code++ : code, pair.first + L"=" + pair.second);
  OdDbDictionaryPtr names = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (names.isNull())
    throw OdError(eNullObjectId);
  OdDbXrecordPtr record = OdDbXrecord::cast(names->getAt(kRecord, OdDb::kForWrite).get());
  const bool empty = m_title.isEmpty() && m_subject.isEmpty() && m_author.isEmpty() && m_comments.isEmpty() &&
                     m_keywords.isEmpty() && m_custom.empty();
  // With nothing to say no record is created, but an existing one is still rewritten, so cleared
  // texts don't linger.
  if (record.isNull() && empty)
    return;
  if (record.isNull()) {
    record = OdDbXrecord::createObject();
    names->setAt(kRecord, record.get());
  }
  record->setFromRbChain(head.get());
}

OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* db)
{
  OdDbDatabaseSummaryInfoPtr info = OdRxObjectImpl<OdDbDatabaseSummaryInfo>::createObject();
  info->read(db);
  return info;
}

void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* info, OdDbDatabase* db)
{
  if (!info)
    throw OdError(eNullObjectPointer);
  info->write(db);
}
