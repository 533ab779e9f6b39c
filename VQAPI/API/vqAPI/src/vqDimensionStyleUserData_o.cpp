/*
 * Offers the option groups of a style for a single dimension, leader or tolerance, whose own
 * overrides they concern. The object keeps no database pointer: it works out from its parent's
 * type what kind of owner it has, and opens that owner anew on each request. Groups are made
 * lazily and kept in m_groups, one fixed slot per group class. getDimension, getLeader and
 * getTolerance give null unless the owner is of their kind, so calling code can try them in turn.
 */
#include "vqDimensionStyleUserData_o.h"
#include "vqDbObject.h"
#include "vqDimOptionGroups.h"
#include "vqDocument_o.h"
#include <OdDbDimension.h>
#include <OdDbFcf.h>
#include <OdDbLeader.h>

namespace {
// The group of slot i, made on first request as a child of the root.
template <class G, class I>
int group(vqObject* root, vqObject*& slot, I** out)
{
  // Checked first, so a null output creates no group.
  if (!out)
    return 0;
  // slot refers to the array element itself, so the new group is remembered and later calls return
  // the same pointer. The static_cast is unchecked: it holds only because each slot index is used
  // with one group class.
  if (!slot)
    slot = new G(root);
  *out = static_cast<G*>(slot);
  return 1;
}
} // namespace

vqDimensionStyleUserData_o::vqDimensionStyleUserData_o(vqObject* parent)
{
  setVqType(vqDimensionStyleUserDataType);
  if (parent)
    setVqParent(parent);
}

int vqDimensionStyleUserData_o::IsSame(vqDimensionStyleUserData* other)
{
  // Compares identity, not content: two of these objects made for the same dimension count as
  // different.
  return other && other == this ? 1 : 0;
}

int vqDimensionStyleUserData_o::GetDimensionStyleAngularDimensionOptions(vqDimensionStyleAngularDimensionOptions** g)
{
  // The index is private to this group class; a new group needs a slot of its own and room in
  // m_groups.
  return group<vqDimensionStyleUserDataAngularDimensionOptions_o>(this, m_groups[0], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleArrowsOptions(vqDimensionStyleArrowsOptions** g)
{
  return group<vqDimensionStyleUserDataArrowsOptions_o>(this, m_groups[1], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleDualDimensionOptions(vqDimensionStyleDualDimensionOptions** g)
{
  return group<vqDimensionStyleUserDataDualDimensionOptions_o>(this, m_groups[2], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleLinearDimensionOptions(vqDimensionStyleLinearDimensionOptions** g)
{
  return group<vqDimensionStyleUserDataLinearDimensionOptions_o>(this, m_groups[3], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleRadialDiameterDimensionOptions(
    vqDimensionStyleRadialDiameterDimensionOptions** g)
{
  return group<vqDimensionStyleUserDataRadialDiameterDimensionOptions_o>(this, m_groups[4], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleFitOptions(vqDimensionStyleFitOptions** g)
{
  return group<vqDimensionStyleUserDataFitOptions_o>(this, m_groups[5], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleLineOptions(vqDimensionStyleLineOptions** g)
{
  return group<vqDimensionStyleUserDataLineOptions_o>(this, m_groups[6], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleTextOptions(vqDimensionStyleTextOptions** g)
{
  return group<vqDimensionStyleUserDataTextOptions_o>(this, m_groups[7], g);
}
int vqDimensionStyleUserData_o::GetDimensionStyleToleranceOptions(vqDimensionStyleToleranceOptions** g)
{
  return group<vqDimensionStyleUserDataToleranceOptions_o>(this, m_groups[8], g);
}

// Judges by the type tag of the parent wrapper only; nothing is opened. No parent, or a parent of
// another type, gives None.
vqDimensionStyleUserData_o::OwnerKind vqDimensionStyleUserData_o::ownerKind() const
{
  vqObject* owner = getVqParent();
  if (!owner)
    return None;
  // The range test below depends on the order of the type enum: whatever lies between the angular
  // and ordinate values is taken for a dimension.
  const int type = owner->getVqType();
  // The general view and every kind object of a dimension keep the same
  // overrides: those of the dimension.
  if (type >= vqAngularDimensionType && type <= vqOrdinateDimensionType)
    return Dimension;
  if (type == vqLeaderType)
    return Leader;
  if (type == vqToleranceType)
    return Tolerance;
  return None;
}

vqDocument_o* vqDimensionStyleUserData_o::getDocument() const
{
  // The owner's document: its parent, or for a dimension's general view
  // the parent above the view's own.
  vqObject* owner = getVqParent();
  // Starts above the owner and climbs until a document turns up, so the depth of nesting does not
  // matter. Without an owner, or with no document above it, the result is null.
  for (vqObject* up = owner ? owner->getVqParent() : nullptr; up; up = up->getVqParent())
    if (vqDocument_o* doc = dynamic_cast<vqDocument_o*>(up))
      return doc;
  return nullptr;
}

OdDbObjectPtr vqDimensionStyleUserData_o::openOwner(OwnerKind kind, bool forWrite) const
{
  // Refuses a mismatched kind before anything is opened, so asking for a leader on a dimension
  // costs no database access.
  if (ownerKind() != kind)
    return OdDbObjectPtr();
  vqDbObject* owner = dynamic_cast<vqDbObject*>(getVqParent());
  if (!owner)
    return OdDbObjectPtr();
  OdDbObjectPtr object = owner->GetObjectPtr(forWrite, false);
  // The type tag describes the wrapper, so the opened object's class is checked as well. The last
  // branch takes any kind but Dimension and Leader as Tolerance; a further kind would need its own
  // test here. An object that did not open fails the cast and gives null.
  const bool fits = kind == Dimension ? OdDbDimension::cast(object.get()) != nullptr
                  : kind == Leader    ? OdDbLeader::cast(object.get()) != nullptr
                                      : OdDbFcf::cast(object.get()) != nullptr;
  return fits ? object : OdDbObjectPtr();
}

// The result is a base-class pointer, already checked for class, which callers still have to cast
// and test for null.
OdDbObjectPtr vqDimensionStyleUserData_o::getDimension(bool forWrite) const { return openOwner(Dimension, forWrite); }
OdDbObjectPtr vqDimensionStyleUserData_o::getLeader(bool forWrite) const { return openOwner(Leader, forWrite); }
OdDbObjectPtr vqDimensionStyleUserData_o::getTolerance(bool forWrite) const { return openOwner(Tolerance, forWrite); }
