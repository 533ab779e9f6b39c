#pragma once
// The history of a drawing's reference editing, kept under "REFEDIT" in the
// drawing's table of histories (its undo copy under "REFEDITUNDO"): a stack
// of the settings of the in-place edits (the top is the edit in progress)
// and the names of the reference and of the block being edited.
//
// The order that keeps it sound: the settings are pushed before
// REFEDITNAME is set and popped after it is cleared, so that while the
// name is set there are settings to tell of the drawing's changes. Setting
// a name locks the top settings' reference (an empty name unlocks it).
#include "JxKernelExport.h"
#include "CJxHistoryStack.h"
#include "CJxRefEditSettings.h"
#include "CJxString.h"

class JXKERNEL_API CJxRefEditHistory : public CJxHistoryStack {
public:
  virtual CJxString GetREFEDITNAME() const = 0;
  virtual void SetREFEDITNAME(const CJxString& name) = 0;
  virtual CJxString GetBEDITNAME() const = 0;
  virtual void SetBEDITNAME(const CJxString& name) = 0;

  // The settings on top, which the caller may change in place; null when
  // the stack is empty.
  virtual CJxRefEditSettings* Top() = 0;
  // Puts a copy of the settings on top.
  virtual void Push(const CJxRefEditSettings& settings) = 0;
};
