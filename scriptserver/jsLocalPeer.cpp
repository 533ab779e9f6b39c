#include "jsLocalPeer.h"
#include "CJxLoopbackPeer.h"
#include <unistd.h>

long jsLocalPeer::admittedUid(QAbstractSocket const& socket)
{
  // One lookup in the tables, with the rule of CJxLoopbackPeer::IsOwnUser;
  // the uid is kept with a grant.
  const long uid = CJxLoopbackPeer::PeerUid(socket);
  return uid >= 0 && (uid == long(::getuid()) || uid == 0) ? uid : -1;
}
