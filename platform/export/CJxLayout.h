#pragma once
// A layout of a drawing as the export library plots it: the layout object
// opened for read, with its plot settings.
#include <OdDbLayout.h>
#include <OdDbObjectId.h>

class OdDbPlotSettings;

class CJxLayout {
public:
  // Opens the layout of the id; an id that opens no layout gives an
  // object that is not valid.
  explicit CJxLayout(const OdDbObjectId& layoutId);

  bool isValid() const { return !m_layout.isNull(); }
  OdDbObjectId layoutId() const { return m_id; }
  // The layout's own plot settings; null when the object is not valid.
  OdDbPlotSettings* getPlotSettings() const { return m_layout.get(); }

private:
  OdDbObjectId m_id;
  OdDbLayoutPtr m_layout;
};
