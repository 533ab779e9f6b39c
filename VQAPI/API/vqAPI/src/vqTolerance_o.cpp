#include "vqTolerance_o.h"
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include "vqDimensionStyleUserData_o.h"
#include "vqDimensionStyle_o.h"
#include "vqDocument_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbDatabase.h>
#include <OdDbDimStyleTable.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>

vqTolerance_o::vqTolerance_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqToleranceType);
}

vqTolerance_o::vqTolerance_o(vqObject* parent, OdSmartPtr<OdDbFcf> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqToleranceType);
}

OdDbFcfPtr vqTolerance_o::frame()
{
  if (IsKitObjectGone())
    return OdDbFcfPtr();
  return OdDbFcf::cast(GetObjectPtr(false, true).get());
}

template <class Change>
int vqTolerance_o::changeFrame(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) {
    OdDbFcf* f = OdDbFcf::cast(e).get();
    return f && apply(*f);
  });
}

OdDbObjectId vqTolerance_o::recordNamed(QString const& name, bool dimensionStyle)
{
  OdDbFcfPtr f = frame();
  OdDbDatabase* db = f.isNull() || f->objectId().isNull() ? nullptr : f->database();
  f.release();
  if (!db)
    return OdDbObjectId();
  try {
    const OdString key = vqUtility::ConvertQStringToOdString(name);
    if (dimensionStyle) {
      OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject().get());
      return table.isNull() ? OdDbObjectId() : table->getAt(key);
    }
    return vqUtility::TextStyleNamed(db, name);
  } catch (const OdError&) {
    return OdDbObjectId();
  }
}

int vqTolerance_o::get_DimensionStyle(QString* style)
{
  if (!style)
    return 0;
  OdDbFcfPtr f = frame();
  if (f.isNull())
    return 0;
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(f->dimensionStyle().openObject().get());
  if (record.isNull())
    return 0;
  *style = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqTolerance_o::put_DimensionStyle(QString const& style)
{
  const OdDbObjectId id = recordNamed(style, true);
  if (id.isNull())
    return 0;
  return changeFrame([&](OdDbFcf& f) { return f.setDimensionStyle(id), true; });
}

int vqTolerance_o::GetDimensionStyleData(vqDimensionStyle** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  OdDbFcfPtr f = frame();
  if (f.isNull())
    return 0;
  OdDbObjectPtr record = OdDbDimStyleTableRecord::cast(f->dimensionStyle().openObject().get());
  if (record.isNull())
    return 0;
  vqObject* found = nullptr;
  vqDocument_o::FindvqObjectByPtr<vqDimensionStyle_o>(record, &found);
  *style = found ? static_cast<vqDimensionStyle_o*>(found) : new vqDimensionStyle_o(GetvqDoc(), record->objectId());
  return 1;
}

int vqTolerance_o::GetPosition(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbFcfPtr f = frame();
  if (f.isNull())
    return 0;
  const OdGePoint3d p = f->location();
  *x = p.x, *y = p.y, *z = p.z;
  return 1;
}

int vqTolerance_o::SetPosition(double x, double y, double z)
{
  return changeFrame([&](OdDbFcf& f) { return f.setLocation(OdGePoint3d(x, y, z)), true; });
}

int vqTolerance_o::get_Text(QString* text)
{
  if (!text)
    return 0;
  OdDbFcfPtr f = frame();
  if (f.isNull())
    return 0;
  *text = vqUtility::ConvertOdStringToQString(f->text());
  return 1;
}

int vqTolerance_o::put_Text(QString const& text)
{
  return changeFrame([&](OdDbFcf& f) { return f.setText(vqUtility::ConvertQStringToOdString(text)), true; });
}

namespace {

int colorOut(OdDbFcfPtr const& f, vqColor** color, OdCmColor (OdDbFcf::*read)() const)
{
  if (f.isNull())
    return 0;
  *color = vqColor_o::MakeValue(((*f).*read)(), vqApplication_o::GetVqApplication());
  return 1;
}

} // namespace

int vqTolerance_o::get_TextColor(vqColor** color)
{
  if (!color)
    return 0;
  *color = nullptr;
  return colorOut(frame(), color, &OdDbFcf::dimclrt);
}

int vqTolerance_o::put_TextColor(vqColor* color)
{
  auto* c = dynamic_cast<vqColor_o*>(color);
  if (!c)
    return 0;
  const OdCmColor value = c->GetOdColor();
  return changeFrame([&](OdDbFcf& f) { return f.setDimclrt(value), true; });
}

int vqTolerance_o::get_DimensionLineColor(vqColor** color)
{
  if (!color)
    return 0;
  *color = nullptr;
  return colorOut(frame(), color, &OdDbFcf::dimclrd);
}

int vqTolerance_o::put_DimensionLineColor(vqColor* color)
{
  auto* c = dynamic_cast<vqColor_o*>(color);
  if (!c)
    return 0;
  const OdCmColor value = c->GetOdColor();
  return changeFrame([&](OdDbFcf& f) { return f.setDimclrd(value), true; });
}

int vqTolerance_o::get_TextHeight(double* height)
{
  if (!height)
    return 0;
  OdDbFcfPtr f = frame();
  if (f.isNull())
    return 0;
  *height = f->dimtxt();
  return 1;
}

int vqTolerance_o::put_TextHeight(double height)
{
  if (!(height > 0))
    return 0;
  return changeFrame([&](OdDbFcf& f) { return f.setDimtxt(height), true; });
}

int vqTolerance_o::get_TextStyle(QString* style)
{
  if (!style)
    return 0;
  OdDbFcfPtr f = frame();
  if (f.isNull())
    return 0;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(f->dimtxsty().openObject().get());
  if (record.isNull())
    return 0;
  *style = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqTolerance_o::put_TextStyle(QString const& style)
{
  const OdDbObjectId id = recordNamed(style, false);
  if (id.isNull())
    return 0;
  return changeFrame([&](OdDbFcf& f) { return f.setDimtxsty(id), true; });
}

int vqTolerance_o::get_DimensionScaleFactor(double* scale)
{
  if (!scale)
    return 0;
  OdDbFcfPtr f = frame();
  if (f.isNull())
    return 0;
  *scale = f->dimscale();
  return 1;
}

int vqTolerance_o::put_DimensionScaleFactor(double scale)
{
  if (!(scale >= 0))
    return 0;
  return changeFrame([&](OdDbFcf& f) { return f.setDimscale(scale), true; });
}

int vqTolerance_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbFcfPtr f = frame();
  if (f.isNull()) {
    NimbrelAssertFuncW(L"!pTolerance.isNull()", L"vqTolerance_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), f->normal()));
  return 1;
}

int vqTolerance_o::GetDimensionStyleUserData(vqDimensionStyleUserData** data)
{
  if (!data)
    return 0;
  if (!m_pUserData && !GetObjectId().isNull())
    m_pUserData = new vqDimensionStyleUserData_o(this);
  *data = m_pUserData;
  return 1;
}
