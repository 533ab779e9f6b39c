#pragma once
// How an object kept whole reads its pairs: the owner is the first 330
// before the first subclass and outside the application groups ({ ... });
// a file's filer gives each value in the form a reader takes.
#include "OdDbDxfFiler.h"
#include "OdDbAuditInfo.h"
#include "OdDbDxfText.h"
#include "OdDbDxfPairs.h"
#include "OdDbDwgFiler.h"
#include <cstdio>
#include <string>

class OdDbProxyFiling {
public:
  explicit OdDbProxyFiling(OdDbDxfFiler* filer) : m_filer(filer) {}

  // Reads all the object's pairs into pairs and its owner into ownerId;
  // other(code) sees each other pair kept before it is added.
  template <class F> void readPairs(OdDbDxfPairs& pairs, OdDbObjectId& ownerId, F other)
  {
    if (m_filer->filerType() == OdDbFiler::kBagFiler) {
      readBag(pairs, ownerId, other);
      return;
    }
    while (!m_filer->atEndOfObject()) {
      const int code = m_filer->nextItem();
      std::string text = m_filer->rdText();
      take(code, text);
      if (isOwner(code))
        ownerId = m_filer->rdObjectId();
      else
        other(code);
      pairs.append(code, text);
    }
  }

  // The items of a bag filer (a host's entity data) replace the pairs. A
  // point item gives its x, y and z pairs, z only where the former pairs
  // had one for the group or where it is not 0; the binary pairs the items
  // leave out (entity data has none) stay where they stood.
  template <class F> void readBag(OdDbDxfPairs& pairs, OdDbObjectId& ownerId, F other)
  {
    const OdDbDxfPairs old = pairs;
    pairs.clear();
    bool anyBinary = false;
    while (!m_filer->atEndOfObject()) {
      const int code = m_filer->nextItem();
      if (code >= 310 && code <= 319)
        anyBinary = true;
      if (odDxfIsPointCode(code)) {
        const OdGePoint3d p = m_filer->rdPoint3d();
        bool withZ = p.z != 0;
        for (size_t i = 0; !withZ && i < old.size(); ++i)
          withZ = old.code(i) == code + 20;
        char buf[40];
        pairs.append(code, buf, size_t(std::snprintf(buf, sizeof(buf), "%.17g", p.x)));
        pairs.append(code + 10, buf, size_t(std::snprintf(buf, sizeof(buf), "%.17g", p.y)));
        if (withZ)
          pairs.append(code + 20, buf, size_t(std::snprintf(buf, sizeof(buf), "%.17g", p.z)));
        continue;
      }
      std::string text = m_filer->rdText();
      take(code, text);
      if (isOwner(code))
        ownerId = m_filer->rdObjectId();
      else
        other(code);
      pairs.append(code, text);
    }
    if (anyBinary)
      return;
    // Each binary pair goes back behind as many other pairs as stood before it.
    OdDbDxfPairs merged;
    size_t taken = 0, others = 0;
    for (size_t i = 0; i < old.size(); ++i) {
      const bool binary = old.code(i) >= 310 && old.code(i) <= 319;
      if (!binary) {
        ++others;
        continue;
      }
      for (; taken < pairs.size() && taken < others; ++taken)
        merged.append(pairs.code(taken), pairs.textData(taken), pairs.textLength(taken));
      merged.append(old.code(i), old.textData(i), old.textLength(i));
    }
    for (; taken < pairs.size(); ++taken)
      merged.append(pairs.code(taken), pairs.textData(taken), pairs.textLength(taken));
    pairs = merged;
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


  // Follows the subclasses and application groups the pairs pass.
  void take(int code, const std::string& text)
  {
    if (code == 100) {
      ++m_subclasses;
    } else if (code == 102) {
      m_depth += (!text.empty() && text[0] == '{') ? 1 : (m_depth > 0 ? -1 : 0);
    }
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
