#pragma once
// The API's toolbar objects: one per UI toolbar item, found by its item in
// constant time (an add-in's removal looks up every toolbar and button it
// made), kept until its toolbar is removed or the application ends.
#include <QHash>
#include <QSet>

class CJxUIToolbarItem;
class vqToolbarItem_o;

class vqToolbarItemRegistry
{
public:
  // The object of item; null for none and for a null item.
  vqToolbarItem_o* find(CJxUIToolbarItem* item) const { return item ? m_byItem.value(item, nullptr) : nullptr; }
  // Takes object in; its item finds it from now on.
  void add(vqToolbarItem_o* object);
  // Forgets object without deleting it.
  void remove(vqToolbarItem_o* object);
  // The item is about to go: its object stays, without item or widget.
  void detach(CJxUIToolbarItem* item);
  // Deletes every object.
  void deleteAll();

private:
  QHash<CJxUIToolbarItem*, vqToolbarItem_o*> m_byItem;
  // Every object, also those whose item went.
  QSet<vqToolbarItem_o*> m_objects;
};
