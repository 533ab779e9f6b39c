#pragma once
// A workspace of the user interface. It holds only its name and its file
// until the user-interface model fills workspaces from their files.
#include <CJxUIWorkspace.h>

class CJxUIWorkspaceImpl : public CJxUIWorkspace {
public:
  CJxUIWorkspaceImpl(const CJxString& name, const CJxString& fileName) : m_name(name), m_fileName(fileName) {}
  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) { m_name = name; }
  CJxString GetFileName() const { return m_fileName; }

private:
  CJxString m_name;
  CJxString m_fileName;
};
