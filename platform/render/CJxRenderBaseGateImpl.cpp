#include "CJxRenderBaseGateImpl.h"
#include "CJxDisplayDeviceImpl.h"
#include <QImage>

CJxRenderBaseGateImpl::CJxRenderBaseGateImpl() { SetJxRenderBaseGate(this); }

CJxRenderBaseGateImpl::~CJxRenderBaseGateImpl()
{
  if (GetJxRenderBaseGate() == this)
    SetJxRenderBaseGate(nullptr);
}

bool CJxRenderBaseGateImpl::DrawTrackers(CJxDisplayDevice* device, QImage& image, unsigned int)
{
  auto* own = dynamic_cast<CJxDisplayDeviceImpl*>(device);
  return own && own->CaptureWithTrackers(image);
}
