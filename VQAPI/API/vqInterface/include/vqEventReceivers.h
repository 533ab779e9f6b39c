// Bases for receivers of application and command events in an add-in. They
// hold no state; every handler by default does nothing and answers true.
#ifndef VQEVENTRECEIVERS_H_INCLUDED
#define VQEVENTRECEIVERS_H_INCLUDED

#include <vqEnums.h>
#include <vqString.h>

// Used only through pointers here; a receiver that calls into the document must include its full
// definition.
class vqDocument_c;

// The handlers are virtual, so their declaration order fixes the vtable layout: reordering or
// inserting one breaks add-ins already built against this header.
class vqApplicationEvents_c
{
public:
  virtual ~vqApplicationEvents_c() = default;
  virtual bool FileNewNotify(vqDocument_c*) { return true; }
  virtual bool FileOpenPreNotify(vqString const&, vqDocumentOpenOption_e) { return true; }
  virtual bool FileOpenPostNotify(vqDocument_c*) { return true; }
  virtual bool DestroyNotify() { return true; }
  virtual bool ActiveDocumentChangedNotify() { return true; }
  virtual bool CommandPreNotify(vqString const&, vqDocument_c*) { return true; }
  virtual bool CommandPostNotify(vqString const&, vqDocument_c*) { return true; }
  virtual bool CommandCancelNotify(vqString const&, vqDocument_c*) { return true; }
  // Carries only the option's enum, not its value; an override declared with another enum type
  // would hide this handler instead of replacing it.
  virtual bool ApplicationOptionBoolChangeNotify(vqApplicationOptionBool_e) { return true; }
  virtual bool ApplicationOptionInt16ChangeNotify(vqApplicationOptionInt16_e) { return true; }
  virtual bool ApplicationOptionInt32ChangeNotify(vqApplicationOptionInt32_e) { return true; }
  virtual bool ApplicationOptionDoubleChangeNotify(vqApplicationOptionDouble_e) { return true; }
  virtual bool ApplicationOptionStringChangeNotify(vqApplicationOptionString_e) { return true; }
  virtual bool OnIdleNotify() { return true; }
};

class vqCommandEvents_c
{
public:
  virtual ~vqCommandEvents_c() = default;
  // Takes no argument, so one receiver shared by several commands cannot tell from the call which
  // ran.
  virtual bool ExecuteNotify() { return true; }
};

#endif
