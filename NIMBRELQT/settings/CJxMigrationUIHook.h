#pragma once
// What a migration needs of the user-interface model: porting one group
// file and one workspace file by a patch of the user's changes against the
// earlier version's base copy, laid onto the target. Each answers false,
// with the path that failed to load, when a file does not read. The model
// registers the two; without them interface files are not ported.
#include <QString>

struct CJxMigrationUIHook {
  using Port = bool (*)(const QString& base, const QString& user, const QString& target, const QString& patch,
                        QString& failed);
  static Port portGroup;
  static Port portWorkspace;
  static void Register(Port group, Port workspace)
  {
    portGroup = group;
    portWorkspace = workspace;
  }
};
