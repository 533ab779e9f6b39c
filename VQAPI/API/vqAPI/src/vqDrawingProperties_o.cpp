/*
 * Reads and edits the summary information of the parent document's drawing: its fixed text fields
 * and its custom key and value pairs. The accessors run as a lambda inside read() or change().
 * Both fetch the information from the database anew on every call, and change() also writes it
 * back. The lambda's bool becomes the 0 or 1 the caller sees, and a missing database or an OdError
 * comes out as 0. Methods that take a key or an index often read first and call change() only when
 * there is something to edit.
 */
#include "vqDrawingProperties_o.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <OdError.h>

namespace {

OdString od(QString const& text)
{
  return vqUtility::ConvertQStringToOdString(text);
}

QString qt(OdString const& text)
{
  return vqUtility::ConvertOdStringToQString(text);
}

} // namespace

vqDrawingProperties_o::vqDrawingProperties_o(vqDocument_o* document)
{
  setVqType(vqDrawingPropertiesType);
  if (document)
    setVqParent(document);
}

// Null when the parent is missing, is not a vqDocument_o or has no database. read() turns that
// into a plain false.
OdDbDatabaseSummaryInfoPtr vqDrawingProperties_o::pInfo()
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return OdDbDatabaseSummaryInfoPtr();
  return oddbGetSummaryInfo(db);
}

// The reader's own result is passed on, so a reader that returns false makes the whole call fail.
// Anything it alters in the info is not written back from here.
bool vqDrawingProperties_o::read(std::function<bool(OdDbDatabaseSummaryInfo&)> const& reader)
{
  try {
    OdDbDatabaseSummaryInfoPtr info = pInfo();
    return !info.isNull() && reader(*info);
  } catch (const OdError&) {
    return false;
  }
}

// Looks the database up itself instead of through pInfo(), because the write-back needs it as
// well. An edit that returns false ends the call before anything is put into the drawing.
bool vqDrawingProperties_o::change(std::function<bool(OdDbDatabaseSummaryInfo&)> const& edit)
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return false;
  try {
    OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db);
    if (info.isNull() || !edit(*info))
      return false;
    // No undo record of its own: the write-back joins whatever step the
    // drawing is recording, as the kit does with it.
    oddbPutSummaryInfo(info.get(), db);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

// Two objects are the same when they share a parent that is not null. Without a parent an object
// is not even the same as itself.
int vqDrawingProperties_o::IsSame(vqDrawingProperties* other)
{
  return other && getVqParent() && other->getVqParent() == getVqParent();
}

// Each use defines a pair: Author gives get_Author and put_Author. The getter writes *text only
// after the information was fetched, so a failed call leaves the caller's string alone.
#define VQ_DRAWING_TEXT(Name, Getter, Setter)                                                                         \
  int vqDrawingProperties_o::get_##Name(QString* text)                                                              \
  {                                                                                                                  \
    return text && read([&](OdDbDatabaseSummaryInfo& info) {                                                        \
             *text = qt(info.Getter());                                                                              \
             return true;                                                                                            \
           });                                                                                                       \
  }                                                                                                                  \
  int vqDrawingProperties_o::put_##Name(QString const& text)                                                        \
  {                                                                                                                  \
    return change([&](OdDbDatabaseSummaryInfo& info) {                                                              \
      info.Setter(od(text));                                                                                         \
      return true;                                                                                                   \
    });                                                                                                              \
  }

VQ_DRAWING_TEXT(Author, getAuthor, setAuthor)
VQ_DRAWING_TEXT(Keywords, getKeywords, setKeywords)
VQ_DRAWING_TEXT(Comments, getComments, setComments)
VQ_DRAWING_TEXT(Title, getTitle, setTitle)
VQ_DRAWING_TEXT(Subject, getSubject, setSubject)
#undef VQ_DRAWING_TEXT

namespace {

// The index of the pair whose key is exactly the key; -1 when none.
int exactIndex(OdDbDatabaseSummaryInfo const& info, QString const& key)
{
  for (int i = 0; i < info.numCustomInfo(); ++i) {
    OdString k, v;
    // Qt's comparison is case-sensitive, so "Rev" and "rev" are two keys here. The methods that
    // look a value up by key leave the matching to the kit.
    if (info.getCustomSummaryInfo(i, k, v) && qt(k) == key)
      return i;
  }
  return -1;
}

bool inRange(OdDbDatabaseSummaryInfo const& info, long index)
{
  // Compared as a long before the callers narrow it to int. Where long is the wider type, a huge
  // index is refused here and cannot wrap round to a small one.
  return index >= 0 && index < info.numCustomInfo();
}

// A key the drawing can keep: not empty and without "=".
bool keepableKey(QString const& key)
{
  return !key.isEmpty() && !key.contains(QLatin1Char('='));
}

} // namespace

int vqDrawingProperties_o::AddCustomProperty(QString const& key, QString const& value)
{
  // Only adding can bring in a new key, so the key is checked here and not in the setters, which
  // work on pairs already present.
  if (!keepableKey(key))
    return 0;
  return change([&](OdDbDatabaseSummaryInfo& info) {
    // An exact match is overwritten in place. With Rev=1 stored, adding "Rev" with "2" leaves one
    // pair, Rev=2, while adding "rev" goes on to addCustomSummaryInfo.
    const int at = exactIndex(info, key);
    if (at >= 0)
      return info.setCustomSummaryInfo(at, od(key), od(value));
    info.addCustomSummaryInfo(od(key), od(value));
    return true;
  });
}

int vqDrawingProperties_o::RemoveCustomProperty(QString const& key)
{
  bool present = false;
  // The reader returns true whether or not the key is there, which keeps two outcomes apart: 0 for
  // information that could not be read, 1 for a key that was already absent.
  if (!read([&](OdDbDatabaseSummaryInfo& info) {
        OdString value;
        present = info.getCustomSummaryInfo(od(key), value);
        return true;
      }))
    return 0;
  // A missing key changes nothing and records nothing.
  if (!present)
    return 1;
  return change([&](OdDbDatabaseSummaryInfo& info) { return info.deleteCustomSummaryInfo(od(key)); });
}

int vqDrawingProperties_o::RemoveCustomPropertyAt(long index)
{
  // A bad index is turned away in the read pass, so change() runs only for a pair that exists.
  // Nothing between the two calls edits the pairs, so the index still fits.
  if (!read([&](OdDbDatabaseSummaryInfo& info) { return inRange(info, index); }))
    return 0;
  return change([&](OdDbDatabaseSummaryInfo& info) { return info.deleteCustomSummaryInfo(int(index)); });
}

int vqDrawingProperties_o::GetCustomPropertyCount(long* count)
{
  return count && read([&](OdDbDatabaseSummaryInfo& info) {
           *count = info.numCustomInfo();
           return true;
         });
}

int vqDrawingProperties_o::HasCustomProperty(QString const& key, bool* has)
{
  if (!has)
    return 0;
  *has = false;
  // Matches by exactIndex(), as AddCustomProperty does. *has is already false, so a failed read
  // still leaves a definite answer.
  return read([&](OdDbDatabaseSummaryInfo& info) {
    *has = exactIndex(info, key) >= 0;
    return true;
  });
}

int vqDrawingProperties_o::GetCustomProperty(QString const& key, QString* value)
{
  if (!value)
    return 0;
  // A missing key gives an empty string and still answers 1. A caller who must tell a missing key
  // from an empty value has to ask HasCustomProperty.
  return read([&](OdDbDatabaseSummaryInfo& info) {
    OdString found;
    *value = info.getCustomSummaryInfo(od(key), found) ? qt(found) : QString();
    return true;
  });
}

int vqDrawingProperties_o::GetCustomPropertyAt(long index, QString* key, QString* value)
{
  if (!key || !value)
    return 0;
  return read([&](OdDbDatabaseSummaryInfo& info) {
    OdString k, v;
    // Both outputs are written only after the pair was fetched, so a failure leaves them as they
    // were.
    if (!inRange(info, index) || !info.getCustomSummaryInfo(int(index), k, v))
      return false;
    *key = qt(k);
    *value = qt(v);
    return true;
  });
}

int vqDrawingProperties_o::SetCustomProperty(QString const& key, QString const& value)
{
  bool present = false;
  // The same probe as in RemoveCustomProperty: an absent key answers 1 without reaching change(),
  // and 0 is kept for a real failure.
  if (!read([&](OdDbDatabaseSummaryInfo& info) {
        OdString found;
        present = info.getCustomSummaryInfo(od(key), found);
        return true;
      }))
    return 0;
  // The kit adds nothing for a missing key: nothing to record.
  if (!present)
    return 1;
  return change([&](OdDbDatabaseSummaryInfo& info) { return info.setCustomSummaryInfo(od(key), od(value)); });
}

int vqDrawingProperties_o::SetCustomPropertyAt(long index, QString const& value)
{
  if (!read([&](OdDbDatabaseSummaryInfo& info) { return inRange(info, index); }))
    return 0;
  return change([&](OdDbDatabaseSummaryInfo& info) {
    OdString k, v;
    // The setter by index takes key and value together, so the current key is read first and
    // handed back unchanged.
    return info.getCustomSummaryInfo(int(index), k, v) && info.setCustomSummaryInfo(int(index), k, od(value));
  });
}
