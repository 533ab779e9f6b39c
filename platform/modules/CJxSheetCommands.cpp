#include "CJxSheetCommands.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxLayoutControl.h>
#include <CJxPlPreviewEngine.h>
#include <OdDbLayout.h>
#include <OdDbLayoutManager.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QString>

namespace {

const wchar_t* const kGroup = L"JXSHEETS";

QString tr(const char* text) { return QCoreApplication::translate("CJxSheetCommands", text); }
OdString od(const QString& s) { return OdString(s.toStdWString()); }
QString qs(const OdString& s) { return QString::fromStdWString(std::wstring(s.c_str())); }

OdDbDatabase* databaseOf(OdEdCommandContext* ctx)
{
  auto* context = dynamic_cast<CJxCommandContext*>(ctx);
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  OdDbDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database)
    throw OdError(eNoDatabase);
  return database;
}

OdEdUserIO& io(OdEdCommandContext* ctx)
{
  OdEdUserIO* userIO = ctx ? ctx->userIO() : nullptr;
  if (!userIO)
    throw OdError(eNotApplicable);
  return *userIO;
}

void say(OdEdCommandContext* ctx, const QString& text) { io(ctx).putString(od(text)); }
QString ask(OdEdCommandContext* ctx, const QString& prompt) { return qs(io(ctx).getString(od(prompt))); }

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
  OdDbLayoutPtr layout = OdDbLayout::cast(db->findLayoutNamed(od(name)).openObject().get());
  if (layout.isNull()) {
    say(ctx, tr("There is no sheet named %1.").arg(name));
    return false;
  }
  if (layout->getBlockTableRecordId() == db->getModelSpaceId()) {
    say(ctx, tr("The model layout is no sheet."));
    return false;
  }
  return true;
}

bool nameAllowed(OdEdCommandContext* ctx, OdDbDatabase* db, const QString& name, const QString& self = QString())
{
  const QString refusal = CJxLayoutControl::CheckSheetName(db, name, self);
  if (!refusal.isEmpty())
    say(ctx, refusal);
  return refusal.isEmpty();
}

void runOption(OdEdCommandContext* ctx, OdDbDatabase* db, QString option);

void sheetControl(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = databaseOf(ctx);
  runOption(ctx, db, ask(ctx, tr("Enter a sheet option [Activate/New/Template/Delete/Rename/Taborder/Copy]")));
}

// The typed sheet command: the options by their short forms too (C, D, N,
// R, S for making current, T for a template), their operands as
// SHEET_CONTROL takes them.
void sheetTyped(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = databaseOf(ctx);
  QString option = ask(ctx, tr("Enter a sheet option [Copy/Delete/New/Template/Rename/Set/Taborder]")).trimmed();
  while (option.startsWith(QLatin1Char('_')))
    option.remove(0, 1);
  option = option.toUpper();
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

void runOption(OdEdCommandContext* ctx, OdDbDatabase* db, QString option)
{
  option = option.trimmed();
  while (option.startsWith(QLatin1Char('_')))
    option.remove(0, 1);
  option = option.toUpper();
  OdDbLayoutManager* layouts = odDbLayoutManager();
  if (option == QLatin1String("ACTIVATE")) {
    const QString name = ask(ctx, tr("Enter the name of the layout to make current"));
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
    ask(ctx, tr("Enter the name of the new sheet"));
    say(ctx, tr("Sheets from templates are not available here."));
  } else if (option == QLatin1String("DELETE")) {
    const QString name = ask(ctx, tr("Enter the name of the sheet to delete"));
    if (!isSheet(ctx, db, name))
      return;
    const OdResult res = layouts->deleteLayout(od(name), db);
    if (res == eVetoed)
      say(ctx, tr("The only sheet of a drawing cannot be deleted."));
    else if (res == eOk)
      say(ctx, tr("Sheet %1 deleted.").arg(name));
  } else if (option == QLatin1String("RENAME")) {
    const QString from = ask(ctx, tr("Enter the name of the sheet to rename"));
    const QString to = ask(ctx, tr("Enter the new sheet name"));
    if (!isSheet(ctx, db, from) || !nameAllowed(ctx, db, to, from))
      return;
    if (layouts->renameLayout(od(from), od(to), db) != eOk)
      say(ctx, tr("The sheet %1 could not be renamed.").arg(from));
  } else if (option == QLatin1String("TABORDER")) {
    const QString name = ask(ctx, tr("Enter the name of the sheet to move"));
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

void preview(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = databaseOf(ctx);
  if (!CJxPlPreviewEngine::GetPreviewDialog()) {
    say(ctx, tr("The print preview is not available here."));
    return;
  }
  CJxPlPreviewEngine engine(db, db->currentLayoutId());
  if (engine.Run() == 1)
    say(ctx, tr("Printing is not available here."));
}

// The page layout managers of both storages of print settings: none here,
// and the user is told so rather than met with an unknown command.
void pageLayouts(OdEdCommandContext* ctx)
{
  say(ctx, tr("There is no page layout manager here: a sheet prints with the settings its drawing keeps. "
              "Print Preview shows the sheet as it prints."));
}

class CJxSheetCommand : public OdEdCommand {
public:
  CJxSheetCommand(const wchar_t* name, void (*run)(OdEdCommandContext*)) : m_name(name), m_run(run) {}
  const OdString groupName() const override { return kGroup; }
  const OdString globalName() const override { return m_name; }
  OdInt32 flags() const override { return OdEdCommand::kModal; }
  void execute(OdEdCommandContext* ctx) override { m_run(ctx); }
  void addRef() override {}
  void release() override {}

private:
  OdString m_name;
  void (*m_run)(OdEdCommandContext*);
};

CJxSheetCommand g_sheetControl(L"SHEET_CONTROL", sheetControl);
CJxSheetCommand g_preview(L"PREVIEW", preview);
CJxSheetCommand g_sheetTyped(L"-SHEET", sheetTyped);
CJxSheetCommand g_pageLayout(L"PAGELAYOUT", pageLayouts);
CJxSheetCommand g_printConfiguration(L"PRINTCONFIGURATION", pageLayouts);

} // namespace

void JxRegisterSheetCommands()
{
  odedRegCmds()->addCommand(&g_sheetControl);
  odedRegCmds()->addCommand(&g_preview);
  odedRegCmds()->addCommand(&g_sheetTyped);
  odedRegCmds()->addCommand(&g_pageLayout);
  odedRegCmds()->addCommand(&g_printConfiguration);
}

void JxUnregisterSheetCommands()
{
  odedRegCmds()->removeCmd(g_printConfiguration.groupName(), g_printConfiguration.globalName());
  odedRegCmds()->removeCmd(g_pageLayout.groupName(), g_pageLayout.globalName());
  odedRegCmds()->removeCmd(g_sheetTyped.groupName(), g_sheetTyped.globalName());
  odedRegCmds()->removeCmd(g_preview.groupName(), g_preview.globalName());
  odedRegCmds()->removeCmd(g_sheetControl.groupName(), g_sheetControl.globalName());
}
