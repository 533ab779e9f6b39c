/*
 * Carries preference changes into the running program. Toolbars, command window and layout buttons
 * are reached through the singletons, while scroll bars, sheet tabs and the output limit go to the
 * open documents through forEachDocument. A target that does not exist yet is passed over, so the
 * calls may come before the main window or a document is there.
 */
#include "CJxPreferencesEffectsImpl.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxMainWindowImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxUIImpl.h"

namespace {

// Calls the visitor for every open document; the count is read anew after
// each, as a document may close meanwhile.
template <class F> void forEachDocument(F&& visit)
{
  CJxDocumentManagerImpl* manager = CJxDocumentImpl::Manager();
  if (!manager)
    return;
  // An entry that is not a CJxDocumentImpl is left out, so the visitor never receives null.
  for (OdUInt16 i = 0; i < manager->GetDocumentCount(); ++i)
    if (auto* document = dynamic_cast<CJxDocumentImpl*>(manager->GetDocumentByIndex(i)))
      visit(document);
}

} // namespace

void CJxPreferencesEffectsImpl::DoRefreshToolbars()
{
  if (CJxMainWindowImpl::GetInstance())
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
      ui->UpdateToolbarsInternals();
}

void CJxPreferencesEffectsImpl::DoRefreshCommandWindow()
{
  if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance())
    if (CJxCommandWindow* commandWindow = window->GetCommandWindow())
      commandWindow->UpdatePreferences();
}

void CJxPreferencesEffectsImpl::DoShowScrollBars(bool show)
{
  forEachDocument([show](CJxDocumentImpl* document) {
    if (CJxDocumentWindow* window = document->GetJxDocumentWindow())
      window->ShowScrollBars(show);
  });
}

void CJxPreferencesEffectsImpl::DoShowLayoutTabs(bool show)
{
  forEachDocument([show](CJxDocumentImpl* document) {
    if (CJxDocumentWindow* window = document->GetJxDocumentWindow())
      window->ShowTabBar(show);
  });
  // The layout buttons replace the tabs: show true hides them, show false brings them up.
  if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance())
    if (CJxStatusBarImpl* statusBar = window->GetStatusBarImpl())
      statusBar->ShowLayoutButtons(!show);
}

void CJxPreferencesEffectsImpl::DoLimitOutputLines(int lines)
{
  // Qt drops the oldest blocks beyond the limit; 0 or less means no limit.
  forEachDocument([lines](CJxDocumentImpl* document) { document->GetOutputContent().setMaximumBlockCount(lines); });
}
