#pragma once
// The reactor that carries an object's pending modification record on the
// object until the object reports the modification. It reacts to nothing;
// the recorder finds it by its class.
#include <OdDbObjectReactor.h>

class CJxObjectModifiedImpl;

// Told when an object that carries an attachment goes.
class CJxAttachmentOwner {
public:
  virtual ~CJxAttachmentOwner() = default;
  virtual void AttachmentGone(const OdDbObject* object) = 0;
};

class CJxObjectAttachment : public OdDbObjectReactor {
  KIT_RX_DECLARE(CJxObjectAttachment)
public:
  // The pending record, with its first reference until the recorder takes
  // it over; null in an attachment made through the class.
  CJxObjectModifiedImpl* m_pModification = nullptr;
  // Who keeps track of the attachment (the recorder); null: nobody.
  CJxAttachmentOwner* m_owner = nullptr;
  void goodbye(const OdDbObject* object) override
  {
    if (m_owner)
      m_owner->AttachmentGone(object);
  }
};
