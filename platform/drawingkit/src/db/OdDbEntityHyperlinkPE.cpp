/*
 * Stores an object's hyperlink as extended data under one application name. Writing builds a chain
 * of address, description and sub-location and hands it to the object; reading walks the same
 * chain and takes its strings by position. That order is therefore the format, and both sides must
 * change together.
 */
#include "OdDbEntityHyperlinkPE.h"
#include "OdDbDatabase.h"
#include "OdDbRegAppTable.h"
#include "OdDbRegAppTableRecord.h"
#include "OdError.h"

const OdString& OdDbEntityHyperlinkPE::appName()
{
  static const OdString name(L"PE_URL");
  return name;
}

bool OdDbEntityHyperlinkPE::hasHyperlink(const OdDbObject* object)
{
  return object && !object->xData(appName()).isNull();
}

bool OdDbEntityHyperlinkPE::getHyperlink(const OdDbObject* object, Link& link)
{
  if (!object)
    return false;
  OdResBufPtr data = object->xData(appName());
  if (data.isNull())
    return false;
  // The texts in their order: address, description, sub-location; other
  // programs may leave out the trailing ones.
  Link read;
  // Only strings (1000) fill the slots, so the braces written around the last two texts are passed
  // over; slots without a string keep their default.
  OdString* readSlots[] = {&read.name, &read.description, &read.subLocation};
  int next = 0;
  for (OdResBufPtr rb = data->next(); !rb.isNull() && next < 3; rb = rb->next())
    if (rb->restype() == 1000)
      *readSlots[next++] = rb->getString();
  link = read;
  return true;
}

void OdDbEntityHyperlinkPE::setHyperlink(OdDbObject* object, const Link& link)
{
  if (!object)
    throw OdError(eNullObjectPointer);
  // The name is registered before anything is attached, so a failure here leaves the object
  // unchanged.
  if (OdDbDatabase* db = object->database()) {
    if (!odDbRegisterApp(db, appName()))
      throw OdError(eInvalidRegApp);
  }
  OdResBufPtr chain = OdResBuf::newRb(1001, appName());
  OdResBuf* tail = chain.get();
  tail = tail->setNext(OdResBuf::newRb(1000, link.name).get());
  tail = tail->setNext(OdResBuf::newRb(1002, OdString(L"{")).get());
  tail = tail->setNext(OdResBuf::newRb(1000, link.description).get());
  tail = tail->setNext(OdResBuf::newRb(1000, link.subLocation).get());
  tail->setNext(OdResBuf::newRb(1002, OdString(L"}")).get());
  object->setXData(chain.get());
}

void OdDbEntityHyperlinkPE::removeHyperlink(OdDbObject* object)
{
  if (!object || !hasHyperlink(object))
    return;
  // A chain with the name and no values clears that application's data.
  object->setXData(OdResBuf::newRb(1001, appName()).get());
}
