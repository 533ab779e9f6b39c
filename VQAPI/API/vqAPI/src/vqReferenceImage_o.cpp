#include "vqReferenceImage_o.h"
#include "vqUtility.h"
#include <OdDbDatabase.h>
#include <OdDbRasterImageDef.h>
#include <OdError.h>
#include <OdGeContext.h>
#include <cmath>

vqReferenceImage_o::vqReferenceImage_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqReferenceImageType);
}

vqReferenceImage_o::vqReferenceImage_o(vqObject* parent, OdSmartPtr<OdDbRasterImage> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqReferenceImageType);
}

OdDbRasterImagePtr vqReferenceImage_o::image()
{
  if (IsKitObjectGone())
    return OdDbRasterImagePtr();
  try {
    return OdDbRasterImage::cast(GetObjectPtr(false, true).get());
  } catch (const OdError&) {
    return OdDbRasterImagePtr();
  }
}

template <class Change>
int vqReferenceImage_o::changeImage(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) {
    OdDbRasterImage* i = OdDbRasterImage::cast(e).get();
    return i && apply(*i);
  });
}

namespace {
bool inPercent(long value) { return value >= 0 && value <= 100; }
} // namespace

int vqReferenceImage_o::get_Brightness(long* value)
{
  OdDbRasterImagePtr i = value ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  *value = long(i->brightness());
  return 1;
}

int vqReferenceImage_o::put_Brightness(long value)
{
  if (!inPercent(value))
    return 0;
  return changeImage([&](OdDbRasterImage& i) { return i.setBrightness(OdUInt8(value)) == eOk; });
}

int vqReferenceImage_o::get_Contrast(long* value)
{
  OdDbRasterImagePtr i = value ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  *value = long(i->contrast());
  return 1;
}

int vqReferenceImage_o::put_Contrast(long value)
{
  if (!inPercent(value))
    return 0;
  return changeImage([&](OdDbRasterImage& i) { return i.setContrast(OdUInt8(value)) == eOk; });
}

int vqReferenceImage_o::get_Fade(long* value)
{
  OdDbRasterImagePtr i = value ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  *value = long(i->fade());
  return 1;
}

int vqReferenceImage_o::put_Fade(long value)
{
  if (!inPercent(value))
    return 0;
  return changeImage([&](OdDbRasterImage& i) { return i.setFade(OdUInt8(value)) == eOk; });
}

int vqReferenceImage_o::get_Height(double* height)
{
  OdDbRasterImagePtr i = height ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  OdGePoint3d o;
  OdGeVector3d u, v;
  i->getOrientation(o, u, v);
  *height = v.length();
  return 1;
}

int vqReferenceImage_o::get_Width(double* width)
{
  OdDbRasterImagePtr i = width ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  OdGePoint3d o;
  OdGeVector3d u, v;
  i->getOrientation(o, u, v);
  *width = u.length();
  return 1;
}

int vqReferenceImage_o::put_Height(double height)
{
  if (!(height > 0))
    return 0;
  return changeImage([&](OdDbRasterImage& i) {
    OdGePoint3d o;
    OdGeVector3d u, v;
    i.getOrientation(o, u, v);
    const double lu = u.normalizeGetLength(1e-300), lv = v.normalizeGetLength(1e-300);
    if (!(lu > 0) || !(lv > 0))
      return false;
    return i.setOrientation(o, u * (height * lu / lv), v * height);
  });
}

int vqReferenceImage_o::put_Width(double width)
{
  if (!(width > 0))
    return 0;
  return changeImage([&](OdDbRasterImage& i) {
    OdGePoint3d o;
    OdGeVector3d u, v;
    i.getOrientation(o, u, v);
    const double lu = u.normalizeGetLength(1e-300), lv = v.normalizeGetLength(1e-300);
    if (!(lu > 0) || !(lv > 0))
      return false;
    return i.setOrientation(o, u * width, v * (width * lv / lu));
  });
}

bool vqReferenceImage_o::naturalSize(OdDbRasterImage const& image, double& width, double& height)
{
  const OdDbObjectId defId = image.imageDefId();
  if (defId.isNull())
    return false;
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(defId.openObject(OdDb::kForRead).get());
  if (def.isNull())
    return false;
  const OdGeVector2d pixels = def->size(), mm = def->resolutionMMPerPixel();
  // Without a pixel size or a resolution the quotients mean nothing.
  if (!(pixels.x > 0 && pixels.y > 0 && mm.x > 0 && mm.y > 0))
    return false;
  // The units of the image's own drawing, not of whichever is active.
  OdDb::UnitsValue units = OdDb::kUnitsUndefined;
  if (OdDbDatabase* db = image.database()) {
    OdResBufPtr insunits = db->getSysVar(L"INSUNITS");
    if (!insunits.isNull())
      units = OdDb::UnitsValue(insunits->getInt16());
  }
  switch (int(units)) {
  case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 10: break;
  default: units = OdDb::kUnitsUndefined;
  }
  if (def->resolutionUnits() == OdDbRasterImageDef::kNone)
    units = OdDb::kUnitsUndefined;
  const double w = pixels.x * mm.x, h = pixels.y * mm.y;
  if (units == OdDb::kUnitsUndefined) {
    width = 1;
    height = h / w;
  } else {
    width = vqUtility::transformMMToUnit(w, h, units, true);
    height = vqUtility::transformMMToUnit(w, h, units, false);
  }
  return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

int vqReferenceImage_o::get_ScaleImage(double* scale)
{
  OdDbRasterImagePtr i = scale ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  double w = 0, h = 0;
  if (!naturalSize(*i, w, h))
    return 0;
  *scale = i->uPixel().length() * i->imageSize().x / w;
  return 1;
}

int vqReferenceImage_o::put_ScaleImage(double scale)
{
  if (!(scale > 0))
    return 0;
  return changeImage([&](OdDbRasterImage& i) {
    double w = 0, h = 0;
    if (!naturalSize(i, w, h))
      return false;
    OdGePoint3d o;
    OdGeVector3d u, v;
    i.getOrientation(o, u, v);
    return i.setOrientation(o, u.normal() * (w * scale), v.normal() * (h * scale));
  });
}

int vqReferenceImage_o::get_Rotation(double* rotation)
{
  OdDbRasterImagePtr i = rotation ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  const OdGeVector3d u = i->uPixel();
  if (std::hypot(u.x, u.y) < 1e-10) {
    *rotation = 0;
    return 1;
  }
  double angle = std::atan2(u.y, u.x);
  if (angle < 0)
    angle += 6.283185307179586;
  *rotation = angle;
  return 1;
}

int vqReferenceImage_o::put_Rotation(double rotation)
{
  return changeImage([&](OdDbRasterImage& i) {
    OdGePoint3d o;
    OdGeVector3d u, v;
    i.getOrientation(o, u, v);
    const double current = std::atan2(u.y, u.x);
    const OdGeVector3d n = u.crossProduct(v);
    u.rotateBy(rotation - current, n);
    v.rotateBy(rotation - current, n);
    return i.setOrientation(o, u, v);
  });
}

int vqReferenceImage_o::GetDisplayMode(OdDbRasterImage::ImageDisplayOpt option, bool* on)
{
  OdDbRasterImagePtr i = on ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  *on = i->isSetDisplayOpt(option);
  return 1;
}

int vqReferenceImage_o::SetDisplayMode(OdDbRasterImage::ImageDisplayOpt option, bool on)
{
  return changeImage([&](OdDbRasterImage& i) {
    i.setDisplayOpt(option, on);
    return true;
  });
}

int vqReferenceImage_o::get_ShowClipped(bool* on) { return GetDisplayMode(OdDbRasterImage::kClip, on); }
int vqReferenceImage_o::put_ShowClipped(bool on) { return SetDisplayMode(OdDbRasterImage::kClip, on); }
int vqReferenceImage_o::get_ShowImage(bool* on) { return GetDisplayMode(OdDbRasterImage::kShow, on); }
int vqReferenceImage_o::put_ShowImage(bool on) { return SetDisplayMode(OdDbRasterImage::kShow, on); }
int vqReferenceImage_o::get_Transparency(bool* on) { return GetDisplayMode(OdDbRasterImage::kTransparent, on); }
int vqReferenceImage_o::put_Transparency(bool on) { return SetDisplayMode(OdDbRasterImage::kTransparent, on); }

int vqReferenceImage_o::GetPosition(double* x, double* y, double* z)
{
  OdDbRasterImagePtr i = x && y && z ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  const OdGePoint3d o = i->origin();
  *x = o.x;
  *y = o.y;
  *z = o.z;
  return 1;
}

int vqReferenceImage_o::SetPosition(double x, double y, double z)
{
  return changeImage([&](OdDbRasterImage& i) {
    OdGePoint3d o;
    OdGeVector3d u, v;
    i.getOrientation(o, u, v);
    return i.setOrientation(OdGePoint3d(x, y, z), u, v);
  });
}

template <class Act>
int vqReferenceImage_o::withDefinition(Act&& act)
{
  if (IsKitObjectGone())
    return 0;
  try {
    // The image counts as opened for write (an erased one does not), its
    // layer lock aside: the definition carries no layer.
    OdDbRasterImagePtr i = OdDbRasterImage::cast(GetObjectPtr(false, false).get());
    if (i.isNull() || i->isErased())
      return 0;
    const OdDbObjectId defId = i->imageDefId();
    i.release();
    if (defId.isNull())
      return 0;
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(defId.openObject(OdDb::kForWrite).get());
    return !def.isNull() && act(*def);
  } catch (const OdError&) {
    return 0;
  }
}

int vqReferenceImage_o::GetPath(QString* path)
{
  if (!path || IsKitObjectGone())
    return 0;
  try {
    // Read as the write of the path would: an erased image has none.
    OdDbRasterImagePtr i = OdDbRasterImage::cast(GetObjectPtr(false, false).get());
    if (i.isNull() || i->isErased() || i->imageDefId().isNull())
      return 0;
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(i->imageDefId().openObject(OdDb::kForRead).get());
    if (def.isNull())
      return 0;
    *path = vqUtility::ConvertOdStringToQString(def->sourceFileName());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqReferenceImage_o::SetPath(QString const& path)
{
  if (path.isEmpty())
    return 0;
  return withDefinition([&](OdDbRasterImageDef& def) {
    if (def.isLoaded())
      def.unload(true);
    def.setSourceFileName(vqUtility::ConvertQStringToOdString(path));
    // A file that does not load leaves the new path stored, unloaded.
    def.load();
    return true;
  });
}

int vqReferenceImage_o::Reload()
{
  return withDefinition([&](OdDbRasterImageDef& def) {
    if (def.isLoaded())
      def.unload(true);
    return def.load() == eOk;
  });
}

int vqReferenceImage_o::Unload()
{
  return withDefinition([&](OdDbRasterImageDef& def) {
    if (def.isLoaded())
      def.unload(true);
    return true;
  });
}

int vqReferenceImage_o::SetClipBoundary(QList<double> const& values)
{
  // One point is enough: what it clips is the kit's.
  if (values.isEmpty() || values.size() % 2 != 0)
    return 0;
  return changeImage([&](OdDbRasterImage& i) {
    const OdGeVector2d size = i.imageSize();
    std::vector<OdGePoint2d> points;
    for (int k = 0; k + 1 < values.size(); k += 2)
      points.emplace_back(values[k] * size.x, (1 - values[k + 1]) * size.y);
    const auto type = points.size() == 2 ? OdDbRasterImage::kRect : OdDbRasterImage::kPoly;
    if (i.setClipBoundary(type, points) != eOk)
      return false;
    i.setDisplayOpt(OdDbRasterImage::kClip, true);
    i.setClipped(true);
    return true;
  });
}

int vqReferenceImage_o::GetClipBoundary(QList<double>* values)
{
  OdDbRasterImagePtr i = values ? image() : OdDbRasterImagePtr();
  if (i.isNull())
    return 0;
  for (const OdGePoint2d& p : i->clipBoundary()) {
    values->append(p.x);
    values->append(p.y);
  }
  return 1;
}

int vqReferenceImage_o::RemoveClipBoundary()
{
  return changeImage([&](OdDbRasterImage& i) {
    i.setClipBoundaryToWholeImage();
    i.setClipped(false);
    return true;
  });
}
