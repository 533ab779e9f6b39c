#pragma once
// The host C interface: the per-document object through which the LISP
// engine and add-ins reach the drawing, the command line and the user.
//
// The LISP engine and add-ins reach it only through its table of virtual
// operations, so every operation's position is part of the interface. The
// declarations come from one checked-in table (api/CJxAPISlots.tsv, through
// gen_api_slots.py): the destructor's two entries first, then every
// operation in table order. An operation that no implementation fills
// answers "not available" in the meaning of its result (the table's column
// "unfilled"): -5001 for a result code, null, false, NaN, 0 for a yes or
// no such as krt_usrbrk (no user break); never an answer of the user's.
//
// Names: an entity name is {0, the object id's stub}; a selection-set name
// is {the set, the set's serial}. Both words zero name nothing.
#include "JxKernelExport.h"
#include "krt_resbuf.h"
#include <OdResBuf.h>
#include <cstdarg>
#include <cstdint>

class CJxDocument;
class CJxDocumentImpl;
class CJxDatabase;
class CJxUserIO;
class CJxView;
class CJxImages;
class CJxSelectionSet;
class CKRTDatabaseReactor;
class CKRTSelectReactor;
class CKRTSelectionSets;
class OdDbObjectId;
class OdGePoint3d;
class OdGeVector3d;
class OdGePoint2d;
class OdGeMatrix3d;

class JXKERNEL_API CJxAPI {
public:
  virtual ~CJxAPI();

#include "CJxAPISlots.inc"

  // --- conversions between the interface's C values and the kit's types
  // The object id an entity name stands for: 5100, else -5001 (a name
  // whose first word is not zero). The null name gives the null id.
  static int GetObjectId(const krt_name name, OdDbObjectId& id);
  // The name of an object id (the null id gives the null name): 5100.
  static int GetADSName(const OdDbObjectId& id, krt_name name);
  // The name of a selection set, and the set a name stands for (unchecked:
  // callers look it up in their table of sets).
  static int GetSSName(const CJxSelectionSet* set, krt_name name);
  static CJxSelectionSet* GetSSPtr(const krt_name name);
  static std::uint64_t GetSSSerial(const krt_name name);
  static OdGePoint3d GetPoint3D(const double* xyz);
  static OdGeVector3d GetVector3D(const double* xyz);
  static int GetPointKRT(const OdGePoint3d& point, double* xyz);
  static int GetPointKRT(const OdGeVector3d& vector, double* xyz);
  static int GetPointKRT(const OdGePoint2d& point, double* xy);
  // Rows of four doubles, the first index the row.
  static OdGeMatrix3d GetMatrix3D(const double matrix[4][4]);
  static int GetMatrixKRT(const OdGeMatrix3d& m, double matrix[4][4]);
  // The first item of a chain whose type is code: 5100, else -5001.
  static int GetResBuf(const krt_resbufW* chain, int code, const krt_resbufW** item);
  static int GetResBuf(krt_resbufW* chain, int code, krt_resbufW** item);
};

// The host interface object of the current document (the one registered
// with SetJXAPI, else the active document's); null when none exists.
JXKERNEL_API CJxAPI* JXAPI();
// Registers an object that JXAPI answers ahead of the active document's
// (null takes the registration back).
JXKERNEL_API void SetJXAPI(CJxAPI* api);
