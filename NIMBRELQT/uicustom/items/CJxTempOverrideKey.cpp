/*
 * Puts shortcut objects for the groups' temporary override keys on the accelerator windows and
 * sends a key's macro when it is pressed. PlaceAll rebuilds the whole set: it clears the old
 * objects off the windows, then walks the groups and creates new ones. OnShortcut asks GetMacro at
 * each press, and sets g_running while the macro is sent so that PlaceAll can tell which object is
 * in use.
 */
#include "CJxTempOverrideKey.h"
#include "CJxDocumentImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIModelHook.h"
#include "JxSendCommand.h"
#include "JxUIManager.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIIterator.h>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

// The shortcut whose key is being handled now: placing the keys again from
// its own macro must not delete it under its feet.
CJxTempOverrideKey* g_running = nullptr;

} // namespace

CJxTempOverrideKey::CJxTempOverrideKey(const CJxString& groupName, const CJxString& uid, const QKeySequence& keys,
                                       QWidget* parent)
  : QShortcut(keys, parent, nullptr, nullptr, Qt::WindowShortcut), m_groupName(groupName), m_uid(uid)
{
  connect(this, &QShortcut::activated, this, &CJxTempOverrideKey::OnShortcut);
  connect(this, &QShortcut::activatedAmbiguously, this, &CJxTempOverrideKey::OnShortcut);
}

CJxString CJxTempOverrideKey::GetMacro() const
{
  CJxUI* ui = JxGetUI();
  auto* group = ui ? dynamic_cast<CJxUIGroupImpl*>(ui->GetGroup(m_groupName)) : nullptr;
  // A missing group, an unknown uid and an obsolete key all end as an empty macro, which
  // OnShortcut ignores.
  const CJxUITempOverrideKeyImpl* key = group ? group->GetTempOverrideKeysImpl()->FindByUID(m_uid) : nullptr;
  return key && !key->IsObsolete() ? key->GetKeyDownMacro() : CJxString();
}

void CJxTempOverrideKey::OnShortcut()
{
  if (!GetJxSystemServices() || !ACTIVE_DOCUMENT())
    return;
  const CJxString macro = GetMacro();
  CJxDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
  if (macro.empty() || !document)
    return;
  CJxTempOverrideKey* outer = g_running;
  g_running = this;
  CJxSystemServices::CJxExpressionParserData data;
  JxSendMacro(document, &data, macro);
  g_running = outer;
}

void CJxTempOverrideKey::PlaceAllFor(CJxUIGroup* group)
{
  CJxUI* ui = JxGetUI();
  // The lookup by name must give back this very object; another group that merely has the same
  // name does not count.
  if (group && ui && ui->GetGroup(group->GetName()) == group)
    PlaceAll();
}

void CJxTempOverrideKey::PlaceAll()
{
  CJxUIModelHook* hook = CJxUIModelHook::Get();
  const QList<QWidget*> windows = hook ? hook->GetAcceleratorWindows() : QList<QWidget*>();
  for (QWidget* window : windows)
    for (CJxTempOverrideKey* old : window->findChildren<CJxTempOverrideKey*>()) {
      // The running shortcut lives on until deleteLater takes effect, so it is cut off and
      // disabled first; otherwise its keys would be ambiguous with those of its replacement.
      old->disconnect();
      old->setEnabled(false);
      if (old == g_running)
        old->deleteLater();
      else
        delete old;
    }
  CJxUI* ui = JxGetUI();
  // The old shortcuts are already gone here, so without a UI manager the windows are left with
  // none.
  if (!ui || windows.isEmpty())
    return;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator(true));
  for (; !groups->Done(); groups->Next()) {
    auto* group = dynamic_cast<CJxUIGroupImpl*>(groups->GetItem());
    CJxUITempOverrideKeysCollectionImpl* keys = group ? group->GetTempOverrideKeysImpl() : nullptr;
    for (unsigned int i = 0; keys && i < keys->GetCount(); ++i) {
      const CJxUITempOverrideKeyImpl* key = keys->GetItemImpl(i);
      if (key->IsObsolete() || key->GetKeySequence().isEmpty())
        continue;
      // One object for each window, owned by it as its parent: three usable keys on two windows
      // make six.
      for (QWidget* window : windows)
        new CJxTempOverrideKey(group->GetName(), key->GetUID(), key->GetKeySequence(), window);
    }
  }
}
