#pragma once
// Shows the progress of a long operation of the kit.
#include "OdString.h"

class ODKIT_API OdDbHostAppProgressMeter {
public:
  virtual ~OdDbHostAppProgressMeter();
  virtual void start(const OdString& displayString = OdString()) = 0;
  virtual void stop() = 0;
  virtual void meterProgress() = 0;
  virtual void setLimit(int max) = 0;
};
