#pragma once
// Walks a set of user-interface objects (groups, workspaces, definitions) in
// their set's order. The caller deletes it; the set must not change while it
// is in use.
template <class T>
class CJxUIIterator {
public:
  virtual ~CJxUIIterator() = default;
  virtual bool Done() const = 0;
  virtual void Next() = 0;
  // Back to the first object.
  virtual void Rewind() = 0;
  // The current object; null when done.
  virtual T* GetItem() const = 0;
};
