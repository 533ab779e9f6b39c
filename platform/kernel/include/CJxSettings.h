#pragma once
// A settings store: a tree of groups holding typed values under keys.
// Group paths join their levels with "/"; names compare without regard to
// letter case. Values travel as the kit's result buffers.
#include "CJxString.h"
#include <OdResBuf.h>
#include <vector>

class CJxSettings {
public:
  // The kind of value that Read is asked for or GetType reports.
  enum ValueType {
    kTypeNone = 0,   // result buffer code 5000, no value
    kTypeInt32 = 1,  // code 5010
    kTypeInt64 = 2,  // code 160
    kTypeDouble = 3, // code 5001
    kTypeString = 4, // code 5005
    kTypeBinary = 5  // code 310
  };

  virtual ~CJxSettings() {}
  virtual bool HasGroup(const CJxString& group) = 0;
  virtual bool HasKey(const CJxString& group, const CJxString& key) = 0;
  virtual std::vector<CJxString> GetGroups(const CJxString& group) = 0;
  virtual std::vector<CJxString> GetKeys(const CJxString& group) = 0;
  virtual ValueType GetType(const CJxString& group, const CJxString& key) = 0;
  virtual OdResBufPtr Read(const CJxString& group, const CJxString& key, ValueType type) = 0;
  virtual void Write(const CJxString& group, const CJxString& key, OdResBufPtr value) = 0;
  virtual void RemoveKey(const CJxString& group, const CJxString& key) = 0;
  virtual void RemoveGroup(const CJxString& group) = 0;
  virtual bool IsEmpty() = 0;
  virtual bool HasGroup(CJxString group, CJxString subGroup) = 0;
};
