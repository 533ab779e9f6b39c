#pragma once
// What draws a document's drawing into its window: made by the render
// library when a drawing is attached, held by the document, asked for the
// active view, to draw again and to let go of what it can spare.
#include "JxKernelExport.h"
#include <QtGui/qrgb.h>

class CJxView;
class OdGsView;
class QImage;

class JXKERNEL_API CJxDisplayDevice {
public:
  virtual ~CJxDisplayDevice();
  // The view that takes the pointer; null while the device has no window.
  virtual CJxView* GetActiveJxView() const = 0;
  // Draws everything again.
  virtual void Redraw() = 0;
  // Repaints from what is already drawn.
  virtual void Refresh() = 0;
  // Takes in the drawing's changes heard so far and repaints what they
  // touched.
  virtual void Update() { Refresh(); }
  // Makes every entity's graphics anew from the drawing (after a change of
  // a setting they are made with, such as LTSCALE) and draws everything.
  virtual void Regenerate() { Redraw(); }
  // After a command other than the pick that builds the main selection:
  // takes in at once what the command changed, so that the update that
  // follows shows the drawing as the command left it. A device that takes
  // changes in as they come has nothing to do.
  virtual void AfterCommand() {}
  // Lets go of memory it can make again (the drawn picture, caches).
  virtual void ShrinkMemory() = 0;
  // The size of the window drawn into, in pixels.
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // The colour behind the drawing (0xRRGGBB).
  virtual QRgb GetBackgroundColor() const = 0;
  virtual void SetBackgroundColor(QRgb color) = 0;
  // Draws the view into the image at the image's size; an empty image
  // receives the picture the window shows, at the window's size.
  virtual bool Capture(QImage& image) = 0;
  // The graphics system's views of what the device shows in its window,
  // from index 0, each tied to the viewport it shows. A device that shows
  // no viewport of a drawing has none.
  virtual int GetGsViewCount() const { return 0; }
  // The view at the index; null outside 0 to GetGsViewCount() - 1.
  virtual OdGsView* GetGsViewAt(int index) const { return nullptr; }
  // The drawing state: whether the picture it draws follows the user's own
  // moves of the view (the wheel's zoom, a pan held with the middle button,
  // a gesture), which the pointer's moves then belong to. Only the wheel
  // then gives up a long redraw; otherwise any pointer, button, wheel or
  // key activity does.
  virtual bool IsInteractiveDrawing() const { return false; }
};
