#pragma once
// What makes an add-in configuration file one to read: it names code that
// the application loads, so only a file that no one but its owner (the
// user, or the system) can change is taken.
#include <QString>

class vqAddinFile
{
public:
  // True for a file that is a symbolic link, that its group or others may
  // write, or that belongs to another user; false for a missing file.
  static bool canBeChangedByOthers(QString const& path);
  // Why the folder is no place to read or write configuration files, as a
  // whole: another account can add a file to it, move the user's files away
  // or put another folder in its place. Empty when it is the user's alone.
  static QString folderRefusal(QString const& folder);
};
