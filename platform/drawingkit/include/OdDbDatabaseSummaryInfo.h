#pragma once
// The descriptive properties of a drawing (title, subject, author,
// keywords, comments and custom pairs of key and value). The drawing keeps
// them as DXF does: the record "DWGPROPS" of the named-objects dictionary,
// read when it is asked for and written back whole (no record is made for
// properties that are all empty). Who saved the drawing last is its header
// variable LASTSAVEDBY.
#include "OdRxObject.h"
#include "OdString.h"
#include <utility>
#include <vector>

class OdDbDatabase;

class ODKIT_API OdDbDatabaseSummaryInfo : public OdRxObject {
public:
  OdString getTitle() const { return m_title; }
  void setTitle(const OdString& s) { m_title = s; }
  OdString getSubject() const { return m_subject; }
  void setSubject(const OdString& s) { m_subject = s; }
  OdString getAuthor() const { return m_author; }
  void setAuthor(const OdString& s) { m_author = s; }
  OdString getKeywords() const { return m_keywords; }
  void setKeywords(const OdString& s) { m_keywords = s; }
  OdString getComments() const { return m_comments; }
  void setComments(const OdString& s) { m_comments = s; }
  OdString getLastSavedBy() const { return m_lastSavedBy; }
  void setLastSavedBy(const OdString& s) { m_lastSavedBy = s; }

  // Custom pairs, in the order they were added; keys are matched without
  // regard to case by the lookups by key.
  int numCustomInfo() const { return int(m_custom.size()); }
  void addCustomSummaryInfo(const OdString& key, const OdString& value);
  bool deleteCustomSummaryInfo(int index);
  bool deleteCustomSummaryInfo(const OdString& key);
  // false for an index out of range.
  bool getCustomSummaryInfo(int index, OdString& key, OdString& value) const;
  bool setCustomSummaryInfo(int index, const OdString& key, const OdString& value);
  // By key: false when no pair has it (the set then adds nothing).
  bool getCustomSummaryInfo(const OdString& key, OdString& value) const;
  bool setCustomSummaryInfo(const OdString& key, const OdString& value);

  // Kit-internal.
  void read(OdDbDatabase* db);
  void write(OdDbDatabase* db) const;

private:
  int indexOf(const OdString& key) const;
  OdString m_title, m_subject, m_author, m_keywords, m_comments, m_lastSavedBy;
  std::vector<std::pair<OdString, OdString>> m_custom;
};
typedef OdSmartPtr<OdDbDatabaseSummaryInfo> OdDbDatabaseSummaryInfoPtr;

// The drawing's properties, read afresh.
ODKIT_API OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* db);
// Writes them into the drawing (the record is made when missing).
ODKIT_API void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* info, OdDbDatabase* db);
