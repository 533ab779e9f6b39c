#pragma once
#include <CJxPreferences.h>
#include <CJxPreferencesOpenSave.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>

// The Open and Save preferences of the current profile; null before a
// profile is current.
inline CJxPreferencesOpenSave* JxCurrentOpenSave()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->OpenSave() : nullptr;
}
