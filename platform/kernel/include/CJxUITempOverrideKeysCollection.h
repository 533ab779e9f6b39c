#pragma once
// The temporary override keys of a group, in their order.
#include "JxKernelExport.h"

class QKeySequence;
class CJxUITempOverrideKey;

class JXKERNEL_API CJxUITempOverrideKeysCollection {
public:
  virtual ~CJxUITempOverrideKeysCollection();
  virtual bool Add(CJxUITempOverrideKey* key) = 0;
  // Takes the key out without destroying it.
  virtual bool Remove(CJxUITempOverrideKey* key) = 0;
  virtual unsigned int GetCount() const = 0;
  // The first key of those keys, or null.
  virtual CJxUITempOverrideKey* GetItem(const QKeySequence& keys) const = 0;
  // Raises the kit's invalid-index error beyond the end.
  virtual CJxUITempOverrideKey* GetItem(unsigned int index) const = 0;
};
