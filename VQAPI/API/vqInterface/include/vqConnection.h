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

  vqConnection* m_peer = nullptr;
  vqConnectionMgr* m_owner = nullptr;
};

class VQINTERFACE_API vqConnectionMgr : public vqConnection
{
public:
  vqConnectionMgr();
  // Breaks every link that ends here, in the order they were made.
  ~vqConnectionMgr();

  // A new end owned by this manager, appended to its list.
  vqConnection* createConnectionObj();
  // Drops the first occurrence of end from the list without unlinking it.
  void remove(vqConnection* end);
  // The ends this manager made and owns, in the order they were made.
  QList<vqConnection*> const& connections() const { return m_ends; }

private:
  friend class vqConnection;
  // After an end left: when no end is left and this manager is the interface
  // object of a value freed with its last link that has no parent, the value
  // is deleted (and this manager with it, as its child).
  void releaseUnlinkedValue();

  QList<vqConnection*> m_ends;
  bool m_destroying = false;
};

#endif
