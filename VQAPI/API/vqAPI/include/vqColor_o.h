#pragma once
// vqColor_o: a colour value of the interface (type id 32) over the kit's
// colour. Made for one result, it lives as long as the wrappers that refer
// to it, and no longer than its keeper (the application) when it has one.
#include <vqColor_d.h>
#include <OdCmColor.h>

class vqColor_o : public vqColor_d
{
public:
  // A colour under parent; with none, a value freed with its last wrapper.
  explicit vqColor_o(vqObject* parent);
  // A new value holding the colour, kept by keeper (when not null) until
  // its last wrapper lets go.
  static vqColor_o* MakeValue(OdCmColor const& color, vqObject* keeper = nullptr);

  OdCmColor& GetOdColor() { return m_color; }
  void SetOdColor(OdCmColor const& color) { m_color = color; }

  int IsSame(vqColor* other) override;
  int IsNamedColor(bool* named) override;
  int IsColorByIndex(bool* byIndex) override;
  int GetNamedColor(vqNamedColor_e* named) override;
  int GetColorIndex(long* index) override;
  int GetRGB(long* red, long* green, long* blue) override;
  int SetNamedColor(vqNamedColor_e named) override;
  int SetColorByIndex(long index) override;
  int SetRGBColor(long red, long green, long blue) override;
  int SetByColor(vqColor* source) override;

private:
  OdCmColor m_color;
};
