/*
 * Reads and writes the texts, flags and position of an attribute definition. The value, tag and
 * prompt go through one pair of methods, Get and Put, which pick the kit's text by a number; the
 * flags and the position go to the get and set helpers with a lambda. Texts are converted between
 * QString and OdString here, so callers deal in Qt strings alone.
 */
#include "vqAttributeDefinition_o.h"

vqAttributeDefinition_o::vqAttributeDefinition_o(vqObject* parent, OdDbObjectId const& id)
  : vqAttributeTextImpl(parent, id)
{
  setVqType(vqAttributeDefinitionType);
}

vqAttributeDefinition_o::vqAttributeDefinition_o(vqObject* parent,
                                                 OdSmartPtr<OdDbAttributeDefinition> const& definition)
  : vqAttributeTextImpl(parent, OdDbObjectPtr(definition.get()))
{
  setVqType(vqAttributeDefinitionType);
}

// Kind 1 is the value text, 2 the tag and 3 the prompt. Another kind leaves the text untouched and
// still returns 1, so the callers below pass only these three.
int vqAttributeDefinition_o::Get(int kind, QString* text)
{
  if (!text)
    return 0;
  // Qualified with this, since the parameter named text hides the method.
  OdSmartPtr<OdDbAttributeDefinition> d = this->text();
  if (d.isNull())
    return 0;
  if (kind == 1)
    *text = vqUtility::ConvertOdStringToQString(d->textString());
  else if (kind == 2)
    *text = vqUtility::ConvertOdStringToQString(d->tag());
  else if (kind == 3)
    *text = vqUtility::ConvertOdStringToQString(d->prompt());
  return 1;
}

int vqAttributeDefinition_o::Put(int kind, QString const& text)
{
  // Converted before set is called, so the lambda only hands over the finished string.
  const OdString value = vqUtility::ConvertQStringToOdString(text);
  return set([&](OdDbAttributeDefinition& d) {
    if (kind == 1)
      d.setTextString(value);
    else if (kind == 2)
      d.setTag(value);
    else if (kind == 3)
      d.setPrompt(value);
    return true;
  });
}

int vqAttributeDefinition_o::get_Value(QString* value) { return Get(1, value); }
int vqAttributeDefinition_o::put_Value(QString const& value) { return Put(1, value); }
int vqAttributeDefinition_o::get_Name(QString* name) { return Get(2, name); }

int vqAttributeDefinition_o::put_Name(QString const& name)
{
  // The tag is what identifies an attribute, so an empty one is refused before the definition is
  // touched; an empty value or prompt is passed on.
  if (name.isEmpty())
    return 0;
  return Put(2, name);
}

int vqAttributeDefinition_o::get_Caption(QString* caption) { return Get(3, caption); }
int vqAttributeDefinition_o::put_Caption(QString const& caption) { return Put(3, caption); }

int vqAttributeDefinition_o::get_LockPosition(bool* locked)
{
  return get(locked, [](OdDbAttributeDefinition& d) { return d.lockPositionInBlock(); });
}

int vqAttributeDefinition_o::put_LockPosition(bool locked)
{
  // The comma drops whatever the setter yields and answers true, so the lambda itself never
  // reports a refusal; the other flag setters do the same.
  return set([&](OdDbAttributeDefinition& d) { return d.setLockPositionInBlock(locked), true; });
}

int vqAttributeDefinition_o::get_Constant(bool* constant)
{
  return get(constant, [](OdDbAttributeDefinition& d) { return d.isConstant(); });
}

int vqAttributeDefinition_o::put_Constant(bool constant)
{
  return set([&](OdDbAttributeDefinition& d) { return d.setConstant(constant), true; });
}

int vqAttributeDefinition_o::get_Hidden(bool* hidden)
{
  // This is the attribute's own invisible flag, not the general visibility that every entity has.
  return get(hidden, [](OdDbAttributeDefinition& d) { return d.isInvisible(); });
}

int vqAttributeDefinition_o::put_Hidden(bool hidden)
{
  return set([&](OdDbAttributeDefinition& d) { return d.setInvisible(hidden), true; });
}

int vqAttributeDefinition_o::get_Preset(bool* preset)
{
  return get(preset, [](OdDbAttributeDefinition& d) { return d.isPreset(); });
}

int vqAttributeDefinition_o::put_Preset(bool preset)
{
  return set([&](OdDbAttributeDefinition& d) { return d.setPreset(preset), true; });
}

int vqAttributeDefinition_o::get_Verify(bool* verify)
{
  return get(verify, [](OdDbAttributeDefinition& d) { return d.isVerifiable(); });
}

int vqAttributeDefinition_o::put_Verify(bool verify)
{
  return set([&](OdDbAttributeDefinition& d) { return d.setVerifiable(verify), true; });
}

int vqAttributeDefinition_o::SetPosition(double x, double y, double z)
{
  // Goes through vqMoveTextTo so that the alignment point is dealt with too. The position lock is
  // not consulted here, whereas vqAttribute_o::SetPosition refuses on it.
  return set([&](OdDbAttributeDefinition& d) {
    vqMoveTextTo(d, OdGePoint3d(x, y, z));
    return true;
  });
}
