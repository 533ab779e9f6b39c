// The depots of the scripts, by depot id. Every depot belongs to the request
// connection that opened it: only requests of that connection find it, and
// it is deleted with every object in it when that connection closes.
#ifndef JSDEPOTMANAGER_H
#define JSDEPOTMANAGER_H

#include <QMap>
#include <QtGlobal>

class jsIdSequence;
class jsObjectDepot;

class jsDepotManager
{
public:
  jsDepotManager();
  // Deletes every depot.
  ~jsDepotManager();
  jsDepotManager(jsDepotManager const&) = delete;
  jsDepotManager& operator=(jsDepotManager const&) = delete;

  // Opens an empty depot for the current connection; its new id, 0 when no
  // id is left (never in practice).
  int createDepot();
  // The depot under the id when the current connection opened it, else null.
  jsObjectDepot* getDepot(int id) const;
  // Deletes the depot with its objects when the current connection owns it.
  bool deleteDepot(int id);

  // The connection whose request is being handled; 0 for callers in the
  // process itself.
  void setConnection(quint64 connection) { m_connection = connection; }
  quint64 connection() const { return m_connection; }
  // Deletes every depot of a connection that has closed; how many went.
  int deleteConnectionDepots(quint64 connection);
  int depotCount() const { return m_depots.size(); }

  // Handles the requests of one connection for its lifetime, then restores
  // the connection before it.
  class ConnectionScope
  {
  public:
    ConnectionScope(jsDepotManager* manager, quint64 connection);
    ~ConnectionScope();
    ConnectionScope(ConnectionScope const&) = delete;
    ConnectionScope& operator=(ConnectionScope const&) = delete;

  private:
    jsDepotManager* m_manager;
    quint64 m_before;
  };

private:
  struct Entry
  {
    jsObjectDepot* depot;
    quint64 owner;
  };
  QMap<int, Entry> m_depots;
  quint64 m_connection = 0;
  // The depot ids of all managers while the library is loaded.
  static jsIdSequence& depotIds();
};

#endif
