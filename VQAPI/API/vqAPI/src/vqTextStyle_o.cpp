#include "vqTextStyle_o.h"
#include "vqDocument_o.h"
#include "vqTextStyleManager_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <NimbrelAssert.h>
#include <OdError.h>
#include <QFileInfo>
#include <cmath>

namespace {
// 85 degrees in radians: the steepest oblique angle a style takes.
const double kMaxOblique = 1.4835298641951802;
} // namespace

vqTextStyle_o::vqTextStyle_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  NIMBREL_ASSERT(!id.isNull());
  setVqType(vqTextStyleType);
}

// A getter of the record, read.
template <class Read>
static int readStyle(vqTextStyle_o* self, Read&& read)
{
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(self->GetObjectPtr(false, false).get());
  if (record.isNull())
    return 0;
  read(*record);
  return 1;
}

// A setter of the record, open for write; a kit error gives false.
template <class Write>
static int writeStyle(vqTextStyle_o* self, Write&& write)
{
  try {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(self->GetObjectPtr(true, false).get());
    if (record.isNull())
      return 0;
    return write(*record) ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTextStyle_o::get_Name(QString* name)
{
  return name && readStyle(this, [&](OdDbTextStyleTableRecord& r) { *name = vqUtility::ConvertOdStringToQString(r.getName()); });
}

int vqTextStyle_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  vqTextStyleManager* manager = nullptr;
  if (!doc || !doc->GetTextStyleManager(&manager) || !manager)
    return 0;
  vqTextStyle* other = nullptr;
  if (manager->GetTextStyle(name, &other)) {
    *result = vqCreateObjectResult_AlreadyExists;
    return 0;
  }
  try {
    OdDbTextStyleTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull() || record->getName() == OdString(L"Standard"))
      return 0;
    record->setName(vqUtility::ConvertQStringToOdString(name));
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

int vqTextStyle_o::Activate()
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  if (!doc)
    return 0;
  OdDbTextStyleTableRecordPtr record = getObjectPtr(false, false);
  CJxDatabase* db = doc->GetJxDatabase();
  if (record.isNull() || !db)
    return 0;
  try {
    db->setTEXTSTYLE(record->objectId());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTextStyle_o::get_Angle(double* angle)
{
  return angle && readStyle(this, [&](OdDbTextStyleTableRecord& r) { *angle = r.obliquingAngle(); });
}

int vqTextStyle_o::put_Angle(double angle)
{
  if (!(angle >= -kMaxOblique && angle <= kMaxOblique))
    return 0;
  return writeStyle(this, [&](OdDbTextStyleTableRecord& r) { r.setObliquingAngle(angle); return true; });
}

int vqTextStyle_o::get_Height(double* height)
{
  return height && readStyle(this, [&](OdDbTextStyleTableRecord& r) { *height = r.textSize(); });
}

int vqTextStyle_o::put_Height(double height)
{
  if (!(height >= 0) || !std::isfinite(height))
    return 0;
  return writeStyle(this, [&](OdDbTextStyleTableRecord& r) { r.setTextSize(height); return true; });
}

int vqTextStyle_o::get_Spacing(double* spacing)
{
  return spacing && readStyle(this, [&](OdDbTextStyleTableRecord& r) { *spacing = r.xScale(); });
}

int vqTextStyle_o::put_Spacing(double spacing)
{
  return writeStyle(this, [&](OdDbTextStyleTableRecord& r) {
    if (!(spacing > 0) || !std::isfinite(spacing))
      return false;
    r.setXScale(spacing);
    return true;
  });
}

// The generation flags: 2 backwards, 4 upside down.
static int flagBit(vqTextStyle_o* self, bool* on, int bit)
{
  return on && readStyle(self, [&](OdDbTextStyleTableRecord& r) { *on = (r.flagBits() & bit) != 0; });
}

static int setFlagBit(vqTextStyle_o* self, bool on, int bit)
{
  return writeStyle(self, [&](OdDbTextStyleTableRecord& r) {
    r.setFlagBits(OdUInt8(on ? (r.flagBits() | bit) : (r.flagBits() & ~bit)));
    return true;
  });
}

int vqTextStyle_o::get_Backwards(bool* on) { return flagBit(this, on, 2); }
int vqTextStyle_o::put_Backwards(bool on) { return setFlagBit(this, on, 2); }
int vqTextStyle_o::get_UpsideDown(bool* on) { return flagBit(this, on, 4); }
int vqTextStyle_o::put_UpsideDown(bool on) { return setFlagBit(this, on, 4); }

int vqTextStyle_o::get_Vertical(bool* on)
{
  return on && readStyle(this, [&](OdDbTextStyleTableRecord& r) { *on = r.isVertical(); });
}

int vqTextStyle_o::put_Vertical(bool on)
{
  return writeStyle(this, [&](OdDbTextStyleTableRecord& r) { r.setIsVertical(on); return true; });
}

int vqTextStyle_o::get_Font(QString* name)
{
  return name && readStyle(this, [&](OdDbTextStyleTableRecord& r) { *name = vqUtility::ConvertOdStringToQString(r.fileName()); });
}

int vqTextStyle_o::put_Font(QString const& name)
{
  return writeStyle(this, [&](OdDbTextStyleTableRecord& r) {
    r.setFileName(vqUtility::ConvertQStringToOdString(name));
    return true;
  });
}

int vqTextStyle_o::get_BigFont(QString* name)
{
  return name && readStyle(this, [&](OdDbTextStyleTableRecord& r) {
    *name = vqUtility::ConvertOdStringToQString(r.bigFontFileName());
  });
}

int vqTextStyle_o::put_BigFont(QString const& name)
{
  return writeStyle(this, [&](OdDbTextStyleTableRecord& r) {
    r.setBigFontFileName(vqUtility::ConvertQStringToOdString(name));
    return true;
  });
}

int vqTextStyle_o::get_TextStyleFontType(vqTextStyleFontType_e* type)
{
  return type && readStyle(this, [&](OdDbTextStyleTableRecord& r) {
    // A shape-file record is a shape font whatever its file is named; a
    // text style whose font is a compiled shape file draws with shapes too,
    // so it is not called a TrueType style.
    const QString font = vqUtility::ConvertOdStringToQString(r.fileName()).trimmed();
    const QString suffix = QFileInfo(font).suffix();
    const bool shape = r.isShapeFile() ||
                       (!font.isEmpty() && (suffix.isEmpty() || suffix.compare(QLatin1String("shx"), Qt::CaseInsensitive) == 0));
    if (!shape)
      *type = vqTextStyleFontType_TrueType;
    else
      *type = r.bigFontFileName().isEmpty() ? vqTextStyleFontType_Shape : vqTextStyleFontType_ShapeWithBigFont;
  });
}

int vqTextStyle_o::GetFontParameters(QString* typeface, bool* bold, bool* italic, long* charset, long* pitchAndFamily)
{
  if (!typeface || !bold || !italic || !charset || !pitchAndFamily)
    return 0;
  return readStyle(this, [&](OdDbTextStyleTableRecord& r) {
    OdString face;
    int set = 0, pitch = 0;
    r.font(face, *bold, *italic, set, pitch);
    *typeface = vqUtility::ConvertOdStringToQString(face);
    *charset = set;
    *pitchAndFamily = pitch;
  });
}

int vqTextStyle_o::SetFontParameters(QString const& typeface, bool bold, bool italic, long charset, long pitchAndFamily)
{
  return writeStyle(this, [&](OdDbTextStyleTableRecord& r) {
    r.setFont(vqUtility::ConvertQStringToOdString(typeface), bold, italic, int(charset), int(pitchAndFamily));
    return true;
  });
}
