#pragma once
// Overrules: an application's object that takes over an operation of the
// kit's classes for the objects it finds itself applicable to. They are
// added per class (and hold for the classes derived from it) and act only
// while overruling is on.
#include "OdRxObject.h"
#include "OdResult.h"
#include <vector>

class OdRxClass;
class OdDbEntity;
class OdGeMatrix3d;

class ODKIT_API OdRxOverrule : public OdRxObject {
public:
  ~OdRxOverrule() override;
  // Whether the overrule takes over for this object.
  virtual bool isApplicable(const OdRxObject* pOverruledSubject) const = 0;

  // Adds the overrule for the class, first or last of the class's list; a
  // second add of the same overrule for the class does nothing.
  static void addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, bool bAddAtTop = false);
  // Removes it; false when it was not added for the class.
  static bool removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule);
  static void setIsOverruling(bool bIsOverruling);
  static bool isOverruling();
  // Whether any overrule is added for the class (or a parent of it).
  static bool hasOverrule(const OdRxClass* pClass);
  // The first overrule of the kind T applicable to the object, looked for
  // in its class and then its parents; null while overruling is off.
  template <class T> static T* find(const OdRxObject* subject)
  {
    T* found = nullptr;
    visit(subject, [&](OdRxOverrule* o) {
      found = dynamic_cast<T*>(o);
      return found != nullptr;
    });
    return found;
  }

private:
  template <class F> static void visit(const OdRxObject* subject, F f)
  {
    struct Thunk : Visitor {
      F& fn;
      explicit Thunk(F& g) : fn(g) {}
      bool operator()(OdRxOverrule* o) override { return fn(o); }
    } thunk(f);
    visitApplicable(subject, thunk);
  }
  struct Visitor {
    virtual bool operator()(OdRxOverrule* o) = 0;
  protected:
    ~Visitor() = default;
  };
  static void visitApplicable(const OdRxObject* subject, Visitor& visitor);
};

// Takes over the transforming operations of entities. The defaults do what
// the entity does without the overrule.
class ODKIT_API OdDbTransformOverrule : public OdRxOverrule {
public:
  ~OdDbTransformOverrule() override;
  virtual OdResult explode(const OdDbEntity* pSubject, std::vector<OdSmartPtr<OdDbEntity>>& entitySet);
  virtual OdResult transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform);
};
