/*
 * Collects a method's return values and out arguments and turns them into one reply value. Objects
 * pass to the command's depot as they are added, and only their references stay here. Return
 * values gather in m_returns, except object arrays that come first, which stay packed in
 * m_returnedObjects; out arguments gather by name in m_outs. The conversion to QVariant joins the
 * three in that order, so it belongs after the last add.
 */
#include "jsResult.h"
#include <algorithm>
#include "jsClassNames.h"
#include "jsCommand.h"
#include "jsDepotManager.h"
#include "jsObjectDepot.h"
#include "jsObjectKeeper.h"
#include "myApplication.h"
#include <QVariantMap>
#include <vector>
#include <vqByteArray.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>
#include <vqStringArray.h>

namespace {
QString textOf(vqString const& text)
{
  return QString::fromWCharArray(static_cast<wchar_t*>(text));
}
} // namespace

jsResult::jsResult(jsCommand& command, int status)
    : m_macroId(command.depotId()), m_ownerId(command.objectId()), m_depot(command.depot()), m_status(status)
{
  initObjectList();
}

jsResult::jsResult(int depotId, int status) : m_macroId(depotId), m_status(status)
{
  jsDepotManager* manager = getDepotManager();
  // Without a manager m_depot stays null, and references are then given the id -1.
  m_depot = manager ? manager->getDepot(depotId) : nullptr;
  initObjectList();
}

jsResult::~jsResult() = default;

void jsResult::initObjectList()
{
  jsReplyLists::registerTypes();
  m_classNames = jsClassNames::table();
  m_returnedObjects.macroId = m_macroId;
  m_returnedObjects.classNames = m_classNames;
}

int jsResult::typeIndex(vqObject const* object) const
{
  // A type id outside the table is written as the undefined type.
  const int type = object->getVqType();
  return type >= 0 && type < m_classNames.size() ? type : 0;
}

QVariant jsResult::reference(vqObject* object)
{
  // The type is read before the object is handed over, because addObject deletes it when no id is
  // left.
  jsObjectReferences::Reference ref{-1, typeIndex(object)};
  if (m_depot)
    ref.id = m_depot->addObject(object);
  else
    delete object; // no depot to keep it: nobody could ever release it
  jsObjectReferences one;
  one.macroId = m_macroId;
  one.classNames = m_classNames;
  return one.map(ref);
}

void jsResult::store(vqObjectPtrArray& objects, jsObjectReferences& list)
{
  const unsigned size = objects.getSize();
  std::vector<vqObject*> present;
  present.reserve(size);
  // Null elements are dropped without a placeholder, so the list can be shorter than the array and
  // later elements move up.
  for (unsigned i = 0; i < size; ++i)
    if (vqObject* object = objects[i])
      present.push_back(object);
  // The new references go after those already in the list, so several arrays can share one list.
  const int first = list.references.size();
  list.references.resize(first + int(present.size()));
  // Taken after the resize, which may move the records.
  jsObjectReferences::Reference* refs = list.references.data() + first;
  if (!m_depot) {
    for (size_t i = 0; i < present.size(); ++i) {
      refs[i] = jsObjectReferences::Reference{-1, typeIndex(present[i])};
      delete present[i];
    }
    return;
  }
  // In runs small enough to stay in the caches: each object's type is read
  // and the depot takes it while its memory is still at hand.
  m_depot->reserve(int(present.size()));
  // 600 objects go over in batches of 256, 256 and 88.
  const size_t run = 256;
  int ids[run];
  int types[run];
  int kept = 0;
  for (size_t at = 0; at < present.size(); at += run) {
    const int count = int(std::min(run, present.size() - at));
    // Types are read before addObjects, which may fold or delete the wrappers. The depot gets the
    // raw type id; only the reference written to the reply falls back to 0.
    for (int i = 0; i < count; ++i)
      types[i] = present[at + size_t(i)]->getVqType();
    m_depot->addObjects(present.data() + at, count, ids, types);
    // An object that got no id is gone; so is its reference.
    for (int i = 0; i < count; ++i)
      if (ids[i] != 0)
        refs[kept++] = jsObjectReferences::Reference{ids[i], types[i] >= 0 && types[i] < m_classNames.size() ? types[i] : 0};
  }
  // Cuts off the places left by objects that got no id.
  list.references.resize(first + kept);
}

void jsResult::addReturn(vqObject* object)
{
  // A null object adds nothing, so a method returning only that answers an invalid QVariant.
  if (object)
    m_returns.append(reference(object));
}

void jsResult::addReturn(vqString& text)
{
  m_returns.append(textOf(text));
}

void jsResult::addReturn(double value)
{
  m_returns.append(value);
}

void jsResult::addReturn(bool value)
{
  m_returns.append(value);
}

void jsResult::addReturn(unsigned char value)
{
  m_returns.append(int(value));
}

void jsResult::addReturn(long value)
{
  // The width of long depends on the platform; the reply uses one 64-bit type for it.
  m_returns.append(qlonglong(value));
}

void jsResult::addReturn(long long value)
{
  m_returns.append(qlonglong(value));
}

void jsResult::addReturn(vqObjectPtrArray& objects)
{
  // Marks the reply as a list, so that an array of one element isn't unwrapped into a bare value.
  m_isArray = true;
  // Packing is possible only while m_returns is empty, as the packed objects are put in front of
  // it in the end. After a plain value the objects are added one by one, which keeps the order of
  // the calls.
  if (m_returns.isEmpty()) {
    store(objects, m_returnedObjects);
    return;
  }
  for (unsigned i = 0; i < objects.getSize(); ++i)
    addReturn(objects[i]);
}

void jsResult::addReturn(vqDoubleArray& values)
{
  m_isArray = true;
  for (unsigned i = 0; i < values.getSize(); ++i)
    m_returns.append(values[i]);
}

void jsResult::addReturn(vqStringArray& texts)
{
  m_isArray = true;
  for (unsigned i = 0; i < texts.getSize(); ++i)
    m_returns.append(textOf(texts[i]));
}

void jsResult::addReturn(vqByteArray& bytes)
{
  m_isArray = true;
  for (unsigned i = 0; i < bytes.getSize(); ++i)
    m_returns.append(int(bytes[i]));
}

void jsResult::addArgumentOut(QString const& name, double value)
{
  // Adding a second value under the same name replaces the first, here and in the other overloads.
  m_outs.insert(name, value);
}

void jsResult::addArgumentOut(QString const& name, long value)
{
  m_outs.insert(name, qlonglong(value));
}

void jsResult::addArgumentOut(QString const& name, bool value)
{
  m_outs.insert(name, value);
}

void jsResult::addArgumentOut(QString const& name, vqString const& text)
{
  m_outs.insert(name, textOf(text));
}

void jsResult::addArgumentOut(QString const& name, vqDoubleArray& values)
{
  QVariantList list;
  for (unsigned i = 0; i < values.getSize(); ++i)
    list.append(values[i]);
  m_outs.insert(name, list);
}

void jsResult::addArgumentOut(QString const& name, vqLongArray& values)
{
  // Kept packed, with one number per element and no QVariant for each.
  jsLongList list;
  list.values.reserve(int(values.getSize()));
  for (unsigned i = 0; i < values.getSize(); ++i)
    list.values.append(qlonglong(values[i]));
  m_outs.insert(name, QVariant::fromValue(list));
}

void jsResult::addArgumentOut(QString const& name, vqByteArray& bytes)
{
  QVariantList list;
  for (unsigned i = 0; i < bytes.getSize(); ++i)
    list.append(int(bytes[i]));
  m_outs.insert(name, list);
}

void jsResult::addArgumentOut(QString const& name, vqStringArray& texts)
{
  QVariantList list;
  for (unsigned i = 0; i < texts.getSize(); ++i)
    list.append(textOf(texts[i]));
  m_outs.insert(name, list);
}

void jsResult::addArgumentOut(QString const& name, vqObjectPtrArray& objects)
{
  jsObjectReferences list;
  list.macroId = m_macroId;
  list.classNames = m_classNames;
  store(objects, list);
  m_outs.insert(name, QVariant::fromValue(list));
}

// Differs from the array overload in that the faces are not wrappers to take over: they are never
// deleted here, and the depot stores the keeper's holds on them. The list must have no null face,
// since each one's type is read unchecked.
void jsResult::addHeldArgumentOut(QString const& name, QList<vqObject*> const& faces)
{
  jsObjectReferences list;
  list.macroId = m_macroId;
  list.classNames = m_classNames;
  jsObjectKeeper* keeper = jsObjectKeeper::get();
  const int size = faces.size();
  list.references.resize(size);
  jsObjectReferences::Reference* refs = list.references.data();
  int kept = 0;
  if (!m_depot || !keeper) {
    // Nobody could ever name them: references without ids, nothing held.
    for (vqObject* face : faces)
      refs[kept++] = jsObjectReferences::Reference{-1, typeIndex(face)};
  } else {
    // In runs, as store takes wrappers: each object is held and takes its
    // id while its memory is still at hand.
    m_depot->reserve(size);
    const int run = 256;
    void* holds[run];
    int ids[run];
    int types[run];
    for (int at = 0; at < size; at += run) {
      const int end = std::min(size, at + run);
      int count = 0;
      for (int i = at; i < end; ++i) {
        vqObject* face = faces.at(i);
        const int type = face->getVqType();
        // A face the keeper can't hold is left out of the reply. count advances only for held
        // ones, which keeps holds and types aligned: if 3 of 256 fail, 253 go to the depot.
        if (void* hold = keeper->hold(face, type)) {
          holds[count] = hold;
          types[count++] = type;
        }
      }
      m_depot->addHolds(holds, count, ids, types);
      // A hold that got no id was already let go by the depot, so its reference is skipped too.
      for (int i = 0; i < count; ++i)
        if (ids[i] != 0)
          refs[kept++] = jsObjectReferences::Reference{ids[i], types[i] >= 0 && types[i] < m_classNames.size() ? types[i] : 0};
    }
  }
  list.references.resize(kept);
  m_outs.insert(name, QVariant::fromValue(list));
}

jsResult::operator QVariant()
{
  if (!m_returnedObjects.isEmpty()) {
    // With nothing else to report, the packed list goes out as it is and the writer never needs a
    // variant per object.
    if (m_returns.isEmpty() && m_outs.isEmpty())
      return QVariant::fromValue(m_returnedObjects);
    // Mixed with other values, the references are expanded and put first; clearing them afterwards
    // keeps a second conversion from adding them again.
    QList<QVariant> returns = m_returnedObjects.toList();
    returns.append(m_returns);
    m_returns = returns;
    m_returnedObjects.references.clear();
  }
  if (!m_outs.isEmpty()) {
    // All out arguments together form one map, placed after the return values. With no return
    // value and no array, that map alone is the reply.
    m_returns.append(QVariant(m_outs));
    m_outs.clear();
  }
  // One plain value is answered bare, while a value with out arguments gives a list of two: the
  // value, then the map.
  if (m_returns.size() == 1 && !m_isArray)
    return m_returns.first();
  // Reached with nothing collected, an empty array included.
  if (m_returns.isEmpty())
    return QVariant();
  return QVariant(m_returns);
}
