// vqConnection and vqConnectionMgr: the two ends of the link between a client
// private part and an interface object. A private part embeds one end; the
// interface object is itself a connection manager that makes and owns the
// other. Either side may break the link, and the manager breaks every link to
// it when it is destroyed, so a private part learns that its interface object
// is gone instead of calling freed memory.
#ifndef VQCONNECTION_H
#define VQCONNECTION_H

#include "vqInterfaceExport.h"

#include <QList>

class vqConnectionMgr;
class vqObject;

class VQINTERFACE_API vqConnection
{
public:
  vqConnection();
  // Breaks the link (disConnect). Not virtual: ends are deleted as what they are.
  ~vqConnection();
  vqConnection(vqConnection const&) = delete;
  vqConnection& operator=(vqConnection const&) = delete;

  // Hooks that count nothing; both answer 0.
  virtual int comRelease();
  virtual int comAddRef();
  // True when both ends were made by the same manager.
  virtual bool isSame(vqConnection* other);

  // Links this end to a new end that the manager makes; nothing when already linked.
  void connect(vqConnectionMgr* manager);
  // The same through peerEnd, an unlinked end the caller made and keeps for
  // as long as this end lives (a private part holds both): the manager lists
  // it as one of its ends but never deletes it.
  void connect(vqConnectionMgr* manager, vqConnection* peerEnd);
  // Links this end and other to each other; nothing when this end is linked.
  void connect(vqConnection* other);
  // Breaks the link at both ends; an end a manager made leaves its list and is deleted.
  void disConnect();
  // An end a manager made: leaves the manager's list and is deleted.
  void removeConnection();
  // Null when not linked; else the peer's manager, or the peer when it has none.
  vqConnection* getConnectedObjectOwner() const;

  vqConnection* getPeer() const { return m_peer; }
  vqConnectionMgr* getOwner() const { return m_owner; }

private:
  friend class vqConnectionMgr;

  // An end a manager listed, now out of its list: deleted, or handed back
  // to the holder that keeps it.
  void release();

  vqConnection* m_peer = nullptr;
  vqConnectionMgr* m_owner = nullptr;
  // The neighbours in the owner's list of ends, while listed there.
  vqConnection* m_prevEnd = nullptr;
  vqConnection* m_nextEnd = nullptr;
  bool m_listed = false;
  bool m_kept = false;
};

class VQINTERFACE_API vqConnectionMgr : public vqConnection
{
public:
  vqConnectionMgr();
  // Breaks every link that ends here, in the order they were made.
  ~vqConnectionMgr();

  // A new end owned by this manager, appended to its list.
  vqConnection* createConnectionObj();
  // Drops end from the list without unlinking it; nothing when not listed here.
  void remove(vqConnection* end);
  // The ends this manager made and owns, in the order they were made.
  QList<vqConnection*> connections() const;
  bool hasConnections() const { return m_firstEnd != nullptr; }

protected:
  // An interface object names the implementation object it lives under
  // once, when it is made (it never changes): its calls and the release
  // test below then read nothing of the interface object's other parts.
  void setImplementationObject(vqObject* implementation)
  {
    m_implementation = implementation;
    m_implementationKnown = true;
  }
  vqObject* implementationObject() const { return m_implementation; }

private:
  friend class vqConnection;
  // After an end left: when no end is left and this manager is the interface
  // object of a value freed with its last link that has no parent, the value
  // is deleted (and this manager with it, as its child).
  void releaseUnlinkedValue();

  // Appends end to the list (the ends themselves hold the links: a link
  // made or broken touches no memory beyond the two ends and this manager).
  void append(vqConnection* end);

  vqConnection* m_firstEnd = nullptr;
  vqConnection* m_lastEnd = nullptr;
  // The parent of the interface object this manager is part of, when the
  // interface object named it; else that interface object, found on the
  // first ask, whose parent is read each time.
  vqObject* m_implementation = nullptr;
  vqObject* m_face = nullptr;
  bool m_implementationKnown = false;
  bool m_faceKnown = false;
  bool m_destroying = false;
};

#endif
