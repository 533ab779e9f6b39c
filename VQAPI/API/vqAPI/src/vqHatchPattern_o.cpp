/*
 * Reads and changes how a hatch is filled: pattern, solid or gradient, with angle, scale, spacing,
 * origin and style. Readers open the parent hatch through READ_HATCH and writers pass an action to
 * its changeHatch, so a missing parent gives 0. SetHatchOrSolidData has the kit's pattern manager
 * find the pattern lines before it touches the hatch, and for custom patterns it calls
 * LoadCustomPatterns ahead of that. LoadCustomPatterns keeps a process-wide record per folder,
 * guarded by a mutex, so the files of unchanged folders are not parsed again.
 */
#include "vqHatchPattern_o.h"
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include "vqHatch_o.h"
#include "vqUtility.h"
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdHatchPattern.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <map>

namespace {

// A name's position in this table is its gradient style value, for reading and for writing: style
// 3 is SPHERICAL and INVCURVED is style 8. Reordering the names would change the meaning of the
// styles callers pass in.
const wchar_t* const kGradientNames[] = {L"LINEAR",        L"CYLINDER",         L"INVCYLINDER",
                                         L"SPHERICAL",     L"INVSPHERICAL",     L"HEMISPHERICAL",
                                         L"INVHEMISPHERICAL", L"CURVED",        L"INVCURVED"};
const int kGradientCount = int(sizeof kGradientNames / sizeof kGradientNames[0]);
// Pattern files larger than this are passed over.
const qint64 kMostPatternFileBytes = 1 << 20;

OdHatchPatternManager* patternManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  OdDbHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host ? host->patternManager() : nullptr;
}

// The names of a folder's custom patterns, with what the folder's pattern
// files were when they were read.
struct FolderPatterns {
  QStringList signature;
  QStringList names;
};

// A folder's pattern files: name, size and time of each, in order.
QStringList folderSignature(QFileInfoList const& files)
{
  // A 1200-byte brick.pat gives "brick.pat|1200|" followed by its time in milliseconds. Adding,
  // removing, renaming or resizing a file changes the list, as does a new modification time.
  QStringList signature;
  for (QFileInfo const& f : files)
    signature << QStringLiteral("%1|%2|%3").arg(f.fileName()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
  return signature;
}

// Whether the file is one the pattern manager may read: a regular file of
// at most 1 MiB whose text is pattern definitions.
bool isPatternFile(QFileInfo const& info)
{
  if (!info.isFile() || info.size() > kMostPatternFileBytes)
    return false;
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // Reads up to one byte over the limit of 1048576, so a file that grew after the size test above
  // is still noticed and refused.
  const QByteArray text = file.read(kMostPatternFileBytes + 1);
  if (text.size() > kMostPatternFileBytes)
    return false;
  std::vector<std::pair<OdString, OdHatchPattern>> patterns;
  return OdHatchPatternManager::parsePatterns(text.toStdString(), patterns) && !patterns.empty();
}

// The kit names the predefined patterns with a leading "ACAD_"; only that
// prefix goes, so that a name of the drawing's own comes back as stored.
QString withoutKitPrefix(QString name)
{
  if (name.startsWith(QLatin1String("ACAD_")))
    name.remove(0, 5);
  return name;
}

// A pattern's name as scripts read it: without the kit's prefix and without
// the "_eng" that ends the imperial forms of the ISO patterns.
QString shownPatternName(QString const& stored)
{
  // "ACAD_ISO02W100_eng" loses its first 5 characters and then its last 4, giving "ISO02W100".
  // Both tests are case-sensitive.
  QString name = withoutKitPrefix(stored);
  if (name.endsWith(QLatin1String("_eng")))
    name.chop(4);
  return name;
}

} // namespace

vqHatchPattern_o::vqHatchPattern_o(vqHatch_o* parent)
{
  setVqType(vqHatchPatternType);
  if (parent)
    setVqParent(parent);
}

vqHatch_o* vqHatchPattern_o::hatchObject() { return dynamic_cast<vqHatch_o*>(getVqParent()); }

int vqHatchPattern_o::IsSame(vqHatchPattern* other) { return other == this; }

// Declares owner and h in the function that uses it and leaves that function with 0 when there is
// no hatch to read. It therefore fits functions that return a number, once per scope. The pointer
// h holds the hatch until the function returns.
#define READ_HATCH(h)                                                                                               \
  vqHatch_o* owner = hatchObject();                                                                                 \
  OdDbHatchPtr h = owner ? owner->hatch(false) : OdDbHatchPtr();                                                    \
  if (h.isNull())                                                                                                   \
    return 0;

int vqHatchPattern_o::get_Associative(bool* associative)
{
  if (!associative)
    return 0;
  READ_HATCH(h)
  *associative = h->associative();
  return 1;
}

int vqHatchPattern_o::DropAssociative()
{
  vqHatch_o* owner = hatchObject();
  return owner ? owner->changeHatch([](OdDbHatch& h) {
    h.setAssociative(false);
    return true;
  })
               : 0;
}

int vqHatchPattern_o::get_InternalRegionDetection(vqHatchPatternInternalRegionDetection_e* detection)
{
  if (!detection)
    return 0;
  READ_HATCH(h)
  const int style = int(h->hatchStyle());
  // Kit styles 0 to 2 map to enum values 1 to 3, so style 0 is returned as 1; a style outside that
  // range is a failure. put_InternalRegionDetection takes the 1 off again.
  if (style < 0 || style > 2)
    return 0;
  *detection = vqHatchPatternInternalRegionDetection_e(style + 1);
  return 1;
}

int vqHatchPattern_o::put_InternalRegionDetection(vqHatchPatternInternalRegionDetection_e detection)
{
  const int value = int(detection);
  vqHatch_o* owner = hatchObject();
  if (!owner || value < 1 || value > 3)
    return 0;
  return owner->changeHatch([&](OdDbHatch& h) {
    h.setHatchStyle(OdDbHatch::HatchStyle(value - 1));
    return true;
  });
}

int vqHatchPattern_o::GetOrigin(double* x, double* y)
{
  if (!x || !y)
    return 0;
  READ_HATCH(h)
  *x = h->originPoint().x;
  *y = h->originPoint().y;
  return 1;
}

int vqHatchPattern_o::SetOrigin(double x, double y)
{
  vqHatch_o* owner = hatchObject();
  return owner ? owner->changeHatch([&](OdDbHatch& h) {
    h.setOriginPoint(OdGePoint2d(x, y));
    return true;
  })
               : 0;
}

int vqHatchPattern_o::GetHatchOrSolidData(QString* name, double* angle, double* scale, vqHatchPatternType_e* type,
                                          double* spacing)
{
  // The outputs are written after the checks have passed, so a refused call, one on a gradient
  // fill included, leaves them as they were.
  if (!name || !angle || !scale || !type || !spacing)
    return 0;
  READ_HATCH(h)
  if (h->isGradient())
    return 0;
  *name = shownPatternName(vqUtility::ConvertOdStringToQString(h->patternName()));
  *angle = h->patternAngle();
  *scale = h->patternScale();
  *spacing = h->patternSpace();
  *type = vqHatchPatternType_e(int(h->patternType()));
  return 1;
}

int vqHatchPattern_o::GetGradientData(vqColor** color1, vqColor** color2, bool* centered, double* angle)
{
  if (!color1 || !color2 || !centered || !angle)
    return 0;
  *color1 = nullptr;
  *color2 = nullptr;
  READ_HATCH(h)
  if (!h->isGradient())
    return 0;
  OdArray<OdCmColor> colors;
  OdGeDoubleArray values;
  h->getGradientColors(colors, values);
  // Two colours are needed for the two outputs; if the gradient has more, the rest are not
  // reported.
  if (colors.size() < 2)
    return 0;
  // The application's, as its other new colours are.
  vqObject* app = vqApplication_o::GetVqApplication();
  *color1 = vqColor_o::MakeValue(colors[0], app);
  *color2 = vqColor_o::MakeValue(colors[1], app);
  *angle = h->gradientAngle();
  *centered = h->gradientShift() == 0.0;
  return 1;
}

int vqHatchPattern_o::SetHatchOrSolidData(QString const& patternName, double angle, double scale,
                                          vqHatchPatternType_e type, double spacing)
{
  // Written as a negated comparison so that NaN is refused along with 0 and negative scales.
  if (!(scale > 0))
    return 0;
  vqHatch_o* owner = hatchObject();
  if (!owner)
    return 0;
  // Opened for reading just to learn the measurement, and released before changeHatch changes the
  // same hatch.
  OdDbHatchPtr current = owner->hatch(false);
  if (current.isNull())
    return 0;
  // The drawing's measurement: the hatch's own drawing, else its document's.
  OdDbDatabase* db = current->database();
  if (!db)
    db = owner->GetJxDatabase();
  const int measurement = db ? int(db->getMEASUREMENT()) : 0;
  current.release();

  const int kind = int(type);
  // Puts back the prefix that reading takes off: "ISO02W100" becomes "ACAD_ISO02W100". A name that
  // already has the prefix does not start with "ISO", so it is not prefixed twice.
  const QString name = patternName.startsWith(QLatin1String("ISO"), Qt::CaseInsensitive)
                         ? QStringLiteral("ACAD_") + patternName
                         : patternName;
  const OdString kitName = vqUtility::ConvertQStringToOdString(name);
  const OdString userName =
    vqUtility::ConvertQStringToOdString(QCoreApplication::translate("vqHatchPattern_o", "user"));
  OdHatchPatternManager* manager = patternManager();
  if (!manager)
    return 0;
  // The support folders' custom patterns are loaded first; the pattern is
  // then whatever the manager finds of that name, there or elsewhere.
  if (kind == 2)
    LoadCustomPatterns(OdDb::MeasurementValue(measurement));
  // The pattern is found first: one the manager does not know changes nothing.
  OdHatchPattern lines;
  try {
    if (manager->retrievePattern(kind == 0 ? 0 : kind, kind == 0 ? userName : kitName, measurement, lines) != eOk)
      return 0;
  } catch (const OdError&) {
    return 0;
  }
  return owner->changeHatch([&](OdDbHatch& h) {
    // Set first, so that a hatch which was a gradient is a pattern hatch again before it is given
    // a pattern.
    h.setHatchObjectType(OdDbHatch::kHatchObject);
    if (kind == 0) {
      // A user-defined pattern takes its line distance from spacing, so the scale is fixed at 1.0
      // and the caller's scale goes unused.
      h.setPattern(OdDbHatch::kUserDefined, userName, angle, 1.0, lines, OdGePoint2d(0, 0));
      h.setPatternAngle(angle);
      h.setPatternSpace(spacing);
      h.setPatternDouble(false);
      return true;
    }
    h.setPattern(OdDbHatch::HatchPatternType(kind), kitName, angle, scale, lines, OdGePoint2d(0, 0));
    // Asked after setPattern, so it reflects the new pattern; a solid fill has no lines to turn.
    if (!h.isSolidFill())
      h.setPatternAngle(angle);
    return true;
  });
}

int vqHatchPattern_o::SetGradientData(vqColor* color1, vqColor* color2, bool centered, double angle)
{
  vqColor_o* first = dynamic_cast<vqColor_o*>(color1);
  vqColor_o* second = dynamic_cast<vqColor_o*>(color2);
  vqHatch_o* owner = hatchObject();
  if (!first || !second || !owner)
    return 0;
  const OdCmColor colors[2] = {first->GetOdColor(), second->GetOdColor()};
  const double values[2] = {0.0, 1.0};
  return owner->changeHatch([&](OdDbHatch& h) {
    h.setHatchObjectType(OdDbHatch::kGradientObject);
    // Resets the style to LINEAR whatever it was, so a caller wanting another style calls
    // SetGradientStyle afterwards.
    h.setGradient(OdDbHatch::kPreDefinedGradient, OdString(L"LINEAR"));
    h.setGradientColors(2, colors, values);
    // GetGradientData reads this back by testing for exactly 0.0, so a shift of 0.5 counts as not
    // centred.
    h.setGradientShift(centered ? 0.0 : 1.0);
    h.setGradientAngle(angle);
    return true;
  });
}

int vqHatchPattern_o::GetFillType(vqHatchFillType_e* type)
{
  if (!type)
    return 0;
  READ_HATCH(h)
  *type = h->isGradient() ? vqHatchFillType_Gradient : h->isSolidFill() ? vqHatchFillType_Solid : vqHatchFillType_Hatch;
  return 1;
}

int vqHatchPattern_o::GetGradientStyle(vqHatchGradientStyle_e* style)
{
  if (!style)
    return 0;
  READ_HATCH(h)
  const OdString name = h->gradientName();
  // A name outside the table leaves style as the caller set it while the result is still 1, so
  // callers should preset it.
  for (int i = 0; i < kGradientCount; ++i)
    if (name == OdString(kGradientNames[i])) {
      *style = vqHatchGradientStyle_e(i);
      break;
    }
  return 1;
}

int vqHatchPattern_o::SetGradientStyle(vqHatchGradientStyle_e style)
{
  vqHatch_o* owner = hatchObject();
  if (!owner)
    return 0;
  const int value = int(style);
  const OdString name = value >= 0 && value < kGradientCount ? OdString(kGradientNames[value]) : OdString();
  // Sets the gradient's type and name alone; the object type, colours, shift and angle are not set
  // here as they are in SetGradientData.
  return owner->changeHatch([&](OdDbHatch& h) {
    h.setGradient(OdDbHatch::kPreDefinedGradient, name);
    return true;
  });
}

int vqHatchPattern_o::get_Angle(double* angle)
{
  if (!angle)
    return 0;
  READ_HATCH(h)
  *angle = h->patternAngle();
  return 1;
}

int vqHatchPattern_o::put_Angle(double angle)
{
  vqHatch_o* owner = hatchObject();
  return owner ? owner->changeHatch([&](OdDbHatch& h) {
    h.setPatternAngle(angle);
    return true;
  })
               : 0;
}

int vqHatchPattern_o::get_Spacing(double* spacing)
{
  if (!spacing)
    return 0;
  READ_HATCH(h)
  *spacing = h->patternSpace();
  return 1;
}

int vqHatchPattern_o::put_Spacing(double spacing)
{
  vqHatch_o* owner = hatchObject();
  if (!owner || !(spacing > 0))
    return 0;
  return owner->changeHatch([&](OdDbHatch& h) {
    h.setPatternSpace(spacing);
    return true;
  });
}

// Returns the custom pattern names for the support folders without repeats. As a side effect it
// has the manager look up the patterns of new or changed folders, which SetHatchOrSolidData counts
// on before its own lookup.
QStringList vqHatchPattern_o::LoadCustomPatterns(OdDb::MeasurementValue measurement)
{
  // What each folder gave, by folder and measurement, kept while the
  // folder's pattern files stay as they were.
  static QMutex lock;
  static std::map<QString, FolderPatterns> known;
  QMutexLocker hold(&lock);

  QStringList names;
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  OdHatchPatternManager* manager = patternManager();
  if (!files || !manager)
    return names;
  for (CJxString const& entry : files->GetSupportPath()) {
    const QString folder = entry.toQString();
    if (folder.isEmpty())
      continue;
    const QFileInfoList patternFiles =
      QDir(folder).entryInfoList(QStringList() << QStringLiteral("*.pat"), QDir::Files | QDir::Readable);
    const QStringList signature = folderSignature(patternFiles);
    // Measurement 1 and folder "C:/lib/../pat" give "1|C:/pat", so different spellings of a folder
    // share an entry while each measurement keeps its own.
    const QString key = QStringLiteral("%1|%2").arg(int(measurement)).arg(QDir::cleanPath(folder));
    auto found = known.find(key);
    if (found != known.end() && found->second.signature == signature) {
      names << found->second.names;
      continue;
    }
    // A changed folder: what the manager read of it before is read anew.
    if (found != known.end())
      manager->clear();
    FolderPatterns read;
    read.signature = signature;
    for (QFileInfo const& info : patternFiles) {
      const QString base = info.completeBaseName();
      if (base.compare(QLatin1String("acad"), Qt::CaseInsensitive) == 0 ||
          base.compare(QLatin1String("acadiso"), Qt::CaseInsensitive) == 0 || !isPatternFile(info))
        continue;
      OdHatchPattern lines;
      try {
        // Asks for a pattern named like its file. The lookup is made for its effect on the
        // manager, whose names are collected below; the lines and the result code are not used.
        manager->retrievePattern(kOdCustomDefinedPattern, vqUtility::ConvertQStringToOdString(base), int(measurement),
                                 lines);
      } catch (const OdError&) {
        continue;
      }
    }
    OdArray<OdString> all;
    try {
      manager->retrievePatternNames(kOdCustomDefinedPattern, int(measurement), all);
    } catch (const OdError&) {
      all.clear();
    }
    for (OdString const& n : all)
      read.names << withoutKitPrefix(vqUtility::ConvertOdStringToQString(n));
    names << read.names;
    // Stored even when no names were found, so the folder is not read again until its signature
    // changes.
    known[key] = read;
  }
  // The manager is asked for its custom names as a whole, not by folder, so several folders can
  // yield the same name; the first occurrence stays.
  names.removeDuplicates();
  return names;
}
