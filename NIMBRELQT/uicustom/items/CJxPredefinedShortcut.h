#pragma once
// The fixed shortcut of one function key, F1 to F11, on a window: present
// whatever the user's shortcut keys are, named by the key's portable text so
// that a user's binding of the key can take its place and the shortcut-key
// collection can put it back when the key is freed.
//
// The keys: F1 help (also without a drawing), F2 the command window's
// second window, F3 the running object snaps (the drafting options when
// none is set), F4 the tablet, F5 the isometric plane, F6 the coordinate
// display, F7 the grid, F8 ortho, F9 snap, F10 polar and F11 object
// tracking. F3 and F7 to F11 press the status bar's switch; while no
// status bar has said how, the key sets the switch's variable itself.
#include <QStringList>
#include <QShortcut>
#include <functional>

class CJxPredefinedShortcut : public QShortcut {
  Q_OBJECT
public:
  // The keys, by their Qt key codes.
  enum _KeySequence {
    kF1 = Qt::Key_F1, kF2 = Qt::Key_F2, kF3 = Qt::Key_F3, kF4 = Qt::Key_F4, kF5 = Qt::Key_F5, kF6 = Qt::Key_F6,
    kF7 = Qt::Key_F7, kF8 = Qt::Key_F8, kF9 = Qt::Key_F9, kF10 = Qt::Key_F10, kF11 = Qt::Key_F11
  };
  // The status bar's switches the keys press.
  enum StatusSwitch { kGrid, kOrtho, kSnap, kPolar, kEntTrack, kEntSnap };
  // Presses a switch of the status bar: sets it on or off as a click on it
  // does. False when there is no such switch to press.
  using StatusSwitchFn = std::function<bool(StatusSwitch, bool on)>;

  CJxPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member, const char* ambiguousMember,
                        Qt::ShortcutContext context);
  _KeySequence GetKey() const { return m_key; }
  // The object name of the shortcut of a key: its portable text.
  static QString NameOf(_KeySequence key);
  // Gives the window a fixed shortcut for every key of F1 to F11 that has
  // no shortcut of that name on it.
  static void RestoreOn(QWidget* window);
  // The status bar registers how its switches are pressed (an empty
  // function when it goes).
  static void SetStatusSwitches(StatusSwitchFn press);
  // Does what the key does, in the active drawing.
  static void Run(_KeySequence key);
  // The commands the keys send (F1 the help, F3 with no running snaps the
  // drafting options); the other keys set their variables themselves.
  static QStringList Commands();
  // The OSMODE bit that keeps the running object snaps but suppresses them.
  static const int kSnapSuppressed = 0x4000;

signals:
  // The key was pressed (after its action ran).
  void predefinedKeyPressed(int key);

public slots:
  void OnPredefinedShortcut();

private:
  _KeySequence m_key;
};
