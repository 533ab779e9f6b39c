#pragma once
// Follows the external-reference symbols of the open documents.
#include <CJxDocumentManagerReactor.h>

class CJxXrefSymbolsReactor : public CJxDocumentManagerReactor {
};
