#pragma once
// The group codes an attribute and its definition share: the AcDbText part,
// then their own subclass with tag, flags, field length, vertical mode and
// the locked position; only a definition has a prompt.
#include "OdDbDxfFiling.h"

namespace OdDbFiling {

struct OdDbAttributeFields {
  OdString* prompt;
  OdString& tag;
  OdInt16& flags;
  OdInt16& fieldLength;
  OdInt16& vertMode;
  bool& lockPosition;
};

// textItem(code) reads the text's own items, which may stand in either
// subclass. Answers false when the filer handed an item back.
template <class TextItem>
bool dxfInAttribute(OdDbDxfFiler* pFiler, const OdChar* subclass, const OdDbAttributeFields& f, TextItem textItem)
{
  dxfInSubclass(pFiler, L"AcDbText", textItem);
  // From 2010 on the subclass begins with a version (280) ahead of the
  // lock flag that has the same code.
  bool versionRead = false;
  return dxfInSubclass(pFiler, subclass, [&](int code) {
    switch (code) {
    case 280:
      if (!versionRead && pFiler->dwgVersion() >= OdDb::vAC24) {
        pFiler->rdInt16();
        versionRead = true;
      } else {
        f.lockPosition = pFiler->rdInt16() != 0;
      }
      return true;
    case 3:
      if (!f.prompt)
        break;
      *f.prompt = pFiler->rdString();
      return true;
    case 2: f.tag = pFiler->rdString(); return true;
    case 70: f.flags = pFiler->rdInt16(); return true;
    case 73: f.fieldLength = pFiler->rdInt16(); return true;
    case 74: f.vertMode = pFiler->rdInt16(); return true;
    }
    return textItem(code);
  });
}

inline void dxfOutAttribute(OdDbDxfFiler* pFiler, const OdChar* subclass, const OdString* prompt, const OdString& tag,
                            OdInt16 flags, OdInt16 fieldLength, OdInt16 vertMode, bool lockPosition)
{
  pFiler->wrSubclassMarker(subclass);
  const bool r2010 = pFiler->dwgVersion() >= OdDb::vAC24;
  if (r2010)
    pFiler->wrInt16(280, 0);
  if (prompt)
    pFiler->wrString(3, *prompt);
  pFiler->wrString(2, tag);
  pFiler->wrInt16(70, flags);
  pFiler->wrInt16Opt(73, fieldLength);
  pFiler->wrInt16Opt(74, vertMode);
  if (r2010 && lockPosition)
    pFiler->wrInt16(280, 1);
}

} // namespace OdDbFiling
