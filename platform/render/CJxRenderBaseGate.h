#pragma once
// What the render base offers the application beyond its devices: the
// trackers of a display device drawn into a picture, and the selection sets
// of a document. The program holds the
// gate (a CJxRenderBaseGateImpl made at its static start, which registers
// itself); the library reaches it through GetJxRenderBaseGate.
class CJxDisplayDevice;
class CJxDocument;
class CJxSelectionSet;
class QImage;

class CJxRenderBaseGate {
public:
  virtual ~CJxRenderBaseGate() = default;
  // The device's picture with its trackers over it; false for a device the
  // render base did not make. The flags are kept for callers that pass them.
  virtual bool DrawTrackers(CJxDisplayDevice* device, QImage& image, unsigned int flags) = 0;
  // A new, empty selection set that selects in the document's drawing,
  // owned by the caller; null without a document. The two flags are kept
  // for callers that pass them.
  virtual CJxSelectionSet* CreateSelectionSet(CJxDocument* document, bool first, bool second) = 0;
};

// The gate registered last; null in a process that registered none.
void SetJxRenderBaseGate(CJxRenderBaseGate* gate);
CJxRenderBaseGate* GetJxRenderBaseGate();
