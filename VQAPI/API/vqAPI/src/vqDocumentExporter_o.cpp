#include "vqDocumentExporter_o.h"
#include "vqDocument_o.h"

vqDocumentExporter_o::vqDocumentExporter_o(vqDocument_o* document)
{
  setVqType(vqDocumentExporterType);
  if (document)
    setVqParent(document);
}
