/*
 * Pairs one key sequence with two macros, one for the press and one for the release, each read and
 * set separately. The group's collection looks a key up by its sequence and answers the first
 * match, so a second key with the same sequence is reached only by index.
 */
#pragma once
// A temporary override key of the user-interface model: keys held down run
// one command macro, released another.
#include "JxKernelExport.h"
#include "CJxString.h"

class QKeySequence;
class CJxUIGroup;

class JXKERNEL_API CJxUITempOverrideKey {
public:
  virtual ~CJxUITempOverrideKey();
  virtual CJxString GetUID() const = 0;
  // A reference, unlike the UID, which comes back by value; copy it if it must outlast the key.
  virtual const CJxString& GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  virtual const CJxString& GetDescription() const = 0;
  virtual void SetDescription(const CJxString& description) = 0;
  virtual const QKeySequence& GetKeySequence() const = 0;
  virtual void SetKeySequence(const QKeySequence& keys) = 0;
  virtual const CJxString& GetKeyDownMacro() const = 0;
  virtual void SetKeyDownMacro(const CJxString& macro) = 0;
  virtual const CJxString& GetKeyUpMacro() const = 0;
  virtual void SetKeyUpMacro(const CJxString& macro) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual void SetUID(const CJxString& uid) = 0;
};
