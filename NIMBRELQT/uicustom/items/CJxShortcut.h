#pragma once
// The Qt shortcut through which a shortcut key of the model runs its
// definition on one window: named by its keys' portable text, by which it
// is found again. It runs the definition also when Qt finds the keys
// ambiguous. A definition that goes takes its shortcut objects with it.
#include <QShortcut>

class CJxUIItemDefinitionImpl;

class CJxShortcut : public QShortcut {
  Q_OBJECT
public:
  CJxShortcut(CJxUIItemDefinitionImpl* definition, const QKeySequence& keys, QWidget* parent, const char* member,
              const char* ambiguousMember, Qt::ShortcutContext context);
  ~CJxShortcut() override;
  CJxUIItemDefinitionImpl* GetDefinition() const { return m_definition; }
  // Takes the shortcut out of its window for good: deleted now, or, while
  // its own key is being handled, as soon as that is over.
  void Discard();
  // Every shortcut object of the definition is discarded.
  static void DefinitionDestroyed(const CJxUIItemDefinitionImpl* definition);

signals:
  void executeShortcut(QKeySequence keys);

public slots:
  // The drawing's text editor, while it runs, has the key (through
  // executeShortcut), and its table editor may take it; otherwise the
  // definition's macro goes to the active drawing through the macro parser,
  // nothing for a definition that needs a drawing while none is open.
  void OnShortcut();

private:
  CJxUIItemDefinitionImpl* m_definition;
};
