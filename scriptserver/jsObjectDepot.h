// One script's object depot: the client wrappers handed to the script, by
// object id. The depot owns them; deleting one deletes only the wrapper,
// never the drawing or math object behind it.
//
// Ids come from one keyed sequence shared by all depots (jsIdSequence):
// random-looking, positive, never handed out twice while the library is
// loaded, and nothing is kept per id once its object is gone. A single
// object sits in one vector, found through a flat open-addressing table of
// ids. The objects of a list (addObjects, addHolds) take ids one after the
// other in the sequence: they sit in a run of their own in the order they
// came, found from their id's place in the sequence, so that storing a list
// writes its run and nothing else, whatever the depot holds already. A run's
// released object leaves its entry empty; the run goes with its last one.
// The depot's end releases the single objects, then the runs' in the order
// they came. The objects of a list are folded by the object keeper, when one
// is set (jsObjectKeeper.h), and unfolded into a wrapper the first time a
// request names them.
#ifndef JSOBJECTDEPOT_H
#define JSOBJECTDEPOT_H

#include <memory>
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
  // Stores count objects (none null) of a list as addObject would, ids[i]
  // the id of objects[i] and types[i] its type id.
  void addObjects(vqObject* const* objects, int count, int* ids, int const* types);
  // The same for count holds of the object keeper (none null), kept folded;
  // a hold that got no id is let go.
  void addHolds(void* const* holds, int count, int* ids, int const* types);
  bool deleteObject(int id);
  int count() const { return m_count; }
  // Room for a list of count objects, stored next in one or more calls of
  // addObjects or addHolds, in one run.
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
  // Deletes the object or lets the hold go; nothing for an empty entry.
  static void release(Entry const& entry);
  // Gives each of count items of a list an id and stores entryOf(i, id)
  // for it in the last run, or a new one where that is full or the id does
  // not follow its last; an item that got no id goes to drop(i).
  template <class Drop, class EntryOf>
  void addRun(int count, int* ids, Drop drop, EntryOf entryOf);
  // A list's entries, by their ids' places in the sequence from first on.
  // A run never grows past the room it was made with.
  struct Run
  {
    unsigned first = 0;
    int live = 0;
    std::vector<Entry> entries;
  };
  // The run holding the id's entry (its index in m_runs), or -1.
  int runOf(int id, unsigned* place) const;
  // Room in the table for count more single objects.
  void reserveSlots(int count);
  struct Slot
  {
    int id = 0; // 0: empty
    int entry = 0;
  };
  // The slot holding id, or the empty slot where it would go.
  unsigned find(int id) const;
  void grow(unsigned capacity);

  int m_id;
  int m_count = 0;      // objects held, single and in runs
  int m_expected = 0;   // the list to come (reserve)
  unsigned m_mask = 0;
  std::vector<Entry> m_entries;
  std::vector<Slot> m_slots;
  std::vector<std::unique_ptr<Run>> m_runs;   // by first, ascending
};

#endif
