// The reply builder of a method wrapper: return values and output
// parameters become one reply value. Every object handed to the script is
// stored in the script's depot, which owns it from then on, and goes on the
// wire as an object reference {"id", "macroId", "type"}.
//
// Lists of objects and of whole numbers are held packed (jsReplyLists.h):
// no variant per element on the way to the wire.
//
// Shapes: nothing gives null; one return value gives that value; outputs
// only give the object of outputs; anything else gives an array of the
// return values with the object of outputs last. An array return is always
// an array (null when empty and without outputs).
#ifndef JSRESULT_H
#define JSRESULT_H

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include "jsReplyLists.h"
#include <type_traits>
#include <vqObject.h>

class jsCommand;
class jsObjectDepot;
class vqByteArray;
class vqDoubleArray;
class vqLongArray;
class vqObjectPtrArray;
class vqString;
class vqStringArray;

class jsResult
{
public:
  // The reply to a request; status is the client call's status word (kept).
  jsResult(jsCommand& command, int status);
  // The reply that opens a script: its objects go to the depot just made.
  jsResult(int depotId, int status);
  ~jsResult();

  void addReturn(vqObject* object);
  // Any client wrapper: as an object.
  template <class T>
  void addReturn(T* object)
  {
    static_assert(std::is_base_of<vqObject, T>::value, "an object return must be a client wrapper");
    addReturn(static_cast<vqObject*>(object));
  }
  void addReturn(vqString& text);
  void addReturn(double value);
  void addReturn(bool value);
  void addReturn(unsigned char value);
  void addReturn(long value);
  void addReturn(long long value);
  void addReturn(vqObjectPtrArray& objects);
  void addReturn(vqDoubleArray& values);
  void addReturn(vqStringArray& texts);
  void addReturn(vqByteArray& bytes);

  void addArgumentOut(QString const& name, double value);
  void addArgumentOut(QString const& name, long value);
  void addArgumentOut(QString const& name, bool value);
  void addArgumentOut(QString const& name, vqString const& text);
  void addArgumentOut(QString const& name, vqDoubleArray& values);
  void addArgumentOut(QString const& name, vqLongArray& values);
  void addArgumentOut(QString const& name, vqByteArray& bytes);
  void addArgumentOut(QString const& name, vqStringArray& texts);
  void addArgumentOut(QString const& name, vqObjectPtrArray& objects);
  // A list of the interface objects themselves (none null), which the
  // depot holds through the object keeper as it holds wrappers folded: the
  // same references as a list of wrappers over them. Only with a keeper set.
  void addHeldArgumentOut(QString const& name, QList<vqObject*> const& faces);
  // An output object: left out when null.
  template <class T>
  void addArgumentOut(QString const& name, T* object)
  {
    static_assert(std::is_base_of<vqObject, T>::value, "an object output must be a client wrapper");
    if (object)
      m_outs.insert(name, reference(static_cast<vqObject*>(object)));
  }

  // The reply value; converts once, as the last step.
  operator QVariant();

  void initObjectList();

private:
  // Stores the object in the depot and answers its reference.
  QVariant reference(vqObject* object);
  // Stores the objects in the depot and appends their references to list.
  void store(vqObjectPtrArray& objects, jsObjectReferences& list);
  int typeIndex(vqObject const* object) const;

  int m_macroId = 0;
  int m_ownerId = 0;
  jsObjectDepot* m_depot = nullptr;
  int m_status = 0;
  // The returns: an array of objects returned first, held packed, then the
  // rest.
  jsObjectReferences m_returnedObjects;
  QList<QVariant> m_returns;
  QList<QString> m_classNames;
  bool m_isArray = false;
  QMap<QString, QVariant> m_outs;
};

#endif
