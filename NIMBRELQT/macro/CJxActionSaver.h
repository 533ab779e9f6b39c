#pragma once
// The base of the records that macro files store (command, interaction,
// selection and property change records): their XML form, and the byte
// form in which a recorded result-buffer element travels inside it.
#include <CJxActionRecords.h>
#include <OdResBuf.h>
#include <QByteArray>

class QDomElement;

class CJxActionSaver {
public:
  virtual ~CJxActionSaver() = default;
  // Fills the given, still empty "action" element with the record.
  virtual bool SaveXML(QDomElement& element) = 0;
  // Fills the record from an "action" element.
  virtual bool LoadXML(QDomElement& element) = 0;

  // The byte form of the first element of the chain (its type code, then
  // its value for reals, angles, strings, 3D points, longs, shorts and
  // colours).
  static QByteArray ResBuf2ByteArray(OdSmartPtr<OdResBuf> chain);
  // The element back from its byte form; null for a type code the form
  // does not carry. Bytes missing at the end read as zero or empty text.
  static OdSmartPtr<OdResBuf> ByteArray2ResBuf(QByteArray& bytes);

  // The saver part of a record of a stored kind, or null.
  static CJxActionSaver* GetSaver(CJxActionRecord* record);
  // Writes the stored records of the list as "action" children of parent.
  static void SaveList(const CJxActionList& records, QDomElement& parent);
  // Reads the "action" records under parent (its first "action" descendant
  // and that one's "action" siblings) onto the end of the list. Counts the
  // records read in budget and stops, answering false, once it is spent.
  static bool LoadList(QDomElement& parent, CJxActionList& records, int& budget);
  // The records a file may hold in all, nested ones included.
  static const int kMaxRecords = 200000;

  // An attribute as a decimal integer; 0 when missing or no number.
  static int IntAttribute(const QDomElement& element, const QString& name);
  // An attribute's Base64 text decoded (characters outside the alphabet
  // are passed over).
  static QByteArray Base64Attribute(const QDomElement& element, const QString& name);
};

// A new element of the source's type filled from it (one element, not the
// chain behind it); null for a null source.
OdSmartPtr<OdResBuf> JxCopyResBufElement(const OdResBuf* source);
