/*
 * Ties the shared private part to its interface object and forwards calls over that link. The
 * object is looked up through the link for each call and no pointer to it is kept, so a broken
 * link yields kGone.
 */
#include "vqApplication_p.h"

#include "vqApplication_c.h"
#include "vqApplication_i.h"
#include "vqinterface.h"

namespace {

const int kGone = 2;

// Runs during static initialization; the chain stops at the first registration that returns false.
[[maybe_unused]] const bool registered = vqRegisterVqObjectCFuncPtr(vqApplicationType, &vqApplication_p::getVqObjectBase)
  && vqRegisterVqObjectIbyPFuncPtr(vqApplicationType, &vqApplication_p::getVqObjectI)
  && vqRegisterVqObjectPbyCFuncPtr(vqApplicationType, &vqApplication_p::getVqObjectPbyC);

} // namespace

vqApplication_p::vqApplication_p(vqApplication_i* face)
{
  setVqType(vqApplicationType);
  // Over no interface object the private part stays unlinked and answers 2.
  if (face)
    connect(static_cast<vqConnectionMgr*>(face));
}

vqApplication_p::~vqApplication_p()
{
  disConnect();
}

vqObject* vqApplication_p::getVqObjectBase(vqObject* face)
{
  return new vqApplication_c(face);
}

vqObject* vqApplication_p::getVqObjectI(vqConnection* end)
{
  vqConnection* owner = end->getConnectedObjectOwner();
  if (!owner)
    return nullptr;
  // Reverses the constructor's upcast to vqConnectionMgr, step by step, so that the pointer is
  // adjusted back correctly.
  return static_cast<vqApplication_i*>(static_cast<vqConnectionMgr*>(owner));
}

vqConnection* vqApplication_p::getVqObjectPbyC(vqObject* wrapper)
{
  return static_cast<vqApplication_c*>(wrapper)->getPIMPL();
}

vqApplication* vqApplication_p::face() const
{
  return static_cast<vqApplication*>(getVqObjectI(const_cast<vqApplication_p*>(this)));
}

// A broken link on this side answers 2, on the other side 0. Two wrappers linked to one interface
// object answer 1 without calling it; otherwise that object decides.
int vqApplication_p::IsSame(vqApplication_p* other)
{
  vqApplication* mine = face();
  if (!mine)
    return kGone;
  vqApplication* theirs = other->face();
  if (!theirs)
    return 0;
  if (mine == theirs)
    return 1;
  return mine->IsSame(theirs);
}

int vqApplication_p::get_Visible(bool* visible)
{
  vqApplication* f = face();
  return f ? f->get_Visible(visible) : kGone;
}

int vqApplication_p::put_Visible(bool visible)
{
  vqApplication* f = face();
  return f ? f->put_Visible(visible) : kGone;
}
