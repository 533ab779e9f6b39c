#include "CJxDocumentParts.h"
#include <OdError.h>

namespace {
CJxDocumentParts::Maker& maker()
{
  static CJxDocumentParts::Maker registered;
  return registered;
}
} // namespace

CJxDocumentParts::~CJxDocumentParts() = default;

void CJxDocumentParts::SetMaker(Maker m) { maker() = std::move(m); }

std::unique_ptr<CJxDocumentParts> CJxDocumentParts::Make(CJxDocumentImpl* document)
{
  std::unique_ptr<CJxDocumentParts> parts = maker() ? maker()(document) : nullptr;
  if (!parts)
    throw OdError(eNotInitializedYet);
  return parts;
}
