/*
 * Ties the main tracker to the user input for as long as the parts live.
 */
#include "CJxDocumentPartsImpl.h"
#include "CJxDocumentImpl.h"

CJxDocumentPartsImpl::CJxDocumentPartsImpl(CJxDocumentImpl* document) : m_userIO(document), m_lisp(document)
{
  m_userIO.SetMainTracker(&m_mainTracker);
}

// Members go in reverse order, so the tracker dies before the user input that points to it.
CJxDocumentPartsImpl::~CJxDocumentPartsImpl() { m_userIO.SetMainTracker(nullptr); }

std::unique_ptr<CJxDocumentParts> CJxDocumentPartsImpl::Make(CJxDocumentImpl* document)
{
  return std::unique_ptr<CJxDocumentParts>(new CJxDocumentPartsImpl(document));
}
