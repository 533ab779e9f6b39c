#pragma once
// How an object kept whole reads its pairs: the owner is the first 330
// before the first subclass and outside the application groups ({ ... });
// in a recovery, a value its group cannot hold is dropped and reported.
#include "OdDbDxfFiler.h"
#include "OdDbAuditInfo.h"
#include "OdDbDxfText.h"
#include <string>

class OdDbProxyFiling {
public:
  explicit OdDbProxyFiling(OdDbDxfFiler* filer) : m_filer(filer) {}

  // False when the pair is to be dropped.
  bool take(int code, const std::string& text)
  {
    if (OdDbAuditInfo* audit = m_filer->auditInfo()) {
      if (!OdDbDxfText::fits(code, text)) {
        audit->reportError(L"DXF file", OdString::kFormat(L"group %d of an object kept whole holds a bad value", code),
                           L"", L"dropped");
        return false;
      }
    }
    if (code == 100) {
      ++m_subclasses;
    } else if (code == 102) {
      m_depth += (!text.empty() && text[0] == '{') ? 1 : (m_depth > 0 ? -1 : 0);
    }
    return true;
  }
  // The pair just taken gives the owner.
  bool isOwner(int code)
  {
    if (code != 330 || m_ownerRead || m_subclasses > 0 || m_depth > 0)
      return false;
    m_ownerRead = true;
    return true;
  }
  int subclasses() const { return m_subclasses; }

private:
  OdDbDxfFiler* m_filer;
  int m_subclasses = 0;
  int m_depth = 0;
  bool m_ownerRead = false;
};
