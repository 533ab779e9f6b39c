// The host services' font mapping: which file stands for a font name, and
// which font stands in for one the kit cannot load. The font map lasts as
// long as the host services, so a missing font is announced (and asked of
// the user) at most once per name while the application runs.
#include "CJxHostAppServicesImpl.h"
#include <CJxDlgFontStyle.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxTTFDatabase.h>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

namespace {

// Answers the kit's font questions from one map of substitutes, keyed by upper-cased font name.
// getPreferableFont and getSubstituteFont consult that map first; after it the former tries font
// files and the kit's own answer, the latter the alternate-font variables and then the user.
// mapFontFile records what getSubstituteFont settles on, so a later request for the same name ends
// at the map. A second cache keeps the results of font type checks.
CJxString upper(const CJxString& name) { return CJxString(name.toQString().toUpper()); }

// An empty result means not found, and it is also the answer while there are no system services.
CJxString findFontFile(const CJxString& name)
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->FindFile(name, false, nullptr, int(OdDbBaseHostAppServices::kFontFile)) : CJxString();
}

bool onApplicationThread()
{
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

} // namespace

OdString CJxHostAppServicesImpl::getAlternateFontName() const { return getFONTALT(); }

OdString CJxHostAppServicesImpl::getFontMapFileName() const
{
  const OdString name = getFONTMAP();
  if (name.isEmpty())
    return OdString();
  // findFile is not const but this override has to be, hence the cast.
  return const_cast<CJxHostAppServicesImpl*>(this)->findFile(name, nullptr, kFontMapFile);
}

// An entry whose substitute is empty still counts as found: the result is true with mappedName
// empty, and callers stop searching. Only with askKit is the kit consulted, for TrueType, SHX and
// big font in that order, and the first non-empty answer wins.
bool CJxHostAppServicesImpl::getMappedFont(const CJxString& fontName, CJxString& mappedName, bool askKit)
{
  if (fontName.empty())
    return false;
  const auto it = m_fontMap.find(upper(fontName));
  if (it != m_fontMap.end()) {
    mappedName = it->second;
    return true;
  }
  if (!askKit)
    return false;
  for (OdFontType type : {kFontTypeTrueType, kFontTypeShx, kFontTypeBig}) {
    // The qualified call goes to the base class, so this class's own override is not entered.
    const OdString answer = OdDbHostAppServices::getPreferableFont(fontName.toOdString(), type);
    if (!answer.isEmpty()) {
      mappedName = CJxString(answer);
      return true;
    }
  }
  return false;
}

OdString CJxHostAppServicesImpl::mapFontFile(const CJxString& fontName, const CJxString& substitute)
{
  // Recorded before the thread check, so a substitute settled on another thread is remembered even
  // though no line is written for it. Assignment replaces an earlier entry.
  m_fontMap[upper(fontName)] = substitute;
  CJxSystemServices* services = GetJxSystemServices();
  if (!services || !onApplicationThread())
    return substitute.toOdString();
  if (!substitute.empty()) {
    const QString line = QCoreApplication::translate("CJxHostAppServices", "Substituting [%1] for [%2]")
                           .arg(substitute.toQString(), fontName.toQString());
    // The command window reads rich text; font names are plain.
    services->WriteLine(CJxString(line.toHtmlEscaped()), nullptr);
  }
  return substitute.toOdString();
}

CJxUtils::ErrorType::Type CJxHostAppServicesImpl::ValidateFontTypeCached(OdFontType type, const CJxString& path)
{
  const FontTypeKey key{type, path};
  const auto it = m_fontTypes.find(key);
  if (it != m_fontTypes.end())
    return it->second;
  const CJxUtils::ErrorType::Type result = CJxUtils::ValidateFontType(type, path);
  // Failed checks are cached like successful ones, so a file that changes on disk later keeps its
  // first result.
  m_fontTypes.emplace(key, result);
  return result;
}

OdString CJxHostAppServicesImpl::getPreferableFont(const OdString& fontName, OdFontType fontType)
{
  if (fontName.isEmpty())
    return getSubstituteFont(fontName, fontType);
  CJxString substitute;
  if (getMappedFont(CJxString(fontName), substitute, false))
    return substitute.toOdString();
  if (fontType == kFontTypeTrueType)
    return OdString();

  // Only the file name is kept, since the search below supplies the folder: "fonts/romans"
  // requested as SHX becomes "romans.shx", while "a.b.ttf" keeps its name because completeBaseName
  // cuts only the last suffix.
  const QFileInfo requested(CJxString(fontName).toQString());
  QString suffix = requested.suffix();
  QString fileName = requested.completeBaseName();
  if (!suffix.isEmpty())
    fileName += QLatin1Char('.') + suffix;
  else if (fontType == kFontTypeShx || fontType == kFontTypeShape || fontType == kFontTypeBig) {
    suffix = QStringLiteral("shx");
    fileName += QLatin1String(".shx");
  }

  CJxString result = findFontFile(CJxString(fileName));
  if (result.empty()) {
    result = CJxString(OdDbHostAppServices::getPreferableFont(CJxString(fileName).toOdString(), fontType));
    // For SHX and big fonts the kit's answer counts only if its file can be found and passes the
    // type check; for other types it is taken as it is.
    if ((fontType == kFontTypeShx || fontType == kFontTypeBig) && !result.empty()) {
      const CJxString path = findFontFile(result);
      if (path.empty() || ValidateFontTypeCached(fontType, path) != CJxUtils::ErrorType::kOk)
        result = CJxString();
    }
  } else if (fontType == kFontTypeShx && (suffix.compare(QLatin1String("ttf"), Qt::CaseInsensitive) == 0 ||
                                          suffix.compare(QLatin1String("ttc"), Qt::CaseInsensitive) == 0)) {
    // A TrueType file cannot serve an SHX request, so the name counts as not found although its
    // file exists.
    result = CJxString();
  }
  if (result.empty())
    return OdString();
  return CJxString(QFileInfo(result.toQString()).fileName()).toOdString();
}

OdString CJxHostAppServicesImpl::getSubstituteFont(const OdString& fontName, OdFontType fontType)
{
  const CJxString name(fontName);
  CJxString substitute;
  if (getMappedFont(name, substitute, false))
    return substitute.toOdString();
  if (CJxTTFDatabase* catalogue = CJxTTFDatabase::instance())
    if (catalogue->getFamily(name))
      return OdString();
  if (fontType == kFontTypeShx &&
      (name.equalNoCase(CJxString(L"gdt")) || name.equalNoCase(CJxString(L"gdt.shx"))))
    return OdString();

  CJxString alternative;
  switch (fontType) {
  case kFontTypeShx:
  case kFontTypeTrueType:
    alternative = CJxString(getFONTALT());
    break;
  case kFontTypeBig:
    alternative = CJxString(getBIGFONTALT());
    break;
  case kFontTypeShape:
    alternative = CJxString(getSHAPEALT());
    break;
  default:
    break;
  }
  if (!alternative.empty()) {
    CJxString path = findFontFile(alternative);
    // The alternative may be a font name rather than a file name. If it resolves, the style's file
    // is what gets checked below, while the resolved name is what gets recorded.
    if (path.empty() && (fontType == kFontTypeShx || fontType == kFontTypeTrueType)) {
      const CJxTTFStyle* style = nullptr;
      CJxString resolved;
      if (CJxUtils::ResolveFontName(alternative, style, resolved, nullptr)) {
        alternative = resolved;
        path = style ? style->filePath() : resolved;
      }
    }
    // The check uses the type that was requested, so an alternative that exists but fails for that
    // type falls through to the dialog.
    if (!path.empty() && ValidateFontTypeCached(fontType, path) == CJxUtils::ErrorType::kOk)
      return mapFontFile(name, alternative);
  }
  if (fontType == kFontTypeUnknown)
    return OdString();
  // A missing font of any known kind (TrueType, SHX, shape or big font) is
  // asked about.

  const QWidget* modal = QApplication::activeModalWidget();
  const bool batchPlot = modal && modal->objectName() == QLatin1String("CJxDlgBatchPlot");
  // The dialog is a widget and may only run on the application's thread; in the other cases the
  // name goes straight to the empty entry at the end.
  if (!batchPlot && !m_startedHidden && !CJxMessageBox::isHeadless() && onApplicationThread()) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    // exec runs its own event loop, in which the parent frame may be destroyed and take the dialog
    // with it. The QPointer then turns null, the choice reads as empty and the delete does
    // nothing.
    QPointer<CJxDlgFontStyle> dialog = new CJxDlgFontStyle(fontType, name, frame ? frame->GetQWidget() : nullptr);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const CJxString chosen = dialog ? dialog->GetFont() : CJxString();
    delete dialog.data();
    if (accepted && !chosen.empty())
      return mapFontFile(name, chosen);
  }
  // A cancelled or skipped question is recorded as an empty substitute, which getMappedFont
  // reports as found, so the next request for this name returns at the top without asking.
  return mapFontFile(name, CJxString());
}

bool CJxHostAppServicesImpl::ttfFileNameByDescriptor(const OdTtfDescriptor& descriptor, OdString& fileName)
{
  const CJxTTFDatabase* fonts = CJxTTFDatabase::instance();
  // A missing font table is treated like a descriptor without a match.
  const CJxTTFStyle* style = fonts ? fonts->findByDescriptor(descriptor, false) : nullptr;
  if (!style)
    return false;
  fileName = OdString(style->fileName().str());
  return true;
}
