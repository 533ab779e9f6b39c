// The script server's hold on the application client wrapper that the host
// hands to connectToVellmark. The script server itself needs only this much
// of the client layer: a new wrapper of the application for each script's
// depot, the cancel of the running command for a request whose peer has
// gone, and a line on the command line for what the user must be told. The add-in library's jsClientApplicationLink.cpp supplies the link
// over vqApplication_c (see setFactory); the core's tests supply their own.
#ifndef JSAPPLICATIONLINK_H
#define JSAPPLICATIONLINK_H

#include <QString>

class vqApplication_c;
class vqObject;

class jsApplicationLink
{
public:
  // Deletes the application wrapper it holds.
  virtual ~jsApplicationLink();
  // A new client wrapper of the application that shares the held wrapper's
  // private part and connection, with the type id vqApplicationType; the
  // caller owns it.
  virtual vqObject* newScriptApplication() = 0;
  // Cancels the command running in the application, as Escape would (the
  // request of a peer that went away may wait in it for input); nothing
  // when none runs. A link over no application (a benchmark's) has nothing
  // to cancel.
  virtual void abortRunningCommand() {}
  // Writes a line on the program's command line; false when it can't (no
  // drawing is open to take it, or the link has no command line).
  virtual bool printLine(QString const& text)
  {
    (void)text;
    return false;
  }

  // Makes the link that adopts the wrapper passed at connection.
  typedef jsApplicationLink* (*Factory)(vqApplication_c* application);
  static void setFactory(Factory factory);
  // The link adopting application, or null when no factory is set (the
  // client layer isn't there), in which case application is left alone.
  static jsApplicationLink* create(vqApplication_c* application);
};

#endif
