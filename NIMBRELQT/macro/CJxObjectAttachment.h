#pragma once
// The reactor that carries an object's pending modification record on the
// object until the object reports the modification. It reacts to nothing;
// the recorder finds it by its class.
#include <OdDbObjectReactor.h>

class CJxObjectModifiedImpl;

class CJxObjectAttachment : public OdDbObjectReactor {
  KIT_RX_DECLARE(CJxObjectAttachment)
public:
  // The pending record, with its first reference until the recorder takes
  // it over; null in an attachment made through the class.
  CJxObjectModifiedImpl* m_pModification = nullptr;
};
