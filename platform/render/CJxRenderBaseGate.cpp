#include "CJxRenderBaseGate.h"
#include "CJxDisplayDeviceImpl.h"
#include <QImage>

bool CJxRenderBaseGate::DrawTrackers(CJxDisplayDevice* device, QImage& image, unsigned int)
{
  auto* own = dynamic_cast<CJxDisplayDeviceImpl*>(device);
  return own && own->CaptureWithTrackers(image);
}

CJxRenderBaseGate* GetJxRenderBaseGate()
{
  static CJxRenderBaseGate gate;
  return &gate;
}
