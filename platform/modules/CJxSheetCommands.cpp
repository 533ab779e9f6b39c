/*
 * Runs the sheet commands on the drawing of the command's document. The two option commands both
 * end in runOption, one with the answer as it was typed, the other after turning short forms into
 * full option names. runOption asks for the operands, checks names through isSheet and
 * nameAllowed, and then has the layout manager make the change. Preview and print meet in
 * printSheet, which works on a copy of the layout's page setup. The command objects are static and
 * are registered by address, so JxUnregisterSheetCommands must run before this module goes away.
 */
#include "CJxSheetCommands.h"
#include "JxModuleCommand.h"
#include <CJxCommandContext.h>
#include <CJxCommandPlotBase.h>
#include <CJxPlPlotConfig.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxLayoutControl.h>
#include <CJxPlPreviewEngine.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdDbIdMapping.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
#include <OdDbLayoutManager.h>
#include <OdDbPlotSettings.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace {

const wchar_t* const kGroup = L"JXSHEETS";

QString tr(const char* text) { return QCoreApplication::translate("CJxSheetCommands", text); }
// Text is QString inside this file and OdString at the drawing library's calls; od and qs convert
// at that border, through wide strings, so names outside Latin-1 survive.
OdString od(const QString& s) { return OdString(s.toStdWString()); }
QString qs(const OdString& s) { return QString::fromStdWString(std::wstring(s.c_str())); }

// Throws eNoDatabase instead of returning null, so the commands can use the result without a test.
// The cast gives null for a context of another type, which ends in the same error.
OdDbDatabase* databaseOf(OdEdCommandContext* ctx)
{
  auto* context = dynamic_cast<CJxCommandContext*>(ctx);
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  OdDbDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database)
    throw OdError(eNoDatabase);
  return database;
}

// Returns a reference, so a context without user input has to end in an exception; say and ask
// both rely on that and test nothing themselves.
OdEdUserIO& io(OdEdCommandContext* ctx)
{
  OdEdUserIO* userIO = ctx ? ctx->userIO() : nullptr;
  if (!userIO)
    throw OdError(eNotApplicable);
  return *userIO;
}

// Each message and prompt a line of its own.
void say(OdEdCommandContext* ctx, const QString& text) { io(ctx).putString(od(QLatin1Char('\n') + text)); }
QString ask(OdEdCommandContext* ctx, const QString& prompt) { return qs(io(ctx).getString(od(QLatin1Char('\n') + prompt))); }

// A position typed as decimal text; 0 for anything else.
int positionOf(const QString& text)
{
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// A sheet of the name (not the model's), else a message and false.
bool isSheet(OdEdCommandContext* ctx, OdDbDatabase* db, const QString& name)
{
  // An unknown name gives a null pointer here, and so does an object that is no layout; both get
  // the first message.
  OdDbLayoutPtr layout = OdDbLayout::cast(db->findLayoutNamed(od(name)).openObject().get());
  if (layout.isNull()) {
    say(ctx, tr("There is no sheet named %1.").arg(name));
    return false;
  }
  // The model has a layout too, found by name like the others. It is told apart by its block, not
  // by its name.
  if (layout->getBlockTableRecordId() == db->getModelSpaceId()) {
    say(ctx, tr("The model layout is no sheet."));
    return false;
  }
  return true;
}

// Puts the refusal text of CheckSheetName on the command line; an empty text means that the name
// may be used. For a rename, self is the sheet's present name; for a new sheet or a copy it stays
// empty.
bool nameAllowed(OdEdCommandContext* ctx, OdDbDatabase* db, const QString& name, const QString& self = QString())
{
  const QString refusal = CJxLayoutControl::CheckSheetName(db, name, self);
  if (!refusal.isEmpty())
    say(ctx, refusal);
  return refusal.isEmpty();
}

// Declared ahead because sheetControl and sheetTyped, which call it, stand before its definition.
void runOption(OdEdCommandContext* ctx, OdDbDatabase* db, QString option);

// A new sheet made after the first sheet (in tab order) of a template
// drawing: its page setup and what is drawn on it, but its paper (its
// viewport number 1), which the new sheet has of its own: that takes the
// frame and the view of the template's. The template is read first:
// a file that is no drawing, or has no sheet, leaves this drawing as it was.
bool sheetFromTemplate(OdEdCommandContext* ctx, OdDbDatabase* db, const QString& name, const QString& file)
{
  const QFileInfo info(file);
  OdDbHostAppServices* host = odDbHostServicesOf(db);
  OdDbDatabasePtr source;
  if (info.isFile() && host) {
    try {
      // The qualified name calls the base class's own readFile, even where the host's class
      // overrides it. An exception leaves source null, so an unreadable file gets the same message
      // as a missing one.
      source = host->OdDbHostAppServices::readFile(od(info.absoluteFilePath()));
    } catch (const OdError&) {
    }
  }
  if (source.isNull()) {
    say(ctx, tr("%1 is no template drawing that can be read.").arg(file));
    return false;
  }
  OdDbLayoutPtr from;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(source->getLayoutDictionaryId().openObject().get());
  // A template without a layout dictionary gives a null iterator, the loop does not run, and from
  // stays null, which is reported below as having no sheet.
  for (OdDbDictionaryIteratorPtr it = layouts.isNull() ? OdDbDictionaryIteratorPtr() : layouts->newIterator();
       !it.isNull() && !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
    // Keeps the lowest tab order seen so far: sheets met with orders 3, 1 and 2 leave the one with
    // 1. On equal orders the sheet met first stays.
    if (!layout.isNull() && layout->getBlockTableRecordId() != source->getModelSpaceId() &&
        (from.isNull() || layout->getTabOrder() < from->getTabOrder()))
      from = layout;
  }
  if (from.isNull()) {
    say(ctx, tr("%1 has no sheet.").arg(file));
    return false;
  }
  // From here on this drawing changes, so the checks of the template have to stay above. layoutId
  // is the new layout and blockId its block, which receives the clones at the end.
  OdDbObjectId layoutId, blockId;
  if (odDbLayoutManager()->createLayout(od(name), db, &layoutId, &blockId) != eOk)
    return false;
  {
    // The braces end the write access to the new layout before it is opened again for reading
    // below.
    OdDbLayoutPtr to = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
    // Device, paper size, margins, units and rotation are copied one by one instead of with
    // copyFrom, so the new layout keeps its own name and its own block.
    to->setPlotCfgName(from->getPlotCfgName());
    to->setCanonicalMediaName(from->getCanonicalMediaName());
    double width = 0, height = 0, left = 0, bottom = 0, right = 0, top = 0;
    from->getPlotPaperSize(width, height);
    to->setPlotPaperSize(width, height);
    from->getPlotPaperMargins(left, bottom, right, top);
    to->setPlotPaperMargins(left, bottom, right, top);
    to->setPlotPaperUnits(from->plotPaperUnits());
    to->setPlotRotation(from->plotRotation());
  }
  const OdDbObjectId templatePaper = from->overallVportId();
  {
    // Inside these braces source is the template's paper viewport and hides the template database
    // of the same name; after them source is the database again.
    OdDbViewportPtr source = OdDbViewport::cast(templatePaper.openObject().get());
    OdDbLayoutPtr to = OdDbLayout::cast(layoutId.openObject().get());
    OdDbViewportPtr paper = OdDbViewport::cast(to->overallVportId().openObject(OdDb::kForWrite).get());
    // Either pointer may be null, for instance when the template's sheet has no paper viewport;
    // the new sheet then keeps the frame and view it was created with.
    if (!source.isNull() && !paper.isNull()) {
      paper->setCenterPoint(source->centerPoint());
      paper->setWidth(source->width());
      paper->setHeight(source->height());
      paper->setViewCenter(source->viewCenter());
      paper->setViewHeight(source->viewHeight());
    }
  }
  // The paper viewport is left out of the list because the new sheet already has one; cloning it
  // would put a second into the block.
  OdDbObjectIdArray drawn;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(from->getBlockTableRecordId().openObject().get());
  for (OdDbObjectIteratorPtr it = block.isNull() ? OdDbObjectIteratorPtr() : block->newIterator();
       !it.isNull() && !it->done(); it->step())
    if (it->objectId() != templatePaper)
      drawn.append(it->objectId());
  if (!drawn.isEmpty()) {
    OdDbIdMapping mapping;
    // Called on the template, the database the objects come from, with the new sheet's block as
    // the owner of the copies. kDrcIgnore keeps this drawing's own definition where a layer or
    // style of the same name exists in both.
    source->wblockCloneObjects(drawn, blockId, mapping, OdDb::kDrcIgnore, false);
  }
  return true;
}

void sheetControl(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = databaseOf(ctx);
  // The answer goes on untouched, since runOption trims it, drops leading underscores and ignores
  // case itself.
  runOption(ctx, db, ask(ctx, tr("Enter a sheet option [Activate/New/Template/Delete/Rename/Taborder/Copy]")));
}

// The typed sheet command: the options by their short forms too (C, D, N,
// R, S for making current, T for a template), their operands as
// SHEET_CONTROL takes them.
void sheetTyped(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = databaseOf(ctx);
  QString option = ask(ctx, tr("Enter a sheet option [Copy/Delete/New/Template/Rename/Set/Taborder]")).trimmed();
  // The underscore has to go before the table is searched: "_r" becomes "R" and then "RENAME". The
  // same step in runOption would come too late for the short forms.
  while (option.startsWith(QLatin1Char('_')))
    option.remove(0, 1);
  option = option.toUpper();
  // SET is listed because the prompt offers Set while runOption knows the option as ACTIVATE only.
  // No full option name equals a short form, so the loop can run on after a match without
  // replacing the option twice. Full names and unknown words pass through unchanged.
  static const struct {
    const char* shortForm;
    const char* option;
  } forms[] = {{"C", "COPY"}, {"D", "DELETE"}, {"N", "NEW"}, {"T", "TEMPLATE"},
               {"R", "RENAME"}, {"S", "ACTIVATE"}, {"SET", "ACTIVATE"}, {"TA", "TABORDER"}};
  for (auto const& form : forms)
    if (option == QLatin1String(form.shortForm))
      option = QLatin1String(form.option);
  runOption(ctx, db, option);
}

// Each branch asks for its operands in a fixed order and, where there are several, asks for them
// all before it checks any. A sequence sent by a button is thus used up even when its first name
// is refused, and a leftover answer is not read as the next command.
void runOption(OdEdCommandContext* ctx, OdDbDatabase* db, QString option)
{
  option = option.trimmed();
  while (option.startsWith(QLatin1Char('_')))
    option.remove(0, 1);
  option = option.toUpper();
  OdDbLayoutManager* layouts = odDbLayoutManager();
  if (option == QLatin1String("ACTIVATE")) {
    const QString name = ask(ctx, tr("Enter the name of the layout to make current"));
    // Tested with findLayoutNamed and not with isSheet, because the model's layout may be made
    // current too.
    if (db->findLayoutNamed(od(name)).isNull()) {
      say(ctx, tr("There is no layout named %1.").arg(name));
      return;
    }
    layouts->setCurrentLayout(od(name), db);
  } else if (option == QLatin1String("NEW")) {
    const QString name = ask(ctx, tr("Enter the name of the new sheet"));
    if (nameAllowed(ctx, db, name) && layouts->createLayout(od(name), db) == eOk)
      say(ctx, tr("Sheet %1 created.").arg(name));
  } else if (option == QLatin1String("TEMPLATE")) {
    const QString name = ask(ctx, tr("Enter the name of the new sheet"));
    // The template is chosen here: with a file dialog where FILEDIA asks
    // for one, else typed.
    const QString file = qs(io(ctx).getFilePath(od(tr("\nEnter the template drawing")), OdEd::kInpDefault,
                                                od(tr("Select Template")), L"dwt", OdString(),
                                                od(tr("Drawing template (*.dwt);;Drawing (*.dwg *.dxf)"))))
                           .trimmed();
    // The name is checked first, so a refused name neither reads the template nor creates a
    // layout.
    if (nameAllowed(ctx, db, name) && sheetFromTemplate(ctx, db, name, file))
      say(ctx, tr("Sheet %1 created from %2.").arg(name, file));
  } else if (option == QLatin1String("DELETE")) {
    const QString name = ask(ctx, tr("Enter the name of the sheet to delete"));
    if (!isSheet(ctx, db, name))
      return;
    const OdResult res = layouts->deleteLayout(od(name), db);
    // The manager's veto is taken to mean that this is the last sheet; isSheet has already dealt
    // with unknown names and the model's layout.
    if (res == eVetoed)
      say(ctx, tr("The only sheet of a drawing cannot be deleted."));
    else if (res == eOk)
      say(ctx, tr("Sheet %1 deleted.").arg(name));
  } else if (option == QLatin1String("RENAME")) {
    const QString from = ask(ctx, tr("Enter the name of the sheet to rename"));
    const QString to = ask(ctx, tr("Enter the new sheet name"));
    // The present name goes along as self, so the check knows which sheet the new name is for.
    if (!isSheet(ctx, db, from) || !nameAllowed(ctx, db, to, from))
      return;
    if (layouts->renameLayout(od(from), od(to), db) != eOk)
      say(ctx, tr("The sheet %1 could not be renamed.").arg(from));
  } else if (option == QLatin1String("TABORDER")) {
    const QString name = ask(ctx, tr("Enter the name of the sheet to move"));
    // An answer that is no whole number, such as "last" or an empty one, becomes position 0.
    const int position = positionOf(ask(ctx, tr("Enter the new position")));
    if (isSheet(ctx, db, name))
      layouts->setTabOrder(od(name), position, db);
  } else if (option == QLatin1String("COPY")) {
    const QString name = ask(ctx, tr("Enter the name of the sheet to copy"));
    const QString copy = ask(ctx, tr("Enter the name of the copy"));
    const int position = positionOf(ask(ctx, tr("Enter the position of the copy")));
    if (isSheet(ctx, db, name) && nameAllowed(ctx, db, copy) &&
        layouts->cloneLayout(od(name), od(copy), position, db) == eOk)
      say(ctx, tr("Sheet %1 copied to %2.").arg(name, copy));
  } else {
    say(ctx, tr("Unknown sheet option %1.").arg(option));
  }
}

// Prints the layout by its page setup: on the printer it names, or into a
// file the user chooses (in a file dialog, or typed with FILEDIA 0) when it
// names a file device (PDF, SVG), or no device this machine has, which
// prints to PDF; a name without an ending gets the device's. Says where it
// went; a print that did not happen fails the command.
void printSheet(OdEdCommandContext* ctx, OdDbDatabase* db, const OdDbObjectId& layoutId)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  if (layout.isNull())
    throw OdError(eInvalidInput);
  const QString sheet = qs(layout->getLayoutName());
  CJxPlPlotConfigManager* configs = GetPlotConfigManager();
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  // The copy stands outside the drawing, so falling back to PDF below changes the settings of this
  // print and not the page setup stored with the layout.
  settings->copyFrom(layout.get());
  CJxPlPlotConfig* config = configs->config(qs(layout->getPlotCfgName()));
  if (!config) {
    settings->setPlotCfgName(L"PDF");
    // Not a literal: the manager keeps the name beyond this module's life.
    config = configs->config(QString::fromLatin1("PDF"));
  }
  QString file;
  // A device that is set to plot to a file is asked for a name as well. For any other printer file
  // stays empty, and the closing message uses that to tell the two cases apart.
  if (config && (config->isFileDevice() || config->plotToFile())) {
    const QString drawing = qs(db->getFilename());
    // A drawing that has no file name yet proposes the home folder and the base name "Drawing".
    // For /work/plan.dwg and a sheet A1 printed to PDF the proposal is /work/plan-A1.pdf.
    const QString folder = drawing.isEmpty() ? QDir::homePath() : QFileInfo(drawing).absolutePath();
    const QString base = drawing.isEmpty() ? tr("Drawing") : QFileInfo(drawing).completeBaseName();
    const bool svg = config->deviceName() == QLatin1String("SVG");
    const QString suffix = svg ? QStringLiteral("svg") : QStringLiteral("pdf");
    const QString proposed = QDir(folder).filePath(base + QLatin1Char('-') + sheet + QLatin1Char('.') + suffix);
    file = qs(io(ctx).getFilePath(od(tr("\nEnter the file to print to")), OdEd::kGfpForSave, od(tr("Print to File")),
                                  od(suffix), od(QDir::toNativeSeparators(proposed)),
                                  od(svg ? tr("SVG files (*.svg)") : tr("PDF files (*.pdf)"))))
             .trimmed();
    // An empty answer takes the proposal. In the example above, "out" becomes "out.pdf" and then
    // /work/out.pdf: a relative name counts from the drawing's folder, not from the program's
    // working directory, while an absolute one stays as it is.
    if (file.isEmpty())
      file = proposed;
    if (QFileInfo(file).suffix().isEmpty())
      file += QLatin1Char('.') + suffix;
    file = QDir(folder).absoluteFilePath(file);
  }
  // Without a configuration, not even the PDF one, nothing is plotted and the result counts as a
  // failure. The messages after the test can therefore use config without checking it.
  const int done = config ? CJxCommandPlotBase::DoPlot(nullptr, settings.get(), layoutId, CJxString(file), 1, false, 0,
                                                       false, false, false, nullptr)
                          : int(CJxCommandPlotBase::kPlotFailed);
  // The message tells the user which sheet failed; the exception is what makes the command itself
  // end as failed.
  if (done != CJxCommandPlotBase::kPlotDone) {
    say(ctx, tr("The sheet %1 could not be printed.").arg(sheet));
    throw OdError(eNotApplicable);
  }
  if (file.isEmpty())
    say(ctx, tr("Sheet %1 printed on %2.").arg(sheet, config->deviceName()));
  else
    say(ctx, tr("Sheet %1 printed to %2.").arg(sheet, QDir::toNativeSeparators(file)));
}

void preview(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = databaseOf(ctx);
  // Tested before the engine is built, so a program without a preview dialog gets a message and
  // nothing else happens.
  if (!CJxPlPreviewEngine::GetPreviewDialog()) {
    say(ctx, tr("The print preview is not available here."));
    return;
  }
  // The layout is fixed before the preview opens, so the sheet that is printed is the one that was
  // shown.
  const OdDbObjectId layoutId = db->currentLayoutId();
  CJxPlPreviewEngine engine(db, layoutId);
  // A result of 1 goes on to printing; after any other the command ends without a print.
  if (engine.Run() == 1)
    printSheet(ctx, db, layoutId);
}

// Prints the current layout with its settings, as the preview's Print does.
void print(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = databaseOf(ctx);
  const OdDbObjectId layoutId = db->currentLayoutId();
  if (layoutId.isNull()) {
    say(ctx, tr("There is no current layout to print."));
    return;
  }
  printSheet(ctx, db, layoutId);
}

// The page layout managers of both storages of print settings: none here,
// and the user is told so rather than met with an unknown command.
void pageLayouts(OdEdCommandContext* ctx)
{
  say(ctx, tr("There is no page layout manager here: a sheet prints with the settings its drawing keeps. "
              "Print Preview shows the sheet as it prints."));
}

JxModuleCommand g_sheetControl(kGroup, L"SHEET_CONTROL", sheetControl);
JxModuleCommand g_preview(kGroup, L"PREVIEW", preview);
JxModuleCommand g_print(kGroup, L"PRINT", print);
JxModuleCommand g_sheetTyped(kGroup, L"-SHEET", sheetTyped);
JxModuleCommand g_pageLayout(kGroup, L"PAGELAYOUT", pageLayouts);
// Shares its function with PAGELAYOUT, so both names give the same answer.
JxModuleCommand g_printConfiguration(kGroup, L"PRINTCONFIGURATION", pageLayouts);

} // namespace

void JxRegisterSheetCommands()
{
  odedRegCmds()->addCommand(&g_sheetControl);
  odedRegCmds()->addCommand(&g_preview);
  odedRegCmds()->addCommand(&g_print);
  odedRegCmds()->addCommand(&g_sheetTyped);
  odedRegCmds()->addCommand(&g_pageLayout);
  odedRegCmds()->addCommand(&g_printConfiguration);
}

// Removes the commands in the reverse order of their registration. The names come from the command
// objects, so a renamed command needs no change here; a new one needs a line in both functions.
void JxUnregisterSheetCommands()
{
  odedRegCmds()->removeCmd(g_printConfiguration.groupName(), g_printConfiguration.globalName());
  odedRegCmds()->removeCmd(g_pageLayout.groupName(), g_pageLayout.globalName());
  odedRegCmds()->removeCmd(g_sheetTyped.groupName(), g_sheetTyped.globalName());
  odedRegCmds()->removeCmd(g_print.groupName(), g_print.globalName());
  odedRegCmds()->removeCmd(g_preview.groupName(), g_preview.globalName());
  odedRegCmds()->removeCmd(g_sheetControl.groupName(), g_sheetControl.globalName());
}
