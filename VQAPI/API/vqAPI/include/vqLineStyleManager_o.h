#pragma once
// vqLineStyleManager_o: the line styles of one document (type id 102), a
// child of the document object, made once per document: the records of
// the drawing's line type table, loaded from line-type files by name.
#include <vqLineStyleManager_d.h>

class vqDocument_o;

class vqLineStyleManager_o : public vqLineStyleManager_d
{
public:
  explicit vqLineStyleManager_o(vqDocument_o* document);

  int IsSame(vqLineStyleManager* other) override;
  int GetActiveLineStyle(vqLineStyle** style) override;
  int GetLineStyle(QString const& name, vqLineStyle** style) override;
  int GetLineStyles(QList<vqLineStyle*>* styles) override;
  // Loads the definition of the name from the file, replacing one the
  // drawing has: Success whenever the drawing then has the line type.
  int LoadLineStyle(QString const& name, QString const& fileName, vqLineStyle** style,
                    vqCreateObjectResult_e* result) override;
  // Only a line type the drawing does not use goes.
  int RemoveLineStyle(QString const& name, bool* removed) override;
};
