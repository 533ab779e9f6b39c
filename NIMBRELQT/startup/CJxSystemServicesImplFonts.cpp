// The hub's list of available fonts.
#include "CJxProfileImpl.h"
#include "CJxSystemServicesImpl.h"
#include <CJxSystemFiles.h>
#include <CJxTTFDatabase.h>
#include <QDir>

// Builds the list in up to two passes: the *.shx file names from the current profile's font
// folders, folder by folder, then the family names of the TrueType catalogue. A type outside the
// three tested values gives an empty list, and a missing profile or catalogue only leaves its own
// part out.
OdArray<CJxString> CJxSystemServicesImpl::GetAvailableFonts(CJxSystemServices::_FontType type) const
{
  OdArray<CJxString> fonts;
  if (type != kAllFonts && type != kShapeFonts && type != kTrueTypeFonts)
    return fonts;
  if (type == kAllFonts || type == kShapeFonts) {
    CJxProfileImpl* profile = const_cast<CJxProfileManagerImpl&>(m_profileManager).ProfileGetCurrent();
    CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
    if (files)
      for (const CJxString& folder : files->GetFontsPath()) {
        QDir dir(folder.toQString());
        dir.setNameFilters({QStringLiteral("*.shx")});
        dir.setFilter(QDir::Files);  // name filters ignore case
        dir.setSorting(QDir::Name);
        // Bare file names without their folder, so a name present in two folders appears twice.
        for (const QString& name : dir.entryList())
          fonts.push_back(CJxString(name));
      }
  }
  if (type == kAllFonts || type == kTrueTypeFonts)
    if (CJxTTFDatabase* catalogue = CJxTTFDatabase::instance())
      for (const CJxString& family : catalogue->getFamilyNames())
        fonts.push_back(family);
  return fonts;
}
