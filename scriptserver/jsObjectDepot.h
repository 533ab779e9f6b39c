// One script's object depot: the client wrappers handed to the script, by
// object id. The depot owns them; deleting one deletes only the wrapper,
// never the drawing or math object behind it.
//
// Ids come from one keyed sequence shared by all depots (jsIdSequence):
// random-looking, positive, never handed out twice while the library is
// loaded, and nothing is kept per id once its object is gone. The objects sit
// in one vector in the order they came, found through a flat open-addressing
// table of ids, so a reply of many objects costs under three slots each, and
// the depot's end releases them all in one pass in the order they were made.
// The objects of a list (addObjects) are folded by the object keeper, when
// one is set (jsObjectKeeper.h), and unfolded into a wrapper the first time
// a request names them.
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
  // The object under the id (unfolded first, when it was folded); null when
  // there is none.
  vqObject* getObject(int id);
  // Stores count objects (none null) as addObject would, ids[i] the id of
  // objects[i] and types[i] its type id; the table's slots are fetched
  // ahead, so a long list does not wait on the memory of each in turn.
  void addObjects(vqObject* const* objects, int count, int* ids, int const* types);
  // The same for count holds of the object keeper (none null), kept folded;
  // a hold that got no id is let go.
  void addHolds(void* const* holds, int count, int* ids, int const* types);
  bool deleteObject(int id);
  int count() const { return m_count; }
  // Room for count more objects without growing the table on the way.
  void reserve(int count);

  // The object ids of all depots; the depot ids have a sequence of their own.
  static jsIdSequence& objectIds();

private:
  // The object, or the keeper's hold of a folded one (the low bit set) and
  // its type id.
  struct Entry
  {
    int id;
    int type;
    void* object;
  };
  static bool folded(Entry const& entry) { return reinterpret_cast<unsigned long long>(entry.object) & 1; }
  static void* holdOf(Entry const& entry)
  {
    return reinterpret_cast<void*>(reinterpret_cast<unsigned long long>(entry.object) & ~1ull);
  }
  // Deletes the object or lets the hold go.
  static void release(Entry const& entry);
  // Gives each of count items an id, fetching the table's slots ahead, and
  // stores entryOf(i, id) for it; an item that got no id goes to drop(i).
  template <class Drop, class EntryOf>
  void addEach(int count, int* ids, Drop drop, EntryOf entryOf);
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
