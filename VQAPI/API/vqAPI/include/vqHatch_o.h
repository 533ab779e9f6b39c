#pragma once
// vqHatch_o: a hatch (pattern or fill over closed loops) of a document (vqHatchType), over the kit's OdDbHatch; the
// common entity members are the entity layer's. A temporary one, made in
// the application's temporary-entity mode, belongs to no drawing. The hatch
// keeps one pattern object and one loop object per loop index asked for,
// as its children; they read the hatch anew on every call.
#include "vqEntityImpl.h"
#include <OdDbHatch.h>
#include <vqHatch_d.h>
#include <vector>

class vqHatchPattern_o;

class vqHatch_o : public vqEntityImpl<vqHatch, vqHatch_d, OdDbHatch>
{
public:
  vqHatch_o(vqObject* parent, OdDbObjectId const& id);
  vqHatch_o(vqObject* parent, OdSmartPtr<OdDbHatch> const& entity);

  int GetHatchPattern(vqHatchPattern** pattern) override;
  int GetBoundaryLoopsCount(long* count) override;
  // The same object for the same index while the hatch object lives.
  int GetHatchBoundaryLoop(long index, vqHatchBoundaryLoop** loop) override;
  int get_Elevation(double* elevation) override;
  int put_Elevation(double elevation) override;
  int GetNormal(vqMathVector** normal) override;
  // A vector of no length is refused.
  int SetNormal(vqMathVector* normal) override;

  // The kit hatch opened for read, or for write (null on a locked layer).
  OdDbHatchPtr hatch(bool forWrite);
  // Applies a change to the hatch opened for write after the undo record;
  // a kit refusal gives 0.
  template <class Change>
  int changeHatch(Change&& apply)
  {
    return change([&](OdDbEntity* e) { return apply(*static_cast<OdDbHatch*>(e)); });
  }

private:
  // Loop objects by index; null where none was asked for. They are
  // children of this object and die with it.
  std::vector<vqHatchBoundaryLoop*> m_loops;
  vqHatchPattern_o* m_pattern = nullptr;
};
