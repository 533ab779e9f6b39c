#pragma once
// How an object kept whole reads its pairs: the owner is the first 330
// before the first subclass and outside the application groups ({ ... });
// in a recovery, a value its group cannot hold is dropped and reported.
#include "OdDbDxfFiler.h"
#include "OdDbAuditInfo.h"
#include "OdDbDxfText.h"
#include "OdDbDxfPairs.h"
#include "OdDbDwgFiler.h"
#include <string>

class OdDbProxyFiling {
public:
  explicit OdDbProxyFiling(OdDbDxfFiler* filer) : m_filer(filer) {}

  // Reads all the object's pairs into pairs and its owner into ownerId;
  // other(code) sees each other pair kept before it is added.
  template <class F> void readPairs(OdDbDxfPairs& pairs, OdDbObjectId& ownerId, F other)
  {
    while (!m_filer->atEndOfObject()) {
      const int code = m_filer->nextItem();
      std::string text = m_filer->rdText();
      if (!take(code, text))
        continue;
      if (isOwner(code))
        ownerId = m_filer->rdObjectId();
      else
        other(code);
      pairs.append(code, text);
    }
  }

  // The binary form of an object kept whole: its type name, then its pairs.
  static void dwgIn(OdDbDwgFiler* pFiler, OdString& dxfName, OdDbDxfPairs& pairs)
  {
    dxfName = pFiler->rdString();
    pairs.dwgIn(pFiler);
  }
  static void dwgOut(OdDbDwgFiler* pFiler, const OdString& dxfName, const OdDbDxfPairs& pairs)
  {
    pFiler->wrString(dxfName);
    pairs.dwgOut(pFiler);
  }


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
