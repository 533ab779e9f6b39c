/*
 * Opens a layout for read; a null id or a kit error leaves it invalid.
 */
#include "CJxLayout.h"
#include <OdError.h>

CJxLayout::CJxLayout(const OdDbObjectId& layoutId) : m_id(layoutId)
{
  if (layoutId.isNull())
    return;
  try {
    m_layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForRead).get());
  } catch (const OdError&) {
    m_layout.release();
  }
}
