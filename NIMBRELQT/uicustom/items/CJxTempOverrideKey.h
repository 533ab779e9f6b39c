#pragma once
// The Qt shortcut through which a temporary override key runs its key-down
// macro on one window. It finds its key again through the group's name and
// the key's uid at every activation, so a key replaced or removed leaves
// nothing behind: the shortcut then does nothing until it is placed again.
#include <CJxString.h>
#include <QShortcut>

class CJxUIGroup;

class CJxTempOverrideKey : public QShortcut {
  Q_OBJECT
public:
  CJxTempOverrideKey(const CJxString& groupName, const CJxString& uid, const QKeySequence& keys, QWidget* parent);

  // Takes every override key's shortcut off the accelerator windows and
  // places one for each key with keys, obsolete ones aside, of the UI
  // manager's groups.
  static void PlaceAll();
  // PlaceAll once a key of a group the UI manager holds changed; nothing
  // for a group that is being read or patched outside the manager.
  static void PlaceAllFor(CJxUIGroup* group);
  // The key-down macro of the key, empty when the key is gone.
  CJxString GetMacro() const;

public slots:
  // Sends the key-down macro to the active drawing through the macro
  // parser; nothing without a drawing or a macro.
  void OnShortcut();

private:
  CJxString m_groupName;
  CJxString m_uid;
};
