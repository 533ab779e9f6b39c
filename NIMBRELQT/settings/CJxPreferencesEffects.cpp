#include "CJxPreferencesEffects.h"
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxMainWindowImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include <algorithm>

namespace {

CJxMainWindowImpl* mainWindow() { return GetApp() ? GetApp()->GetMainFrameImpl() : nullptr; }

CJxDocumentManagerImpl* documents()
{
  return GetApp() ? GetApp()->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl() : nullptr;
}

// Calls the visitor for every open document; the count is read anew after
// each, as a document may close meanwhile.
template <class F> void forEachDocument(F&& visit)
{
  CJxDocumentManagerImpl* manager = documents();
  if (!manager)
    return;
  for (OdUInt16 i = 0; i < manager->GetDocumentCount(); ++i)
    if (auto* document = dynamic_cast<CJxDocumentImpl*>(manager->GetDocumentByIndex(i)))
      visit(document);
}

} // namespace

void CJxPreferencesEffects::RefreshToolbars()
{
  if (mainWindow())
    GetApp()->GetJxSystemServicesImpl()->GetJxUIImpl()->UpdateToolbarsInternals();
}

void CJxPreferencesEffects::RefreshCommandWindow()
{
  if (CJxMainWindowImpl* window = mainWindow())
    if (CJxCommandWindow* commandWindow = window->GetCommandWindow())
      commandWindow->UpdatePreferences();
}

void CJxPreferencesEffects::ShowScrollBars(bool show)
{
  forEachDocument([show](CJxDocumentImpl* document) {
    if (CJxDocumentWindow* window = document->GetJxDocumentWindow())
      window->ShowScrollBars(show);
  });
}

void CJxPreferencesEffects::ShowLayoutTabs(bool show)
{
  forEachDocument([show](CJxDocumentImpl* document) {
    if (CJxDocumentWindow* window = document->GetJxDocumentWindow())
      window->ShowTabBar(show);
  });
  if (CJxMainWindowImpl* window = mainWindow())
    if (CJxStatusBarImpl* statusBar = window->GetStatusBarImpl())
      statusBar->ShowLayoutButtons(!show);
}

int CJxPreferencesEffects::BoundedOutputLines(int lines) { return std::clamp(lines, 25, 4096); }

void CJxPreferencesEffects::LimitOutputLines(int lines)
{
  const int bounded = BoundedOutputLines(lines);
  forEachDocument([bounded](CJxDocumentImpl* document) { document->GetOutputContent().setMaximumBlockCount(bounded); });
}
