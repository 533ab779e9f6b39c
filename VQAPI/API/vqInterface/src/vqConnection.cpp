#include "vqConnection.h"

#include <vqObject.h>

namespace {

// The ends a manager makes. Final, so that deleting one as what it is needs
// no virtual destructor.
class vqOwnedConnection final : public vqConnection
{
};

// Tells the value types whether an interface object still has links, for
// as long as this library is loaded.
struct LinkProbe
{
  LinkProbe()
  {
    vqObject::setVqLinkProbe([](vqObject const* child) {
      auto* manager = dynamic_cast<vqConnectionMgr const*>(child);
      return manager && !manager->connections().isEmpty();
    });
  }
  ~LinkProbe() { vqObject::setVqLinkProbe(nullptr); }
} const g_linkProbe;

void deleteOwned(vqConnection* end)
{
  delete static_cast<vqOwnedConnection*>(end);
}

} // namespace

vqConnection::vqConnection() = default;

vqConnection::~vqConnection()
{
  // As disConnect, but an end never deletes itself here: whoever deletes an
  // end a manager made has taken it out of the manager's list first.
  vqConnection* peer = m_peer;
  if (!peer)
    return;
  m_peer = nullptr;
  peer->disConnect();
  if (!m_owner)
    comRelease();
}

int vqConnection::comRelease()
{
  return 0;
}

int vqConnection::comAddRef()
{
  return 0;
}

bool vqConnection::isSame(vqConnection* other)
{
  return other && m_owner == other->m_owner;
}

void vqConnection::connect(vqConnectionMgr* manager)
{
  if (m_peer)
    return;
  vqConnection* end = manager->createConnectionObj();
  m_peer = end;
  // This end is linked already, so only the new end changes.
  end->connect(this);
}

void vqConnection::connect(vqConnection* other)
{
  if (m_peer)
    return;
  m_peer = other;
  other->connect(this);
  comAddRef();
}

void vqConnection::disConnect()
{
  vqConnection* peer = m_peer;
  if (!peer)
    return;
  m_peer = nullptr;
  peer->disConnect();
  if (vqConnectionMgr* owner = m_owner) {
    owner->remove(this);
    deleteOwned(this);
    owner->releaseUnlinkedValue();
  } else {
    comRelease();
  }
}

void vqConnection::removeConnection()
{
  vqConnectionMgr* owner = m_owner;
  if (!owner)
    return;
  owner->remove(this);
  // Deleting breaks the link; the private part's end has comRelease called.
  deleteOwned(this);
  owner->releaseUnlinkedValue();
}

vqConnection* vqConnection::getConnectedObjectOwner() const
{
  if (!m_peer)
    return nullptr;
  if (m_peer->m_owner)
    return m_peer->m_owner;
  return m_peer;
}

vqConnectionMgr::vqConnectionMgr() = default;

vqConnectionMgr::~vqConnectionMgr()
{
  m_destroying = true;
  while (!m_ends.isEmpty()) {
    vqConnection* end = m_ends.takeFirst();
    // The private part's end unlinks both; this end is deleted on the way.
    if (vqConnection* peer = end->m_peer)
      peer->disConnect();
    else
      deleteOwned(end);
  }
}

vqConnection* vqConnectionMgr::createConnectionObj()
{
  vqConnection* end = new vqOwnedConnection;
  end->m_owner = this;
  m_ends.append(end);
  return end;
}

void vqConnectionMgr::remove(vqConnection* end)
{
  m_ends.removeOne(end);
}

void vqConnectionMgr::releaseUnlinkedValue()
{
  if (m_destroying || !m_ends.isEmpty())
    return;
  // The interface object is a vqObject beside this manager; its parent is
  // the implementation object.
  vqObject* face = dynamic_cast<vqObject*>(this);
  vqObject* value = face ? face->getVqParent() : nullptr;
  if (value && value->isVqFreedWithLastLink() && !value->getVqParent())
    delete value; // this manager is its child: nothing here is used after
}
