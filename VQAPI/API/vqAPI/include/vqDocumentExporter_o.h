#pragma once
// vqDocumentExporter_o: the exports of one document (type id 14), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqDocumentExporter_d.h>

class vqDocument_o;

class vqDocumentExporter_o : public vqDocumentExporter_d
{
public:
  explicit vqDocumentExporter_o(vqDocument_o* document);
};
