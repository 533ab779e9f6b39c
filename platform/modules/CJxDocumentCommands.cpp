#include "CJxDocumentCommands.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxExpressionParser.h>
#include <CJxFileData.h>
#include <CJxInputPointManager.h>
#include <CJxUserIO.h>
#include <CJxUtils.h>
#include <CJxScriptEngine.h>
#include <CJxSystemServices.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <OdRxDynamicLinker.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <functional>
#include <memory>

namespace {

const wchar_t* const kGroup = L"JXDOCUMENT";

QString tr(const char* text) { return QCoreApplication::translate("CJxDocumentCommands", text); }
OdString od(const QString& s) { return OdString(s.toStdWString()); }

CJxSystemServices& hub()
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    throw OdError(eNotInitializedYet);
  return *services;
}

CJxDocumentManager& documents()
{
  CJxDocumentManager* manager = hub().GetJxDocumentManager();
  if (!manager)
    throw OdError(eNotInitializedYet);
  return *manager;
}

CJxDocument* documentOf(OdEdCommandContext* ctx)
{
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(ctx);
  return context ? context->GetJxDocument() : nullptr;
}

OdEdUserIO& io(OdEdCommandContext* ctx)
{
  OdEdUserIO* userIO = ctx ? ctx->userIO() : nullptr;
  if (!userIO)
    throw OdError(eNotApplicable);
  return *userIO;
}

void say(OdEdCommandContext* ctx, const QString& text) { io(ctx).putString(od(text)); }

// A command of this module: its name and what it does.
class CJxDocumentCommand : public OdEdCommand {
public:
  CJxDocumentCommand(const wchar_t* name, OdInt32 flags, std::function<void(OdEdCommandContext*)> run)
    : m_name(name), m_flags(flags), m_run(std::move(run)) {}
  const OdString groupName() const override { return kGroup; }
  const OdString globalName() const override { return m_name; }
  OdInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext* ctx) override { m_run(ctx); }
  void addRef() override {}
  void release() override {}
private:
  OdString m_name;
  OdInt32 m_flags;
  std::function<void(OdEdCommandContext*)> m_run;
};

// The start list is read without echo: its values are no user's answers.
class QuietAnswers {
public:
  explicit QuietAnswers(CJxDocument* document)
  {
    if (auto* points = dynamic_cast<CJxInputPointManager*>(document->GetJxUserIO()))
      m_parser = points->GetParameterParser();
    if (m_parser) {
      m_was = m_parser->IsSystemOutputSuppressed();
      m_parser->SuppressSystemOutput(true);
    }
  }
  ~QuietAnswers()
  {
    if (m_parser)
      m_parser->SuppressSystemOutput(m_was);
  }
  QuietAnswers(const QuietAnswers&) = delete;
  QuietAnswers& operator=(const QuietAnswers&) = delete;

private:
  CJxExpressionParser* m_parser = nullptr;
  bool m_was = false;
};

// The start list of a new document: its kind, the document that was active
// before, and the request's own values.
struct StartList {
  int operation = 0;
  int extra = 0;
  int mode = 0;
  int codePage = -1;
  int flags = 0;
  OdString kitText, name, templateName, password, file;
};

StartList readStartList(OdEdUserIO& in, CJxDocument* document)
{
  QuietAnswers quiet(document);
  StartList list;
  list.operation = in.getInt(OdString());
  in.getInt(OdString());                       // the document active before
  list.extra = in.getInt(OdString());
  if (list.operation == 42) {
    in.getInt(OdString());
    list.mode = in.getInt(OdString());
    list.kitText = in.getString(OdString());
    list.name = in.getString(OdString());
    list.templateName = in.getString(OdString());
  } else if (list.operation == 41) {
    list.codePage = in.getInt(OdString());
    list.flags = in.getInt(OdString());
    list.password = in.getString(OdString());
    in.getString(OdString());
    list.file = in.getString(OdString());
  } else if (list.operation != 38 && list.operation != 40) {
    list.file = in.getString(OdString());
  }
  return list;
}

// Reads the start list, then calls the manager back to make or read the
// drawing of this document.
void docInit(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  if (!document)
    throw OdError(eNoDatabase);
  const StartList list = readStartList(io(ctx), document);
  CJxDocumentManager::StartRecord record;
  record.document = document;
  record.extra = list.extra;
  CJxDocument* made = nullptr;
  if (list.operation == 42) {
    record.mode = 44;
    record.flags = list.mode & 1;
    made = documents().NewDocument(CJxString(list.templateName), reinterpret_cast<unsigned long>(&record),
                                   list.kitText, CJxString(list.name));
  } else if (list.operation == 38 || list.operation == 40) {
    record.mode = 44;
    made = documents().NewDocument(CJxString(), reinterpret_cast<unsigned long>(&record), OdString(), CJxString());
  } else if (list.operation == 41) {
    record.mode = 43;
    record.flags = list.flags;
    OdCodePageId cp = OdCodePageId(list.codePage);
    made = documents().OpenDocument(CJxString(list.file), list.codePage >= 0 ? &cp : nullptr,
                                    reinterpret_cast<unsigned long>(&record), list.password);
  } else {
    record.mode = 43;
    made = documents().OpenDocument(CJxString(list.file), nullptr, reinterpret_cast<unsigned long>(&record), OdString());
  }
  if (!made || !made->GetJxDatabase())
    throw OdError(eCantOpenFile);
}

// Saves the document's drawing to its own file, or to the one described.
bool saveTo(OdEdCommandContext* ctx, CJxDatabase* db, const CJxFileData* target)
{
  const CJxString name = target ? target->GetFileName() : db->GetFileData()->GetFileName();
  if (db->SaveFile(target, false)) {
    db->ClearModified();
    return true;
  }
  say(ctx, tr("Unable to save the drawing to %1.").arg(name.toQString()));
  return false;
}

int fileTypeOf(const QString& path)
{
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("dwg")) return CJxFileData::kDWG;
  if (suffix == QLatin1String("dwt")) return CJxFileData::kDWT;
  if (suffix == QLatin1String("dws")) return CJxFileData::kDWS;
  return CJxFileData::kDXF;
}

bool saveAs(OdEdCommandContext* ctx, CJxDatabase* db)
{
  OdString path = io(ctx).getFilePath(od(tr("Save drawing as")), OdEd::kGfpForSave, od(tr("Save Drawing As")),
                                      L"dxf", db->GetFileData()->GetFileName().toOdString(), L"Drawing (*.dxf)");
  QString file = QString::fromStdWString(path.str());
  if (file.isEmpty())
    throw OdEdCancel();
  if (QFileInfo(file).suffix().isEmpty())
    file += QStringLiteral(".dxf");
  std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(file)));
  target->CopyFrom(*db->GetFileData());
  target->SetFileName(CJxString(QFileInfo(file).absoluteFilePath()));
  target->SetFileType(fileTypeOf(file));
  target->SetUntitled(false);
  target->SetReadOnly(false);
  return saveTo(ctx, db, target.get());
}

void qsave(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!db)
    throw OdError(eNoDatabase);
  if (db->GetFileData()->IsUntitled() || db->GetFileData()->GetFileType() == CJxFileData::kNone)
    saveAs(ctx, db);
  else
    saveTo(ctx, db, nullptr);
}

// Asks whether a changed drawing is to be saved; false when the user
// cancelled (the drawing stays open).
bool offerSave(OdEdCommandContext* ctx, CJxDocument* document)
{
  CJxDatabase* db = document->GetJxDatabase();
  if (!db || !db->IsModified())
    return true;
  const QString name = QFileInfo(db->GetFileData()->GetFileName().toQString()).fileName();
  const int answer = hub().MessageBox(CJxString(tr("Save changes to %1?").arg(name)), CJxString(), 3 | 0x20);
  if (answer == 2)
    return false;
  if (answer == 6) {
    const bool saved = (db->GetFileData()->IsUntitled()) ? saveAs(ctx, db) : saveTo(ctx, db, nullptr);
    if (!saved)
      return false;
  }
  return true;
}

void close(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  if (!document)
    throw OdError(eNoDatabase);
  if (!offerSave(ctx, document))
    throw OdEdCancel();
  documents().CloseDocument(document);
}

void exitApplication(OdEdCommandContext* ctx)
{
  CJxDocumentManager& manager = documents();
  // The last-opened first, as the application closes them.
  while (manager.GetDocumentCount() > 0) {
    CJxDocument* document = manager.GetDocumentByIndex(OdUInt16(manager.GetDocumentCount() - 1));
    if (!offerSave(ctx, document))
      throw OdEdCancel();
    manager.CloseDocument(document);
  }
  hub().ExitApplication(0);
}

void newDrawing(OdEdCommandContext*) { documents().NewDocument(CJxString(), 0, OdString(), CJxString()); }

void open(OdEdCommandContext* ctx)
{
  const OdString path = io(ctx).getFilePath(od(tr("Select file")), OdEd::kInpDefault, od(tr("Open Drawing")), L"dxf",
                                            OdString(), L"Drawing (*.dxf *.dwg *.dwt)");
  if (path.isEmpty())
    throw OdEdCancel();
  if (!documents().OpenDocument(CJxString(path), nullptr, 0, OdString()))
    say(ctx, tr("Unable to open %1.").arg(QString::fromStdWString(path.str())));
}

void setActiveDocument(OdEdCommandContext* ctx)
{
  const int number = io(ctx).getInt(od(tr("Document number: ")));
  CJxDocument* document = documents().GetDocumentByJxNumber(OdUInt16(number));
  if (!document)
    throw OdError(eInvalidInput);
  documents().SetActiveDocument(document);
}

void loadScript(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  const OdString path = io(ctx).getFilePath(od(tr("Script file")), OdEd::kInpDefault, od(tr("Select Script File")),
                                            L"scr", OdString(), L"Script (*.scr)");
  if (path.isEmpty())
    throw OdEdCancel();
  CJxScriptEngine* engine = document ? document->GetJxScriptEngine() : nullptr;
  const QString file = QString::fromStdWString(path.str());
  // Only a regular file is a script: a folder, a device or a named pipe is
  // refused before anything reads it (a pipe would block the reading).
  if (QFileInfo::exists(file) && !CJxUtils::IsRegularFile(file))
    say(ctx, tr("%1 is not a script file: only a regular file can be run as a script.").arg(file));
  else if (!engine || !engine->LoadScript(CJxString(path)))
    say(ctx, tr("Cannot find script %1").arg(file));
}

std::vector<std::unique_ptr<CJxDocumentCommand>>& commands()
{
  static std::vector<std::unique_ptr<CJxDocumentCommand>> list;
  return list;
}

} // namespace

void JxRegisterDocumentCommands()
{
  auto& list = commands();
  list.clear();
  // The start command runs without an undo step of its own; the highest
  // flag bit asks the command parser to run the drawing's start-up after it.
  list.emplace_back(new CJxDocumentCommand(
    L"_DOCINIT", OdInt32(OdEdCommand::kNoUndoMarker | OdEdCommand::kNoHistory | 0x80000000u), docInit));
  list.emplace_back(new CJxDocumentCommand(L"_NEW", OdEdCommand::kSession, newDrawing));
  list.emplace_back(new CJxDocumentCommand(L"_OPEN", OdEdCommand::kSession, open));
  list.emplace_back(new CJxDocumentCommand(L"_QSAVE", OdEdCommand::kModal, qsave));
  list.emplace_back(new CJxDocumentCommand(L"_SAVEAS", OdEdCommand::kModal, [](OdEdCommandContext* ctx) {
    CJxDocument* document = documentOf(ctx);
    if (!document || !document->GetJxDatabase())
      throw OdError(eNoDatabase);
    saveAs(ctx, document->GetJxDatabase());
  }));
  list.emplace_back(new CJxDocumentCommand(L"_CLOSE", OdEdCommand::kSession, close));
  list.emplace_back(new CJxDocumentCommand(L"_EXIT", OdEdCommand::kSession, exitApplication));
  list.emplace_back(new CJxDocumentCommand(L"_SETACTIVEDOCUMENT", OdEdCommand::kSession, setActiveDocument));
  list.emplace_back(new CJxDocumentCommand(L"_LOADSCRIPT", OdEdCommand::kModal, loadScript));
  for (auto& c : list)
    odedRegCmds()->addCommand(c.get());
}

void JxUnregisterDocumentCommands()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeGroup(kGroup);
  commands().clear();
}
