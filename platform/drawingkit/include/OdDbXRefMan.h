#pragma once
// Operations on a drawing's external references.
#include "OdDbObjectId.h"
#include "OdResult.h"
#include "OdString.h"
#include "OdTypes.h"

class OdDbBlockTableRecord;
class OdDbDatabase;

class ODKIT_API OdDbXRefMan {
public:
  // Takes an external reference out of its drawing: every block reference
  // that inserts it, then the block (open for write) itself, each erased as
  // an ordinary change of the drawing, so undo brings them back. Answers
  // eInvalidInput for a block that is no external reference.
  static OdResult detach(OdDbBlockTableRecord* block);
  // Lets go of the drawing an external reference loaded; the block stays.
  // eInvalidInput for a block that is no external reference.
  static OdResult unload(OdDbBlockTableRecord* block);
  // Reads the reference's drawing again from where the host's search
  // finds its stored path, with the references nested in it:
  // eFileNotFound when nothing is found, the reading's error when the file
  // does not read; the reference stays unloaded then.
  static OdResult load(OdDbBlockTableRecord* block);
};

class ODKIT_API OdDbXRefManExt {
public:
  // A new external-reference block of the name for the drawing file at the
  // path (an overlay when overlaid), added to the block table and loaded
  // when the host services find the file. The password and handle are
  // accepted for the kit's signature; the kit reads no protected drawings
  // and gives the block a new handle. Throws OdError eDuplicateRecordName
  // for a name the table holds, eInvalidInput for an empty name or path.
  static OdDbObjectId addNewXRefDefBlock(OdDbDatabase* pHostDb, const OdString& pathName, const OdString& blockName,
                                        bool overlaid, const OdString& password = OdString(),
                                        const OdDbObjectId& handleId = OdDbObjectId());
};
