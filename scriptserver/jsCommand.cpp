#include "jsCommand.h"
#include "jsClassNames.h"
#include "jsDepotManager.h"
#include "myApplication.h"
#include <QVariantMap>
#include <limits>
#include <vqByteArray.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>
#include <vqStringArray.h>

namespace {

jsObjectDepot* depotOf(int id)
{
  jsDepotManager* manager = getDepotManager();
  return manager ? manager->getDepot(id) : nullptr;
}

// The text as the interface's string: one 32-bit character per code point.
void assign(vqString& target, QString const& text)
{
  const QVector<uint> ucs4 = text.toUcs4();
  std::wstring wide(ucs4.begin(), ucs4.end());
  target = wide.c_str();
}

// The integer readers: the JSON reader gives int within 32 bits and qlonglong
// beyond; the other integer types and bytes are read through toDouble.
bool readInteger(QVariant const& v, bool wide, long long& out)
{
  switch (v.userType()) {
  case QMetaType::Int:
    out = v.toInt();
    return true;
  case QMetaType::LongLong:
    // A JSON integer beyond 32 bits: no integer parameter takes it, a
    // "long long" one neither, so that a script sees the same range on
    // every integer argument.
    out = v.toLongLong();
    return out >= std::numeric_limits<int>::min() && out <= std::numeric_limits<int>::max();
  case QMetaType::UInt:
  case QMetaType::ULongLong:
  case QMetaType::QByteArray: {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
      return false;
    out = static_cast<long long>(d);
    if (!wide && (out < std::numeric_limits<int>::min() || out > std::numeric_limits<int>::max()))
      return false;
    return true;
  }
  default:
    return false;
  }
}

} // namespace

jsCommand::jsCommand(QVariant& request) : m_request(request)
{
  const QVariantMap map = request.toMap();
  m_functionName = map.value(QStringLiteral("functionName")).toString();
  const QVariantMap owner = map.value(QStringLiteral("owner")).toMap();
  m_depotId = owner.value(QStringLiteral("macroId")).toInt();
  m_objectId = owner.value(QStringLiteral("id")).toInt();
  m_ownerType = owner.value(QStringLiteral("type")).toString();
  m_args = map.value(QStringLiteral("args")).toList();
  m_depot = depotOf(m_depotId);
}

bool jsCommand::begin(int index, QString const& name, char const* type)
{
  m_lastIndex = index;
  m_lastName = name;
  m_lastType = QString::fromLatin1(type);
  return index >= 0 && index < m_args.size();
}

bool jsCommand::getArgumentBool(int index, QString const& name, bool& value)
{
  if (!begin(index, name, "bool"))
    return false;
  const QVariant& v = m_args.at(index);
  if (v.userType() != QMetaType::Bool)
    return false;
  value = v.toBool();
  return true;
}

bool jsCommand::getArgumentDouble(int index, QString const& name, double& value)
{
  if (!begin(index, name, "double"))
    return false;
  const QVariant& v = m_args.at(index);
  switch (v.userType()) {
  case QMetaType::Double:
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::QByteArray: {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
      return false;
    value = d;
    return true;
  }
  default:
    return false;
  }
}

bool jsCommand::getArgumentLong(int index, QString const& name, long& value)
{
  if (!begin(index, name, "long"))
    return false;
  long long v = 0;
  if (!readInteger(m_args.at(index), false, v))
    return false;
  value = long(v);
  return true;
}

bool jsCommand::getArgumentLongLong(int index, QString const& name, long long& value)
{
  if (!begin(index, name, "long long"))
    return false;
  long long v = 0;
  if (!readInteger(m_args.at(index), true, v))
    return false;
  value = v;
  return true;
}

bool jsCommand::getArgumentString(int index, QString const& name, vqString& value)
{
  QString text;
  if (!getArgumentString(index, name, text))
    return false;
  assign(value, text);
  return true;
}

bool jsCommand::getArgumentString(int index, QString const& name, QString& value)
{
  if (!begin(index, name, "String"))
    return false;
  const QVariant& v = m_args.at(index);
  if (v.userType() != QMetaType::QString)
    return false;
  value = v.toString();
  return true;
}

bool jsCommand::getArgumentDoubleArray(int index, QString const& name, vqDoubleArray& value)
{
  if (!begin(index, name, "vqDoubleArray") || m_args.at(index).userType() != QMetaType::QVariantList)
    return false;
  for (const QVariant& e : m_args.at(index).toList())
    value.add(e.toDouble());
  return true;
}

bool jsCommand::getArgumentLongArray(int index, QString const& name, vqLongArray& value)
{
  if (!begin(index, name, "vqLongArray") || m_args.at(index).userType() != QMetaType::QVariantList)
    return false;
  for (const QVariant& e : m_args.at(index).toList())
    value.add(long(e.toInt()));
  return true;
}

bool jsCommand::getArgumentByteArray(int index, QString const& name, vqByteArray& value)
{
  if (!begin(index, name, "vqByteArray") || m_args.at(index).userType() != QMetaType::QVariantList)
    return false;
  for (const QVariant& e : m_args.at(index).toList())
    value.add(static_cast<unsigned char>(e.toInt() & 0xff));
  return true;
}

bool jsCommand::getArgumentStringArray(int index, QString const& name, vqStringArray& value)
{
  if (!begin(index, name, "vqStringArray") || m_args.at(index).userType() != QMetaType::QVariantList)
    return false;
  for (const QVariant& e : m_args.at(index).toList()) {
    vqString text;
    assign(text, e.toString());
    value.add(text);
  }
  return true;
}

bool jsCommand::getArgumentObjectPtrArray(int index, QString const& name, vqObjectPtrArray& value)
{
  if (!begin(index, name, "vqObjectPtrArray") || m_args.at(index).userType() != QMetaType::QVariantList)
    return false;
  for (const QVariant& e : m_args.at(index).toList()) {
    const QVariantMap reference = e.toMap();
    jsObjectDepot* depot = depotOf(reference.value(QStringLiteral("macroId")).toInt());
    if (!depot)
      return false;
    value.add(depot->getObject(reference.value(QStringLiteral("id")).toInt()));
  }
  return true;
}

vqObject* jsCommand::referencedObject(QVariant const& reference) const
{
  const QVariantMap map = reference.toMap();
  if (map.value(QStringLiteral("type")).toString().isEmpty())
    return nullptr;
  jsObjectDepot* depot = depotOf(map.value(QStringLiteral("macroId")).toInt());
  return depot ? depot->getObject(map.value(QStringLiteral("id")).toInt()) : nullptr;
}

QVariant jsCommand::getArgumentError()
{
  const QString message = m_ownerType + QLatin1Char('.') + m_functionName + QLatin1String(": arguments[") +
                          QString::number(m_lastIndex) + QLatin1String("], ") + m_lastName +
                          QLatin1String(", should be type ") + m_lastType;
  QVariantMap error;
  error.insert(QStringLiteral("name"), QStringLiteral("vqJServerError"));
  error.insert(QStringLiteral("message"), message);
  m_lastError = error;
  return m_lastError;
}

vqObject* jsCommand::getObject() const
{
  if (!m_depot)
    return nullptr;
  vqObject* object = m_depot->getObject(m_objectId);
  if (!object)
    return nullptr;
  const QString name = jsClassNames::nameOf(object->getVqType());
  return !name.isEmpty() && name == m_ownerType ? object : nullptr;
}

bool jsCommand::deleteObject()
{
  return m_depot ? m_depot->deleteObject(m_objectId) : false;
}

bool jsCommand::deleteDepot()
{
  jsDepotManager* manager = getDepotManager();
  const bool deleted = manager && manager->deleteDepot(m_depotId);
  if (deleted)
    m_depot = nullptr;
  return deleted;
}
