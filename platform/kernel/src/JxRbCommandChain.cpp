#include "JxRbCommandChain.h"
#include "JxResBufChain.h"
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>

OdResBufPtr CreateRbCommandChain(int type, va_list args)
{
  JxResBufChain<OdResBuf> chain;
  for (; type != 0 && type != kRtNone; type = va_arg(args, int)) {
    OdResBuf* rb = chain.add(type);
    switch (type) {
    case 1000:
    case kRtString: rb->setString(OdString(va_arg(args, const wchar_t*))); break;
    case kRtShort: rb->setInt16(OdInt16(va_arg(args, int))); break;
    case kRtLong: rb->setInt32(OdInt32(va_arg(args, int))); break;
    case kRtReal:
    case kRtAngle: rb->setDouble(va_arg(args, double)); break;
    case kRtPoint3d: {
      const OdGePoint3d* p = va_arg(args, const OdGePoint3d*);
      rb->setPoint3d(p ? *p : OdGePoint3d());
      break;
    }
    case kRtEntName: {
      const OdDbObjectId* id = va_arg(args, const OdDbObjectId*);
      rb->setObjectId(id ? *id : OdDbObjectId());
      break;
    }
    case kRtPickSet: rb->setObject(va_arg(args, OdRxObject*)); break;
    default: break;   // kRtCancel and markers carry no value
    }
  }
  return chain.release();
}

OdResBufPtr CreateRbCommandChain(int type, ...)
{
  va_list args;
  va_start(args, type);
  OdResBufPtr chain = CreateRbCommandChain(type, args);
  va_end(args);
  return chain;
}
