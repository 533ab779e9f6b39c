#pragma once
// vqTextStyleManager_o: the text styles of one document (type id 34), a
// child of the document object, made once per document: the records of
// the drawing's text style table, shape files left out of the lists.
#include <vqTextStyleManager_d.h>

class vqDocument_o;

class vqTextStyleManager_o : public vqTextStyleManager_d
{
public:
  explicit vqTextStyleManager_o(vqDocument_o* document);

  int IsSame(vqTextStyleManager* other) override;
  // A new style with the kit's defaults, or the one of the name
  // (AlreadyExists).
  int CreateTextStyle(QString const& name, vqTextStyle** style, vqCreateObjectResult_e* result) override;
  // True with no style for the name of a shape file.
  int GetTextStyle(QString const& name, vqTextStyle** style) override;
  int GetTextStyles(QList<vqTextStyle*>* styles) override;
  int RemoveTextStyle(QString const& name, bool* removed) override;
  int GetActiveTextStyle(vqTextStyle** style) override;
};
