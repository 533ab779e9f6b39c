// The buffer of an object pointer array, as the object tree uses it for an
// object's children. The cell just before the first element holds the
// buffer's own address and whether the array has holes (slots a child
// emptied when it left from the middle, closed up before the array is next
// read). A child leaving at the front moves the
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
  // Cells of the buffer before its first slot: one, so that a buffer of 128
  // slots stays within the sizes the heap serves fastest.
  static const unsigned int head = 1;

  // The cell before the first element: the buffer's address, its lowest
  // bit set while the array has holes.
  static std::uintptr_t cell(vqObject* const* data)
  {
    std::uintptr_t v;
    std::memcpy(&v, data - 1, sizeof v);
    return v;
  }
  static vqObject** blockOf(vqObject* const* data) { return reinterpret_cast<vqObject**>(cell(data) & ~std::uintptr_t(1)); }
  static void mark(vqObject** block, vqObject** data, bool holes = false)
  {
    const std::uintptr_t v = reinterpret_cast<std::uintptr_t>(block) | (holes ? 1u : 0u);
    std::memcpy(data - 1, &v, sizeof v);
  }
  static void start(vqObject** block) { mark(block, block + head); }

  static vqObject** slots(Cells const& c) { return blockOf(c.m_data) + head; }
  // Position of the first element among the slots.
  static unsigned int front(Cells const& c) { return static_cast<unsigned int>(c.m_data - slots(c)); }
  static bool holes(Cells const& c) { return (cell(c.m_data) & 1u) != 0; }

  // What a read sees: no holes.
  static void settle(Cells const& c)
  {
    if (holes(c))
      vqCloseChildHoles(const_cast<Cells&>(c));
  }

  // Leaving at either end; while the array has holes, those that then lie
  // at that end go too. The last one leaving puts the first element back at
  // the start of the buffer.
  static void dropFront(Cells& c)
  {
    vqObject** block = blockOf(c.m_data);
    const bool h = holes(c);
    do {
      ++c.m_data;
      --c.m_count;
    } while (h && c.m_count > 0 && !c.m_data[0]);
    finish(c, block, h);
  }
  static void dropBack(Cells& c)
  {
    vqObject** block = blockOf(c.m_data);
    const bool h = holes(c);
    --c.m_count;
    while (h && c.m_count > 0 && !c.m_data[c.m_count - 1])
      --c.m_count;
    finish(c, block, h);
  }
  static void hole(Cells& c, unsigned int index)
  {
    c.m_data[index] = nullptr;
    mark(blockOf(c.m_data), c.m_data, true);
  }
  // After closing up: count live elements from the first one, no holes.
  static void closed(Cells& c, unsigned int live)
  {
    c.m_count = live;
    finish(c, blockOf(c.m_data), false);
  }
  // Moves the elements to the start of the buffer (so that an append finds
  // room at the end); the caller gives the children their new positions.
  static void toFront(Cells& c) { c.toFront(); }

private:
  static void finish(Cells& c, vqObject** block, bool h)
  {
    if (c.m_count == 0) {
      c.m_data = block + head;
      h = false;
    }
    mark(block, c.m_data, h);
  }
};

#endif
