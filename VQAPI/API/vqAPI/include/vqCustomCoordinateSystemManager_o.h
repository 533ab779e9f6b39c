#pragma once
// vqCustomCoordinateSystemManager_o: the coordinate systems of one document (type id 80), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqCustomCoordinateSystemManager_d.h>

class vqDocument_o;

class vqCustomCoordinateSystemManager_o : public vqCustomCoordinateSystemManager_d
{
public:
  explicit vqCustomCoordinateSystemManager_o(vqDocument_o* document);
};
