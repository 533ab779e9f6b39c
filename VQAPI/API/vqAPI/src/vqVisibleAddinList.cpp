/*
 * Presents a held add-in list as if null and hidden entries were absent, testing visibility anew
 * on each call.
 */
#include "vqVisibleAddinList.h"
#include "vqAddin.h"

vqVisibleAddinList::vqVisibleAddinList(QList<vqAddin*> const& list)
  : m_list(list)
{
}

int vqVisibleAddinList::count() const
{
  int n = 0;
  for (vqAddin* record : m_list)
    if (record && !record->isHidden())
      ++n;
  return n;
}

int vqVisibleAddinList::internalIndex(int i) const
{
  if (i < 0)
    return -1;
  // i drops only at visible entries: [hidden, A, B] with i = 1 yields k = 2.
  for (int k = 0; k < m_list.size(); ++k)
    if (m_list.at(k) && !m_list.at(k)->isHidden() && i-- == 0)
      return k;
  return -1;
}

vqAddin* vqVisibleAddinList::at(int i) const
{
  const int k = internalIndex(i);
  return k < 0 ? nullptr : m_list.at(k);
}
