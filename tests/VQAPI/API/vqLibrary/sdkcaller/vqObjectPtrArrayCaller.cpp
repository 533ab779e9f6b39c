// A caller of the object pointer array as an add-in writes one, built from
// the SDK folder alone with hidden symbols: it grows and sizes the array's
// buffer through that buffer's own members, reads the array through the
// non-const getSize and operator[] of the add-in interface, and holds an
// object's children array while the children go. Prints "ok" when all of it
// links and answers as it must.
#include <vqObject.h>
#include <vqObjectPtrArray.h>

#include <cstdio>

static_assert(sizeof(vqObject) == 2 * sizeof(void*), "an object holds its virtual table and its record alone");

#define CHECK(cond)                                  \
  do {                                               \
    if (!(cond)) {                                   \
      std::printf("failed: %s\n", #cond);            \
      return 1;                                      \
    }                                                \
  } while (0)

int main()
{
  unsigned int (vqObjectPtrArray::*size)() = &vqObjectPtrArray::getSize;
  vqObject* (vqObjectPtrArray::*at)(unsigned int) = &vqObjectPtrArray::operator[];

  vqObject parent;
  vqObjectPtrArray a;
  vqObject* p = &parent;
  a.getPImpl()->add(p);
  a.getPImpl()->setSize(2);
  CHECK((a.*size)() == 2);
  CHECK((a.*at)(0) == &parent);
  CHECK((a.*at)(1) == nullptr);

  vqObject* first = new vqObject;
  vqObject* second = new vqObject;
  first->setVqParent(&parent);
  second->setVqParent(&parent);
  vqObjectPtrArray* kids = parent.getVqChildren();
  delete first;
  CHECK((kids->*size)() == 1);
  CHECK((kids->*at)(0) == second);
  std::printf("ok\n");
  return 0;
}
