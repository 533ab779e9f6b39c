#pragma once
// vqAttribute_o: an attribute of a block insertion of a document
// (vqAttributeInstanceType), over the kit's OdDbAttribute: its tag and
// value, its constant flag and its single-line text; the common entity
// members are the entity layer's. A failed read leaves the out-values as
// they were.
#include "vqAttributeText.h"
#include <OdDbAttribute.h>
#include <vqAttributeInstance_d.h>

class vqAttribute_o : public vqAttributeTextImpl<vqAttributeInstance, vqAttributeInstance_d, OdDbAttribute, false>
{
public:
  vqAttribute_o(vqObject* parent, OdDbObjectId const& id);

  // The tag; an instance cannot change it.
  int GetName(QString* name) override;
  int get_Constant(bool* constant) override;
  int get_Value(QString* value) override;
  // Any text, the empty one too; refused on a locked layer.
  int put_Value(QString const& value) override;
  // Refused for an attribute whose position is locked in its block.
  int SetPosition(double x, double y, double z) override;

protected:
  const wchar_t* sourceName() const override { return L"vqAttribute_o"; }
};
