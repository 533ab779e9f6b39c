// What every class handler does with a request: build the request record,
// find the owner object (in a depot of the request's connection, of the
// owner's class) and, when the class's method table has the request's
// function, take that method wrapper's reply. An owner that isn't found
// leaves the reply null; a function the table doesn't have (names are exact,
// with case) is answered with the error
//   {"message":"<type>.<function>: no such function","name":"vqJServerError"}
// so that a misspelt call is not taken for one that answered nothing.
#ifndef JSCLASSHANDLER_H
#define JSCLASSHANDLER_H

#include "jsMethodWrappers.h"
#include <QVariant>

class jsClassHandler
{
public:
  QVariant const& reply() const { return m_reply; }
  // The reply to a function the owner's class doesn't have.
  static QVariant noSuchFunction(QString const& ownerType, QString const& functionName);

protected:
  jsClassHandler() = default;
  void run(QVariant& request, jsFunctionMap const& functionMap);

  QVariant m_reply;
};

#endif
