#include "jsIdSequence.h"
#include <QRandomGenerator>

namespace {
const quint32 lastId = 0x7fffffffu;

quint32 roundFunction(quint32 half, quint32 key)
{
  quint32 h = (half ^ key) * 0x9e3779b1u;
  h ^= h >> 15;
  h *= 0x85ebca77u;
  h ^= h >> 13;
  return h & 0xffffu;
}
} // namespace

jsIdSequence::jsIdSequence()
{
  QRandomGenerator::system()->generate(m_key.begin(), m_key.end());
}

jsIdSequence::jsIdSequence(Key const& key, quint32 issued) : m_key(key), m_issued(issued < lastId ? issued : lastId) {}

quint32 jsIdSequence::permute(quint32 x) const
{
  quint32 left = x >> 16;
  quint32 right = x & 0xffffu;
  for (quint32 k : m_key) {
    const quint32 next = left ^ roundFunction(right, k);
    left = right;
    right = next;
  }
  return (left << 16) | right;
}

quint32 jsIdSequence::unpermute(quint32 x) const
{
  quint32 left = x >> 16;
  quint32 right = x & 0xffffu;
  for (int k = rounds - 1; k >= 0; --k) {
    const quint32 previous = right ^ roundFunction(left, m_key[size_t(k)]);
    right = left;
    left = previous;
  }
  return (left << 16) | right;
}

quint32 jsIdSequence::indexOf(int id) const
{
  if (id <= 0)
    return 0;
  // Back along the walk of idAt: the values it passed lie outside the range.
  quint32 x = quint32(id);
  do
    x = unpermute(x);
  while (x == 0 || x > lastId);
  return x <= m_issued ? x : 0;
}

int jsIdSequence::idAt(quint32 n) const
{
  // A permutation of all 32-bit values, walked from n until it reaches 1 to
  // 2147483647 again, is a permutation of that range (about two steps).
  quint32 x = n;
  do
    x = permute(x);
  while (x == 0 || x > lastId);
  return int(x);
}

int jsIdSequence::next()
{
  if (m_issued >= lastId)
    return 0;
  return idAt(++m_issued);
}
