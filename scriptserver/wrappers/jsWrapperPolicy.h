// What the script wrappers allow a script beyond the interface's own rules,
// read from the add-in's configuration file (vqJServerAddin.xml, element
// "vqJServerAddin" as the script server reads it):
//   allowCommands="0"            the wrappers that run commands, scripts
//                                and LISP answer the "disabled" error
//   <writableFolder path="..."/> a folder (with everything under it) that a
//                                script may name for a file to be written,
//                                besides the user's home
// The file is read on each ask, so a change holds from the next request.
//
// Every file a script has written goes through the path rule: a file the
// script names, a drawing saved under a new name and a save of an open
// drawing (Save, CloseDocument with saving) alike.
#ifndef JSWRAPPERPOLICY_H
#define JSWRAPPERPOLICY_H

#include <QString>
#include <QStringList>
#include <QVariant>

class jsCommand;
class vqApplication_c;
class vqDocument_c;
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
  // Whether a drawing may be saved under the name: the name as given and,
  // as a save in a format adds its extension to a name without it, the
  // name with each of the drawing extensions.
  static bool drawingPathAllowed(vqString const& path);
  // Whether a save of the document under its own name may write: its name
  // is a full path that may be written. A drawing without a name of its
  // own (a new one, which the save would put into the drawing folder) may
  // not be saved so; a document whose name can't be had saves nothing.
  static bool documentSaveAllowed(vqDocument_c* document);
  // Whether closing the open drawing of that name with saving may write:
  // the name and the file of each open drawing it names are allowed.
  static bool closingSaveAllowed(vqApplication_c* application, vqString const& path);

  // {"message":"<type>.<function>: disabled","name":"vqJServerError"}
  static QVariant disabled(jsCommand& command);
  // {"message":"<type>.<function>: arguments[<i>], <name>, path not allowed", ...}
  static QVariant pathRefused(jsCommand& command, int index, QString const& name);
  // {"message":"<type>.<function>: path not allowed", ...}: no argument
  // names the file (a save under the document's own name).
  static QVariant ownPathRefused(jsCommand& command);
  // {"message":"<type>.<function>: too many entities", ...}
  static QVariant tooMany(jsCommand& command);

  // The most new entities one request may make.
  static constexpr double maxNewEntities = 100000;

  // The elements of a circular pattern: the angle between them over the
  // angle to fill where the pattern is based on those two (its number is
  // then not read), else its number.
  static double circularElements(int basedOn, double angleBetween, double fillAngle, long number);

private:
  static QVariant error(jsCommand& command, QString const& what);
};

#endif
