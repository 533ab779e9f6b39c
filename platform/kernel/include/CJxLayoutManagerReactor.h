#pragma once
// The application's listener of layout switches. The kit hands it the
// notices through the database extension (fire_layoutToBeActivated and
// fire_layoutToBeDeactivated), which calls these two.
#include "JxKernelExport.h"
#include <OdDbLayoutManagerReactor.h>

class JXKERNEL_API CJxLayoutManagerReactor : public OdDbLayoutManagerReactor {
public:
  ~CJxLayoutManagerReactor() override;
  void layoutToBeActivated(const OdString& name, const OdDbObjectId& id) override;
  void layoutToBeDeactivated(const OdString& name, const OdDbObjectId& id) override;
};
