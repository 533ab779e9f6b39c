#pragma once
// The application's profiles: listed, found, made current, saved, exported,
// imported, copied, renamed, deleted and reset by name. Operations answer
// the kit's result codes.
#include "CJxString.h"
#include <OdResult.h>
#include <vector>

class CJxProfile;
class CJxProfileManagerReactor;

class CJxProfileManager {
public:
  virtual OdResult ProfileRegistryKey(CJxString& key, const CJxString& name) = 0;
  // Fills the names of the user profiles in list order; answers their count.
  virtual int ProfileListNames(std::vector<CJxString>& names) = 0;
  virtual OdResult ProfileExport(const CJxString& name, const CJxString& path) = 0;
  virtual OdResult ProfileImport(const CJxString& name, const CJxString& path,
                                 const CJxString& description, bool importPathInfo) = 0;
  virtual OdResult ProfileDelete(const CJxString& name) = 0;
  virtual OdResult ProfileReset(const CJxString& name) = 0;
  virtual OdResult ProfileSetCurrent(const CJxString& name) = 0;
  virtual CJxProfile* ProfileGetCurrent() = 0;
  virtual CJxProfile* ProfileGetFixed() = 0;
  virtual CJxProfile* ProfileGet(const CJxString& name) = 0;
  virtual OdResult ProfileCopy(const CJxString& newName, const CJxString& sourceName,
                               const CJxString& description) = 0;
  virtual OdResult ProfileRename(const CJxString& newName, const CJxString& oldName,
                                 const CJxString& description) = 0;
  virtual OdResult ProfileSave(const CJxString& name) = 0;
  virtual void addReactor(CJxProfileManagerReactor* reactor) = 0;
  virtual void removeReactor(CJxProfileManagerReactor* reactor) = 0;
  virtual ~CJxProfileManager() {}
};
