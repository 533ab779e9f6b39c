// What every class handler does with a request: build the request record,
// find the owner object (in a depot of the request's connection, of the
// owner's class) and, when the class's method table has the request's
// function, take that method wrapper's reply. Anything not found leaves the
// reply null.
#ifndef JSCLASSHANDLER_H
#define JSCLASSHANDLER_H

#include "jsMethodWrappers.h"
#include <QVariant>

class jsClassHandler
{
public:
  QVariant const& reply() const { return m_reply; }

protected:
  jsClassHandler() = default;
  void run(QVariant& request, jsFunctionMap const& functionMap);

  QVariant m_reply;
};

#endif
