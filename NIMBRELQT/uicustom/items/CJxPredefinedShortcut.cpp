#include "CJxPredefinedShortcut.h"
#include <QKeySequence>
#include <QWidget>

CJxPredefinedShortcut::CJxPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member,
                                             const char* ambiguousMember, Qt::ShortcutContext context)
  : QShortcut(QKeySequence(int(key)), parent, member, ambiguousMember, context), m_key(key)
{
  setObjectName(NameOf(key));
  connect(this, &QShortcut::activated, this, &CJxPredefinedShortcut::OnPredefinedShortcut);
}

QString CJxPredefinedShortcut::NameOf(_KeySequence key)
{
  return QKeySequence(int(key)).toString(QKeySequence::PortableText);
}

void CJxPredefinedShortcut::RestoreOn(QWidget* window)
{
  if (!window)
    return;
  for (int key = kF1; key <= kF11; ++key)
    if (!window->findChild<QShortcut*>(NameOf(_KeySequence(key))))
      new CJxPredefinedShortcut(_KeySequence(key), window, nullptr, nullptr, Qt::WindowShortcut);
}

void CJxPredefinedShortcut::OnPredefinedShortcut()
{
  // The key is held for the window shell: its drafting toggles and help
  // listen to this signal.
  emit predefinedKeyPressed(int(m_key));
}
