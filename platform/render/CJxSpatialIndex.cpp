/*
 * Holds the boxes in an R-tree for searching and again in a hash map from key to box. The tree
 * drops a value only when given both its box and its key, so Remove looks the box up in the map
 * first. Build, Insert, Remove and Clear change the two together, and Size counts the map.
 */
#include "CJxSpatialIndex.h"
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using GeoBox = bg::model::box<Point>;
using Value = std::pair<GeoBox, std::uint32_t>;

GeoBox geo(const CJxSpatialIndex::Box& b) { return GeoBox(Point(b.minX, b.minY), Point(b.maxX, b.maxY)); }
}

struct CJxSpatialIndex::Impl {
  bgi::rtree<Value, bgi::rstar<16>> tree;
  std::unordered_map<std::uint32_t, Box> boxes;
};

void CJxSpatialIndex::Box::Add(const Box& o)
{
  if (!o.IsValid())
    return;
  // A box that is not valid counts as empty, so the first valid one replaces it; merging with the
  // default 0, 0, -1, -1 would pull the origin in.
  if (!IsValid()) {
    *this = o;
    return;
  }
  minX = std::min(minX, o.minX);
  minY = std::min(minY, o.minY);
  maxX = std::max(maxX, o.maxX);
  maxY = std::max(maxY, o.maxY);
}

void CJxSpatialIndex::Box::Add(double x, double y)
{
  if (!IsValid()) {
    minX = maxX = x;
    minY = maxY = y;
    return;
  }
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
}

CJxSpatialIndex::CJxSpatialIndex() : m_impl(new Impl) {}
CJxSpatialIndex::~CJxSpatialIndex() = default;

void CJxSpatialIndex::Build(const std::vector<std::pair<Box, std::uint32_t>>& items)
{
  std::vector<Value> values;
  values.reserve(items.size());
  m_impl->boxes.clear();
  m_impl->boxes.reserve(items.size());
  for (const auto& item : items) {
    if (!item.first.IsValid())
      continue;
    // The first item of a key wins and later ones are passed over, so the tree never gets a key
    // twice.
    if (!m_impl->boxes.emplace(item.second, item.first).second)
      continue;
    values.emplace_back(geo(item.first), item.second);
  }
  // The range constructor packs the tree.
  m_impl->tree = bgi::rtree<Value, bgi::rstar<16>>(values.begin(), values.end());
}

void CJxSpatialIndex::Insert(std::uint32_t key, const Box& box)
{
  // Taking the old entry out first turns a repeated key into a move and an invalid box into a
  // removal.
  Remove(key);
  if (!box.IsValid())
    return;
  m_impl->boxes.emplace(key, box);
  m_impl->tree.insert(Value(geo(box), key));
}

bool CJxSpatialIndex::Remove(std::uint32_t key)
{
  auto it = m_impl->boxes.find(key);
  if (it == m_impl->boxes.end())
    return false;
  m_impl->tree.remove(Value(geo(it->second), key));
  m_impl->boxes.erase(it);
  return true;
}

void CJxSpatialIndex::Clear()
{
  m_impl->tree.clear();
  m_impl->boxes.clear();
}

void CJxSpatialIndex::Query(const Box& box, std::vector<std::uint32_t>& keys) const
{
  if (!box.IsValid())
    return;
  // An output iterator that keeps only the key of a value found. It holds a pointer to the
  // caller's vector, so copies of it append to the same one.
  struct KeyOut {
    std::vector<std::uint32_t>* keys;
    KeyOut& operator=(const Value& v) { keys->push_back(v.second); return *this; }
    KeyOut& operator*() { return *this; }
    KeyOut& operator++() { return *this; }
    KeyOut& operator++(int) { return *this; }
  };
  m_impl->tree.query(bgi::intersects(geo(box)), KeyOut{&keys});
}

std::size_t CJxSpatialIndex::Size() const { return m_impl->boxes.size(); }

CJxSpatialIndex::Box CJxSpatialIndex::Bounds() const
{
  Box b;
  // An empty tree gives the default box, whose maxima lie below its minima.
  if (m_impl->tree.empty())
    return b;
  const GeoBox g = m_impl->tree.bounds();
  b.minX = g.min_corner().get<0>();
  b.minY = g.min_corner().get<1>();
  b.maxX = g.max_corner().get<0>();
  b.maxY = g.max_corner().get<1>();
  return b;
}
