#pragma once
// vqViewManager_o: the named views of one document (type id 82), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqViewManager_d.h>

class vqDocument_o;

class vqViewManager_o : public vqViewManager_d
{
public:
  explicit vqViewManager_o(vqDocument_o* document);
};
