#include "JxRbCommandChain.h"
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>

OdResBufPtr CreateRbCommandChain(int type, va_list args)
{
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  for (; type != 0 && type != 5000; type = va_arg(args, int)) {
    OdResBufPtr rb = OdResBuf::newRb(type);
    switch (type) {
    case 1000:
    case 5005: rb->setString(OdString(va_arg(args, const wchar_t*))); break;
    case 5003: rb->setInt16(OdInt16(va_arg(args, int))); break;
    case 5010: rb->setInt32(OdInt32(va_arg(args, int))); break;
    case 5001:
    case 5004: rb->setDouble(va_arg(args, double)); break;
    case 5009: {
      const OdGePoint3d* p = va_arg(args, const OdGePoint3d*);
      rb->setPoint3d(p ? *p : OdGePoint3d());
      break;
    }
    case 5006: {
      const OdDbObjectId* id = va_arg(args, const OdDbObjectId*);
      rb->setObjectId(id ? *id : OdDbObjectId());
      break;
    }
    case 5007: rb->setObject(va_arg(args, OdRxObject*)); break;
    default: break;   // -5002 and markers carry no value
    }
    if (tail)
      tail = tail->setNext(rb.get());
    else {
      head = rb;
      tail = head.get();
    }
  }
  return head;
}

OdResBufPtr CreateRbCommandChain(int type, ...)
{
  va_list args;
  va_start(args, type);
  OdResBufPtr chain = CreateRbCommandChain(type, args);
  va_end(args);
  return chain;
}
