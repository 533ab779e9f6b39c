#pragma once
// The node storage of a profile. The application keeps no nodes: every
// operation answers 0 and leaves its out arguments untouched.
#include <CJxProfileStorage.h>

class CJxProfileStorageImpl : public CJxProfileStorage {
public:
  int CreateNode(const CJxString&, QDomNode*) override { return 0; }
  int GetNode(const CJxString&, QDomNode*) override { return 0; }
  int ReplaceNode(const CJxString&, const QDomNode&) override { return 0; }
  int DeleteNode(const CJxString&) override { return 0; }
  int GetStorageFile(CJxString&) override { return 0; }
  int Save() override { return 0; }
};
