// What the script server reads from its configuration file
// "vqJServerAddin.xml" in the add-in configuration folder: the request port
// (element "vqJServerAddin"), the handshake port and the shared text (element
// "vqJServerAuth"), each under addinmanager / vellmark / webservice.
//
// The file is read through the bounded reader of the kernel (no document
// type declarations, no entities, a bounded depth): a file it refuses, or
// one that is not well-formed, is reported (once, until it changes) and
// counts as no file, so the defaults hold. So does a file that others can
// change (JxAddinConfig::CanBeChangedByOthers: a link, a file its group or
// others may write, one of another user than the user or root).
#ifndef JSADDINCONFIG_H
#define JSADDINCONFIG_H

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class jsAddinConfig
{
public:
  // The add-in configuration folder with a trailing separator, in native
  // separators.
  static QString folder();
  // The port attribute of the last element of that name in document order
  // (within one "webservice" element only its first counts); a missing or
  // non-numeric attribute gives 0. defaultPort when the file can't be read,
  // isn't well-formed, its root isn't exactly "addinmanager" or no such
  // element exists.
  static int readPort(QString const& folder, QString const& element, int defaultPort);
  // The "sharedText" attribute of that same "vqJServerAuth" element; the
  // built-in text when it is missing or empty.
  static QString readSharedText(QString const& folder);
  // vqJServerAddin.xml of the folder as a document; a null document when
  // there is no such regular file or it does not read.
  static QDomDocument readDocument(QString const& folder);

private:
  // The deciding element as above, or a null element.
  static QDomElement findElement(QString const& folder, QString const& element);
};

#endif
