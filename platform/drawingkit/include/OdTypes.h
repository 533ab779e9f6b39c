/*
 * Gives the kit fixed-width integers, its wide character type, the export macro and the numbering
 * of code pages. Defining DRAWINGKIT_BUILD while compiling the library switches ODKIT_API from
 * import to export, which matters on Windows; elsewhere both forms mean default visibility.
 */
#pragma once
// Basic scalar types and code page ids of the drawing kit.
#include <cstdint>
#include <cstddef>

#if defined(_WIN32)
#  define ODKIT_EXPORT_SYMBOL __declspec(dllexport)
#  define ODKIT_IMPORT_SYMBOL __declspec(dllimport)
#else
#  define ODKIT_EXPORT_SYMBOL __attribute__((visibility("default")))
#  define ODKIT_IMPORT_SYMBOL __attribute__((visibility("default")))
#endif

#ifdef DRAWINGKIT_BUILD
#  define ODKIT_API ODKIT_EXPORT_SYMBOL
#else
#  define ODKIT_API ODKIT_IMPORT_SYMBOL
#endif

typedef int8_t OdInt8;
typedef uint8_t OdUInt8;
typedef int16_t OdInt16;
typedef uint16_t OdUInt16;
typedef int32_t OdInt32;
typedef uint32_t OdUInt32;
typedef int64_t OdInt64;
typedef uint64_t OdUInt64;
// Its width follows the platform: 16 bits on Windows, usually 32 elsewhere.
typedef wchar_t OdChar;

// The kit's code pages, numbered as drawings store them.
enum OdCodePageId {
  CP_UNDEFINED = 0, CP_ASCII = 1,
  CP_8859_1 = 2, CP_8859_2 = 3, CP_8859_3 = 4, CP_8859_4 = 5, CP_8859_5 = 6,
  CP_8859_6 = 7, CP_8859_7 = 8, CP_8859_8 = 9, CP_8859_9 = 10,
  CP_DOS437 = 11, CP_DOS850 = 12, CP_DOS852 = 13, CP_DOS855 = 14, CP_DOS857 = 15,
  CP_DOS860 = 16, CP_DOS861 = 17, CP_DOS863 = 18, CP_DOS864 = 19, CP_DOS865 = 20,
  CP_DOS869 = 21, CP_DOS932 = 22, CP_MACINTOSH = 23, CP_BIG5 = 24, CP_KSC5601 = 25,
  CP_JOHAB = 26, CP_DOS866 = 27, CP_ANSI_1250 = 28, CP_ANSI_1251 = 29,
  CP_ANSI_1252 = 30, CP_GB2312 = 31, CP_ANSI_1253 = 32, CP_ANSI_1254 = 33,
  CP_ANSI_1255 = 34, CP_ANSI_1256 = 35, CP_ANSI_1257 = 36, CP_ANSI_874 = 37,
  CP_ANSI_932 = 38, CP_ANSI_936 = 39, CP_ANSI_949 = 40, CP_ANSI_950 = 41,
  CP_ANSI_1361 = 42, CP_ANSI_1200 = 43, CP_ANSI_1258 = 44,
  // One past the highest id, for sizing tables indexed by page; a page added after 44 needs this
  // raised by hand.
  CP_CNT = 45
};
