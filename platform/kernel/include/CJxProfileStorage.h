#pragma once
// Node storage of a profile, kept for the outside libraries that ask for it.
#include "CJxString.h"

class QDomNode;

class CJxProfileStorage {
public:
  virtual ~CJxProfileStorage() {}
  virtual int CreateNode(const CJxString& path, QDomNode* node) = 0;
  virtual int GetNode(const CJxString& path, QDomNode* node) = 0;
  virtual int ReplaceNode(const CJxString& path, const QDomNode& node) = 0;
  virtual int DeleteNode(const CJxString& path) = 0;
  virtual int GetStorageFile(CJxString& fileName) = 0;
  virtual int Save() = 0;
};
