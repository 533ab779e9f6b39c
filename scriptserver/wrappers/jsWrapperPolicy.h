// What the script wrappers allow a script beyond the interface's own rules,
// read from the add-in's configuration file (vqJServerAddin.xml, element
// "vqJServerAddin" as the script server reads it):
//   allowCommands="0"            the wrappers that run commands, scripts
//                                and LISP answer the "disabled" error
//   <writableFolder path="..."/> a folder (with everything under it) that a
//                                script may name for a file to be written,
//                                besides the user's home
// The file is read on each ask, so a change holds from the next request.
#ifndef JSWRAPPERPOLICY_H
#define JSWRAPPERPOLICY_H

#include <QString>
#include <QStringList>
#include <QVariant>

class jsCommand;
class vqString;

class jsWrapperPolicy
{
public:
  // False only when "allowCommands" of the deciding element is "0".
  static bool commandsAllowed();
  // The folders a file may be written under: the home folder and the
  // configured ones, canonical, existing ones only.
  static QStringList writableFolders();
  // Whether the file named may be written: its canonical form (the folder it
  // would be written into resolved, links followed) lies under one of the
  // writable folders. Empty names and names ending in "." or ".." are not.
  static bool pathAllowed(QString const& path);
  static bool pathAllowed(vqString const& path);

  // {"message":"<type>.<function>: disabled","name":"vqJServerError"}
  static QVariant disabled(jsCommand& command);
  // {"message":"<type>.<function>: arguments[<i>], <name>, path not allowed", ...}
  static QVariant pathRefused(jsCommand& command, int index, QString const& name);
  // {"message":"<type>.<function>: too many entities", ...}
  static QVariant tooMany(jsCommand& command);

  // The most new entities one request may make.
  static constexpr double maxNewEntities = 100000;

private:
  static QVariant error(jsCommand& command, QString const& what);
};

#endif
