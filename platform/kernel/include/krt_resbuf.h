#pragma once
// The value types of the host C interface: entity and selection-set names
// and the result-buffer items that LISP, add-ins and the host exchange. The
// layouts are a binary interface: sizes and offsets are fixed. An item's
// restype is a type code or a DXF group code (JxResBufCodes.h).
#include "JxResBufCodes.h"
#include <cstddef>
#include <cstdint>

// An entity or selection-set name: two 64-bit words, passed as a pointer to
// the first; both words zero name nothing.
typedef std::int64_t krt_name[2];

// A binary chunk of a wide item: the byte count, then the bytes (owned by
// the item, followed by one zero byte).
struct krt_binaryW {
  short clen;
  char* buf;
};

// The value of a wide item; the item's type code says which member is live.
union krt_u_valW {
  double rreal;            // kRtReal, kRtAngle, kRtOrientation
  double rpoint[3];        // kRtPoint2d, kRtPoint3d
  short rint;              // kRtShort
  std::int32_t rlong;      // kRtLong
  wchar_t* rstring;        // kRtString, kRtString2
  krt_name rlname;         // kRtEntName, kRtPickSet
  krt_binaryW rbinary;     // kRtBinary
};

// One item of a wide chain (strings of 32-bit characters).
struct krt_resbufW {
  krt_resbufW* rbnext;
  short restype;
  krt_u_valW resval;
};

#pragma pack(push, 2)
// A binary chunk of a narrow item, packed: the pointer follows the count.
struct krt_binaryA {
  short clen;
  char* buf;
};

union krt_u_valA {
  double rreal;
  double rpoint[3];
  short rint;
  std::int32_t rlong;
  char* rstring;
  krt_name rlname;
  krt_binaryA rbinary;
};

// One item of a narrow chain (8-bit text in the user's locale encoding).
struct krt_resbufA {
  krt_resbufA* rbnext;
  short restype;
  krt_u_valA resval;
};
#pragma pack(pop)

// Records and handles that operations take by pointer; their layouts belong
// to the operations that fill them.
struct tablet_recA;
struct tablet_recW;
struct krt_qvz_infoA;
struct krt_qvz_infoW;
struct krt_Print_Ext_Info_Tag;
struct KRT_GENOUTREC;
struct _dcl_hdlg;
struct _dcl_htile;
// The host's own form of an item it makes (the public item, then what the
// host keeps with it); callers see the public item only.
struct resbuf_iW;
struct resbuf_iA;

// Functions handed to the host.
typedef int (*krt_hookfn)(const krt_name* name);
typedef int (*krt_hookexfn)(krt_name* name);
typedef int (*krt_mousehookfn)(int button, const double* point, const double* viewPoint);
typedef int (*krt_dragscanfn)(double* point, double matrix[4][4]);
typedef int (*krt_genoutfn)(KRT_GENOUTREC* record, void* data);
typedef void (*krt_dlgcallbackA)(void* packet);
typedef void (*krt_dlgcallbackW)(void* packet);
typedef void (*krt_dlgstartfn)(void* dialog, void* data);

static_assert(sizeof(krt_u_valW) == 24, "the wide value is 24 bytes");
static_assert(sizeof(krt_resbufW) == 40, "a wide item is 40 bytes");
static_assert(offsetof(krt_resbufW, resval) == 16, "the wide value starts at 16");
static_assert(offsetof(krt_binaryW, buf) == 8, "wide binary bytes at value offset 8");
static_assert(sizeof(krt_resbufA) == 34, "a narrow item is 34 bytes");
static_assert(offsetof(krt_resbufA, resval) == 10, "the narrow value starts at 10");
static_assert(offsetof(krt_binaryA, buf) == 2, "narrow binary bytes at value offset 2");
