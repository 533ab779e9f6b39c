#pragma once
// vqEntityReactor: the kit reactor that ties a drawing object to its API
// object. Each bound API object attaches one to its kit object; the reactor
// points back to the API object, so that lookups find it (several API
// objects of different classes may be bound to one kit object, each by its
// own reactor) and so that the API object dies when the kit deletes the
// object from memory.
#include <OdArray.h>
#include <OdDbObjectReactor.h>

class vqObject;

class vqEntityReactor : public OdDbObjectReactor
{
  KIT_RX_DECLARE(vqEntityReactor)
public:
  vqEntityReactor() = default;

  // The object is being deleted from memory: the API object goes with it.
  void goodbye(const OdDbObject* object) override;

  void SetVqObject(vqObject* object) { m_pObject = object; }
  vqObject* GetVqObject() const { return m_pObject; }

  // A new reactor pointing to the object; the class is registered with the
  // kit on first use.
  static OdSmartPtr<vqEntityReactor> Make(vqObject* object);
  // Forgets the class again (the module unloads).
  static void Unregister();

  // The reactors of this class on the object, in the order they were added.
  static OdArray<vqEntityReactor*> ReactorsOf(const OdDbObject* object);
  // The object was taken out of its drawing for good (a manager removed
  // it): every API object bound to it is unbound and deleted, so that the
  // wrappers still holding one find it gone. An undo that brings the
  // object back binds new API objects on the next lookup.
  static void ReleaseBound(OdDbObject* object);

private:
  vqObject* m_pObject = nullptr;
};
typedef OdSmartPtr<vqEntityReactor> vqEntityReactorPtr;
