// The client layer's object keeper (jsObjectKeeper.h): a folded wrapper is
// a pair of link ends, one listed with the interface object as the
// wrapper's own link was, so that it still learns when the object goes
// (and a value that lives as long as it is linked stays), in blocks of
// thousands that the keeper reuses. Built into the add-in library only,
// and set when the library is loaded.
#include "jsObjectKeeper.h"
#include <memory>
#include <new>
#include <vector>
#include <vqConnection.h>
#include <vqObject.h>
#include <vqinterface.h>

namespace {

// The held end and the end it is linked through, which the interface
// object lists; the keeper keeps both.
struct Hold
{
  vqConnection mine;
  vqConnection listed;
};

class jsClientObjectKeeper : public jsObjectKeeper
{
public:
  ~jsClientObjectKeeper() override
  {
    // Every depot has gone before the library is unloaded: no hold is
    // left linked.
    jsObjectKeeper::set(nullptr);
    for (Slot* block : m_blocks)
      ::operator delete(block);
  }

  void* fold(vqObject* wrapper, int type) override
  {
    vqConnection* part = vqGetVqObjectPbyC(vqObjectType_e(type), wrapper);
    if (!part)
      return nullptr;
    // Linked as wrappers are (through an end the interface object lists),
    // or not linked at all: the object has gone.
    vqConnection* peer = part->getPeer();
    vqConnectionMgr* manager = peer ? peer->getOwner() : nullptr;
    if (peer && !manager)
      return nullptr;
    Hold* hold = take();
    if (manager)
      hold->mine.connect(manager, &hold->listed);
    delete wrapper;
    return hold;
  }

  void* hold(vqObject* face, int type) override
  {
    vqConnectionMgr* manager = vqGetVqObjectMbyI(vqObjectType_e(type), face);
    if (!manager)
      return nullptr;
    Hold* hold = take();
    hold->mine.connect(manager, &hold->listed);
    return hold;
  }

  vqObject* unfold(void* held, int type) override
  {
    Hold* hold = static_cast<Hold*>(held);
    const vqObjectType_e t = vqObjectType_e(type);
    // The new wrapper links before the hold lets go, so that a value
    // living by its links is never left without one.
    vqObject* face = hold->mine.getPeer() ? vqGetVqObjectIbyP(t, &hold->mine) : nullptr;
    vqObject* wrapper = face ? vqGetVqObjectC(t, face) : vqGetVqObjectCOverNone(t);
    if (wrapper)
      drop(hold);
    return wrapper;
  }

  void drop(void* held) override
  {
    Hold* hold = static_cast<Hold*>(held);
    hold->mine.disConnect();
    hold->~Hold();
    Slot* slot = reinterpret_cast<Slot*>(hold);
    slot->next = m_free;
    m_free = slot;
  }

private:
  union Slot
  {
    Slot* next;
    alignas(Hold) unsigned char room[sizeof(Hold)];
  };
  static const int kBlock = 4096;

  Hold* take()
  {
    if (!m_free) {
      Slot* block = static_cast<Slot*>(::operator new(sizeof(Slot) * kBlock));
      m_blocks.push_back(block);
      for (int i = kBlock; i-- > 0;) {
        block[i].next = m_free;
        m_free = &block[i];
      }
    }
    Slot* slot = m_free;
    m_free = slot->next;
    return ::new (slot->room) Hold;
  }

  Slot* m_free = nullptr;
  std::vector<Slot*> m_blocks;
};

jsClientObjectKeeper g_keeper;

[[maybe_unused]] const bool registered = (jsObjectKeeper::set(&g_keeper), true);

} // namespace
