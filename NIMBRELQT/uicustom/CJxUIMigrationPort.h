#pragma once
// The interface model's part of a migration, registered with the
// settings' migration hook at start-up: one group file or one workspace
// file ported by a patch of the user's changes. False, with the path that
// did not load, when a file does not read; the target is then untouched.
#include <QString>

bool JxPortUIGroupFile(const QString& base, const QString& user, const QString& target, const QString& patch,
                       QString& failed);
bool JxPortUIWorkspaceFile(const QString& base, const QString& user, const QString& target, const QString& patch,
                           QString& failed);
