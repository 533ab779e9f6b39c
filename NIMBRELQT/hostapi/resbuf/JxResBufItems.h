#pragma once
// The items the host interface hands out: each is allocated as a builder
// item whose first bytes are the public item (krt_resbufW, krt_resbufA) and
// whose tail the host keeps for itself. Items appended to one chain share a
// group record; an item made alone has one of its own.
#include <krt_resbuf.h>
#include <cstddef>
#include <cstdint>

struct JxResBufGroup;

// Wide builder item (56 bytes): the public item, its group record, and the
// hold count by which the entity-data cache keeps an item it still needs.
struct resbuf_iW {
  krt_resbufW item;
  JxResBufGroup* group;
  std::int16_t holds;
};

#pragma pack(push, 2)
// Narrow builder item (42 bytes): the packed public item and, unaligned,
// its group record. Narrow items are never held.
struct resbuf_iA {
  krt_resbufA item;
  JxResBufGroup* group;
};
#pragma pack(pop)

// The bookkeeping of the items appended to one chain (24 bytes).
struct JxResBufGroup {
  std::int64_t count;
  void* first;
  void* last;
};

static_assert(sizeof(resbuf_iW) == 56, "a wide builder item is 56 bytes");
static_assert(offsetof(resbuf_iW, group) == 40, "the group record follows the public item");
static_assert(offsetof(resbuf_iW, holds) == 48, "the hold count follows the group record");
static_assert(sizeof(resbuf_iA) == 42, "a narrow builder item is 42 bytes");
static_assert(offsetof(resbuf_iA, group) == 34, "the group record follows the narrow item");
static_assert(sizeof(JxResBufGroup) == 24, "a group record is 24 bytes");

// Once a writer has failed, every writer fails until it is cleared; the
// host clears it when a top-level LISP evaluation begins. Process-wide.
extern "C" int G_ERROR;

// Raise and lower the hold count of every item of a chain the host made.
extern "C" void krti_addrefW(krt_resbufW* chain);
extern "C" void krti_releaseW(krt_resbufW* chain);
