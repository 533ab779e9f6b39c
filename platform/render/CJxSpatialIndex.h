#pragma once
// Finds the items whose boxes meet a rectangle without looking at the
// others: an R-tree (Boost.Geometry) of axis-aligned boxes keyed by number.
// A box that only touches the rectangle meets it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CJxSpatialIndex {
public:
  struct Box {
    double minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool IsValid() const { return minX <= maxX && minY <= maxY; }
    bool Meets(const Box& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
    bool Contains(const Box& o) const { return minX <= o.minX && o.maxX <= maxX && minY <= o.minY && o.maxY <= maxY; }
    void Add(const Box& o);
    void Add(double x, double y);
  };

  CJxSpatialIndex();
  ~CJxSpatialIndex();
  CJxSpatialIndex(const CJxSpatialIndex&) = delete;
  CJxSpatialIndex& operator=(const CJxSpatialIndex&) = delete;

  // Replaces the contents by these items at once (faster than inserting
  // them one by one). Invalid boxes are left out.
  void Build(const std::vector<std::pair<Box, std::uint32_t>>& items);
  // Adds an item; an item with the key already there is moved. An invalid
  // box removes it.
  void Insert(std::uint32_t key, const Box& box);
  // False when the key was not there.
  bool Remove(std::uint32_t key);
  void Clear();
  // Appends the keys of the items whose boxes meet the box, in no order.
  void Query(const Box& box, std::vector<std::uint32_t>& keys) const;
  std::size_t Size() const;
  // The box around every item; invalid when there are none.
  Box Bounds() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
