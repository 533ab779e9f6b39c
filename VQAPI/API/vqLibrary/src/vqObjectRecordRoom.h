// vqObjectRecordRoom: room, made by the caller, for the private record of
// the next object constructed on this thread. The interface layer makes a
// client wrapper and its private part in one block of its own; with room
// for their records in the same block, a wrapper family costs one
// allocation instead of three, and each record lies beside its object. The
// room must outlive the object it goes to: the record is destroyed in place
// with the object and never freed on its own. The room is taken by the
// first object constructed while the guard lives, and by no other.
#ifndef VQOBJECTRECORDROOM_H
#define VQOBJECTRECORDROOM_H

#include "vqLibraryExport.h"

#include <cstddef>

class VQLIBRARY_API vqObjectRecordRoom
{
public:
  // Bytes of room an object's record takes (aligned as operator new aligns).
  static std::size_t size();

  explicit vqObjectRecordRoom(void* room);
  // Room not taken is given up: the next object gets a record of its own.
  ~vqObjectRecordRoom();
  vqObjectRecordRoom(vqObjectRecordRoom const&) = delete;
  vqObjectRecordRoom& operator=(vqObjectRecordRoom const&) = delete;
};

#endif
