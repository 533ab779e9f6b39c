/*
 * Forwards tracker drawing to the render base's own device class and binds new selection sets to a
 * document's database.
 */
#include "CJxRenderBaseGateImpl.h"
#include "CJxDisplayDeviceImpl.h"
#include "CJxSelectionSetImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <QImage>

CJxRenderBaseGateImpl::CJxRenderBaseGateImpl() { SetJxRenderBaseGate(this); }

CJxRenderBaseGateImpl::~CJxRenderBaseGateImpl()
{
  // Another gate may have registered since; only the one still registered clears the entry, so a
  // later one stays reachable.
  if (GetJxRenderBaseGate() == this)
    SetJxRenderBaseGate(nullptr);
}

bool CJxRenderBaseGateImpl::DrawTrackers(CJxDisplayDevice* device, QImage& image, unsigned int)
{
  auto* own = dynamic_cast<CJxDisplayDeviceImpl*>(device);
  return own && own->CaptureWithTrackers(image);
}

CJxSelectionSet* CJxRenderBaseGateImpl::CreateSelectionSet(CJxDocument* document, bool, bool)
{
  CJxDatabase* drawing = document ? document->GetJxDatabase() : nullptr;
  return drawing ? new CJxSelectionSetImpl(drawing) : nullptr;
}
