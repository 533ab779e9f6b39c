#pragma once
// The diff of a plain list (the partial files of a group, the aliases of a
// menu item): "added" entries for values the modified list has beyond the
// base, then "removed" entries for base values it lacks. Without order
// tracking the order of the list is not recorded; with it, each "added"
// entry also carries its position and is put back there.
#include "CJxUIXmlElement.h"
#include <OdArray.h>
#include <algorithm>

template <class T, class Controller>
bool CreateArrayDiff(CJxUIXmlElement& element, OdArray<T>& modified, OdArray<T>& base, bool trackOrder)
{
  OdArray<T> unmatched = base;
  bool written = false;
  for (unsigned int i = 0; i < modified.length(); ++i) {
    const T& entry = modified[i];
    if (std::find(base.begin(), base.end(), entry) != base.end()) {
      auto left = std::find(unmatched.begin(), unmatched.end(), entry);
      if (left != unmatched.end())
        unmatched.erase(left);
      continue;
    }
    Controller added(*element.AppendElement(QStringLiteral("added")));
    added.Write(entry);
    if (trackOrder)
      added.WriteIndex(int(i));
    written = true;
  }
  for (const T& entry : unmatched) {
    Controller removed(*element.AppendElement(QStringLiteral("removed")));
    removed.Write(entry);
    written = true;
  }
  return written;
}

template <class T, class Controller>
void ApplyCollectionDiff(CJxUIXmlElement* element, OdArray<T>& list, bool trackOrder)
{
  if (!element)
    return;
  for (CJxUIXmlElement* record : element->GetChildElements(QStringLiteral("removed"))) {
    Controller removed(*record);
    auto it = std::find(list.begin(), list.end(), removed.Read());
    if (it != list.end())
      list.erase(it);
  }
  for (CJxUIXmlElement* record : element->GetChildElements(QStringLiteral("added"))) {
    Controller added(*record);
    if (trackOrder && record->HasAttribute(QStringLiteral("index")) && added.ReadIndex() >= 0)
      list.insert(list.begin() + std::min<size_t>(size_t(added.ReadIndex()), list.size()), added.Read());
    else
      list.push_back(added.Read());
  }
}
