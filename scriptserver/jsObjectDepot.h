// One script's object depot: the client wrappers handed to the script, by
// object id. The depot owns them; deleting one deletes only the wrapper,
// never the drawing or math object behind it.
#ifndef JSOBJECTDEPOT_H
#define JSOBJECTDEPOT_H

#include <QMap>
#include <QSet>

class vqObject;

class jsObjectDepot
{
public:
  explicit jsObjectDepot(int id);
  // Deletes every object, in ascending id order.
  ~jsObjectDepot();
  jsObjectDepot(jsObjectDepot const&) = delete;
  jsObjectDepot& operator=(jsObjectDepot const&) = delete;

  int getId() const { return m_id; }
  // Stores the object under a new id and takes it over; 0 when no id is
  // left (never in practice). Callers pass no null object.
  int addObject(vqObject* object);
  vqObject* getObject(int id) const;
  bool deleteObject(int id);
  int count() const { return m_objects.size(); }

  // A new id: random, positive, 32-bit, never handed out before in this
  // process (used holds every id given so far); 0 when none is left.
  static int newId(QSet<int>& used);

private:
  int m_id;
  QMap<int, vqObject*> m_objects;
  // Every object id handed out while the library is loaded, over all depots.
  static QSet<int> s_objectIds;
};

#endif
