#pragma once
// A view of an add-in list that skips the hidden add-ins, as the add-in
// manager dialog shows them.
#include <QList>

class vqAddin;

class vqVisibleAddinList
{
public:
  explicit vqVisibleAddinList(QList<vqAddin*> const& list);

  int count() const;
  // The i-th record that is not hidden; null outside 0 to count() - 1.
  vqAddin* at(int i) const;
  vqAddin* operator[](int i) const { return at(i); }
  // Its position in the full list; -1 when there is none.
  int internalIndex(int i) const;

private:
  QList<vqAddin*> const& m_list;
};
