// vqClientBlock: the memory of client wrappers and private parts. A wrapper
// the library hands out is made in one block with its private part (which
// holds the link's end as well), so that a family costs one allocation, not
// one for each part. The block goes with the last of its objects: a private
// part outlives its first wrapper while copies of that wrapper share it.
// Wrappers and private parts made on their own (an add-in's new, the
// public constructor's private part) get a block each.
#ifndef VQCLIENTBLOCK_H
#define VQCLIENTBLOCK_H

#include <cstddef>

class vqClientBlock
{
public:
  // Room for one object of size bytes in a block of its own.
  static void* single(std::size_t size);
  // One block with room for a private part of partSize bytes (answered) and
  // for a wrapper of wrapperSize bytes (into *wrapper).
  static void* family(std::size_t partSize, std::size_t wrapperSize, void** wrapper);
  // The same, with room behind them for two objects' private records of
  // recordSize bytes each (into records[0] and records[1]), which live and
  // go with the block.
  static void* family(std::size_t partSize, std::size_t wrapperSize, void** wrapper, std::size_t recordSize,
                      void* records[2]);
  // The object made in room is gone (or was never made); the block is freed
  // with the last of its objects.
  static void release(void* room) noexcept;
};

#endif
