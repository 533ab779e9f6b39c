#pragma once
// The kit's array: a vector with the kit's names.
#include <vector>
#include <algorithm>
#include <initializer_list>

template <class T>
class OdArray : public std::vector<T> {
public:
  using std::vector<T>::vector;
  OdArray() = default;
  OdArray(std::initializer_list<T> l) : std::vector<T>(l) {}
  unsigned length() const { return unsigned(this->size()); }
  unsigned logicalLength() const { return unsigned(this->size()); }
  bool isEmpty() const { return this->empty(); }
  OdArray& append(const T& v) { this->push_back(v); return *this; }
  OdArray& insertAt(unsigned i, const T& v) { this->insert(this->begin() + i, v); return *this; }
  OdArray& removeAt(unsigned i) { this->erase(this->begin() + i); return *this; }
  OdArray& removeLast() { this->pop_back(); return *this; }
  const T& first() const { return this->front(); }
  const T& last() const { return this->back(); }
  T& first() { return this->front(); }
  T& last() { return this->back(); }
  const T& getAt(unsigned i) const { return this->at(i); }
  OdArray& setAt(unsigned i, const T& v) { (*this)[i] = v; return *this; }
  bool contains(const T& v) const { return std::find(this->begin(), this->end(), v) != this->end(); }
  bool find(const T& v, unsigned& index) const
  {
    auto it = std::find(this->begin(), this->end(), v);
    if (it == this->end()) return false;
    index = unsigned(it - this->begin());
    return true;
  }
  void setLogicalLength(unsigned n) { this->resize(n); }
  const T* asArrayPtr() const { return this->data(); }
  T* asArrayPtr() { return this->data(); }
};
