#pragma once
// The converter module's interface: a kit module loaded by the name
// "JxConverterVQAPI" that reports the custom properties of a drawing
// object as (name, value) pairs.
#include "CJxPropertyBase.h"
#include "JxKernelExport.h"
#include <OdRxModule.h>
#include <utility>
#include <vector>

class OdDbObject;

class JXKERNEL_API CJxConverterVQAPIModule : public OdRxModule {
public:
  // One custom property: its name and its value.
  typedef std::pair<CJxString, CJxVariant> PropertyData;

  ~CJxConverterVQAPIModule() override;
  // Fills the list with the object's custom properties; false when the
  // module has none for it.
  virtual bool GetCustomProperties(const OdDbObject* object, std::vector<PropertyData>& properties) = 0;
};
