// The method wrappers of the API classes, by class and wire method name. A
// method wrapper reads its arguments with the readers of the request record,
// calls the client wrapper's method of the same name on the owner (of the
// class the table belongs to, so a static_cast to vqXxx_c* is safe) and
// answers the reply built with jsResult, or the argument error when a reader
// refused. Every class has "release" and the application "releaseAll" as
// well; the script wrappers add the others with add(), before the first
// request of their class.
#ifndef JSMETHODWRAPPERS_H
#define JSMETHODWRAPPERS_H

#include "vqObjectType.h"
#include <QMap>
#include <QString>
#include <QVariant>

class jsCommand;
class vqObject;

typedef QVariant (*jsMethodWrapper)(jsCommand& command, vqObject* owner);
typedef QMap<QString, jsMethodWrapper> jsFunctionMap;

class jsMethodWrappers
{
public:
  // Enters a wrapper under its class and wire name (a later one replaces it).
  static void add(vqObjectType_e type, QString const& name, jsMethodWrapper wrapper);
  // Fills a class's method table: "release", "releaseAll" for the
  // application, and every wrapper added for the class.
  static void fill(vqObjectType_e type, jsFunctionMap& table);

  // "release": deletes the owner from its depot; null.
  static QVariant release(jsCommand& command, vqObject* owner);
  // "releaseAll" of the application: deletes the owner's depot; null.
  static QVariant releaseAll(jsCommand& command, vqObject* owner);
};

#endif
