#pragma once
// A selection set of a document, as far as the command engine trims it.
#include "JxKernelExport.h"

class CJxUserIO;

class JXKERNEL_API CJxSelectionSet {
public:
  virtual ~CJxSelectionSet() = default;
  // Which kinds of entries the set drops once a token has been processed.
  virtual int GetRemoveFlags() const = 0;
  virtual void Remove(int flags, CJxUserIO* io, bool highlight) = 0;
};
