#pragma once
// A small graphics node of our own: tied to one object (its gsNode), it
// keeps what the graphics made of the object's extents: none yet, null
// (the object draws nothing), or a box. The object's going unties it.
#include "JxKernelExport.h"
#include <OdGsCache.h>

class JXKERNEL_API CJxGsNode : public OdGsCache {
public:
  enum State { kNoExtents, kNullExtents, kBox };
  // Ties the node to the object (null: to none).
  explicit CJxGsNode(OdDbObject* object = nullptr, OdGsModel* model = nullptr);
  ~CJxGsNode() override;
  CJxGsNode(const CJxGsNode&) = delete;
  CJxGsNode& operator=(const CJxGsNode&) = delete;

  void SetNoExtents() { m_state = kNoExtents; }
  void SetNullExtents() { m_state = kNullExtents; }
  void SetExtents(const OdGeExtents3d& extents)
  {
    m_state = kBox;
    m_extents = extents;
  }
  OdDbObject* Drawable() const { return m_object; }

  bool extents(OdGeExtents3d& extents) const override;
  bool extentsAreNull() const override { return m_state == kNullExtents; }
  OdGsModel* model() const override { return m_model; }
  void setDrawableNull() override;

private:
  OdDbObject* m_object;
  OdGsModel* m_model;
  State m_state = kNoExtents;
  OdGeExtents3d m_extents;
};
