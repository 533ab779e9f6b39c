// The overrules added per class, and the defaults of the transform
// overrule, which hand the operation back to the entity.
#include "OdRxOverrule.h"
#include "OdDbEntity.h"
#include "OdRxClass.h"
#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Overrules are held as plain pointers and are not owned here, so one has to be removed from its
// classes before it is destroyed. The vector order is the order in which they are asked.
struct Registry {
  std::mutex mutex;
  std::map<const OdRxClass*, std::vector<OdRxOverrule*>> byClass;
  bool overruling = false;
};

Registry& registry()
{
  static Registry r;
  return r;
}

} // namespace

OdRxOverrule::~OdRxOverrule() = default;

void OdRxOverrule::addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, bool bAddAtTop)
{
  if (!pClass || !pOverrule)
    throw OdError(eNullObjectPointer);
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<OdRxOverrule*>& list = r.byClass[pClass];
  // A second add of the same overrule to a class changes nothing, not even its place: bAddAtTop
  // does not move it to the front.
  if (std::find(list.begin(), list.end(), pOverrule) != list.end())
    return;
  if (bAddAtTop)
    list.insert(list.begin(), pOverrule);
  else
    list.push_back(pOverrule);
}

bool OdRxOverrule::removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.byClass.find(pClass);
  if (it == r.byClass.end())
    return false;
  auto at = std::find(it->second.begin(), it->second.end(), pOverrule);
  if (at == it->second.end())
    return false;
  it->second.erase(at);
  // Empty lists are dropped because hasOverrule tests only for the presence of the key, and
  // visitApplicable leaves early when the map is empty.
  if (it->second.empty())
    r.byClass.erase(it);
  return true;
}

void OdRxOverrule::setIsOverruling(bool bIsOverruling) { registry().overruling = bIsOverruling; }

bool OdRxOverrule::isOverruling() { return registry().overruling; }

// Looks at the class and its ancestors, whatever isOverruling() says.
bool OdRxOverrule::hasOverrule(const OdRxClass* pClass)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const OdRxClass* c = pClass; c; c = c->myParent())
    if (r.byClass.count(c))
      return true;
  return false;
}

// Offers the overrules to the visitor from the subject's own class up to the root, in list order
// within a class, until the visitor returns true. Nothing is visited while overruling is off.
void OdRxOverrule::visitApplicable(const OdRxObject* subject, Visitor& visitor)
{
  Registry& r = registry();
  if (!subject || !r.overruling)
    return;
  // The candidates are copied out: an overrule may add or remove overrules.
  std::vector<OdRxOverrule*> candidates;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.byClass.empty())
      return;
    for (const OdRxClass* c = subject->isA(); c; c = c->myParent()) {
      auto it = r.byClass.find(c);
      if (it != r.byClass.end())
        candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    }
  }
  // Runs after the lock is released, since the mutex is not recursive and a callback that adds or
  // removes an overrule would block on it. An overrule removed during the walk is still visited if
  // it was copied out, so it must outlive the walk.
  for (OdRxOverrule* o : candidates)
    if (o->isApplicable(subject) && visitor(o))
      return;
}

OdDbTransformOverrule::~OdDbTransformOverrule() = default;

OdResult OdDbTransformOverrule::explode(const OdDbEntity* pSubject, std::vector<OdDbEntityPtr>& entitySet)
{
  return pSubject ? pSubject->subExplode(entitySet) : eNullObjectPointer;
}

OdResult OdDbTransformOverrule::transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform)
{
  return pSubject ? pSubject->transformBy(xform) : eNullObjectPointer;
}
