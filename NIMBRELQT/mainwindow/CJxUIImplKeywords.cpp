// The options of the waiting prompt as actions, for the option toolbar and
// the context menus: the keywords the prompt names in its option list.
#include "CJxUIImpl.h"
#include "CJxKeywordAction.h"
#include "CJxUserIOImpl.h"
#include "JxCommandVariables.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxKeywordsResolver.h>
#include <CJxSystemServices.h>
#include <OdArray.h>
#include <QAction>
#include <QCoreApplication>

namespace {

// The prompt of an object snap's point ("of ", "to ") names no options of
// the command below it.
bool isSnapPrompt(const QString& prompt)
{
  for (const char* context : {"CJxUserIOImpl", "CJxGetPointModifier"})
    for (const char* text : {"of ", "to "})
      if (prompt.compare(QLatin1Char('\n') + QCoreApplication::translate(context, text), Qt::CaseInsensitive) == 0)
        return true;
  return false;
}

} // namespace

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
  QString prompt = io->GetCurrentPrompt().toQString();
  if (isSnapPrompt(prompt))
    prompt.clear();
  while (prompt.startsWith(QLatin1Char('\n')) || prompt.startsWith(QLatin1Char('\r')))
    prompt.remove(0, 1);
  int blanks = 0;
  while (blanks < prompt.size() && prompt.at(blanks).isSpace())
    ++blanks;
  prompt.remove(0, blanks);

  // A prompt without a list still offers its options on the option toolbar
  // while objects are selected, or when the input flags ask for them.
  auto fill = [&](std::vector<CJxString>& list) {
    if (!forOptionToolbar || !list.empty())
      return;
    if (io->IsInsideSelect())
      list = local;
    if (list.empty() && io->IsPending() &&
        ((io->GetInitGetFlags() & 0x100) || JxCommandVariables::GetInt(L"INITGETFLAG", 0) == 1))
      list = local;
  };
  std::vector<CJxString> named = CJxKeywordsResolver::GetKeywordsFromPrompt(CJxString(prompt), true);
  fill(named);
  if (named.empty())
    return false;
  CJxKeywordsResolver listed;
  listed.SetKeywords(named, named);
  std::vector<CJxString> shown = CJxKeywordsResolver::GetKeywordsFromPrompt(CJxString(prompt), false);
  fill(shown);
  for (size_t i = 0; i < shown.size(); ++i) {
    const CJxString& entry = shown[i];
    // What a click types: the prompt's own form of the keyword when it
    // names that keyword alone, the entry otherwise.
    CJxString keyword = entry;
    if (i < listed.GetKeywordsLocal().size()) {
      const CJxString abbreviation = CJxKeywordsResolver::KeywordName(listed.GetKeywordsLocal()[i]);
      CJxString resolved;
      OdArray<int> candidates;
      if (listed.FindKeyword(abbreviation, resolved, candidates) == 1)
        keyword = abbreviation;
    }
    if (keyword.empty())
      continue;
    if (forOptionToolbar && (QString::compare(CJxKeywordsResolver::KeywordName(entry).toQString(),
                                              QStringLiteral("_FENCE"), Qt::CaseInsensitive) == 0 ||
                             QString::compare(keyword.toQString(), QStringLiteral("_FENCE"), Qt::CaseInsensitive) == 0))
      continue;
    actions.append(
      new CJxKeywordAction(CJxString(CJxKeywordsResolver::KeywordName(entry).toQString().trimmed()), keyword));
  }
  return true;
}
