#pragma once
// Conversions of the stored text of the kit host variables into their
// types. They never fail: text that cannot be read gives false, 0 or 0.0,
// and the variable's setter then decides. IsReadable tells whether a text
// is a proper value of a type at all (the loader refuses a damaged one).
#include <CJxString.h>
#include <OdDb.h>
#include <OdString.h>
#include <OdTypes.h>

class CJxVariablesConversion {
public:
  CJxVariablesConversion() = delete;

  static bool ConvertToODTBOOL(const CJxString& text);
  static bool ConvertTobool(const CJxString& text);
  static OdInt16 ConvertToOdInt16(const CJxString& text);
  static OdInt8 ConvertToOdInt8(const CJxString& text);
  static OdUInt32 ConvertToOdUInt32(const CJxString& text);
  static OdDb::LineWeight ConvertToODTDB_LINEWEIGHT(const CJxString& text);
  static OdDb::ProxyImage ConvertToODTDB_PROXYIMAGE(const CJxString& text);
  static double ConvertToODTUNITLESS4(const CJxString& text);
  static double ConvertToODTDIST(const CJxString& text);
  static double ConvertTodouble(const CJxString& text);
  static OdString ConvertToOdString(const CJxString& text);

  // Whether the text reads as a value of the conversion's type: one of the
  // boolean words, a decimal integer within 32 bits, a real number; any
  // text is a string.
  static bool IsBoolText(const CJxString& text);
  static bool IsIntegerText(const CJxString& text);
  // A decimal integer within 32 bits, signed or unsigned.
  static bool IsUnsignedText(const CJxString& text);
  static bool IsRealText(const CJxString& text);
};
