/*
 * Draws a list of borrowed drawable pointers into a picture in memory. The draw info and drawables
 * are set first; Update then makes a new picture, fits the view field to it and draws in the order
 * added. Changes made later show only after another Update.
 */
#include "CJxBitmapDeviceImpl.h"
#include <OdError.h>
#include <OdRxClass.h>
#include "CJxGDIContext.h"
#include <OdGeScale3d.h>
#include <QColor>
#include <QPainter>
#include <algorithm>

KIT_RX_DEFINE(CJxBitmapDeviceImpl, CJxBitmapDevice, KIT_RX_CREATOR(OdRxObjectImpl<CJxBitmapDeviceImpl>))

void CJxBitmapDeviceImpl::AddDrawable(const OdGiDrawable* drawable)
{
  if (drawable)
    m_drawables.push_back(drawable);
}

bool CJxBitmapDeviceImpl::Update()
{
  const unsigned width = m_info.GetOutputWidth(), height = m_info.GetOutputHeight();
  if (!width || !height)
    return false;
  m_image = QImage(int(width), int(height), QImage::Format_ARGB32);
  if (m_image.isNull())
    return false;
  m_info.Flags() |= CJxViewDrawInfo::kOutputToImage;
  m_image.fill(QColor::fromRgb(QRgb(m_info.GetBackgroundRgb())));

  // The view field fills the picture along its tighter side, the view's
  // centre at the picture's centre, y down the picture.
  const double aspect = double(width) / double(height);
  const double fieldW = m_info.GetFieldWidth(), fieldH = m_info.GetFieldHeight();
  // A 200 by 100 picture has aspect 2: a 10 by 10 field gives w 20 and h 10, a 40 by 10 field
  // gives w 40 and h 20.
  const double w = std::max(aspect * fieldH, fieldW);
  const double h = w > aspect * fieldH ? w / aspect : fieldH;
  if (!(w > 0 && h > 0))
    return true;
  OdGeMatrix3d toUnit, center, toPixels, down;
  toUnit.setToScaling(OdGeScale3d(1 / w, 1 / h, 1));
  center.setToTranslation(OdGeVector3d(0.5, 0.5, 0));
  toPixels.setToScaling(OdGeScale3d(double(width), -double(height), 1));
  down.setToTranslation(OdGeVector3d(0, double(height), 0));
  // The rightmost matrix acts first: with w 20 and h 10, the point (10, 5) becomes (0.5, 0.5), (1,
  // 1), (200, -100) and finally (200, 0), the top right corner.
  m_info.SetOutputTransform(down * toPixels * center * toUnit);

  if (!m_info.GetDatabase())
    return true;
  try {
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    CJxGDIContext context(&painter);
    if (context.BeginDraw(m_info)) {
      for (const OdGiDrawable* drawable : m_drawables)
        context.Draw(drawable);
      context.EndDraw();
    }
  } catch (const OdError&) {
    // What was drawn so far is the picture.
  }
  return true;
}
