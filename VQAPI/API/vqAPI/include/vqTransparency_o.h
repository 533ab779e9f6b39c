#pragma once
// vqTransparency_o: a transparency value of the interface (type id 120):
// by layer, by block or by alpha. Made for one result it has no parent and
// lives as long as the wrappers that refer to it.
#include <vqTransparency_d.h>
#include <OdCmTransparency.h>

class vqTransparency_o : public vqTransparency_d
{
public:
  explicit vqTransparency_o(vqObject* parent);

  OdCmTransparency& GetOdTransparency() { return m_transparency; }
  void SetOdTransparency(OdCmTransparency const& t) { m_transparency = t; }

  int IsSame(vqTransparency* other) override;
  int IsByLayer(bool* byLayer) override;
  int SetByLayer() override;
  int IsByBlock(bool* byBlock) override;
  int SetByBlock() override;
  int IsByAlpha(bool* byAlpha) override;
  int SetByAlpha(long percent) override;

private:
  OdCmTransparency m_transparency;
};
