#pragma once
// The hub's own document-manager reactor.
#include <CJxDocumentManagerReactor.h>

class CJxDocumentManagerReactorImpl : public CJxDocumentManagerReactor {
};
