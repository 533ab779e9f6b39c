#pragma once
// The API module's shared conversions: texts between Qt and the kit, open
// options and flags, code pages, the message folder and the recovery of a
// drawing file into the active document.
#include <vqEnums.h>
#include <OdResBuf.h>
#include <OdString.h>
#include <OdTypes.h>
#include <QList>
#include <QString>

class CJxString;
class vqAuditInfo;
class vqCustomData_o;
struct vqResBufTreeNode;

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

  // The item type of a result buffer by the value kind of its group code;
  // only an opening brace "{" of group 1002 opens nested data.
  static vqCustomDataType_e GetDataType(OdResBufPtr const& buffer);
  static bool CheckDataType(OdResBufPtr const& buffer, vqCustomDataType_e type);
  // A new custom-data value holding the chain's items (the first passed over
  // when skipFirst is set, as the application name of extended data); each
  // "{" ... "}" pair of group 1002 becomes a nested object.
  static vqCustomData_o* CreateTreeFromResBuf(OdResBufPtr const& chain, bool skipFirst);
  // A chain of copies of the items, nested objects between braces; null for
  // no items.
  static OdResBufPtr CreateResBufFromTree(QList<vqResBufTreeNode*> const* tree);
};
