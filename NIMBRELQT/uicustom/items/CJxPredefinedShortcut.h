#pragma once
// The fixed shortcut of one function key, F1 to F11, on a window: present
// whatever the user's shortcut keys are, named by the key's portable text so
// that a user's binding of the key can take its place and the shortcut-key
// collection can put it back when the key is freed.
#include <QShortcut>

class CJxPredefinedShortcut : public QShortcut {
  Q_OBJECT
public:
  // The keys, by their Qt key codes.
  enum _KeySequence {
    kF1 = Qt::Key_F1, kF2 = Qt::Key_F2, kF3 = Qt::Key_F3, kF4 = Qt::Key_F4, kF5 = Qt::Key_F5, kF6 = Qt::Key_F6,
    kF7 = Qt::Key_F7, kF8 = Qt::Key_F8, kF9 = Qt::Key_F9, kF10 = Qt::Key_F10, kF11 = Qt::Key_F11
  };

  CJxPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member, const char* ambiguousMember,
                        Qt::ShortcutContext context);
  _KeySequence GetKey() const { return m_key; }
  // The object name of the shortcut of a key: its portable text.
  static QString NameOf(_KeySequence key);
  // Gives the window a fixed shortcut for every key of F1 to F11 that has
  // no shortcut of that name on it.
  static void RestoreOn(QWidget* window);

signals:
  // The key was pressed (for the window shell's toggles of the key).
  void predefinedKeyPressed(int key);

public slots:
  void OnPredefinedShortcut();

private:
  _KeySequence m_key;
};
