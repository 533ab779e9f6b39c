#pragma once
// The command definitions of a group, keyed by their ids.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxUIIterator.h"

class CJxUIItemDefinition;

class JXKERNEL_API CJxUIItemDefinitionCollection {
public:
  virtual ~CJxUIItemDefinitionCollection();
  // False for null, an empty id or an id held already.
  virtual bool Add(CJxUIItemDefinition* definition) = 0;
  // A new iterator on the first definition, in id order; the caller deletes it.
  virtual CJxUIIterator<CJxUIItemDefinition>* CreateIterator() = 0;
  virtual CJxUIItemDefinition* FindItem(const CJxString& id) = 0;
  virtual bool Has(const CJxUIItemDefinition* definition) const = 0;
};
