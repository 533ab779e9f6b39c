#pragma once
// The bitmap vectorize device: drawables of a drawing drawn into a picture
// with the library's drawing functions (CJxGDIContext), the same graphics
// as the drawing view.
#include <CJxBitmapDevice.h>
#include <vector>

class CJxBitmapDeviceImpl : public CJxBitmapDevice {
  KIT_RX_DECLARE(CJxBitmapDeviceImpl)
public:
  void SetDrawInfo(const CJxViewDrawInfo& info) override { m_info = info; }
  const CJxViewDrawInfo& GetDrawInfo() const override { return m_info; }
  void AddDrawable(const OdGiDrawable* drawable) override;
  void ClearDrawables() override { m_drawables.clear(); }
  bool Update() override;
  QImage GetImage() const override { return m_image; }

private:
  CJxViewDrawInfo m_info;
  std::vector<const OdGiDrawable*> m_drawables;
  QImage m_image;
};
