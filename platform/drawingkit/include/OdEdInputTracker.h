#pragma once
// Trackers a command hands to a prompt: the prompt tells them each value
// the user is about to give, so that they can show a preview.
#include "OdRxObject.h"
#include "OdString.h"
#include "OdGePoint3d.h"

class OdGsView;
class OdCmColorBase;

class ODKIT_API OdEdInputTracker : public OdRxObject {
public:
  // Shows and hides the tracker's preview in a view; zero when it has none.
  virtual int addDrawables(OdGsView* pView) { return 0; }
  virtual void removeDrawables(OdGsView* pView) {}
};

class ODKIT_API OdEdPointTracker : public OdEdInputTracker {
public:
  virtual void setValue(const OdGePoint3d& value) = 0;
};

class ODKIT_API OdEdIntegerTracker : public OdEdInputTracker {
public:
  virtual void setValue(int value) = 0;
};

class ODKIT_API OdEdRealTracker : public OdEdInputTracker {
public:
  virtual void setValue(double value) = 0;
};

class ODKIT_API OdEdStringTracker : public OdEdInputTracker {
public:
  virtual void setValue(const OdString& value) = 0;
};

// Told of the colour the user is about to give.
class ODKIT_API OdEdColorTracker : public OdEdInputTracker {
public:
  virtual void setValue(const OdCmColorBase& value) = 0;
};
