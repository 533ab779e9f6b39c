#pragma once
// OdDbEntityHyperlinkPE: the hyperlink of a drawing object, kept as the
// drawing format keeps it: extended data of the application "PE_URL"
// holding the address (1000), then a 1002 "{" group with the description
// and the sub-location (1000 each). One link per object.
#include "OdDbObject.h"
#include "OdString.h"

class ODKIT_API OdDbEntityHyperlinkPE
{
public:
  struct Link
  {
    OdString name;        // the address: a file, web page or e-mail link
    OdString description; // the text shown for the link
    OdString subLocation; // the named place inside the target
  };

  // The application name the links are filed under.
  static const OdString& appName();

  // True when the object carries "PE_URL" data.
  static bool hasHyperlink(const OdDbObject* object);
  // The object's link; false (link untouched) when it has none. Items
  // missing from the data read as empty texts.
  static bool getHyperlink(const OdDbObject* object, Link& link);
  // Replaces the object's link; the object must be open for write. The
  // application is registered in the object's drawing when missing.
  static void setHyperlink(OdDbObject* object, const Link& link);
  // Removes the object's link, if any; the object must be open for write.
  static void removeHyperlink(OdDbObject* object);
};
