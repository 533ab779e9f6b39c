/*
 * Collects what drawing a view needs: database, view transform, centre and size of the visible
 * field, background and output size. The matrix, extents and viewport initialisers each replace
 * the transform, centre and field, so the last one called decides. Missing or non-positive field
 * sizes get a positive substitute. WorldToView then builds its matrix from the stored transform
 * and centre.
 */
#include "CJxViewDrawInfo.h"
#include <OdDbViewport.h>
#include <OdDbViewportTableRecord.h>
#include <cmath>

void CJxViewDrawInfo::InitializeDatabase(OdDbDatabase* database) { m_database = database; }

void CJxViewDrawInfo::InitializeView(const OdGeMatrix3d& worldToEye, const OdGePoint3d& eyeCenter, double fieldWidth,
                                     double fieldHeight)
{
  m_viewTransform = worldToEye;
  m_center = eyeCenter;
  // A missing size is taken from the other: 0 by 5 becomes 5 by 5, and 0 by 0 becomes 1 by 1.
  m_fieldWidth = fieldWidth > 0 ? fieldWidth : (fieldHeight > 0 ? fieldHeight : 1);
  m_fieldHeight = fieldHeight > 0 ? fieldHeight : m_fieldWidth;
}

void CJxViewDrawInfo::InitializeViewByExtents(const OdGeExtents3d& extents)
{
  m_viewTransform = OdGeMatrix3d();
  if (!extents.isValidExtents()) {
    m_center = OdGePoint3d(0, 0, 0);
    m_fieldWidth = m_fieldHeight = 1;
    return;
  }
  const OdGePoint3d& a = extents.minPoint();
  const OdGePoint3d& b = extents.maxPoint();
  m_center = OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  double w = b.x - a.x, h = b.y - a.y;
  if (!(w > 0) && !(h > 0))
    w = h = 1;
  else if (!(w > 0))
    w = h;
  else if (!(h > 0))
    h = w;
  m_fieldWidth = w;
  m_fieldHeight = h;
}

// Accepts a viewport table record or a viewport entity. Any other object returns false before a
// member is changed.
bool CJxViewDrawInfo::InitializeFromDbViewport(const OdDbObjectId& viewportId, int width, int height,
                                               bool keepOutputTransform)
{
  OdDbObjectPtr object = viewportId.openObject();
  // Used only when the object gives no usable width: height 10 with an output of 200 by 100 gives
  // a width of 20.
  const double aspect = width > 0 && height > 0 ? double(width) / double(height) : 1.0;
  if (OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object.get()).get()) {
    const OdGePoint2d c = record->centerPoint();
    m_center = OdGePoint3d(c.x, c.y, 0);
    m_fieldHeight = record->height() > 0 ? record->height() : 1;
    m_fieldWidth = record->width() > 0 ? record->width() : m_fieldHeight * aspect;
  } else if (OdDbViewport* viewport = OdDbViewport::cast(object.get()).get()) {
    const OdGePoint2d c = viewport->viewCenter();
    m_center = OdGePoint3d(c.x, c.y, 0);
    m_fieldHeight = viewport->viewHeight() > 0 ? viewport->viewHeight() : 1;
    // The width follows the viewport's own proportions: view height 10 in a viewport 4 wide and 2
    // high gives 20.
    m_fieldWidth = viewport->height() > 0 && viewport->width() > 0
                     ? m_fieldHeight * viewport->width() / viewport->height()
                     : m_fieldHeight * aspect;
  } else {
    return false;
  }
  m_viewTransform = OdGeMatrix3d();
  m_database = viewportId.database();
  if (!keepOutputTransform)
    m_outputTransform = OdGeMatrix3d();
  // Negative sizes are raised to 0 before the cast, which would turn -1 into a huge unsigned
  // number.
  InitializeOutputSize(unsigned(std::max(0, width)), unsigned(std::max(0, height)));
  return true;
}

void CJxViewDrawInfo::InitializePalette(unsigned int backgroundColor) { m_background = backgroundColor & 0xFFFFFFu; }

void CJxViewDrawInfo::InitializeOutputSize(unsigned int width, unsigned int height)
{
  m_outputWidth = width;
  m_outputHeight = height;
}

unsigned int CJxViewDrawInfo::GetBackgroundRgb() const
{
  // The stored colour has red in its lowest byte, while the result has red above green and blue
  // under a full alpha: 0x0000FF becomes 0xFFFF0000.
  const unsigned r = m_background & 0xFF, g = (m_background >> 8) & 0xFF, b = (m_background >> 16) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

OdGeMatrix3d CJxViewDrawInfo::WorldToView() const
{
  OdGeMatrix3d m;
  m.setToTranslation(OdGeVector3d(-m_center.x, -m_center.y, 0));
  // The right-hand matrix acts first: a point goes to eye space, then the centre moves to the
  // origin in x and y. Its z is not shifted.
  return m * m_viewTransform;
}
