// The buffer of an object pointer array, as the object tree uses it for an
// object's children. The buffer begins with two cells of its own: the count
// of holes (slots a child emptied when it left from the middle, closed up
// before the array is next read) and, in the cell just before the first
// element, the buffer's own address. A child leaving at the front moves the
// first element on by one cell, at the back shortens the count: neither
// moves another child, so emptying an object of n children costs n steps in
// any order, and the array a caller holds never shows a hole.
#ifndef VQARRAYCELLS_H
#define VQARRAYCELLS_H

#include "vqArray.h"

#include <cstdint>
#include <cstring>

// Closes up the holes of a children array, keeping the order, and gives each
// child its new position (defined with the object tree).
void vqCloseChildHoles(vqArray<vqObject*>& cells);

struct vqArrayCells
{
  typedef vqArray<vqObject*> Cells;
  // Cells of the buffer before its first slot.
  static const unsigned int head = 2;

  static vqObject** blockOf(vqObject* const* data)
  {
    vqObject** block;
    std::memcpy(&block, data - 1, sizeof block);
    return block;
  }
  // Writes the buffer's address before the first element; a new buffer also
  // gets its count of holes.
  static void mark(vqObject** block, vqObject** data)
  {
    std::memcpy(data - 1, &block, sizeof block);
  }
  static void start(vqObject** block)
  {
    setHoles(block, 0);
    mark(block, block + head);
  }
  static std::uintptr_t holes(vqObject* const* block)
  {
    std::uintptr_t n;
    std::memcpy(&n, block, sizeof n);
    return n;
  }
  static void setHoles(vqObject** block, std::uintptr_t n) { std::memcpy(block, &n, sizeof n); }

  static vqObject** slots(Cells const& c) { return blockOf(c.m_data) + head; }
  // Position of the first element among the slots.
  static unsigned int front(Cells const& c) { return static_cast<unsigned int>(c.m_data - slots(c)); }
  static std::uintptr_t holes(Cells const& c) { return holes(blockOf(c.m_data)); }

  // What a read sees: no holes.
  static void settle(Cells const& c)
  {
    if (holes(c) != 0)
      vqCloseChildHoles(const_cast<Cells&>(c));
  }

  // Leaving at either end; holes that then lie at that end go too. The last
  // one leaving puts the first element back at the start of the buffer.
  static void dropFront(Cells& c)
  {
    vqObject** block = blockOf(c.m_data);
    std::uintptr_t h = holes(block);
    do {
      ++c.m_data;
      --c.m_count;
    } while (h > 0 && c.m_count > 0 && !c.m_data[0] && (--h, true));
    finish(c, block, h);
  }
  static void dropBack(Cells& c)
  {
    vqObject** block = blockOf(c.m_data);
    std::uintptr_t h = holes(block);
    --c.m_count;
    while (h > 0 && c.m_count > 0 && !c.m_data[c.m_count - 1]) {
      --c.m_count;
      --h;
    }
    finish(c, block, h);
  }
  static void hole(Cells& c, unsigned int index)
  {
    c.m_data[index] = nullptr;
    vqObject** block = blockOf(c.m_data);
    setHoles(block, holes(block) + 1);
  }
  // After closing up: count live elements from the first one, no holes.
  static void closed(Cells& c, unsigned int live)
  {
    c.m_count = live;
    vqObject** block = blockOf(c.m_data);
    finish(c, block, 0);
  }
  // Moves the elements to the start of the buffer (so that an append finds
  // room at the end); the caller gives the children their new positions.
  static void toFront(Cells& c) { c.toFront(); }

private:
  static void finish(Cells& c, vqObject** block, std::uintptr_t h)
  {
    if (c.m_count == 0) {
      c.m_data = block + head;
      h = 0;
    }
    mark(block, c.m_data);
    setHoles(block, h);
  }
};

#endif
