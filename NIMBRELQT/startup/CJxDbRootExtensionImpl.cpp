/*
 * Answers font lookups from the shared catalogue, one giving a face's index in a collection file,
 * the other a font's path and completed descriptor. Both search with the descriptor as given, then
 * with an altered copy. Without a catalogue they return 0 and false.
 */
#include "CJxDbRootExtensionImpl.h"
#include <CJxTTFDatabase.h>
#include <QString>

namespace {
QString q(const OdString& s) { return QString::fromStdWString(s.str()); }

bool endsWithNoCase(const QString& name, const char* tail)
{
  return name.endsWith(QLatin1String(tail), Qt::CaseInsensitive);
}
} // namespace

int CJxDbRootExtensionImpl::getTTCFontIndex(const OdString& fileName, const OdTtfDescriptor& descriptor)
{
  const QString name = q(fileName);
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  if (name.size() < 4 || !endsWithNoCase(name, ".ttc") || !catalogue)
    return 0;
  const CJxString file(name);
  const CJxTTFStyle* style = catalogue->findByDescriptor(descriptor, true);
  if (style && style->isFromFile(file))
    return style->ttcIndex();
  OdTtfDescriptor inFile(descriptor);
  inFile.setFileName(fileName);
  style = catalogue->findByDescriptor(inFile, true);
  // The file is checked again because an index counts only within its own collection; a face from
  // another file gives 0.
  return style && style->isFromFile(file) ? style->ttcIndex() : 0;
}

bool CJxDbRootExtensionImpl::findTrueTypeFont(const OdTtfDescriptor& wanted, OdTtfDescriptor& found, OdString& path)
{
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  if (!catalogue)
    return false;
  // The found descriptor may be the wanted one itself.
  const bool byTypeface = !wanted.typeface().isEmpty();
  const CJxTTFStyle* style = catalogue->findByDescriptor(wanted, false);
  if (!style) {
    // A typeface that was asked for but not found fails here, without trying the file name.
    if (byTypeface || wanted.fileName().isEmpty())
      return false;
    const QString file = q(wanted.fileName());
    OdTtfDescriptor byName(wanted);
    if (!file.contains(QLatin1Char('.')))
      byName.setTypeFace(wanted.fileName());
    else if (endsWithNoCase(file, ".ttf") || endsWithNoCase(file, ".ttc"))
      byName.setTypeFace(OdString(file.left(file.size() - 4).toStdWString()));
    else
      return false;
    style = catalogue->findByDescriptor(byName, false);
    if (!style)
      return false;
  }
  // Output is written only from here on, so a failed lookup leaves found and path untouched.
  if (&found != &wanted)
    found = wanted;
  found.setFileName(OdString(style->fileName().str()));
  found.setTypeFace(OdString(style->typefaceName().str()));
  if (!byTypeface) {
    found.setBold(style->isBold());
    found.setItalic(style->isItalic());
    found.setPitchAndFamily(style->pitchAndFamily());
  }
  path = OdString(style->filePath().str());
  return true;
}
