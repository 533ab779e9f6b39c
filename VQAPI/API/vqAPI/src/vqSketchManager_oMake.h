#pragma once
// The API object an insert makes for its new entity: the object and its
// record in one block, the record behind the object. An add-in draws lines
// by the thousand, each with its API object, and this spares one heap
// block of each.
#include "vqSketchManager_o.h"
#include "vqDocument_o.h"
#include "vqObjectBlocks.h"
#include "vqObjectRecordRoom.h"

#include <new>
#include <type_traits>

template <class T>
T* vqSketchManager_o::makeBound(OdDbObjectId const& id, OdDbObject* entity)
{
  // The block is freed whole by the class's own unsized delete, which gives
  // it back where it came from.
  static_assert(std::is_same<decltype(&T::operator delete), void (*)(void*)>::value,
                "an API object in one block with its record is freed unsized");
  // Asked first: nothing else made meanwhile may take the room.
  vqDocument_o* document = GetvqDoc();
  const std::size_t recordAt = (sizeof(T) + 15) / 16 * 16;
  void* block = vqObjectBlocks::take(recordAt + vqObjectRecordRoom::size());
  // The entity binds as it is in hand, for this object only.
  struct InHand
  {
    InHand(vqDocument_o* document, OdDbObject* entity)
      : document(document)
      , outer(document ? document->GetObjectInHand() : nullptr)
    {
      if (document)
        document->SetObjectInHand(entity);
    }
    ~InHand()
    {
      if (document)
        document->SetObjectInHand(outer);
    }
    vqDocument_o* const document;
    OdDbObject* const outer;
  };
  try {
    const InHand inHand(document, entity);
    const vqObjectRecordRoom room(static_cast<char*>(block) + recordAt);
    return ::new (block) T(document, id);
  } catch (...) {
    vqObjectBlocks::give(block);
    throw;
  }
}
