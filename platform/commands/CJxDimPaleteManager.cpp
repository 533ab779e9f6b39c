/*
 * Holds one application-wide copy of two palette preferences, read from the current profile at
 * start and reset to off and empty at stop.
 */
#include "CJxDimPaleteManager.h"
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>

CJxDimPaleteManager* CJxDimPaleteManager::getInstance()
{
  static CJxDimPaleteManager manager;
  return &manager;
}

void CJxDimPaleteManager::Initialize()
{
  // The flag is set before the preferences are read, so a start without services, profile or
  // palette settings still counts as started, with the palette off. Later calls change nothing
  // until UnInitialize has run.
  if (m_initialized)
    return;
  m_initialized = true;
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  if (CJxPreferencesDimensionPalette* palette = preferences ? preferences->DimensionPalette() : nullptr) {
    m_enabled = palette->GetDimensionPaletteEnabled();
    m_libraryPath = palette->GetLibraryPath();
  }
}

void CJxDimPaleteManager::UnInitialize()
{
  m_initialized = false;
  m_enabled = false;
  m_libraryPath = CJxString();
}
