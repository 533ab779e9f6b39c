#pragma once
// The API object an insert makes for its new entity: the object and its
// record in one block, the record behind the object. An add-in draws lines
// by the thousand, each with its API object, and this spares one heap
// block of each.
#include "vqSketchManager_o.h"
#include "vqDbObjectImpl.h"
#include "vqObjectRecordRoom.h"

#include <new>
#include <type_traits>

template <class T>
T* vqSketchManager_o::makeBound(OdDbObjectId const& id, OdDbObject* entity)
{
  // The block is freed whole by the class's own unsized delete.
  static_assert(std::is_same<decltype(&T::operator delete), void (*)(void*)>::value,
                "an API object in one block with its record is freed unsized");
  // Asked first: nothing else made meanwhile may take the room.
  vqDocument_o* document = GetvqDoc();
  const std::size_t recordAt = (sizeof(T) + 15) / 16 * 16;
  void* block = ::operator new(recordAt + vqObjectRecordRoom::size());
  // The entity binds as it is in hand, for this object only.
  struct InHand
  {
    explicit InHand(OdDbObject* entity)
      : outer(g_vqObjectInHand)
    {
      g_vqObjectInHand = entity;
    }
    ~InHand() { g_vqObjectInHand = outer; }
    OdDbObject* const outer;
  };
  try {
    const InHand inHand(entity);
    const vqObjectRecordRoom room(static_cast<char*>(block) + recordAt);
    return ::new (block) T(document, id);
  } catch (...) {
    ::operator delete(block);
    throw;
  }
}
