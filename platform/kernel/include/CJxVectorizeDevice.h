#pragma once
// A device that draws drawables of one drawing as the draw information
// says: its view (centre and field), its palette and background, its output
// size. The render library implements it (CJxBitmapDeviceImpl, made through
// its class registration); CJxSystemServices::GetJxGDIDevice makes one.
#include "JxKernelExport.h"
#include "CJxViewDrawInfo.h"
#include <OdGsDevice.h>

class OdGiDrawable;

class JXKERNEL_API CJxVectorizeDevice : public OdGsDevice {
  KIT_RX_DECLARE(CJxVectorizeDevice)
public:
  // The drawing, view, palette and output size of the updates that follow
  // (copied).
  virtual void SetDrawInfo(const CJxViewDrawInfo& info) = 0;
  virtual const CJxViewDrawInfo& GetDrawInfo() const = 0;
  // The drawables drawn, in the order added (a block table record as its
  // entities). They stay the caller's and must outlive the updates.
  virtual void AddDrawable(const OdGiDrawable* drawable) = 0;
  virtual void ClearDrawables() = 0;
  // Draws anew: the view field fills the output along its tighter side, its
  // centre at the output's centre. False without an output size; without a
  // drawing the output is the background alone.
  virtual bool Update() = 0;
  // The kit's update is the same drawing anew.
  void update() override { Update(); }
};
typedef OdSmartPtr<CJxVectorizeDevice> CJxVectorizeDevicePtr;
