// How a depot keeps the objects of a long list it is handed (the entities
// of a model, a selection): a script names few of them again, so a client
// wrapper each, made at once and held until released, would weigh many
// times what the reference needs. The keeper folds such a wrapper into a
// small hold on the object behind it, which still learns when that object
// goes, and unfolds it into a new wrapper when a request names the
// reference. The add-in library's jsClientObjectKeeper.cpp supplies the
// keeper over the client layer (see set); without one, the depot keeps the
// wrappers themselves.
#ifndef JSOBJECTKEEPER_H
#define JSOBJECTKEEPER_H

class vqObject;

class jsObjectKeeper
{
public:
  virtual ~jsObjectKeeper() = default;
  // Takes the wrapper of type over and answers a hold on the object it
  // wraps (the wrapper is deleted), or null when it can't be folded (the
  // wrapper is then left as it was).
  virtual void* fold(vqObject* wrapper, int type) = 0;
  // A hold on the interface object of type itself, as fold gives for a
  // wrapper over it, for a list that came without wrappers; null when it
  // can't be held so.
  virtual void* hold(vqObject* face, int type)
  {
    (void)face;
    (void)type;
    return nullptr;
  }
  // A new wrapper of type over the held object, linked to nothing once the
  // object has gone, and the hold let go; null (the hold kept) when no
  // wrapper could be made.
  virtual vqObject* unfold(void* hold, int type) = 0;
  // Lets a hold go.
  virtual void drop(void* hold) = 0;

  static void set(jsObjectKeeper* keeper);
  // The keeper set, or null.
  static jsObjectKeeper* get();
};

#endif
