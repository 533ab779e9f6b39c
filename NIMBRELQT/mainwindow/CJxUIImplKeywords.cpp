// The options of the waiting prompt as actions, for the option toolbar and
// the context menus.
#include "CJxUIImpl.h"
#include "CJxKeywordAction.h"
#include "CJxUserIOImpl.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxKeywordsResolver.h>
#include <CJxSystemServices.h>
#include <OdArray.h>
#include <QAction>

bool CJxUIImpl::AddKeywords(QList<QAction*>& actions, bool forOptionToolbar)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  auto* io = document ? dynamic_cast<CJxUserIOImpl*>(document->GetJxUserIO()) : nullptr;
  // Options are offered only while their prompt waits: the keywords of a
  // prompt that has ended are no options any more.
  if (!io || !io->IsPending())
    return false;
  CJxKeywordsResolver* resolver = io->GetKeywordsResolver();
  if (!resolver || resolver->GetKeywords().empty())
    return false;
  const std::vector<CJxString> local = resolver->GetKeywordsLocal();
  const std::vector<CJxString>& entries = local.empty() ? resolver->GetKeywords() : local;
  for (const CJxString& entry : entries) {
    CJxString keyword = CJxKeywordsResolver::KeywordName(entry);
    // What a click types: the local form, when it names this keyword alone.
    CJxString resolved;
    OdArray<int> candidates;
    if (resolver->FindKeyword(keyword, resolved, candidates) != 1)
      keyword = entry;
    if (keyword.empty())
      continue;
    if (forOptionToolbar && QString::compare(CJxKeywordsResolver::KeywordName(entry).toQString(),
                                             QStringLiteral("_FENCE"), Qt::CaseInsensitive) == 0)
      continue;
    actions.append(new CJxKeywordAction(CJxString(CJxKeywordsResolver::KeywordName(entry).toQString().trimmed()),
                                        keyword));
  }
  return true;
}
