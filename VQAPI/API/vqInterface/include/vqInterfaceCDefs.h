// vqHeterogenousObjectCListPtr: the client layer's list adapter for lists of
// objects of any classes. Input form: client wrappers become the interface
// objects behind them, each by its own type id, null entries kept in place
// (a null wrapper, one without private part, one whose link is broken).
// Output form: the interface objects that the call placed in the adapter's
// list replace the caller's list as new client wrappers, which the caller owns.
#ifndef VQINTERFACECDEFS_H
#define VQINTERFACECDEFS_H

#include "vqInterfaceExport.h"

#include <QList>

class vqInterfaceObjectsInstead;
class vqObject;

class VQINTERFACE_API vqHeterogenousObjectCListPtr
{
public:
  // Output form over the caller's list.
  explicit vqHeterogenousObjectCListPtr(QList<vqObject*>* target);
  // Input form: converts at once.
  explicit vqHeterogenousObjectCListPtr(QList<vqObject*> const& wrappers);
  ~vqHeterogenousObjectCListPtr();
  vqHeterogenousObjectCListPtr(vqHeterogenousObjectCListPtr const&) = delete;
  vqHeterogenousObjectCListPtr& operator=(vqHeterogenousObjectCListPtr const&) = delete;

  // The adapter's own list: for the call to fill, or the converted input.
  operator QList<vqObject*>*();
  operator QList<vqObject*> const&();
  // True when the adapter's own list is not empty.
  bool Validate();
  // True when the adapter's own list is not empty or the given list is empty.
  bool Validate2();
  // True when an entry of the converted input is null: the interface side
  // drops such entries, so an operation that must take the list whole
  // refuses it rather than act on the others.
  bool HoldsNone() const;

private:
  QList<vqObject*>* m_target;
  QList<vqObject*> m_list;
  bool m_output;
  // The taker this adapter claimed as it was made, or null.
  vqInterfaceObjectsInstead* m_instead = nullptr;
};

// While one lives on a thread, the next output-form adapter made there
// claims it, and when destroyed hands it the interface objects the call
// placed in the list instead of making a client wrapper of each, leaving the
// caller's list empty: for a caller that keeps only references to the
// objects and links to each itself (a script's depot), a wrapper would be
// made only to be deleted. The adapter is claimed as it is made, so that a
// call nested inside the one it serves never takes the objects.
class VQINTERFACE_API vqInterfaceObjectsInstead
{
public:
  vqInterfaceObjectsInstead();
  ~vqInterfaceObjectsInstead();
  vqInterfaceObjectsInstead(vqInterfaceObjectsInstead const&) = delete;
  vqInterfaceObjectsInstead& operator=(vqInterfaceObjectsInstead const&) = delete;

  // Whether an adapter handed its objects over (null entries kept in place).
  bool taken() const { return m_taken; }
  QList<vqObject*> const& objects() const { return m_objects; }
  // Takes nothing more: the adapters made from now on make wrappers.
  void end();

private:
  friend class vqHeterogenousObjectCListPtr;
  vqInterfaceObjectsInstead* m_outer;
  QList<vqObject*> m_objects;
  bool m_taken = false;
  bool m_open = true;
};

#endif
