/*
 * Gives access to an OLE frame in the drawing: its size, scale, place, print quality and link.
 * Most getters hand a lambda to readFrame and the setters hand one to changeFrame, while
 * GetPosition and GetLinkPath use frame() directly. Setters for sizes, scales and print quality
 * check the value before touching the frame, and a kit status other than eOk makes the edit report
 * failure.
 */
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

// Null when the kit object is gone or is of another class.
OdDbOle2FramePtr vqEmbeddedObject_o::frame()
{
  if (IsKitObjectGone())
    return OdDbOle2FramePtr();
  return OdDbOle2Frame::cast(GetObjectPtr(false, true).get());
}

int vqEmbeddedObject_o::get_Height(double* height)
{
  return readFrame(height, [](OdDbOle2Frame* f) { return f->wcsHeight(); });
}

int vqEmbeddedObject_o::put_Height(double height)
{
  // Written as a negation so that NaN is refused too, since every comparison with NaN is false;
  // height <= 0 would let it through. The width and scale setters use the same test.
  if (!(height > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setWcsHeight(height) == eOk; });
}

int vqEmbeddedObject_o::get_Width(double* width)
{
  return readFrame(width, [](OdDbOle2Frame* f) { return f->wcsWidth(); });
}

int vqEmbeddedObject_o::put_Width(double width)
{
  if (!(width > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setWcsWidth(width) == eOk; });
}

int vqEmbeddedObject_o::get_PrintQuality(vqEmbeddedObjectPrintQuality_e* quality)
{
  // The kit's number is cast as it is, here and in the setter, so the two enums must keep the same
  // numbering.
  return readFrame(quality, [](OdDbOle2Frame* f) { return vqEmbeddedObjectPrintQuality_e(f->outputQuality()); });
}

int vqEmbeddedObject_o::put_PrintQuality(vqEmbeddedObjectPrintQuality_e quality)
{
  const int value = int(quality);
  // An enum variable can hold a number outside its list, so the range is checked before the cast
  // to PlotQuality.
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
    // The size comes from two opposite corners, and (x, y, z) becomes the new lower left. With the
    // upper left at (0, 5) and the lower right at (8, 1), w is 8 and h is 4; moving to (10, 20, 0)
    // puts the upper right at (18, 24, 0).
    const double w = r.lowRight.x - r.upLeft.x, h = r.upLeft.y - r.lowRight.y;
    OdRectangle3d moved;
    // The four corners are rebuilt with sides along X and Y, all at height z.
    moved.lowLeft = OdGePoint3d(x, y, z);
    moved.lowRight = OdGePoint3d(x + w, y, z);
    moved.upLeft = OdGePoint3d(x, y + h, z);
    moved.upRight = OdGePoint3d(x + w, y + h, z);
    return f->setPosition(moved) == eOk;
  });
}

int vqEmbeddedObject_o::GetType(vqEmbeddedObjectType_e* type)
{
  return readFrame(type, [](OdDbOle2Frame* f) { return vqEmbeddedObjectType_e(f->getType()); });
}

int vqEmbeddedObject_o::GetLinkPath(QString* path)
{
  if (!path)
    return 0;
  OdDbOle2FramePtr f = frame();
  // A frame that is not a link answers 0 and leaves *path alone, which tells it apart from a link
  // whose path is empty.
  if (f.isNull() || f->getType() != OdDbOle2Frame::kLink)
    return 0;
  // A link answers with the path it holds, also when that is empty.
  *path = vqUtility::ConvertOdStringToQString(f->getLinkPath());
  return 1;
}

int vqEmbeddedObject_o::GetSourceApplication(QString* application)
{
  return readFrame(application, [](OdDbOle2Frame* f) { return vqUtility::ConvertOdStringToQString(f->getUserType()); });
}

int vqEmbeddedObject_o::get_HeightScale(double* percent)
{
  return readFrame(percent, [](OdDbOle2Frame* f) { return f->scaleHeight(); });
}

int vqEmbeddedObject_o::put_HeightScale(double percent)
{
  if (!(percent > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setScaleHeight(percent) == eOk; });
}

int vqEmbeddedObject_o::get_WidthScale(double* percent)
{
  return readFrame(percent, [](OdDbOle2Frame* f) { return f->scaleWidth(); });
}

int vqEmbeddedObject_o::put_WidthScale(double percent)
{
  if (!(percent > 0))
    return 0;
  return changeFrame([&](OdDbOle2Frame* f) { return f->setScaleWidth(percent) == eOk; });
}

int vqEmbeddedObject_o::get_LockAspectRatio(bool* lock)
{
  return readFrame(lock, [](OdDbOle2Frame* f) { return f->lockAspect(); });
}

int vqEmbeddedObject_o::put_LockAspectRatio(bool lock)
{
  return changeFrame([&](OdDbOle2Frame* f) {
    f->setLockAspect(lock);
    // No status is taken from setLockAspect, so the edit itself always counts as done.
    return true;
  });
}
