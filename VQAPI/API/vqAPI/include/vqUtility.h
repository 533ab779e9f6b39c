#pragma once
// The API module's shared conversions: texts between Qt and the kit, open
// options and flags, code pages, the message folder and the recovery of a
// drawing file into the active document.
#include <vqEnums.h>
#include <OdString.h>
#include <OdTypes.h>
#include <QString>

class CJxString;
class vqAuditInfo;

class vqUtility
{
public:
  static OdString ConvertQStringToOdString(QString const& text);
  static QString ConvertOdStringToQString(OdString const& text);
  // The document manager's open flags for an open option: ReadOnly gives 2,
  // every other option 0.
  static unsigned long vqDocOpenOption2OpenFlags(vqDocumentOpenOption_e option);
  // Encoding when one is given, else ReadOnly when bit 1 of the flags is set,
  // else Default.
  static vqDocumentOpenOption_e OpenFlags2vqDocOpenOption(int flags, int encoding);
  // The kit's code page of an encoding: the same number.
  static OdCodePageId OpenCodePage(vqEncoding_e encoding);
  // The folder of the application's translation files ("messages" beside
  // the program); true.
  static bool GetMessageFolder(QString* folder);
  // Reads the drawing file with the kit's recovery into the active document,
  // the audit collecting what it finds: 5100, or -5001 without an active
  // document or when nothing could be read.
  static int DoRRecover(vqAuditInfo& audit, CJxString const& path);
};
