#include "vqVQWindow_o.h"

vqVQWindow_o::vqVQWindow_o(vqObject* parent, QWidget* widget)
  : m_widget(widget)
{
  setVqType(vqVQWindowType);
  if (parent)
    setVqParent(parent);
}
