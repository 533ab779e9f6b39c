#pragma once
// vqEmbeddedObject_o: an OLE frame of a document (vqEmbeddedObjectType), over
// the kit's OdDbOle2Frame: its size, print quality, position, kind, link
// path and source application; the common entity members are the entity
// layer's. No frame is made here. Reads see erased frames too; changes are
// refused on a locked layer, for an erased frame, and for a size not above
// 0 or a print quality outside 0 to 2.
#include "vqEntityImpl.h"
#include <OdDbOle2Frame.h>
#include <vqEmbeddedObject_d.h>

class vqEmbeddedObject_o : public vqEntityImpl<vqEmbeddedObject, vqEmbeddedObject_d, OdDbOle2Frame>
{
public:
  vqEmbeddedObject_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one of no drawing.
  vqEmbeddedObject_o(vqObject* parent, OdSmartPtr<OdDbOle2Frame> const& entity);

  int get_Height(double* height) override;
  int put_Height(double height) override;
  int get_Width(double* width) override;
  int put_Width(double width) override;
  int get_PrintQuality(vqEmbeddedObjectPrintQuality_e* quality) override;
  int put_PrintQuality(vqEmbeddedObjectPrintQuality_e quality) override;
  // The kit's location: the upper left corner.
  int GetPosition(double* x, double* y, double* z) override;
  // Moves the frame upright and parallel to XY, its lower left corner at
  // the point, keeping the x and y distances of its upper left and lower
  // right corners.
  int SetPosition(double x, double y, double z) override;
  int GetType(vqEmbeddedObjectType_e* type) override;
  // A linked frame's path; 0 for every other kind and for a link whose data
  // names no file, the text left as it was.
  int GetLinkPath(QString* path) override;
  int GetSourceApplication(QString* application) override;

  // Not offered by the interface.
  virtual int get_HeightScale(double* percent);
  virtual int put_HeightScale(double percent);
  virtual int get_WidthScale(double* percent);
  virtual int put_WidthScale(double percent);
  virtual int get_LockAspectRatio(bool* lock);
  virtual int put_LockAspectRatio(bool lock);

private:
  OdDbOle2FramePtr frame();
  // What read answers of the frame, written to out: 0 for a null out or a
  // frame that is gone, else 1.
  template <class T, class Read> int readFrame(T* out, Read read)
  {
    if (!out)
      return 0;
    OdDbOle2FramePtr f = frame();
    if (f.isNull())
      return 0;
    *out = read(f.get());
    return 1;
  }
  template <class Act> int changeFrame(Act act)
  {
    if (IsKitObjectGone())
      return 0;
    return change([&](OdDbEntity* e) { return act(static_cast<OdDbOle2Frame*>(e)); });
  }
};
