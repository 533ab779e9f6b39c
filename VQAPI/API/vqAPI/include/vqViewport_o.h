#pragma once
// vqViewport_o: a viewport of a sheet (vqViewportType), over the kit's
// OdDbViewport: its size and centre in paper units, its standard or custom
// scale, display lock, on/off state, shade print style, its own coordinate
// system and the entity that clips it. The common entity members are the
// entity layer's. The layer manager takes it to name the viewport whose
// layer overrides go. The active flag belongs to this object alone.
#include "vqEntityImpl.h"
#include <OdDbViewport.h>
#include <vqViewport_d.h>

class vqViewport_o : public vqEntityImpl<vqViewport, vqViewport_d, OdDbViewport>
{
public:
  vqViewport_o(vqObject* parent, OdDbObjectId const& id);
  // A viewport of no drawing.
  vqViewport_o(vqObject* parent, OdSmartPtr<OdDbViewport> const& viewport);

  int get_Height(double* height) override;
  // A viewport clipped by an entity keeps its size.
  int put_Height(double height) override;
  int get_Width(double* width) override;
  int put_Width(double width) override;
  int get_CCSPerViewport(bool* perViewport) override;
  int put_CCSPerViewport(bool perViewport) override;
  // API scales 0 to 32 leave out the kit's 1:5 and 1 1/2" = 1'.
  int get_StandardScale(vqViewportStandardScale_e* scale) override;
  int put_StandardScale(vqViewportStandardScale_e scale) override;
  int get_CustomScale(double* scale) override;
  int put_CustomScale(double scale) override;
  int get_DisplayLocked(bool* locked) override;
  int put_DisplayLocked(bool locked) override;
  int get_IsOn(bool* on) override;
  int put_IsOn(bool on) override;
  int get_Active(bool* active) override;
  int put_Active(bool active) override;
  int get_ShadePrintStyle(vqViewportShadePrintStyle_e* style) override;
  int put_ShadePrintStyle(vqViewportShadePrintStyle_e style) override;
  int GetCenter(double* x, double* y, double* z) override;
  int SetCenter(double x, double y, double z) override;
  int GetIsClipped(bool* clipped) override;
  int GetClippedObject(vqObjectType_e* type, vqObject** object) override;

  // The kit's standard scale of an API one, -1 for none; and back.
  static int KitScaleOf(int apiScale);
  static int ApiScaleOf(int kitScale);

private:
  OdDbViewportPtr viewport();
  template <class Change>
  int changeViewport(Change&& apply);
  bool m_active = true;
};
