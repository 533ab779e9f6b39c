#pragma once
// The application's XML settings file: three warning comments, then the root
// "settings" holding "group" elements for the inner steps of each key path
// and "setting" elements (attributes name, type, value) for the last step.
// Names keep the letters their keys give them, and are found without regard
// to case (the format is case-insensitive: keys differing only in case are
// one element, named as the first of them); a list's
// setting holds one child setting per element ("list_element_<i>"), and any
// other setting beneath it is a key of its own. Read, a list also stands as
// the keys of its elements, "list_element_<i>" for its element i.
//
// Beyond the plain form, three things keep files readable and values whole:
// a text that XML cannot hold is written as its UTF-16 code units (low byte
// first) in base64 with encoding="base64";
// a value whose text form would lose it (points, sizes, maps...) is written
// as a Qt data stream in base64 with encoding="qdatastream"; and the reader
// descends into a setting that has settings beneath it, so that a key holding
// both a value and sub-keys reads back whole.
#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class CJxXmlReader;
class QIODevice;

class CJxXmlSettingsFormat {
public:
  // The comment lines written at the top of every file (translated in the
  // context "XML-Warning", one blank before and after each).
  static QStringList GetXMLWarning();

  // Writes the map; false only when the device refused the bytes.
  static bool WriteXmlFile(QIODevice& device, const QSettings::SettingsMap& map);
  // Fills the map; false (and the map left empty) when the device holds no
  // well-formed document with the root element "settings", or holds what a
  // settings file never holds (a document type declaration, entities,
  // groups nested more than CJxXmlReader::kMaxDepth deep).
  static bool ReadXmlFile(QIODevice& device, QSettings::SettingsMap& map);

  // Whether every character of the text may stand in an XML document.
  static bool IsXmlText(const QString& text);

private:
  // Reads the element the reader stands on; parent is the path of the
  // element holding it, root marks the document element; spelt holds the
  // paths read so far by their lower-case form.
  static QVariant ReadElement(CJxXmlReader& reader, const QString& parent, bool root,
                              QSettings::SettingsMap& map, QHash<QString, QString>& spelt);
};
