#pragma once
// vqDictionary_o: a dictionary of a document (type id 98), over a kit
// dictionary: the named-objects dictionary or the extension dictionary of
// a drawing object. Its handle, erased flag, custom data and own extension
// dictionary are the drawing-object layer's; its entries answer 0 until
// they are built.
#include "vqDbObjectImpl.h"
#include <OdDbDictionary.h>
#include <vqDictionary_d.h>

class vqDictionary_o : public vqDbObjectImpl<vqDictionary, vqDictionary_d, OdDbDictionary>
{
public:
  vqDictionary_o(vqObject* parent, OdDbObjectId const& id);
};
