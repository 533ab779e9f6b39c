#include "CJxUIAcceleratorImpl.h"
#include "CJxPredefinedShortcut.h"
#include "CJxShortcut.h"
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIModelHook.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <QMainWindow>

namespace {

const QString kUid = QStringLiteral("uid");
const QString kDefinitionRef = QStringLiteral("definition_ref");
const QString kName = QStringLiteral("name");
const QString kAccelerator = QStringLiteral("accelerator");
const QString kObsolete = QStringLiteral("obsolete");

CJxUIItemDefinitionImpl* definitionImpl(CJxUIItemDefinition* definition)
{
  return dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
}

QString nameOf(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }

// The keys when their name reads back as them; none for others (what a
// damaged file may give: an unknown key, an empty chord), whose name the
// group file would hold as other keys.
QKeySequence writable(const QKeySequence& keys)
{
  return QKeySequence::fromString(nameOf(keys), QKeySequence::PortableText) == keys ? keys : QKeySequence();
}

// Takes the first shortcut object of that name off the window.
void removeShortcut(QWidget* window, const QString& name)
{
  QShortcut* shortcut = window->findChild<QShortcut*>(name);
  if (!shortcut)
    return;
  if (auto* own = qobject_cast<CJxShortcut*>(shortcut)) {
    own->Discard();
    return;
  }
  shortcut->disconnect();
  delete shortcut;
}

} // namespace

CJxUIAcceleratorImpl::CJxUIAcceleratorImpl(const CJxString& uid) { SetUID(uid); }

CJxUIAcceleratorImpl::~CJxUIAcceleratorImpl()
{
  if (!m_keys.isEmpty())
    RemoveKeySequence(m_keys);
  m_definition = nullptr;
}

void CJxUIAcceleratorImpl::SetDefinition(CJxUIItemDefinition* definition)
{
  if (auto* added = definitionImpl(definition))
    added->AddRef();
  if (auto* dropped = definitionImpl(m_definition))
    dropped->DelRef();
  m_definition = definition;
  CJxUIItemDefinition* own = JxDefinitionForGroup(GetOwnerGroup(), m_definition);
  if (own != m_definition) {
    SetDefinition(own);
    return;
  }
  // Shortcut objects hold the definition they run: placed again, they run
  // the new one.
  if (!m_keys.isEmpty() && !IsObsolete())
    PlaceKeys(m_keys, this);
}

void CJxUIAcceleratorImpl::SetOwnerGroup(CJxUIGroup* group)
{
  CJxUIItemImpl<CJxUIAccelerator>::SetOwnerGroup(group);
  CJxUIItemDefinition* own = JxDefinitionForGroup(group, m_definition);
  if (own != m_definition)
    SetDefinition(own);
}

QList<QWidget*> CJxUIAcceleratorImpl::GetAcceleratorWindows()
{
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  return ui ? ui->GetAcceleratorWindows() : QList<QWidget*>();
}

void CJxUIAcceleratorImpl::RestorePredefinedKeys()
{
  for (QWidget* window : GetAcceleratorWindows())
    CJxPredefinedShortcut::RestoreOn(window);
}

QKeySequence CJxUIAcceleratorImpl::KeysFromText(const QString& text)
{
  if (text.isEmpty())
    return QKeySequence();
  // The files hold portable text; a translated Qt reads modifier names of
  // its own language only as native text.
  const QKeySequence portable = QKeySequence::fromString(text, QKeySequence::PortableText);
  bool known = !portable.isEmpty();
  for (int i = 0; known && i < portable.count(); ++i)
    known = (portable[i] & ~Qt::KeyboardModifierMask) != Qt::Key_unknown;
  return known ? portable : QKeySequence::fromString(text, QKeySequence::NativeText);
}

void CJxUIAcceleratorImpl::PlaceKeys(const QKeySequence& keys, CJxUIAcceleratorImpl* binding)
{
  const QString name = nameOf(keys);
  for (QWidget* window : GetAcceleratorWindows()) {
    removeShortcut(window, name);
    if (!binding->IsObsolete()) {
      auto* shortcut = new CJxShortcut(definitionImpl(binding->m_definition), keys, window, nullptr, nullptr,
                                       Qt::WindowShortcut);
      shortcut->setObjectName(name);
    }
  }
}

void CJxUIAcceleratorImpl::SetKeySequence(const QKeySequence& given)
{
  const QKeySequence keys = writable(given);
  if (!m_keys.isEmpty() && m_keys != keys) {
    const QKeySequence previous = m_keys;
    m_keys = QKeySequence();
    RemoveKeySequence(previous);
  }
  if (!keys.isEmpty())
    PlaceKeys(keys, this);
  m_keys = keys;
}

void CJxUIAcceleratorImpl::RemoveKeySequence(const QKeySequence& keys)
{
  if (!JxGetMainFrame() || keys.isEmpty())
    return;
  const QString name = nameOf(keys);
  // Shortcut objects are found by the name of their keys: those of another
  // binding of the same keys go too, and no binding takes the keys back
  // until its keys are set again. Only the bindings' own objects go: a
  // fixed function key that is back on a window (its binding left its
  // collection before it was destroyed) stays.
  for (QWidget* window : GetAcceleratorWindows())
    for (CJxShortcut* own : window->findChildren<CJxShortcut*>(name))
      own->Discard();
  // A fixed key that nothing holds now is given back, so that a function
  // key is never left dead.
  RestorePredefinedKeys();
}

// The group file

bool CJxUIAcceleratorImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  SetUID(CJxString(element.GetAttribute(kUid)));
  m_name = CJxString(element.GetAttribute(kName));
  const CJxString id(element.GetAttribute(kDefinitionRef));
  SetObsolete(element.HasAttribute(kObsolete) &&
              element.GetAttribute(kObsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
  SetDefinition(group && !id.empty() ? group->GetUIItemDefinitions()->FindItem(id) : nullptr);
  SetKeySequence(KeysFromText(element.GetAttribute(kAccelerator)));
  return true;
}

bool CJxUIAcceleratorImpl::SaveXML(CJxUIXmlElement& parent)
{
  CJxUIXmlElement* element = parent.AppendElement(QStringLiteral("shortcut"));
  element->ReserveAttributes(5);
  element->AppendAttribute(kUid, GetUID().toQString());
  element->AppendAttribute(kDefinitionRef, m_definition ? m_definition->GetId().toQString() : QString());
  element->AppendAttribute(kName, m_name.toQString());
  element->AppendAttribute(kAccelerator, nameOf(m_keys));
  if (IsObsolete())
    element->AppendAttribute(kObsolete, QStringLiteral("true"));
  return true;
}

bool CJxUIAcceleratorImpl::LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  const CJxUIXmlElement* accelerator = element.FindFirst(QStringLiteral("Accelerator"));
  const CJxUIXmlElement* combo = accelerator ? accelerator->FindFirst(QStringLiteral("KeyCombo")) : nullptr;
  const CJxUIXmlElement* item = accelerator ? accelerator->FindFirst(QStringLiteral("MenuItem")) : nullptr;
  const CJxUIXmlElement* macro = item ? item->FindFirst(QStringLiteral("MacroRef")) : nullptr;
  const CJxString id(macro ? macro->GetAttribute(QStringLiteral("MenuMacroID")) : QString());
  CJxUIItemDefinition* definition = group && !id.empty() ? group->GetUIItemDefinitions()->FindItem(id) : nullptr;
  if (!definition)
    return false;
  m_name = definition->GetName();
  SetDefinition(definition);
  const QString text = (combo ? combo->GetAttribute(QStringLiteral("accKeys")) : QString()) + QLatin1Char('+') +
                       (combo ? combo->GetAttribute(QStringLiteral("AccelChar")) : QString());
  SetKeySequence(QKeySequence::fromString(text, QKeySequence::NativeText));
  return true;
}

bool CJxUIAcceleratorImpl::CreateDiff(CJxUIXmlElement& record, CJxUIAcceleratorImpl* base)
{
  if (!base)
    return false;
  bool written = false;
  if (m_name.compare(base->m_name) != 0) {
    record.SetAttribute(kName, m_name.toQString());
    written = true;
  }
  const CJxString mine = m_definition ? m_definition->GetId() : CJxString();
  const CJxString theirs = base->m_definition ? base->m_definition->GetId() : CJxString();
  if (mine.compare(theirs) != 0) {
    record.SetAttribute(kDefinitionRef, mine.toQString());
    written = true;
  }
  if (m_keys != base->m_keys) {
    record.SetAttribute(kAccelerator, nameOf(m_keys));
    written = true;
  }
  return written;
}

void CJxUIAcceleratorImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  if (record.HasAttribute(kName))
    m_name = CJxString(record.GetAttribute(kName));
  if (record.HasAttribute(kDefinitionRef)) {
    const CJxString id(record.GetAttribute(kDefinitionRef));
    CJxUIGroup* group = GetOwnerGroup();
    SetDefinition(group && !id.empty() ? group->GetUIItemDefinitions()->FindItem(id) : nullptr);
  }
  if (record.HasAttribute(kAccelerator))
    SetKeySequence(KeysFromText(record.GetAttribute(kAccelerator)));
}
