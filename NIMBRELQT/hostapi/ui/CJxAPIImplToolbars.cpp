// Toolbars and the Tool Matrix: where a toolbar shows, placing toolbars in
// the Tool Matrix, and the Tool Matrix's own place. Toolbars are looked at
// only while the main window exists, except by the Tool Matrix's list and
// the expansion getter.
#include "CJxAPIImpl.h"
#include "CJxToolbarHostHook.h"
#include "JxUIToolbars.h"
#include <JxResBufCodes.h>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

namespace {

CJxToolbarHostHook* host() { return CJxToolbarHostHook::Get(); }

// Every toolbar the name names, while the main window exists; whether any
// did.
bool forEachNamed(const wchar_t* name, const std::function<void(CJxUIToolbarItem*)>& act, bool needWindow = true)
{
  // Callbacks that call host() without a null check rely on this test. A caller passing needWindow
  // as false gives it up, so its callback must work from the item alone.
  if (needWindow && !host())
    return false;
  bool matched = false;
  JxForEachToolbar([&](CJxUIGroup*, CJxUIToolbarItem* item) {
    if (JxToolbarNamed(item, name)) {
      matched = true;
      act(item);
    }
    // The walk goes on after a match, so one name can act on toolbars in several groups. Returning
    // false here would stop at the first.
    return true;
  });
  return matched;
}

// Climbs from the parent of the matrix widget, since the dock may sit several levels above it.
// Null comes back for a null widget or when no ancestor is a dock.
QDockWidget* matrixDock(QWidget* matrix)
{
  for (QWidget* w = matrix ? matrix->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* dock = qobject_cast<QDockWidget*>(w))
      return dock;
  return nullptr;
}

// These numbers are the states krt_toolbarstateW accepts for docking, so the two must change
// together. An area outside the four gives 0, the same answer as a floating toolbar.
int areaNumber(Qt::ToolBarArea area)
{
  switch (area) {
  case Qt::LeftToolBarArea: return 1;
  case Qt::RightToolBarArea: return 2;
  case Qt::TopToolBarArea: return 3;
  case Qt::BottomToolBarArea: return 4;
  default: return 0;
  }
}

} // namespace

// Collects a wide chain of its own, converts it and hangs the result behind whatever the caller's
// chain already holds. The wide chain is released here; the narrow one belongs to the caller.
int CJxAPIImpl::krt_toolbarmatrixgetnameslistA(krt_resbufA** list)
{
  krt_resbufW* wide = nullptr;
  const int rc = krt_toolbarmatrixgetnameslistW(&wide);
  if (wide && list) {
    krt_resbufA* narrow = ConvertToA(wide, 0);
    if (!*list) {
      *list = narrow;
    } else {
      krt_resbufA* last = *list;
      while (last->rbnext)
        last = last->rbnext;
      last->rbnext = narrow;
    }
  }
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_toolbarmatrixgetnameslistW(krt_resbufW** list)
{
  ResetVUDUZEZ();
  if (!list)
    return kRtNormal;
  // The pointer must hold null or a valid chain on entry, because an existing chain is followed to
  // its end and extended.
  krt_resbufW* last = *list;
  while (last && last->rbnext)
    last = last->rbnext;
  JxForEachToolbar([&](CJxUIGroup* group, CJxUIToolbarItem* item) {
    if (!item->IsInMatrixToolbar())
      return true;
    krt_resbufW* begin = krt_newrbW(kRtListBegin);
    // Running out of memory ends the walk, yet the entries gathered so far stay in the list and
    // the call still answers kRtNormal.
    if (!begin)
      return false;
    if (last)
      last->rbnext = begin;
    else
      *list = begin;
    // appendStringToBuf links the new string directly behind the item given and returns that same
    // item, so this pointer has to be moved on by hand. Left in place, it would yield group name,
    // name, UID instead of UID, name, group name.
    krt_resbufW* at = begin;
    for (const CJxString& text : {item->GetUID(), item->GetName(), group->GetName()}) {
      appendStringToBuf(text, at);
      if (at->rbnext)
        at = at->rbnext;
    }
    // The strings were linked without moving the tail, so it is found again from the opening item
    // before the closing one is hung on.
    last = begin;
    while (last->rbnext)
      last = last->rbnext;
    if (krt_resbufW* end = krt_newrbW(kRtListEnd)) {
      last->rbnext = end;
      last = end;
    }
    return true;
  });
  return kRtNormal;
}

int CJxAPIImpl::krt_toolbarmatrixtoolbaraddA(const char* name, int index)
{
  return krt_toolbarmatrixtoolbaraddW(name ? Conv(name).c_str() : nullptr, index);
}

int CJxAPIImpl::krt_toolbarmatrixtoolbaraddW(const wchar_t* name, int index)
{
  ResetVUDUZEZ();
  return forEachNamed(name, [&](CJxUIToolbarItem* item) {
           // A toolbar already in the Tool Matrix leaves it first, so the same call also serves to
           // give it a new index.
           if (item->IsInMatrixToolbar())
             host()->RemoveFromMatrix(item->GetUID());
           item->SetInMatrixToolbar(true);
           item->SetMatrixToolbarIndex(index);
           item->SetVisible(true);
         })
           ? kRtNormal
           : kRtError;
}

int CJxAPIImpl::krt_toolbarmatrixtoolbarremoveA(const char* name)
{
  return krt_toolbarmatrixtoolbarremoveW(name ? Conv(name).c_str() : nullptr);
}

int CJxAPIImpl::krt_toolbarmatrixtoolbarremoveW(const wchar_t* name)
{
  ResetVUDUZEZ();
  return forEachNamed(name, [&](CJxUIToolbarItem* item) {
           item->SetVisible(false);
           host()->RemoveFromMatrix(item->GetUID());
           item->SetInMatrixToolbar(false);
         })
           ? kRtNormal
           : kRtError;
}

int CJxAPIImpl::krt_toolbarmatrixtoolbarstategetA(const char* name, int* expanded)
{
  return krt_toolbarmatrixtoolbarstategetW(name ? Conv(name).c_str() : nullptr, expanded);
}

int CJxAPIImpl::krt_toolbarmatrixtoolbarstategetW(const wchar_t* name, int* expanded)
{
  ResetVUDUZEZ();
  // The value stays -1 when no toolbar matches, or when the matches are hidden or outside the Tool
  // Matrix; only the return code tells these apart. With several visible matches in the Tool
  // Matrix, the last one walked decides.
  int value = -1;
  const bool matched = forEachNamed(
    name,
    [&](CJxUIToolbarItem* item) {
      if (item->IsInMatrixToolbar() && item->IsVisible())
        value = item->IsExpanded() ? 1 : 0;
    },
    false);
  if (expanded)
    *expanded = value;
  return matched ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_toolbarmatrixtoolbarstatesetA(const char* name, int expanded)
{
  return krt_toolbarmatrixtoolbarstatesetW(name ? Conv(name).c_str() : nullptr, expanded);
}

int CJxAPIImpl::krt_toolbarmatrixtoolbarstatesetW(const wchar_t* name, int expanded)
{
  ResetVUDUZEZ();
  CJxToolbarHostHook* h = host();
  if (!h)
    return kRtError;
  // The small view shows no toolbar expanded: nothing changes.
  if (h->IsMatrixSmallView())
    return kRtNormal;
  return forEachNamed(name, [&](CJxUIToolbarItem* item) {
           // Toolbars that match but are hidden or outside the Tool Matrix are skipped, and the
           // call still answers kRtNormal. Zero and negative values both collapse.
           if (item->IsInMatrixToolbar() && item->IsVisible())
             h->ExpandInMatrix(item->GetUID(), expanded > 0);
         })
           ? kRtNormal
           : kRtError;
}

int CJxAPIImpl::krt_toolbarstategetA(const char* name, int* state)
{
  return krt_toolbarstategetW(name ? Conv(name).c_str() : nullptr, state);
}

// Answers -1 for hidden, 0 for floating, 1 to 4 for left, right, top and bottom, and 5 for the
// Tool Matrix. When several toolbars match, the last visible one sets the value.
int CJxAPIImpl::krt_toolbarstategetW(const wchar_t* name, int* state)
{
  ResetVUDUZEZ();
  int value = -1;
  const bool matched = forEachNamed(name, [&](CJxUIToolbarItem* item) {
    if (!item->IsVisible())
      return;
    if (item->IsInMatrixToolbar()) {
      value = 5;
      // This leaves the callback only; the walk continues with the next toolbar.
      return;
    }
    // Zero also stands when the toolbar has no widget or there is no window to ask for an area.
    value = 0;
    QToolBar* widget = host()->ToolbarWidget(item);
    QMainWindow* window = host()->MainWindow();
    if (widget && window && !widget->isFloating())
      value = areaNumber(window->toolBarArea(widget));
  });
  if (state)
    *state = value;
  return matched ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_toolbarstatesetA(const char* name, int state)
{
  // The zeros are the position, which only state 0 reads; the last two arguments are ignored.
  return krt_toolbarstateW(name ? Conv(name).c_str() : nullptr, state, 0, 0, 1, -1);
}

int CJxAPIImpl::krt_toolbarstatesetW(const wchar_t* name, int state)
{
  return krt_toolbarstateW(name, state, 0, 0, 1, -1);
}

int CJxAPIImpl::krt_toolbarstateA(const char* name, int state, int x, int y, int unused1, int unused2)
{
  return krt_toolbarstateW(name ? Conv(name).c_str() : nullptr, state, x, y, unused1, unused2);
}

// Each match leaves the Tool Matrix, is hidden, gets its new place and is then shown. State 2, for
// example, picks areas[1], the right area, which krt_toolbarstategetW reads back as 2. A negative
// state stops after hiding.
int CJxAPIImpl::krt_toolbarstateW(const wchar_t* name, int state, int x, int y, int, int)
{
  ResetVUDUZEZ();
  return forEachNamed(name, [&](CJxUIToolbarItem* item) {
           QToolBar* widget = host()->ToolbarWidget(item);
           QMainWindow* window = host()->MainWindow();
           if (item->IsInMatrixToolbar())
             host()->RemoveFromMatrix(item->GetUID());
           item->SetVisible(false);
           switch (state) {
           case 0:
             if (widget && !widget->isFloating()) {
               // Qt hides a widget whose window flags change, so the toolbar depends on being
               // shown again at the end.
               widget->setWindowFlags(widget->windowFlags() | Qt::Tool);
               widget->move(x, y);
             }
             break;
           case 1:
           case 2:
           case 3:
           case 4:
             if (widget && window) {
               static const Qt::ToolBarArea areas[] = {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea,
                                                       Qt::BottomToolBarArea};
               window->addToolBar(areas[state - 1], widget);
             }
             break;
           case 5:
             // The flag is set even for a toolbar that was in the Tool Matrix before, since it was
             // taken out above.
             item->SetInMatrixToolbar(true);
             item->SetMatrixToolbarIndex(-1);
             break;
           default: break;
           }
           if (state >= 0)
             item->SetVisible(true);
         })
           ? kRtNormal
           : kRtError;
}

int CJxAPIImpl::krt_toolbarmatrixstategetA(int* placement) { return krt_toolbarmatrixstategetW(placement); }

int CJxAPIImpl::krt_toolbarmatrixstategetW(int* placement)
{
  ResetVUDUZEZ();
  // A hidden Tool Matrix reports -1 with kRtNormal; a missing one reports -1 with kRtError.
  int value = -1;
  int rc = kRtNormal;
  CJxToolbarHostHook* h = host();
  QWidget* matrix = h ? h->MatrixToolbar() : nullptr;
  if (!h || !matrix) {
    rc = kRtError;
  } else if (matrix->isVisible()) {
    value = 0;
    QWidget* parent = matrix->parentWidget();
    QDockWidget* dock = matrixDock(matrix);
    if (!parent) {
      rc = kRtError;
    } else if (dock && !dock->isWindow() && !dock->isFloating() && h->MainWindow()) {
      switch (h->MainWindow()->dockWidgetArea(dock)) {
      case Qt::LeftDockWidgetArea: value = 1; break;
      case Qt::RightDockWidgetArea: value = 2; break;
      case Qt::TopDockWidgetArea: value = 3; break;
      case Qt::BottomDockWidgetArea: value = 4; break;
      default: value = 0; break;
      }
    }
  }
  if (placement)
    *placement = value;
  return rc;
}

int CJxAPIImpl::krt_toolbarmatrixstatesetA(int placement) { return krt_toolbarmatrixstatesetW(placement); }

int CJxAPIImpl::krt_toolbarmatrixstatesetW(int placement)
{
  ResetVUDUZEZ();
  CJxToolbarHostHook* h = host();
  QWidget* matrix = h ? h->MatrixToolbar() : nullptr;
  QDockWidget* dock = matrixDock(matrix);
  // The dock is what gets hidden, moved and shown; without one, the direct parent stands in and
  // can only be hidden or shown.
  QWidget* parent = dock ? static_cast<QWidget*>(dock) : matrix ? matrix->parentWidget() : nullptr;
  if (!parent)
    return kRtError;
  parent->hide();
  // The hook needs no null check here: a parent was found, so the matrix widget came from it. A
  // negative placement leaves the parent hidden.
  if (placement >= 0 && dock && h->MainWindow()) {
    if (placement == 2 || placement == 1) {
      dock->setFloating(false);
      h->MainWindow()->addDockWidget(placement == 2 ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, dock);
    } else if (placement == 0) {
      dock->setFloating(true);
    }
  }
  if (placement >= 0)
    parent->show();
  return kRtNormal;
}

int CJxAPIImpl::krt_all_toolbars_visibleA(bool visible) { return krt_all_toolbars_visibleW(visible); }

int CJxAPIImpl::krt_all_toolbars_visibleW(bool visible)
{
  ResetVUDUZEZ();
  // Without a main window nothing changes, and the answer is still kRtNormal.
  if (host())
    JxForEachToolbar([&](CJxUIGroup*, CJxUIToolbarItem* item) {
      item->SetVisible(visible);
      return true;
    });
  return kRtNormal;
}

int CJxAPIImpl::krt_toolbar_existsA(const char* name, bool* exists)
{
  return krt_toolbar_existsW(name ? Conv(name).c_str() : nullptr, exists);
}

// The answer lies in the out value, not in the return code, which is kRtNormal even when the name
// is not found. Without a main window the value is false.
int CJxAPIImpl::krt_toolbar_existsW(const wchar_t* name, bool* exists)
{
  ResetVUDUZEZ();
  bool found = false;
  if (host())
    JxForEachToolbar([&](CJxUIGroup*, CJxUIToolbarItem* item) {
      // The walk must stop at the first match, or the next toolbar would overwrite the result.
      found = JxToolbarNamed(item, name);
      return !found;
    });
  if (exists)
    *exists = found;
  return kRtNormal;
}
