#pragma once
// The history of a drawing's reference editing, kept under "REFEDIT" in the
// drawing's table of histories: the name of the reference and of the block
// being edited in place.
#include "JxKernelExport.h"
#include "CJxHistoryStack.h"
#include "CJxString.h"

class JXKERNEL_API CJxRefEditHistory : public CJxHistoryStack {
public:
  virtual CJxString GetREFEDITNAME() const = 0;
  virtual void SetREFEDITNAME(const CJxString& name) = 0;
  virtual CJxString GetBEDITNAME() const = 0;
  virtual void SetBEDITNAME(const CJxString& name) = 0;
};
