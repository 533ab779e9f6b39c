#pragma once
// What the render base offers the application beyond its devices: the
// trackers of a display device drawn into a picture.
class CJxDisplayDevice;
class QImage;

class CJxRenderBaseGate {
public:
  // The device's picture with its trackers over it; false for a device the
  // render base did not make. The flags are kept for callers that pass them.
  bool DrawTrackers(CJxDisplayDevice* device, QImage& image, unsigned int flags);
};

// The render base's one gate.
CJxRenderBaseGate* GetJxRenderBaseGate();
