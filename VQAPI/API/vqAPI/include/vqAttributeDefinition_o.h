#pragma once
// vqAttributeDefinition_o: an attribute definition of a block of a document
// (vqAttributeDefinitionType), over the kit's OdDbAttributeDefinition: its
// tag, prompt and default value, its five flags and its single-line text;
// the common entity members are the entity layer's. Its getters (but those
// of the three texts, the text style and the justification) write zeros
// first, so a failed read leaves zeros. Made over a kit definition of no
// drawing it answers from that object.
#include "vqAttributeText.h"
#include <OdDbAttributeDefinition.h>
#include <vqAttributeDefinition_d.h>

class vqAttributeDefinition_o
  : public vqAttributeTextImpl<vqAttributeDefinition, vqAttributeDefinition_d, OdDbAttributeDefinition, true>
{
public:
  vqAttributeDefinition_o(vqObject* parent, OdDbObjectId const& id);
  vqAttributeDefinition_o(vqObject* parent, OdSmartPtr<OdDbAttributeDefinition> const& definition);

  // The default value, the tag and the prompt; refused on a locked layer.
  int get_Value(QString* value) override;
  int put_Value(QString const& value) override;
  int get_Name(QString* name) override;
  // The empty tag is refused.
  int put_Name(QString const& name) override;
  int get_Caption(QString* caption) override;
  int put_Caption(QString const& caption) override;
  int get_LockPosition(bool* locked) override;
  int put_LockPosition(bool locked) override;
  int get_Constant(bool* constant) override;
  int put_Constant(bool constant) override;
  int get_Hidden(bool* hidden) override;
  int put_Hidden(bool hidden) override;
  int get_Preset(bool* preset) override;
  int put_Preset(bool preset) override;
  int get_Verify(bool* verify) override;
  int put_Verify(bool verify) override;
  // Moves the definition even when its position is locked in its block.
  int SetPosition(double x, double y, double z) override;

protected:
  const wchar_t* sourceName() const override { return L"vqAttributeDefinition_o"; }

private:
  // The three texts by kind: 1 the default value, 2 the tag, 3 the prompt.
  int Get(int kind, QString* text);
  int Put(int kind, QString const& text);
};
