/*
 * Reads and changes a viewport entity for the API. Getters that need the entity open it through
 * viewport() and return 0 when it gives null, while setters hand a lambda to changeViewport(),
 * which runs it inside the base class's change(). Standard scales are renumbered on the way in and
 * out by KitScaleOf and ApiScaleOf. The active flag alone is kept in the wrapper and not in the
 * entity.
 */
#include "vqViewport_o.h"
#include <OdError.h>

vqViewport_o::vqViewport_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqViewportType);
}

vqViewport_o::vqViewport_o(vqObject* parent, OdSmartPtr<OdDbViewport> const& viewport)
  : vqEntityImpl(parent, OdDbObjectPtr(viewport.get()))
{
  setVqType(vqViewportType);
}

// The kit numbers its scales 0 to 34 and the API 0 to 32, because kit numbers 5 and 31 have no API
// value. Each gap passed adds one: 4 stays 4, 5 becomes 6, 29 becomes 30, 30 becomes 32 and 32
// becomes 34.
int vqViewport_o::KitScaleOf(int apiScale)
{
  if (apiScale < 0 || apiScale > 32)
    return -1;
  if (apiScale <= 4)
    return apiScale;
  return apiScale <= 29 ? apiScale + 1 : apiScale + 2;
}

// The inverse of KitScaleOf: 6 goes back to 5, 30 to 29 and 32 to 30. The two kit numbers without
// an API value give -1, like those out of range.
int vqViewport_o::ApiScaleOf(int kitScale)
{
  if (kitScale < 0 || kitScale > 34 || kitScale == 5 || kitScale == 31)
    return -1;
  if (kitScale <= 4)
    return kitScale;
  return kitScale <= 30 ? kitScale - 1 : kitScale - 2;
}

// A wrapper whose object is gone, a failed opening and an entity of another class all give null,
// so getters need a single test.
OdDbViewportPtr vqViewport_o::viewport()
{
  if (IsKitObjectGone())
    return OdDbViewportPtr();
  try {
    return OdDbViewport::cast(GetObjectPtr(false, true).get());
  } catch (const OdError&) {
    return OdDbViewportPtr();
  }
}

// The lambda says whether the change took. Its false, or an entity that is no viewport, is passed
// to change() as a failed change.
template <class Change>
int vqViewport_o::changeViewport(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) {
    OdDbViewport* v = OdDbViewport::cast(e).get();
    return v && apply(*v);
  });
}

int vqViewport_o::get_Height(double* height)
{
  if (!height)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  *height = v->height();
  return 1;
}

int vqViewport_o::put_Height(double height)
{
  return changeViewport([&](OdDbViewport& v) {
    // A viewport with a clip entity does not take a size here, whether its clipping is switched on
    // or off. The width follows the same rule.
    if (!v.nonRectClipEntityId().isNull())
      return false;
    v.setHeight(height);
    return true;
  });
}

int vqViewport_o::get_Width(double* width)
{
  if (!width)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  *width = v->width();
  return 1;
}

int vqViewport_o::put_Width(double width)
{
  return changeViewport([&](OdDbViewport& v) {
    if (!v.nonRectClipEntityId().isNull())
      return false;
    v.setWidth(width);
    return true;
  });
}

int vqViewport_o::get_CCSPerViewport(bool* perViewport)
{
  if (!perViewport)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  *perViewport = v->isUcsSavedWithViewport();
  return 1;
}

int vqViewport_o::put_CCSPerViewport(bool perViewport)
{
  return changeViewport([&](OdDbViewport& v) {
    v.setUcsPerViewport(perViewport);
    return true;
  });
}

int vqViewport_o::get_StandardScale(vqViewportStandardScale_e* scale)
{
  if (!scale)
    return 0;
  *scale = vqViewportStandardScale_e(1);
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  // A kit scale without an API value returns 0 and leaves the caller with the 1 set above.
  const int api = ApiScaleOf(int(v->standardScale()));
  if (api < 0)
    return 0;
  *scale = vqViewportStandardScale_e(api);
  return 1;
}

int vqViewport_o::put_StandardScale(vqViewportStandardScale_e scale)
{
  // Translated before the entity is opened, so a number outside 0 to 32 changes nothing.
  const int kit = KitScaleOf(int(scale));
  if (kit < 0)
    return 0;
  return changeViewport([&](OdDbViewport& v) {
    // The custom scale keeps its value; only the kind changes.
    if (kit == OdDbViewport::kCustomScale)
      v.setCustomScale(v.customScale());
    else
      v.setStandardScale(OdDbViewport::StandardScaleType(kit));
    return true;
  });
}

int vqViewport_o::get_CustomScale(double* scale)
{
  if (!scale)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  *scale = v->customScale();
  return 1;
}

int vqViewport_o::put_CustomScale(double scale)
{
  // Zero is let through; only negative scales are refused.
  if (scale < 0)
    return 0;
  return changeViewport([&](OdDbViewport& v) {
    v.setCustomScale(scale);
    return true;
  });
}

int vqViewport_o::get_DisplayLocked(bool* locked)
{
  if (!locked)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  *locked = v->isLocked();
  return 1;
}

int vqViewport_o::put_DisplayLocked(bool locked)
{
  return changeViewport([&](OdDbViewport& v) {
    if (locked)
      v.setLocked();
    else
      v.setUnlocked();
    return true;
  });
}

int vqViewport_o::get_IsOn(bool* on)
{
  if (!on)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  *on = v->isOn();
  return 1;
}

int vqViewport_o::put_IsOn(bool on)
{
  return changeViewport([&](OdDbViewport& v) {
    if (on)
      v.setOn();
    else
      v.setOff();
    return true;
  });
}

int vqViewport_o::get_Active(bool* active)
{
  if (!active)
    return 0;
  *active = m_active;
  return 1;
}

// Sets the wrapper's own flag and opens no entity, so it also works after the viewport has gone.
int vqViewport_o::put_Active(bool active)
{
  m_active = active;
  return 1;
}

int vqViewport_o::get_ShadePrintStyle(vqViewportShadePrintStyle_e* style)
{
  if (!style)
    return 0;
  *style = vqViewportShadePrintStyle_e(0);
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  // Kit and API use the same numbers 0 to 3 here, so the value is only checked for range. Beyond
  // it the caller gets 0 and the style preset above.
  const int kit = int(v->shadePlot());
  if (kit < 0 || kit > 3)
    return 0;
  *style = vqViewportShadePrintStyle_e(kit);
  return 1;
}

int vqViewport_o::put_ShadePrintStyle(vqViewportShadePrintStyle_e style)
{
  if (int(style) < 0 || int(style) > 3)
    return 0;
  // The kit's own result decides, so a style it refuses comes back as a failed change.
  return changeViewport(
      [&](OdDbViewport& v) { return v.setShadePlot(OdDbViewport::ShadePlotType(int(style))) == eOk; });
}

int vqViewport_o::GetCenter(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  const OdGePoint3d c = v->centerPoint();
  *x = c.x;
  *y = c.y;
  *z = c.z;
  return 1;
}

int vqViewport_o::SetCenter(double x, double y, double z)
{
  return changeViewport([&](OdDbViewport& v) {
    v.setCenterPoint(OdGePoint3d(x, y, z));
    return true;
  });
}

// Tells whether clipping is switched on; GetClippedObject goes by the clip entity's id and does
// not look at this switch.
int vqViewport_o::GetIsClipped(bool* clipped)
{
  if (!clipped)
    return 0;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  *clipped = v->isNonRectClipOn();
  return 1;
}

int vqViewport_o::GetClippedObject(vqObjectType_e* type, vqObject** object)
{
  if (!type || !object)
    return 0;
  *type = vqObjectUndefinedType;
  *object = nullptr;
  OdDbViewportPtr v = viewport();
  if (v.isNull())
    return 0;
  const OdDbObjectId clip = v->nonRectClipEntityId();
  // Only the id is needed from here on, so the viewport is let go before the clip entity's API
  // object is looked up.
  v.release();
  if (clip.isNull())
    return 0;
  try {
    // The type is collected in a local and handed out together with the object, so the caller
    // never sees a type without one.
    vqObjectType_e found = vqObjectUndefinedType;
    if (vqObject* entity = vqDocument_o::getVqObjectById(clip, GetvqDoc(), found)) {
      *type = found;
      *object = entity;
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}
