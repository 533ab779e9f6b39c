/*
 * Reads and changes a single attribute: each accessor passes a lambda on the kit's OdDbAttribute
 * to get or set, and texts are converted between QString and OdString on the way.
 */
#include "vqAttribute_o.h"

vqAttribute_o::vqAttribute_o(vqObject* parent, OdDbObjectId const& id)
  : vqAttributeTextImpl(parent, id)
{
  setVqType(vqAttributeInstanceType);
}

int vqAttribute_o::GetName(QString* name)
{
  return get(name, [](OdDbAttribute& a) { return vqUtility::ConvertOdStringToQString(a.tag()); });
}

int vqAttribute_o::get_Constant(bool* constant)
{
  return get(constant, [](OdDbAttribute& a) { return a.isConstant(); });
}

int vqAttribute_o::get_Value(QString* value)
{
  return get(value, [](OdDbAttribute& a) { return vqUtility::ConvertOdStringToQString(a.textString()); });
}

int vqAttribute_o::put_Value(QString const& value)
{
  const OdString text = vqUtility::ConvertQStringToOdString(value);
  return set([&](OdDbAttribute& a) { return a.setTextString(text), true; });
}

int vqAttribute_o::SetPosition(double x, double y, double z)
{
  return set([&](OdDbAttribute& a) {
    // Tested before anything moves, so a locked attribute makes the lambda answer false with its
    // text untouched.
    if (a.lockPositionInBlock())
      return false;
    vqMoveTextTo(a, OdGePoint3d(x, y, z));
    return true;
  });
}
