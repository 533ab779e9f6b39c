#pragma once
// vqElasticInsertTracker: the block that follows the cursor while a block
// insertion asks for its destination. It owns a block reference that is in
// no drawing; the reference is placed at the cursor plus a drag offset, so
// that a point of the block other than its insertion point can follow the
// cursor. While its updates are off the reference is shown in the drawing's
// current space (a copy of it is added there) and taken out again when
// they are switched back on. While it follows, the drawing view draws its
// block reference over the drawing.
#include <CJxEdInputTracker.h>
#include <OdDbAttribute.h>
#include <OdDbBlockReference.h>
#include <OdDbObjectId.h>
#include <OdGePlane.h>
#include <OdGeScale3d.h>
#include <OdGeVector3d.h>
#include <utility>
#include <vector>

class CJxDocument;

class vqElasticInsertTracker : public CJxEdInputTracker
{
public:
  vqElasticInsertTracker(CJxDocument* document, OdDbObjectId const& blockId, OdGePoint3d const& position,
                         OdGeScale3d const& scale, double const& rotation);
  ~vqElasticInsertTracker() override;
  vqElasticInsertTracker(vqElasticInsertTracker const&) = delete;
  vqElasticInsertTracker& operator=(vqElasticInsertTracker const&) = delete;

  void setValue(OdGePoint3d const& point) override;
  // The block reference where the cursor put it (nothing while updates are
  // off: the drawing shows it then).
  void draw(CJxTrackerDrawer& drawer) const override;

  // The block's point at its position plus the vector follows the cursor
  // from now on; the scale and angle trackers measure from that point.
  void overrideInsertionPoint(OdGeVector3d const& vector);
  // True stops following the cursor and shows the block in the drawing;
  // false takes it out of the drawing again and follows on.
  void disableUpdate(bool disable);
  // The tracker's block reference, or the one in the drawing while updates
  // are off, opened in the mode; null when that cannot be opened.
  OdDbBlockReferencePtr getBlockReference(OdDb::OpenMode mode) const;

  OdGePoint3d basePoint() const { return m_basePoint; }
  OdGeVector3d dragOffset() const { return m_dragOffset; }
  // The scale factors the tracker gave the block last.
  OdGeScale3d scale() const { return m_scale; }
  // The attributes the block reference carries (one for each attribute
  // definition of the block that is not constant), placed as the block is.
  std::vector<OdDbAttributePtr> attributes() const;

  // The block rotation of an angle measured from the plane's X axis: the
  // angle, in the coordinate system the plane's normal defines, of that
  // axis turned by the angle about the normal.
  static double AngleToRotation(OdGePlane const& plane, double angle);
  // The inverse: the angle from the plane's X axis, about its normal, of
  // the block's X axis at that rotation; in [0, 2π).
  static double RotationToAngle(OdGePlane const& plane, double rotation);

  // The plane the trackers measure in: the document's working plane when
  // the tracker was made (the XY plane without a document). The block
  // lies in it: its normal is the plane's.
  OdGePlane const& workingPlane() const { return m_plane; }
  void setWorkingPlane(OdGePlane const& plane);
  // The working plane of the document's user input; the XY plane when it
  // has none.
  static OdGePlane DocumentWorkingPlane(CJxDocument* document);

protected:
  // The plane's axes, of unit length, and its normal.
  void planeAxes(OdGeVector3d& u, OdGeVector3d& v, OdGeVector3d& n) const;

  // Follows the cursor point.
  virtual void update(OdGePoint3d const& point);
  // Each attribute taken from its definition again, placed by the block
  // reference's transform as it is now.
  void refreshAttributes();

  OdDbBlockReferencePtr m_reference;
  OdGePoint3d m_basePoint;
  OdGeVector3d m_dragOffset;
  OdGeScale3d m_scale;
  double m_rotation = 0;
  OdGePlane m_plane;

private:
  CJxDocument* m_document = nullptr;
  OdDbObjectId m_shownId;
  // The attributes of the own reference with the definitions they follow.
  std::vector<std::pair<OdDbAttributePtr, OdDbObjectId>> m_attributes;
  bool m_updateDisabled = false;
};
