#pragma once
// vqRichLineStyleManager_o: the multiline styles of one document (type id 41),
// a child of the document object, made once per document: the entries of
// the drawing's multiline-style dictionary. STANDARD is never removed.
#include <vqRichLineStyleManager_d.h>

class vqDocument_o;

class vqRichLineStyleManager_o : public vqRichLineStyleManager_d
{
public:
  explicit vqRichLineStyleManager_o(vqDocument_o* document);

  int IsSame(vqRichLineStyleManager* other) override;
  // A new style with the kit's defaults and a copy of the first element of
  // Standard, or the one of the name (AlreadyExists).
  int CreateRichLineStyle(QString const& name, vqRichLineStyle** style, vqCreateObjectResult_e* result) override;
  int GetRichLineStyle(QString const& name, vqRichLineStyle** style) override;
  int GetRichLineStyles(QList<vqRichLineStyle*>* styles) override;
  // Refused for STANDARD in any case and for a style in use.
  int RemoveRichLineStyle(QString const& name, bool* removed) override;
  int GetActiveRichLineStyle(vqRichLineStyle** style) override;
};
