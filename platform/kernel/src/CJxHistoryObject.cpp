/*
 * Owns its children and deletes them; AddChild ignores null and itself.
 */
#include "CJxHistoryObject.h"

CJxHistoryObject::~CJxHistoryObject()
{
  for (CJxHistoryObject* child : m_children)
    delete child;
}

void CJxHistoryObject::AddChild(CJxHistoryObject* child)
{
  if (child && child != this)
    m_children.push_back(child);
}
