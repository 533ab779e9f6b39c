// vqObject: the base of every object of the automation interface. It has a
// parent, the children it owns in the order they were attached, and its
// object type id. Destroying an object destroys its subtree.
#ifndef VQOBJECT_H
#define VQOBJECT_H

#include "vqLibraryExport.h"
#include "vqObjectType.h"

class vqObjectPtrArray;
struct vqObject_pimpl;

class VQLIBRARY_API vqObject
{
public:
  vqObject();
  // Leaves its parent's children, then destroys its own children in order,
  // each with its subtree.
  virtual ~vqObject();
  vqObject(vqObject const&) = delete;
  vqObject& operator=(vqObject const&) = delete;

  // Moves the object to the end of parent's children (null detaches it; its
  // creator then owns it). Refused (false, nothing changed) when parent is
  // the object itself or one of its descendants. Throws the children
  // array's outOfMemory, nothing changed, when parent's array can't be made
  // or grown.
  bool setVqParent(vqObject* parent);
  vqObject* getVqParent() const;
  // The live children array, the same for the object's life: read through
  // it, it shows the children as they are at that moment. Read it, don't
  // change it. Made with the first child or the first ask; throws the
  // array's outOfMemory when it can't be.
  vqObjectPtrArray* getVqChildren() const;
  vqObjectType_e getVqType() const;
  // The first child, in the order of the children, that carries the type
  // id, or null: in one call, as the interface layer looks up an object's
  // interface object on every object it hands back.
  vqObject* findVqChild(vqObjectType_e type) const;
  // The interface object the interface layer made for this object under the
  // type id, or null. It is named by the object itself (setVqInterfaceObject),
  // never taken to be the first child of that type: a child of the same type
  // may be an API object of its own (a nested custom data, for one). The
  // face named last is held in the object's record, so that the usual case
  // (one face) is one comparison: every forwarded call that hands back an
  // object asks.
  vqObject* getVqInterfaceObject(vqObjectType_e type) const;
  // Names face, a child of this object, as its interface object under the
  // face's type id; it stays named until it leaves this object. False, and
  // nothing changed, when face is not a child of this object.
  bool setVqInterfaceObject(vqObject* face);
  void setVqType(vqObjectType_e type);
  // A value made for one result (a colour, a transparency, ...): while it
  // has no parent, or the parent it had when so marked, it lives only as
  // long as the wrappers that refer to it, and the interface layer deletes
  // it when the last of them lets go (a value kept by the application, say,
  // goes with the application or with its last wrapper, whichever is
  // first). Given another parent later, it is that parent's like any child.
  void setVqFreedWithLastLink(bool freed);
  bool isVqFreedWithLastLink() const;
  // Whether a wrapper still refers to the object, asked of its children
  // through the probe the interface layer installs (false without one).
  bool isVqLinked() const;
  typedef bool (*vqLinkProbe)(vqObject const* child);
  static void setVqLinkProbe(vqLinkProbe probe);
  // Whether the listener registered on this object passes its events on to
  // anybody, asked of the probe the interface layer installs: false only
  // when the probe knows the listener as this object's event manager and no
  // sink is registered with it; true without a probe or for any other
  // listener. An object may then spare the work of finding an event's
  // arguments for nobody (every change of a drawing is an event).
  bool isVqListenerHeard(void const* listener) const { return !g_unheardProbe || !g_unheardProbe(this, listener); }
  typedef bool (*vqUnheardProbe)(vqObject const* object, void const* listener);
  static void setVqUnheardProbe(vqUnheardProbe probe);

private:
  // A parent's private part keeps its children's positions up to date.
  friend struct vqObject_pimpl;
  void leaveParent();

  static vqUnheardProbe g_unheardProbe;

  // Nothing but the private part beside the table of virtual operations.
  vqObject_pimpl* m_pImpl;
};

#endif
