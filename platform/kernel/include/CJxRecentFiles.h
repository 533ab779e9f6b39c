#pragma once
// The list of the drawings most recently opened or saved, newest first.
#include "CJxString.h"
#include <vector>

class CJxRecentFiles {
public:
  virtual ~CJxRecentFiles() {}
  virtual void Clear() = 0;
  virtual void Add(const CJxString& path) = 0;
  virtual std::vector<CJxString> GetFileNames() const = 0;
};
