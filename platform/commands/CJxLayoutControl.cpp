/*
 * Manages a drawing's sheets: gives a layout without viewports its first ones, checks and changes
 * sheet names, and switches the current layout. Rename runs CheckSheetName before it touches the
 * drawing, then brings the plot setup assignments and the action recording in line with the new
 * name. The print configuration switch and its settings callback are global to the process and
 * shared by all drawings.
 */
#include "CJxLayoutControl.h"
#include <CJxActionRecorder.h>
#include <CJxActionRecords.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxDatabase.h>
#include <CJxUserIO.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbPaperViewport.h>
#include <OdDbViewport.h>
#include <OdGePoint3d.h>
#include <CJxMessageBox.h>
#include <CJxPlotSettingsBase.h>
#include <OdDbLayoutManager.h>
#include <JxPaperProperties.h>
#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
bool g_printConfigurations = false;
CJxLayoutControl::LayoutSettings g_layoutSettings = nullptr;
} // namespace

void CJxLayoutControl::SetFeaturePrintConfigurations(bool enabled, LayoutSettings settings)
{
  g_printConfigurations = enabled;
  g_layoutSettings = settings;
}

bool CJxLayoutControl::IsFeaturePrintConfigurations() { return g_printConfigurations; }

QString CJxLayoutControl::LayoutSettingsOf(const QString& sheet)
{
  // Without a callback, each sheet has an empty setting.
  return g_layoutSettings ? g_layoutSettings(sheet) : QString();
}

OdDbObjectId CJxLayoutControl::FixEmptyLayout(const CJxString& name, CJxDatabase* drawing, bool, int* status)
{
  auto answer = [status](int code) {
    if (status)
      *status = code;
  };
  const OdDbObjectId layoutId = drawing ? drawing->findLayoutNamed(name.toOdString()) : OdDbObjectId();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForRead).get());
  if (layout.isNull()) {
    answer(-5001);
    return OdDbObjectId();
  }
  // Set as soon as the layout is found, even if nothing is added afterwards; only the returned id
  // tells whether a viewport was made.
  answer(5100);
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  // Model space and sheets that already have a viewport are left alone, so a second call adds
  // nothing. The test must come before the paper viewport is added below.
  if (blockId.isNull() || blockId == drawing->getModelSpaceId() || !layout->getViewportArray().isEmpty())
    return OdDbObjectId();
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
  if (sheet.isNull())
    return OdDbObjectId();
  // First the sheet's paper (the viewport numbered 1), which the sheet
  // shows and names as its active viewport, as a sheet read with its
  // page set up has; then the viewport onto the model.
  const OdDbObjectId paperId = odDbAddPaperViewport(drawing, sheet.get(), *layout);
  if (layout->activeViewportId().isNull()) {
    // The layout was opened for reading and needs write access for this one change.
    layout->upgradeOpen();
    layout->setActiveViewportId(paperId);
  }

  // The sheet: the printable area of its paper as it prints (turned by
  // the plot's rotation), else the layout's limits, else 12 by 9 units.
  OdArray<OdGePoint3d> paper, printable;
  GetPaperProperties(layout.get(), paper, printable);
  OdGePoint2d low = layout->getLimMin(), high = layout->getLimMax();
  // Corners 0 and 2 are opposite ones, so they span the rectangle.
  if (printable.size() == 4) {
    low = OdGePoint2d(printable[0].x, printable[0].y);
    high = OdGePoint2d(printable[2].x, printable[2].y);
  } else if (!(high.x > low.x && high.y > low.y)) {
    low = OdGePoint2d(0, 0);
    high = OdGePoint2d(12, 9);
  }
  const double width = high.x - low.x, height = high.y - low.y;
  // The margin is 5 percent of the shorter side: a sheet of 12 by 9 gets 0.45, which leaves a
  // viewport of 11.1 by 8.1.
  const double margin = 0.05 * std::min(width, height);
  // The model's extents; a drawing that leaves them unset (as many files
  // do) has them measured.
  OdGePoint3d modelLow = drawing->getEXTMIN(), modelHigh = drawing->getEXTMAX();
  // Written as a negated test so that undefined coordinates count as unset too, not only a maximum
  // below the minimum.
  if (!(modelHigh.x >= modelLow.x && modelHigh.y >= modelLow.y)) {
    drawing->updateExt(true);
    modelLow = drawing->getEXTMIN();
    modelHigh = drawing->getEXTMAX();
  }
  const bool modelEmpty = !(modelHigh.x >= modelLow.x && modelHigh.y >= modelLow.y);
  if (modelEmpty) {
    // With nothing to show, the view takes the sheet's own size, which keeps the scale computed
    // below finite.
    modelLow = OdGePoint3d(0, 0, 0);
    modelHigh = OdGePoint3d(width, height, 0);
  }
  const double innerWidth = width - 2 * margin, innerHeight = height - 2 * margin;
  // The view holds the model's extents at the viewport's aspect, with a
  // little room about them so that nothing lies on the viewport's edge.
  const double modelWidth = std::max(modelHigh.x - modelLow.x, 1e-9), modelHeight = std::max(modelHigh.y - modelLow.y, 1e-9);
  // Takes the height that fits both directions. A model of 100 by 20 in a viewport of 11.1 by 8.1
  // needs max(20, 72.97), times 1.02 about 74.43, which shows a width of 102.
  const double viewHeight = std::max(modelHeight, modelWidth * innerHeight / innerWidth) * (modelEmpty ? 1 : 1.02);

  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setCenterPoint(OdGePoint3d(low.x + width / 2, low.y + height / 2, 0));
  viewport->setWidth(innerWidth);
  viewport->setHeight(innerHeight);
  viewport->setViewCenter(OdGePoint2d((modelLow.x + modelHigh.x) / 2, (modelLow.y + modelHigh.y) / 2));
  viewport->setViewHeight(viewHeight);
  viewport->setOn();
  return sheet->appendOdDbEntity(viewport.get());
}

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxLayoutControl", text); }
}

// Returns the reason for a refusal, or an empty string when the name is accepted. Without a
// drawing only the spelling is checked, not whether the name is taken.
QString CJxLayoutControl::CheckSheetName(OdDbDatabase* drawing, const QString& name, const QString& self)
{
  if (name.isEmpty())
    return tr("A sheet name cannot be empty.");
  if (name.size() > 255)
    return tr("A sheet name can have at most 255 characters.");
  static const QString kRefused = QStringLiteral("<>/\\\":;?*|,=");
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control || kRefused.contains(c))
      return tr("A sheet name cannot contain control characters or any of <>/\\\":;?*|,=");
  if (!drawing)
    return QString();
  const OdDbObjectId other = drawing->findLayoutNamed(OdString(name.toStdWString()));
  if (!other.isNull()) {
    // A match with the sheet's own layout is no clash, so keeping a name is accepted. With self
    // empty the own id is null and any layout found refuses the name.
    const OdDbObjectId own = self.isEmpty() ? OdDbObjectId() : drawing->findLayoutNamed(OdString(self.toStdWString()));
    if (other != own)
      return tr("A layout named %1 exists already.").arg(name);
  }
  return QString();
}

// Any refusal is shown in a warning box and gives false, with the plot setups and the recording
// untouched.
bool CJxLayoutControl::Rename(CJxDatabase* drawing, const CJxString& oldName, const CJxString& newName)
{
  const QString from = oldName.toQString(), to = newName.toQString();
  QString refusal = drawing ? CheckSheetName(drawing, to, from) : tr("There is no drawing.");
  // A null drawing has already filled the refusal, so neither this test nor the rename below
  // reaches the pointer.
  if (refusal.isEmpty() && drawing->findLayoutNamed(oldName.toOdString()).isNull())
    refusal = tr("There is no sheet named %1.").arg(from);
  if (refusal.isEmpty()) {
    const OdResult res = odDbLayoutManager()->renameLayout(oldName.toOdString(), newName.toOdString(), drawing);
    if (res == eInvalidInput)
      refusal = tr("The model layout cannot be renamed.");
    else if (res != eOk)
      refusal = tr("The sheet %1 could not be renamed.").arg(from);
  }
  if (!refusal.isEmpty()) {
    CJxMessageBox::warning(QApplication::activeWindow(), QCoreApplication::applicationName(), refusal);
    return false;
  }
  QMap<QString, QString>& assignments = CJxPlotSettingsBase_sheet2plotsettings();
  if (assignments.contains(from)) {
    // The setup leaves the old name in any case, as that sheet is gone; it passes to the new name
    // only when copying plot settings is enabled.
    const QString setup = assignments.take(from);
    if (CJxPlotSettingsBase_isCopyPlotSettingsEnabled())
      assignments.insert(to, setup);
    CJxPlotSettingsBase_save();
    CJxPlotSettingsBase_update();
  }
  // A detailed recording of the drawing notes the rename.
  CJxDocument* document = GetJxSystemServices() ? ACTIVE_DOCUMENT() : nullptr;
  // The recorder belongs to the active document, so a rename in any other drawing is not recorded
  // there.
  CJxActionRecorder* recorder = document && document->GetJxDatabase() == drawing ? document->GetActionRecorder() : nullptr;
  if (from != to && recorder && recorder->IsRecording() && recorder->IsDetailed())
    recorder->OnCustomAction(13, {CJxCustomActionData(oldName), CJxCustomActionData(newName)});
  return true;
}

// An unknown name gives false, with a message only if complain is set and there is an io to write
// to.
bool CJxLayoutControl::DoActivate(CJxUserIO* io, CJxDatabase* drawing, const CJxString& name, bool complain)
{
  if (!drawing)
    return false;
  const OdDbObjectId layoutId = drawing->findLayoutNamed(name.toOdString());
  if (layoutId.isNull()) {
    if (complain && io)
      io->putString(CJxString(QCoreApplication::translate("CJxLayoutControl", "\nThere is no layout named %1.")
                                .arg(name.toQString()))
                      .toOdString());
    return false;
  }
  // Skipped for the layout that is already current, which still counts as success.
  if (drawing->currentLayoutId() != layoutId)
    odDbLayoutManager()->setCurrentLayout(name.toOdString(), drawing);
  // The result is read back from the drawing, so a switch that did not take effect gives false.
  return drawing->currentLayoutId() == layoutId;
}
