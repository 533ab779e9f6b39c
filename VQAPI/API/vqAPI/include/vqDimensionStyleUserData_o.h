#pragma once
// vqDimensionStyleUserData_o: the style overrides of one object (type id
// 106), a child of that object's API object. Its option groups answer 0
// until they are built.
#include <vqDimensionStyleUserData_d.h>

class vqDimensionStyleUserData_o : public vqDimensionStyleUserData_d
{
public:
  explicit vqDimensionStyleUserData_o(vqObject* parent);
};
