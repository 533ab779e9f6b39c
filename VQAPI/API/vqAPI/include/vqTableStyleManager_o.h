#pragma once
// vqTableStyleManager_o: the table styles of one document (type id 92), a
// child of the document object, made once per document: the entries of the
// drawing's table-style dictionary. A drawing without a current table style
// gets its standard style made current (and made) when first asked.
#include <vqTableStyleManager_d.h>

class vqDocument_o;
class OdDbDatabase;
class OdDbObjectId;

class vqTableStyleManager_o : public vqTableStyleManager_d
{
public:
  explicit vqTableStyleManager_o(vqDocument_o* document);

  int IsSame(vqTableStyleManager* other) override;
  // A copy of the current table style under the name, or the one of the
  // name (AlreadyExists); an empty name is refused with the result untouched.
  int CreateTableStyle(QString const& name, vqTableStyle** style, vqCreateObjectResult_e* result) override;
  int GetTableStyle(QString const& name, vqTableStyle** style) override;
  int GetTableStyles(QList<vqTableStyle*>* styles) override;
  // Refused for a style in use.
  int RemoveTableStyle(QString const& name, bool* removed) override;
  int GetActiveTableStyle(vqTableStyle** style) override;

  vqDocument_o* GetVqDocument();
  // The current table style, the standard one made current when none is.
  static OdDbObjectId GetActiveTableStyleVq(OdDbDatabase* database);
  // Makes the style current, in CTABLESTYLE and the variables dictionary.
  static void SetCurrentTableStyle(OdDbDatabase* database, OdDbObjectId const& id);
};
