// The request record: one decoded request's method name, owner reference
// and positional arguments, with typed readers for the arguments. A reader
// that refuses its argument returns false; the method wrapper then answers
// getArgumentError(), which names the class, the method, the argument's
// index and name and the type expected.
#ifndef JSCOMMAND_H
#define JSCOMMAND_H

#include "jsObjectDepot.h"
#include "jsObjectTypeOf.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <vqObject.h>

class jsObjectDepot;
class vqByteArray;
class vqDoubleArray;
class vqLongArray;
class vqObjectPtrArray;
class vqString;
class vqStringArray;

class jsCommand
{
public:
  explicit jsCommand(QVariant& request);

  bool getArgumentBool(int index, QString const& name, bool& value);
  bool getArgumentDouble(int index, QString const& name, double& value);
  // A JSON integer within 32 bits.
  bool getArgumentLong(int index, QString const& name, long& value);
  // A JSON integer within 64 bits.
  bool getArgumentLongLong(int index, QString const& name, long long& value);
  bool getArgumentString(int index, QString const& name, vqString& value);
  bool getArgumentString(int index, QString const& name, QString& value);
  // The array readers append to what the array holds.
  bool getArgumentDoubleArray(int index, QString const& name, vqDoubleArray& value);
  bool getArgumentLongArray(int index, QString const& name, vqLongArray& value);
  bool getArgumentByteArray(int index, QString const& name, vqByteArray& value);
  bool getArgumentStringArray(int index, QString const& name, vqStringArray& value);
  // Object references; false when one names a depot this request can't see.
  bool getArgumentObjectPtrArray(int index, QString const& name, vqObjectPtrArray& value);
  // An object reference: the object when it exists in its depot and is of
  // class T (any class for vqObject), else null; false only when the argument
  // is missing.
  template <class T>
  bool getArgumentVQObject(int index, QString const& name, T** value)
  {
    m_lastIndex = index;
    m_lastName = name;
    m_lastType = QString::fromLatin1(jsObjectTypeOf<T>::name());
    if (index < 0 || index >= m_args.size())
      return false;
    vqObject* object = referencedObject(m_args.at(index));
    if (object && !jsObjectTypeOf<T>::matches(object->getVqType()))
      object = nullptr;
    *value = static_cast<T*>(object);
    return true;
  }

  QVariant getArgumentError();
  // The owner object when its depot holds it and it is of the owner type.
  vqObject* getObject() const;
  bool deleteObject();
  bool deleteDepot();

  QString const& functionName() const { return m_functionName; }
  QString const& ownerType() const { return m_ownerType; }
  int depotId() const { return m_depotId; }
  int objectId() const { return m_objectId; }
  jsObjectDepot* depot() const { return m_depot; }
  QList<QVariant> const& arguments() const { return m_args; }

private:
  // Stores what the error names and tells whether the argument exists.
  bool begin(int index, QString const& name, char const* type);
  // The object a reference names in a depot this request can see, or null.
  vqObject* referencedObject(QVariant const& reference) const;

  QString m_functionName;
  int m_depotId = 0;
  int m_objectId = 0;
  jsObjectDepot* m_depot = nullptr;
  QVariant m_request;
  QList<QVariant> m_args;
  int m_lastIndex = 0;
  QString m_lastName;
  QString m_lastType;
  QVariant m_lastError;
  QString m_ownerType;
};

#endif
