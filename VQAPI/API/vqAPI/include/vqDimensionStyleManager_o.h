#pragma once
// vqDimensionStyleManager_o: the dimension styles of one document (type id
// 37), a child of the document object, made once per document: the records
// of the drawing's dimension style table. A new style is a copy of the
// current one under its new name.
#include <vqDimensionStyleManager_d.h>

class vqDocument_o;

class vqDimensionStyleManager_o : public vqDimensionStyleManager_d
{
public:
  explicit vqDimensionStyleManager_o(vqDocument_o* document);

  int IsSame(vqDimensionStyleManager* other) override;
  int CreateDimensionStyle(QString const& name, vqDimensionStyle** style, vqCreateObjectResult_e* result) override;
  int GetDimensionStyle(QString const& name, vqDimensionStyle** style) override;
  int GetDimensionStyles(QList<vqDimensionStyle*>* styles) override;
  int RemoveDimensionStyle(QString const& name, bool* removed) override;
  int GetActiveDimensionStyle(vqDimensionStyle** style) override;
};
