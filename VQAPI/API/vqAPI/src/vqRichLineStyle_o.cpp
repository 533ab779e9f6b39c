#include "vqRichLineStyle_o.h"
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <NimbrelAssert.h>
#include <OdDbDictionary.h>
#include <OdDbLinetypeTable.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdError.h>

namespace {

// The flags of a multiline style as the file keeps them.
enum : OdInt16 {
  kFill = 1,
  kMiters = 2,
  kStartSquare = 16,
  kStartInnerArcs = 32,
  kStartRound = 64,
  kEndSquare = 256,
  kEndInnerArcs = 512,
  kEndRound = 1024
};

// The name of a live line type of the style's drawing, as the table spells
// it; empty when there is none.
OdString lineTypeNamed(OdDbDatabase* db, QString const& name)
{
  if (!db || name.isEmpty())
    return OdString();
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject().get());
  if (table.isNull())
    return OdString();
  const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
  if (id.isNull() || id.isErased())
    return OdString();
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get());
  return record.isNull() ? OdString() : record->getName();
}

vqColor* colorValue(OdCmColor const& color) { return vqColor_o::MakeValue(color); }

} // namespace

vqRichLineStyle_o::vqRichLineStyle_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  NIMBREL_ASSERT(!id.isNull());
  setVqType(vqRichLineStyleType);
}

int vqRichLineStyle_o::get_Name(QString* name)
{
  if (!name || !GetJxDatabase())
    return 0;
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (style.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(style->name());
  return 1;
}

int vqRichLineStyle_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  if (name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0 || name.isEmpty())
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    const OdString oldName = style->name();
    if (vqUtility::ConvertOdStringToQString(oldName).compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0)
      return 0;
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return 0;
    const OdString newName = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectPtr other = dictionary->getAt(newName, OdDb::kForRead);
    // The style's own name counts as taken, as a line style's does.
    if (!other.isNull() && other->isKindOf(OdDbMlineStyle::desc())) {
      *result = vqCreateObjectResult_AlreadyExists;
      return 0;
    }
    other.release();
    // The entry first: a name the dictionary refuses leaves the style as it was.
    const OdString key = dictionary->nameAt(GetObjectId());
    if (!key.isEmpty() && key != newName && !dictionary->setName(key, newName))
      return 0;
    style->setName(newName);
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::Activate()
{
  CJxDatabase* db = GetJxDatabase();
  if (GetObjectId().isNull() || !db)
    return 0;
  try {
    // Only a live style becomes current.
    if (OdDbMlineStylePtr(getObjectPtr(false, false)).isNull())
      return 0;
    db->setCMLSTYLE(GetObjectId());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::GetLinesCount(long* count)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!count || style.isNull())
    return 0;
  *count = style->numElements();
  return 1;
}

int vqRichLineStyle_o::GetLineOffset(long index, double* offset)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!offset || style.isNull() || index < 0 || index >= style->numElements())
    return 0;
  OdCmColor color;
  OdString linetype;
  return style->getElementAt(int(index), *offset, color, linetype) == eOk;
}

template <class Change>
int vqRichLineStyle_o::changeElement(long index, Change&& change)
{
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull() || index < 0 || index >= style->numElements())
      return 0;
    double offset = 0;
    OdCmColor color;
    OdString linetype;
    if (style->getElementAt(int(index), offset, color, linetype) != eOk)
      return 0;
    if (!change(offset, color, linetype))
      return 0;
    return style->setElementAt(int(index), offset, color, linetype) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::SetLineOffset(long index, double offset)
{
  return changeElement(index, [&](double& o, OdCmColor&, OdString&) { return o = offset, true; });
}

int vqRichLineStyle_o::GetLineColor(long index, vqColor** color)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!color || style.isNull() || index < 0 || index >= style->numElements())
    return 0;
  double offset = 0;
  OdCmColor kit;
  OdString linetype;
  if (style->getElementAt(int(index), offset, kit, linetype) != eOk)
    return 0;
  *color = colorValue(kit);
  return 1;
}

int vqRichLineStyle_o::SetLineColor(long index, vqColor* color)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  return changeElement(index, [&](double&, OdCmColor& c, OdString&) { return c = kit, true; });
}

int vqRichLineStyle_o::GetLineStyle(long index, QString* name)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!name || style.isNull() || index < 0 || index >= style->numElements())
    return 0;
  double offset = 0;
  OdCmColor color;
  OdString linetype;
  if (style->getElementAt(int(index), offset, color, linetype) != eOk)
    return 0;
  // The element's line type record names it, as the table spells it; an
  // element whose line type the drawing lacks has no name to give.
  const OdString found = lineTypeNamed(GetJxDatabase(), vqUtility::ConvertOdStringToQString(linetype));
  if (found.isEmpty())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(found);
  return 1;
}

int vqRichLineStyle_o::SetLineStyle(long index, QString const& name)
{
  const OdString found = lineTypeNamed(GetJxDatabase(), name);
  if (found.isEmpty())
    return 0;
  return changeElement(index, [&](double&, OdCmColor&, OdString& l) { return l = found, true; });
}

int vqRichLineStyle_o::AddLine(double offset, vqColor* color, QString const& lineStyle)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdString found = lineTypeNamed(GetJxDatabase(), lineStyle);
  if (found.isEmpty())
    return 0;
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->addElement(offset, value->GetOdColor(), found);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::DeleteLine(long index)
{
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull() || index < 0 || index >= style->numElements())
      return 0;
    style->removeElementAt(int(index));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::flag(OdInt16 bit, bool* on)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!on || style.isNull())
    return 0;
  *on = (style->flags() & bit) != 0;
  return 1;
}

int vqRichLineStyle_o::setFlag(OdInt16 bit, bool on)
{
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setFlags(OdInt16(on ? (style->flags() | bit) : (style->flags() & ~bit)));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::get_ShowJunctions(bool* show) { return flag(kMiters, show); }
int vqRichLineStyle_o::put_ShowJunctions(bool show) { return setFlag(kMiters, show); }

int vqRichLineStyle_o::get_Color(vqColor** color)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!color || style.isNull())
    return 0;
  *color = colorValue((style->flags() & kFill) ? style->fillColor() : OdCmColor(OdCmColor::kNone));
  return 1;
}

int vqRichLineStyle_o::put_Color(vqColor* color)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    if (kit.isNone()) {
      style->setFlags(OdInt16(style->flags() & ~kFill));
    } else {
      style->setFillColor(kit);
      style->setFlags(OdInt16(style->flags() | kFill));
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::get_AngleStart(double* angle)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!angle || style.isNull())
    return 0;
  *angle = style->startAngle();
  return 1;
}

int vqRichLineStyle_o::put_AngleStart(double angle)
{
  if (angle == 0.0)
    return 0;
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setStartAngle(angle);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::get_AngleEnd(double* angle)
{
  OdDbMlineStylePtr style = getObjectPtr(false, false);
  if (!angle || style.isNull())
    return 0;
  *angle = style->endAngle();
  return 1;
}

int vqRichLineStyle_o::put_AngleEnd(double angle)
{
  if (angle == 0.0)
    return 0;
  try {
    OdDbMlineStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setEndAngle(angle);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqRichLineStyle_o::get_ExternalArcStart(bool* on) { return flag(kStartRound, on); }
int vqRichLineStyle_o::put_ExternalArcStart(bool on) { return setFlag(kStartRound, on); }
int vqRichLineStyle_o::get_ExternalArcEnd(bool* on) { return flag(kEndRound, on); }
int vqRichLineStyle_o::put_ExternalArcEnd(bool on) { return setFlag(kEndRound, on); }
int vqRichLineStyle_o::get_InternalArcStart(bool* on) { return flag(kStartInnerArcs, on); }
int vqRichLineStyle_o::put_InternalArcStart(bool on) { return setFlag(kStartInnerArcs, on); }
int vqRichLineStyle_o::get_InternalArcEnd(bool* on) { return flag(kEndInnerArcs, on); }
int vqRichLineStyle_o::put_InternalArcEnd(bool on) { return setFlag(kEndInnerArcs, on); }
int vqRichLineStyle_o::get_LineStart(bool* on) { return flag(kStartSquare, on); }
int vqRichLineStyle_o::put_LineStart(bool on) { return setFlag(kStartSquare, on); }
int vqRichLineStyle_o::get_LineEnd(bool* on) { return flag(kEndSquare, on); }
int vqRichLineStyle_o::put_LineEnd(bool on) { return setFlag(kEndSquare, on); }
