#pragma once
// The entity maker of one host interface object: the state of an
// unfinished complex-entity sequence that entmake builds step by step.
#include <OdDbObjectId.h>

class CJxAPI;

class CJxEntityMaker {
public:
  explicit CJxEntityMaker(CJxAPI* owner) : m_owner(owner) {}
  // Drops an unfinished sequence.
  void Clear()
  {
    m_mode = 0;
    m_entity = OdDbObjectId();
  }
  int GetMakeMode() const { return m_mode; }
  const OdDbObjectId& GetMakeEntity() const { return m_entity; }
  CJxAPI* GetOwner() const { return m_owner; }

private:
  CJxAPI* m_owner;
  int m_mode = 0;
  OdDbObjectId m_entity;
};
