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
      return manager && manager->hasConnections();
    });
  }
  ~LinkProbe() { vqObject::setVqLinkProbe(nullptr); }
} const g_linkProbe;

} // namespace

void vqConnection::release()
{
  if (m_kept)
    m_owner = nullptr; // unlinked and out of the list: its holder's again
  else
    delete static_cast<vqOwnedConnection*>(this);
}

vqConnection::vqConnection() = default;

vqConnection::~vqConnection()
{
  // A kept end still linked (its holder failed half-made) leaves its
  // manager's list as well.
  if (m_kept && m_peer) {
    disConnect();
    return;
  }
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

void vqConnection::connect(vqConnectionMgr* manager, vqConnection* peerEnd)
{
  if (m_peer)
    return;
  peerEnd->m_owner = manager;
  peerEnd->m_kept = true;
  manager->append(peerEnd);
  m_peer = peerEnd;
  peerEnd->connect(this);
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
    release();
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
  // A kept end is unlinked here instead, as deleting would.
  if (m_kept) {
    if (vqConnection* peer = m_peer) {
      m_peer = nullptr;
      peer->disConnect();
    }
  }
  release();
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
  while (vqConnection* end = m_firstEnd) {
    remove(end);
    // The private part's end unlinks both; this end is deleted on the way.
    if (vqConnection* peer = end->m_peer)
      peer->disConnect();
    else
      end->release();
  }
}

vqConnection* vqConnectionMgr::createConnectionObj()
{
  vqConnection* end = new vqOwnedConnection;
  end->m_owner = this;
  append(end);
  return end;
}

void vqConnectionMgr::append(vqConnection* end)
{
  end->m_prevEnd = m_lastEnd;
  end->m_nextEnd = nullptr;
  if (m_lastEnd)
    m_lastEnd->m_nextEnd = end;
  else
    m_firstEnd = end;
  m_lastEnd = end;
  end->m_listed = true;
}

void vqConnectionMgr::remove(vqConnection* end)
{
  if (!end || !end->m_listed || end->m_owner != this)
    return;
  if (end->m_prevEnd)
    end->m_prevEnd->m_nextEnd = end->m_nextEnd;
  else
    m_firstEnd = end->m_nextEnd;
  if (end->m_nextEnd)
    end->m_nextEnd->m_prevEnd = end->m_prevEnd;
  else
    m_lastEnd = end->m_prevEnd;
  end->m_prevEnd = end->m_nextEnd = nullptr;
  end->m_listed = false;
}

QList<vqConnection*> vqConnectionMgr::connections() const
{
  QList<vqConnection*> out;
  for (vqConnection* end = m_firstEnd; end; end = end->m_nextEnd)
    out.append(end);
  return out;
}

void vqConnectionMgr::releaseUnlinkedValue()
{
  if (m_destroying || m_firstEnd)
    return;
  // The interface object is a vqObject beside this manager; its parent is
  // the implementation object, which the interface objects of the library
  // name when they are made. Every family that leaves one ends here.
  vqObject* value = m_implementation;
  if (!m_implementationKnown) {
    if (!m_faceKnown) {
      m_face = dynamic_cast<vqObject*>(this);
      m_faceKnown = true;
    }
    value = m_face ? m_face->getVqParent() : nullptr;
  }
  if (value && value->isVqFreedWithLastLink())
    delete value; // this manager is its child: nothing here is used after
}
