/*
 * Links a graphics node and its database object both ways; setDrawableNull, which the destructor
 * also runs, clears the object's pointer only if it still names this node.
 */
#include "CJxGsNode.h"
#include <OdDbObject.h>

CJxGsNode::CJxGsNode(OdDbObject* object, OdGsModel* model) : m_object(object), m_model(model)
{
  if (m_object)
    m_object->setGsNode(this);
}

CJxGsNode::~CJxGsNode() { setDrawableNull(); }

bool CJxGsNode::extents(OdGeExtents3d& extents) const
{
  if (m_state == kNoExtents)
    return false;
  extents = m_state == kNullExtents ? OdGeExtents3d() : m_extents;
  return true;
}

void CJxGsNode::setDrawableNull()
{
  if (m_object && m_object->gsNode() == this)
    m_object->setGsNode(nullptr);
  m_object = nullptr;
}
