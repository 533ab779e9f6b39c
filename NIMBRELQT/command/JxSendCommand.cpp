#include "JxSendCommand.h"
#include <CJxDocument.h>

namespace {
enum ValueKind { kNoValue, kStringValue, kRealValue, kPointValue, kPoint2dValue, kLongValue, kShortValue };

// The kind of value that follows a type code in a type list.
ValueKind valueKindOf(int type)
{
  if (type == 5005 || (type >= 0 && type <= 9) || (type >= 300 && type <= 309) || (type >= 1000 && type <= 1009))
    return kStringValue;
  if (type == 5001 || type == 5004 || (type >= 40 && type <= 59) || (type >= 1040 && type <= 1042))
    return kRealValue;
  if (type == 5002)
    return kPoint2dValue;
  if (type == 5009 || (type >= 10 && type <= 39) || (type >= 1010 && type <= 1013))
    return kPointValue;
  if (type == 5010 || (type >= 90 && type <= 99) || type == 1071)
    return kLongValue;
  if (type == 5003 || type == -5002 || (type >= 60 && type <= 79) || type == 1070)
    return kShortValue;
  return kNoValue;   // list markers and the like
}
}

OdResBufPtr CreateRbCommandChain(int type, va_list args)
{
  OdResBufPtr head, tail;
  while (type != 5000) {
    OdResBufPtr rb = OdResBuf::newRb(type);
    switch (valueKindOf(type)) {
    case kStringValue: rb->setString(OdString(va_arg(args, const wchar_t*))); break;
    case kRealValue: rb->setDouble(va_arg(args, double)); break;
    case kPointValue: { const double* p = va_arg(args, const double*); rb->setPoint3d(OdGePoint3d(p[0], p[1], p[2])); break; }
    case kPoint2dValue: { const double* p = va_arg(args, const double*); rb->setPoint3d(OdGePoint3d(p[0], p[1], 0)); break; }
    case kLongValue: rb->setInt32(va_arg(args, int)); break;
    case kShortValue: rb->setInt16(OdInt16(va_arg(args, int))); break;
    case kNoValue: break;
    }
    if (head.isNull())
      head = rb;
    else
      tail->setNext(rb.get());
    tail = rb;
    type = va_arg(args, int);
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

OdResBufPtr JxSendCommand(bool useCommandParser, CJxDocument* document,
                          const CJxSystemServices::CJxExpressionParserData* data, int type, ...)
{
  va_list args;
  va_start(args, type);
  OdResBufPtr chain = CreateRbCommandChain(type, args);
  va_end(args);
  return JxSendCommand(useCommandParser, document, data, chain);
}

OdResBufPtr JxSendCommand(bool, CJxDocument* document, const CJxSystemServices::CJxExpressionParserData*,
                          OdResBufPtr chain)
{
  // Without a document there is no command context to run in.
  if (!document || chain.isNull())
    return OdResBuf::newRb(-5001);
  return OdResBuf::newRb(-5001);
}
