#include "vqEmbeddedObject_o.h"

vqEmbeddedObject_o::vqEmbeddedObject_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqEmbeddedObjectType);
}

vqEmbeddedObject_o::vqEmbeddedObject_o(vqObject* parent, OdSmartPtr<OdDbOle2Frame> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqEmbeddedObjectType);
}

OdDbOle2FramePtr vqEmbeddedObject_o::frame()
{
  if (IsKitObjectGone())
    return OdDbOle2FramePtr();
  return OdDbOle2Frame::cast(GetObjectPtr(false, true).get());
}

int vqEmbeddedObject_o::get_Height(double* height)
{
  if (!height)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *height = f->wcsHeight();
  return 1;
}

int vqEmbeddedObject_o::put_Height(double height)
{
  if (!(height > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setWcsHeight(height) == eOk; });
}

int vqEmbeddedObject_o::get_Width(double* width)
{
  if (!width)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *width = f->wcsWidth();
  return 1;
}

int vqEmbeddedObject_o::put_Width(double width)
{
  if (!(width > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setWcsWidth(width) == eOk; });
}

int vqEmbeddedObject_o::get_PrintQuality(vqEmbeddedObjectPrintQuality_e* quality)
{
  if (!quality)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *quality = vqEmbeddedObjectPrintQuality_e(f->outputQuality());
  return 1;
}

int vqEmbeddedObject_o::put_PrintQuality(vqEmbeddedObjectPrintQuality_e quality)
{
  const int value = int(quality);
  if (value < OdDbOle2Frame::kMonochrome || value > OdDbOle2Frame::kHighGraphics)
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) {
    return f->setOutputQuality(OdDbOle2Frame::PlotQuality(value)) == eOk;
  });
}

int vqEmbeddedObject_o::GetPosition(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  OdGePoint3d at;
  f->getLocation(at);
  *x = at.x;
  *y = at.y;
  *z = at.z;
  return 1;
}

int vqEmbeddedObject_o::SetPosition(double x, double y, double z)
{
  return changeFrame([&](OdDbOle2Frame* f) {
    OdRectangle3d r;
    f->position(r);
    const double w = r.lowRight.x - r.upLeft.x, h = r.upLeft.y - r.lowRight.y;
    OdRectangle3d moved;
    moved.lowLeft = OdGePoint3d(x, y, z);
    moved.lowRight = OdGePoint3d(x + w, y, z);
    moved.upLeft = OdGePoint3d(x, y + h, z);
    moved.upRight = OdGePoint3d(x + w, y + h, z);
    return f->setPosition(moved) == eOk;
  });
}

int vqEmbeddedObject_o::GetType(vqEmbeddedObjectType_e* type)
{
  if (!type)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *type = vqEmbeddedObjectType_e(f->getType());
  return 1;
}

int vqEmbeddedObject_o::GetLinkPath(QString* path)
{
  if (!path)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull() || f->getType() != OdDbOle2Frame::kLink)
    return 0;
  const OdString link = f->getLinkPath();
  if (link.isEmpty())
    return 0;
  *path = vqUtility::ConvertOdStringToQString(link);
  return 1;
}

int vqEmbeddedObject_o::GetSourceApplication(QString* application)
{
  if (!application)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *application = vqUtility::ConvertOdStringToQString(f->getUserType());
  return 1;
}

int vqEmbeddedObject_o::get_HeightScale(double* percent)
{
  if (!percent)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *percent = f->scaleHeight();
  return 1;
}

int vqEmbeddedObject_o::put_HeightScale(double percent)
{
  if (!(percent > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setScaleHeight(percent) == eOk; });
}

int vqEmbeddedObject_o::get_WidthScale(double* percent)
{
  if (!percent)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *percent = f->scaleWidth();
  return 1;
}

int vqEmbeddedObject_o::put_WidthScale(double percent)
{
  if (!(percent > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setScaleWidth(percent) == eOk; });
}

int vqEmbeddedObject_o::get_LockAspectRatio(bool* lock)
{
  if (!lock)
    return 0;
  OdDbOle2FramePtr f = frame();
  if (f.isNull())
    return 0;
  *lock = f->lockAspect();
  return 1;
}

int vqEmbeddedObject_o::put_LockAspectRatio(bool lock)
{
  return changeFrame([&](OdDbOle2Frame* f) {
    f->setLockAspect(lock);
    return true;
  });
}
