// One script's object depot: the client wrappers handed to the script, by
// object id. The depot owns them; deleting one deletes only the wrapper,
// never the drawing or math object behind it.
//
// Ids come from one keyed sequence shared by all depots (jsIdSequence):
// random-looking, positive, never handed out twice while the library is
// loaded, and nothing is kept per id once its object is gone. The objects sit
// in one vector in the order they came, found through a flat open-addressing
// table of ids, so a reply of many objects costs two slots each, and the
// depot's end releases them all in one pass in the order they were made.
#ifndef JSOBJECTDEPOT_H
#define JSOBJECTDEPOT_H

#include <vector>

class jsIdSequence;
class vqObject;

class jsObjectDepot
{
public:
  explicit jsObjectDepot(int id);
  // Deletes every object.
  ~jsObjectDepot();
  jsObjectDepot(jsObjectDepot const&) = delete;
  jsObjectDepot& operator=(jsObjectDepot const&) = delete;

  int getId() const { return m_id; }
  // Stores the object under a new id and takes it over; 0 (and the object
  // deleted) when no id is left. Callers pass no null object.
  int addObject(vqObject* object);
  vqObject* getObject(int id) const;
  // Stores count objects (none null) as addObject would, ids[i] the id of
  // objects[i]; the table's slots are fetched ahead, so a long list does not
  // wait on the memory of each in turn.
  void addObjects(vqObject* const* objects, int count, int* ids);
  bool deleteObject(int id);
  int count() const { return m_count; }
  // Room for count more objects without growing the table on the way.
  void reserve(int count);

  // The object ids of all depots; the depot ids have a sequence of their own.
  static jsIdSequence& objectIds();

private:
  struct Entry
  {
    int id;
    vqObject* object;
  };
  struct Slot
  {
    int id = 0; // 0: empty
    int entry = 0;
  };
  // The slot holding id, or the empty slot where it would go.
  unsigned find(int id) const;
  void grow(unsigned capacity);

  int m_id;
  int m_count = 0;
  unsigned m_mask = 0;
  std::vector<Entry> m_entries;
  std::vector<Slot> m_slots;
};

#endif
