/*
 * Registers with the document manager from construction to destruction, so that it hears when a
 * document closes, and turns two drawing corners into a size in pixels. A caller sets the corners,
 * runs CalculateImageSize and then reads width and height; new corners leave the old result
 * standing until the next calculation.
 */
#include "CJxUserImageTracker.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxView.h>
#include <algorithm>
#include <cmath>

namespace {
const int kSmallest = 10;
const int kLargest = 2048;
}

CJxUserImageTracker::CJxUserImageTracker(CJxDocument* document) : m_document(document)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxDocumentManager* documents = services->GetJxDocumentManager())
      documents->AddReactor(this);
}

CJxUserImageTracker::~CJxUserImageTracker()
{
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxDocumentManager* documents = services->GetJxDocumentManager())
      documents->RemoveReactor(this);
}

void CJxUserImageTracker::DocumentToBeDestroyed(CJxDocument* document)
{
  // The manager reports other documents too; the pointer is dropped for the tracker's own.
  if (document == m_document) {
    m_document = nullptr;
    m_documentValue = 0;
  }
}

void CJxUserImageTracker::CalculateImageSize(const CJxView* view)
{
  // Set first, so that every early return below leaves -1 in both.
  m_width = m_height = -1;
  if (!view || !(view->GetPixelSize() > 0))
    return;
  const OdGeMatrix3d eye = view->worldToEyeTransform();
  const OdGeVector3d xEdge = eye * OdGeVector3d(m_second.x - m_first.x, 0, 0);
  const OdGeVector3d yEdge = eye * OdGeVector3d(0, m_second.y - m_first.y, 0);
  const OdGePoint3d origin = eye * m_first;
  const OdGeVector3d normal = xEdge.crossProduct(yEdge);
  const OdGeVector3d z(0, 0, 1), x(1, 0, 0), y(0, 1, 0);
  // Parallel includes opposite: a view turned by 180 degrees passes, one turned by 90 is refused.
  if (!normal.isParallelTo(z) || !xEdge.isParallelTo(x) || !yEdge.isParallelTo(y))
    return;
  // The box spanned by the edges from the origin (an edge against its axis
  // moves the start), then to screen pixels.
  OdGePoint3d low = origin, high = origin + xEdge + yEdge;
  if (xEdge.x < 0)
    std::swap(low.x, high.x);
  if (yEdge.y < 0)
    std::swap(low.y, high.y);
  const double pixel = view->GetPixelSize();
  const double width = std::fabs(high.x - low.x) / pixel;
  const double height = std::fabs(high.y - low.y) / pixel;
  // Tested before rounding: 9.8 pixels is refused, though it would round to 10.
  if (width < kSmallest || height < kSmallest)
    return;
  m_width = std::min(int(std::lround(width)), kLargest);
  m_height = std::min(int(std::lround(height)), kLargest);
}
