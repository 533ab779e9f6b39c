/*
 * Holds the name and flags that symbol table records share, and keeps the owning table's index in
 * step when a name changes. setName and dwgInFields both change m_name first and then report the
 * old and new names to the table through recordRenamed. isValidName sets the rule for names that
 * setName, the table's add and audit all apply.
 */
#include "OdDbSymbolTableRecord.h"
#include "OdDbAuditInfo.h"
#include "OdDbSymbolTable.h"
#include "OdDbStub.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbSymbolTableRecord, OdDbObject, KIT_RX_NO_CREATOR)

OdDbSymbolTableRecord::OdDbSymbolTableRecord() = default;
OdDbSymbolTableRecord::~OdDbSymbolTableRecord() = default;

namespace {

bool isHexDigit(OdChar c)
{
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
}

// The length of the character escape that starts at the backslash at i:
// "\U+XXXX" (a Unicode character) or "\M+nXXXX" (a character of code page
// n), as drawing files write characters their code page lacks; 0 when none
// starts there.
int escapeAt(const OdString& name, int i)
{
  // Counted from the backslash itself, so asking for 7 or 8 characters keeps every read below
  // inside the name.
  const int left = name.getLength() - i;
  int digitsFrom = 0;
  if (left >= 7 && name[i + 1] == L'U' && name[i + 2] == L'+')
    digitsFrom = i + 3;
  else if (left >= 8 && name[i + 1] == L'M' && name[i + 2] == L'+' && name[i + 3] >= L'0' && name[i + 3] <= L'5')
    digitsFrom = i + 4;
  else
    return 0;
  for (int k = digitsFrom; k < digitsFrom + 4; ++k)
    if (!isHexDigit(name[k]))
      return 0;
  // For "\U+00B0" the digits start at i + 3, which gives 3 + 4 = 7; the "\M+" form has one more
  // digit in front and gives 8.
  return digitsFrom + 4 - i;
}

} // namespace

bool OdDbSymbolTableRecord::isValidName(const OdString& name)
{
  // The limit counts characters as written, so an escape uses up 7 or 8 of the 255.
  if (name.isEmpty() || name.getLength() > 255)
    return false;
  for (int i = 0; i < name.getLength(); ++i) {
    const OdChar c = name[i];
    if (c < 32)
      return false;
    // A leading '*' marks the kit's own names (*Model_Space, *Active, *U2).
    if (c == L'*' && i == 0)
      continue;
    if (c == L'\\') {
      const int escape = escapeAt(name, i);
      if (escape == 0)
        return false;
      // The loop adds the last 1 itself: an escape of 7 at position 2 moves i to 8, and the next
      // character looked at is 9.
      i += escape - 1;
      continue;
    }
    switch (c) {
    case L'<': case L'>': case L'/': case L'"': case L':': case L';': case L'?':
    // Only a '*' past the first place gets this far: "*U2" passes, "A*B" does not.
    case L'*': case L'|': case L',': case L'=': case L'`':
      return false;
    default:
      break;
    }
  }
  return true;
}

// The checks come before the record is opened for change, so a refused name alters nothing.
// Setting the same name again returns early, while a change of case alone, "walls" to "Walls",
// goes through.
void OdDbSymbolTableRecord::setName(const OdString& name)
{
  if (name.isEmpty())
    throw OdError(eEmptyRecordName);
  if (!isValidName(name))
    throw OdError(eInvalidSymTableRecName);
  if (name == m_name)
    return;
  OdDbSymbolTablePtr table;
  if (isDBRO()) {
    table = OdDbSymbolTable::cast(ownerId().openObject().get());
    if (!table.isNull()) {
      const OdDbObjectId other = table->getAt(name);
      // The look-up ignores case, so on a change of case it finds this very record, which is no
      // duplicate.
      if (!other.isNull() && other != objectId())
        throw OdError(eDuplicateRecordName);
    }
  }
  assertWriteEnabled();
  // The table needs the former name to find the index entry to drop, so it is copied before m_name
  // is overwritten.
  const OdString old = m_name;
  m_name = name;
  if (!table.isNull())
    table->recordRenamed(m_pStub, old, name);
}

void OdDbSymbolTableRecord::setFlags(OdInt16 flags)
{
  assertWriteEnabled();
  m_flags = flags;
}

// dxfOutFields ends with the subclass marker and writes no values; codes 2 and 70, which
// dxfInFields reads back, are written here.
void OdDbSymbolTableRecord::dxfOutNameAndFlags(OdDbDxfFiler* pFiler) const
{
  pFiler->wrString(2, m_name);
  pFiler->wrInt16(70, m_flags);
}

OdResult OdDbSymbolTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbSymbolTableRecord", [&](int code) {
    switch (code) {
    case 2: m_name = pFiler->rdString(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbSymbolTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSymbolTableRecord");
}

OdResult OdDbSymbolTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  // The name comes before the flags, as dwgOutFields writes them; the two must keep the same
  // order.
  const OdString name = pFiler->rdString();
  m_flags = pFiler->rdInt16();
  if (name != m_name) {
    const OdString old = m_name;
    m_name = name;
    // A record not yet in a drawing has no table to tell; add will index it under the name it has
    // by then.
    if (isDBRO()) {
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject().get());
      if (!table.isNull())
        table->recordRenamed(m_pStub, old, name);
    }
  }
  return res;
}

void OdDbSymbolTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrString(m_name);
  pFiler->wrInt16(m_flags);
}

// A record checks its name; the kinds check their own values too.
void OdDbSymbolTableRecord::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbObject::audit(pAuditInfo);
  // The name is reported but left unchanged.
  if (pAuditInfo && !isValidName(m_name))
    pAuditInfo->reportError(dxfTypeName() + L" " + getDbHandle().ascii(), OdString(L"name \"") + m_name + L"\"",
                            L"a valid name", OdString());
}
