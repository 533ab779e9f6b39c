/*
 * Supplies do-nothing answers for the font and text hooks and holds the one process-wide pointer
 * to an installed replacement. Callers that use oddbRootExtension() get an object in every case,
 * while GetJxDbRootExtension() may answer null.
 */
#include "CJxDbRootExtension.h"
#include <atomic>

namespace {
std::atomic<CJxDbRootExtension*> s_installed{nullptr};
}

CJxDbRootExtension::~CJxDbRootExtension() = default;

int CJxDbRootExtension::getTTCFontIndex(const OdString&, const OdTtfDescriptor&) { return 0; }
bool CJxDbRootExtension::findTrueTypeFont(const OdTtfDescriptor&, OdTtfDescriptor&, OdString&) { return false; }
bool CJxDbRootExtension::drawText(OdGiCommonDraw*, OdGePoint3d&, const wchar_t*, int, const OdGiTextStyle*,
                                  unsigned int)
{
  return false;
}
bool CJxDbRootExtension::drawText(OdGiConveyorGeometry*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                  const wchar_t*, int, bool, const OdGiTextStyle*, const OdGeVector3d*)
{
  return false;
}
CJxTextEngine* CJxDbRootExtension::GetJxTextEngine() { return nullptr; }
OdTrueTypeFont* CJxDbRootExtension::GetFallbackFont(OdTrueTypeFont*, const wchar_t*, int) { return nullptr; }
OdTtfDescriptor CJxDbRootExtension::GetFallbackFont(OdFont*, OdFont*, const wchar_t*, int, bool)
{
  return OdTtfDescriptor();
}

// Stores the pointer without taking ownership: the object must outlive its use, and the one it
// replaces is not deleted. Null brings the base answers back.
void SetJxDbRootExtension(CJxDbRootExtension* extension) { s_installed.store(extension); }
CJxDbRootExtension* GetJxDbRootExtension() { return s_installed.load(); }

CJxDbRootExtension& oddbRootExtension()
{
  static CJxDbRootExtension s_base;
  // Loaded once, so the null test and the dereference see the same pointer even if another thread
  // installs a different one in between.
  CJxDbRootExtension* installed = s_installed.load();
  return installed ? *installed : s_base;
}
