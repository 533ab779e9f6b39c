#pragma once
// The application's root extension: vetoes of a starting command through
// the application's editor reactors, and the log of the kit's errors
// ("tolvane_exceptions.log" in the profile's temporary folder, written
// while bit 0x40 of DEBUGMODE is set).
#include <CJxRootExtension.h>
#include <QString>

class CJxRootExtensionImpl : public CJxRootExtension {
public:
  // CJxEditor::IsVeto of the reactors: whether an editor reactor asked for
  // a veto; every editor reactor's flags are cleared.
  bool IsVeto(const OdRxObjectPtrArray& reactors) override;
  // CJxEditor::AllowVeto of the reactors; true.
  bool AllowVeto(const OdRxObjectPtrArray& reactors) override;
  // An error with a code other than 0: its description to the text form.
  void ExceptionCallback(const OdError* error, const OdString* file, const OdString* line) override;
  // One line appended to the log: the local date and time (Qt's text
  // form), "\tFile <file>" and "\tLine <line>" when given, a tab, the
  // message, a newline; in the local 8-bit encoding. Nothing without a
  // message, while bit 0x40 of DEBUGMODE is clear, or without a profile's
  // temporary folder; the file is the user's alone (created 0600), never
  // written through a link, and a file that cannot be opened loses the line.
  void ExceptionCallback(const OdString* message, const OdString* file, const OdString* line) override;

  // The line the log takes for the message (its date and time now).
  static QByteArray LogLine(const OdString& message, const OdString* file, const OdString* line);
  // The log's path: the profile's temporary folder and the log's name;
  // empty when there is no such folder.
  static QString LogPath();
};
