#include "CJxDocumentCommands.h"
#include "JxCommandNames.h"
#include <QStringList>
#include <OdKit.h>
#include <OdDbHandle.h>
#include <OdDbHostAppServices.h>
#include <OdGeMatrix3d.h>
#include "CJxSessionUserIO.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxExpressionParser.h>
#include <CJxFileData.h>
#include <CJxCommandSaveBase.h>
#include <CJxFileDialog.h>
#include <CJxInputPointManager.h>
#include <CJxMessageBox.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRecentlyErased.h>
#include <CJxSelectionSet.h>
#include <OdDbObject.h>
#include <CJxSystemFiles.h>
#include <CJxUserIO.h>
#include <CJxFile.h>
#include <CJxUtils.h>
#include <CJxScriptEngine.h>
#include <CJxSystemServices.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <OdDbDatabase.h>
#include <OdRxDynamicLinker.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <JxActiveDrags.h>
#include <QFileInfo>
#include <functional>
#include <memory>

namespace {

const wchar_t* const kGroup = L"JXDOCUMENT";
// The command flag of a command that may run while no drawing is open.
const OdInt32 kRunsWithoutDrawing = 0x40000000;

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

// The drawing's prompts; without a drawing, those of the command line
// while none is open.
OdEdUserIO& io(OdEdCommandContext* ctx)
{
  OdEdUserIO* userIO = ctx ? ctx->userIO() : nullptr;
  return userIO ? *userIO : CJxSessionUserIO::Instance();
}

// Each message a line of its own.
void say(OdEdCommandContext* ctx, const QString& text) { io(ctx).putString(od(QLatin1Char('\n') + text)); }

// A command of this module: its name and what it does.
class CJxDocumentCommand : public OdEdCommand {
public:
  CJxDocumentCommand(const wchar_t* name, OdInt32 flags, std::function<void(OdEdCommandContext*)> run)
    : m_name(name), m_flags(flags), m_run(std::move(run)) {}
  const OdString groupName() const override { return kGroup; }
  const OdString globalName() const override { return m_name; }
  const OdString localName() const override { return JxLocalNameOf(m_name); }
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

// The file filters: DXF, which this program reads and writes, first; a
// DWG file is offered as well and gets the drawing kit's own answer.
const wchar_t* const kOpenFilter =
  L"DXF drawing (*.dxf)|*.dxf|DWG drawing or template (*.dwg *.dwt)|*.dwg;*.dwt|All files (*)|*";

// Saves the document's drawing to its own file, or to the one described;
// a failed save says why.
bool saveTo(OdEdCommandContext* ctx, CJxDatabase* db, const CJxFileData* target)
{
  const CJxString name = target ? target->GetFileName() : db->GetFileData()->GetFileName();
  if (db->SaveFile(target, false)) {
    db->ClearModified();
    return true;
  }
  const QString reason = db->GetSaveError().toQString();
  if (reason.isEmpty())
    say(ctx, tr("Unable to save the drawing to %1.").arg(name.toQString()));
  else
    say(ctx, tr("Unable to save the drawing to %1: %2.").arg(name.toQString(), reason));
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
  const CJxCommandSaveBase::Format& format = CJxCommandSaveBase::FormatAt(CJxCommandSaveBase::CurrentFilterIndex());
  OdString path;
  {
    CJxFileDialog::InitialDirScope kind(CJxSystemServices::kInitialDirSave, db->GetFileData());
    // A name without a suffix is saved in the format of the save-as
    // setting (SAVEFILTERINDEX), the dialog's default suffix.
    path = io(ctx).getFilePath(od(tr("\nSave drawing as")), OdEd::kGfpForSave, od(tr("Save Drawing As")),
                               od(QLatin1String(format.suffix)), db->GetFileData()->GetFileName().toOdString(),
                               od(CJxCommandSaveBase::FilterText()));
  }
  QString file = QString::fromStdWString(path.str());
  if (file.isEmpty())
    throw OdEdCancel();
  if (QFileInfo(file).suffix().isEmpty())
    file += QLatin1Char('.') + QLatin1String(format.suffix);
  std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(file)));
  target->CopyFrom(*db->GetFileData());
  target->SetFileName(CJxString(QFileInfo(file).absoluteFilePath()));
  target->SetFileType(fileTypeOf(file));
  target->SetUntitled(false);
  target->SetReadOnly(false);
  return saveTo(ctx, db, target.get());
}

// A read-only drawing is not saved over its file: the save says why, and in
// a window offers to save it under another name (headless: the message
// only). True when it was saved under another name.
bool refuseReadOnly(OdEdCommandContext* ctx, CJxDatabase* db)
{
  const CJxFileData* data = db->GetFileData();
  const QString name = data->GetFileName().toQString();
  const QString reason =
    data->GetReadOnlyReason().empty() ? tr("it was opened read-only") : data->GetReadOnlyReason().toQString();
  say(ctx, tr("Unable to save the drawing to %1: %2.").arg(name, reason));
  if (CJxMessageBox::isHeadless())
    return false;
  const QString question = tr("%1 is read-only: %2.\n\nSave the drawing under another name?")
                             .arg(QFileInfo(name).fileName(), reason);
  if (hub().MessageBox(CJxString(question), CJxString(), 4 | 0x30) != 6)
    return false;
  return saveAs(ctx, db);
}

// Saves the drawing where it belongs: a new drawing asks for its name, a
// read-only one is refused with its reason.
bool saveInPlace(OdEdCommandContext* ctx, CJxDatabase* db)
{
  const CJxFileData* data = db->GetFileData();
  if (data->IsUntitled() || data->GetFileType() == CJxFileData::kNone)
    return saveAs(ctx, db);
  if (data->IsReadOnly())
    return refuseReadOnly(ctx, db);
  return saveTo(ctx, db, nullptr);
}

void qsave(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!db)
    throw OdError(eNoDatabase);
  saveInPlace(ctx, db);
}

// The folder of recovery copies: the user's autosave folder (private to
// the user), else the user's temporary folder of the application.
QString recoveryFolder()
{
  QString folder;
  CJxProfileManager* profiles = hub().GetJxProfileManager();
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr) {
    folder = files->GetAutosavePath().toQString();
    if (folder.isEmpty())
      folder = files->GetTempPath().toQString();
  }
  if (folder.isEmpty())
    return QString();
  folder = QDir::cleanPath(folder);
  if (!QFileInfo(folder).isDir()) {
    if (!QDir().mkpath(folder))
      return QString();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return folder;
}

// A free name for the recovery copy of the drawing in the folder:
// plan_recover_2015-03-01.dxf, then plan_recover_0_2015-03-01.dxf, ...
QString recoveryName(const QString& folder, const QFileInfo& drawing, const QString& suffix)
{
  const QString date = QDate::currentDate().toString(Qt::ISODate);
  QString name = folder + QLatin1Char('/') + drawing.completeBaseName() + QStringLiteral("_recover_") + date +
                 QLatin1Char('.') + suffix;
  for (int n = 0; QFileInfo(name).exists() || QFileInfo(name).isSymLink(); ++n)
    name = folder + QLatin1Char('/') + drawing.completeBaseName() + QStringLiteral("_recover_%1_").arg(n) + date +
           QLatin1Char('.') + suffix;
  return name;
}

// Writes the drawing, whose save failed, as a recovery copy and says where;
// false when even that could not be written.
bool writeRecoveryCopy(OdEdCommandContext* ctx, CJxDatabase* db)
{
  const CJxFileData* own = db->GetFileData();
  const QFileInfo drawing(own->GetFileName().toQString());
  const bool dxf = own->GetFileType() == CJxFileData::kDXF && !drawing.suffix().isEmpty();
  const QString folder = recoveryFolder();
  if (!folder.isEmpty()) {
    const QString path = recoveryName(folder, drawing, dxf ? drawing.suffix() : QStringLiteral("dxf"));
    std::unique_ptr<CJxFileData> copy(CJxFileData::Create(CJxString()));
    copy->CopyFrom(*own);
    copy->SetFileName(CJxString(path));
    copy->SetFileType(CJxFileData::kDXF);
    copy->SetUntitled(false);
    copy->SetReadOnly(false);
    bool saved = false;
    try {
      saved = db->SaveFile(copy.get(), true);
    } catch (const OdError&) {
      saved = false;
    }
    if (saved) {
      say(ctx, tr("The changes to %1 are kept in the recovery copy %2.").arg(drawing.fileName(), path));
      return true;
    }
  }
  say(ctx, tr("No recovery copy of %1 could be written to %2; its changes are lost.")
             .arg(drawing.fileName(), folder.isEmpty() ? tr("the autosave folder") : folder));
  return false;
}

// What becomes of a changed drawing that is to be closed.
enum class Closing {
  Close,           // saved, unchanged, or its changes discarded
  Keep,            // the user kept it open (cancelled, or its save failed)
  CloseUnsaved     // a quit without a user: not saved in its own file
};

// Asks whether a changed drawing is to be saved. A quit without a display
// never waits and never keeps the application running: when the save it
// asked for fails (or needs a file name no one can give), the drawing is
// written as a recovery copy and closed.
Closing offerSave(OdEdCommandContext* ctx, CJxDocument* document, bool quitting)
{
  CJxDatabase* db = document->GetJxDatabase();
  if (!db || !db->IsModified())
    return Closing::Close;
  const QString name = QFileInfo(db->GetFileData()->GetFileName().toQString()).fileName();
  const int answer = hub().MessageBox(CJxString(tr("Save changes to %1?").arg(name)), CJxString(), 3 | 0x20);
  if (answer == 2)
    return Closing::Keep;
  if (answer != 6)
    return Closing::Close;
  auto save = [&]() { return saveInPlace(ctx, db); };
  if (!quitting || !CJxMessageBox::isHeadless())
    return save() ? Closing::Close : Closing::Keep;
  bool saved = false;
  try {
    saved = save();
  } catch (const OdEdCancel&) {
    saved = false;
  } catch (const OdError&) {
    saved = false;
  }
  if (saved)
    return Closing::Close;
  writeRecoveryCopy(ctx, db);
  return Closing::CloseUnsaved;
}

void close(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  if (!document)
    throw OdError(eNoDatabase);
  if (offerSave(ctx, document, false) == Closing::Keep)
    throw OdEdCancel();
  documents().CloseDocument(document);
}

void exitApplication(OdEdCommandContext* ctx)
{
  CJxDocumentManager& manager = documents();
  // The last-opened first, as the application closes them. A drawing that
  // was not saved in its own file makes the run end with a failure status.
  int status = 0;
  while (manager.GetDocumentCount() > 0) {
    CJxDocument* document = manager.GetDocumentByIndex(OdUInt16(manager.GetDocumentCount() - 1));
    const Closing outcome = offerSave(ctx, document, true);
    if (outcome == Closing::Keep)
      throw OdEdCancel();
    if (outcome == Closing::CloseUnsaved)
      status = 1;
    // The last drawing goes with the application: what of it is only
    // memory is left for the system to take back.
    if (manager.GetDocumentCount() == 1)
      odSetProcessEnding();
    manager.CloseDocument(document);
  }
  hub().ExitApplication(status);
}

void newDrawing(OdEdCommandContext*) { documents().NewDocument(CJxString(), 0, OdString(), CJxString()); }

// A new drawing without questions: from the profile's template of new
// drawings when that is a regular file, else an empty one.
void smartNew(OdEdCommandContext*)
{
  CJxString templateFile;
  CJxProfileManager* profiles = hub().GetJxProfileManager();
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr)
    templateFile = files->GetSmartNewTemplateFile();
  if (!templateFile.empty() && !CJxFile::IsRegularFile(templateFile))
    templateFile = CJxString();
  if (!documents().NewDocument(templateFile, 0, OdString(), CJxString()))
    throw OdError(eCantOpenFile);
}

void open(OdEdCommandContext* ctx)
{
  OdString path;
  {
    CJxFileDialog::InitialDirScope kind(CJxSystemServices::kInitialDirOpen);
    path = io(ctx).getFilePath(od(tr("\nSelect file")), OdEd::kInpDefault, od(tr("Open Drawing")), L"dxf", OdString(),
                               kOpenFilter);
  }
  if (path.isEmpty())
    throw OdEdCancel();
  if (!documents().OpenDocument(CJxString(path), nullptr, 0, OdString()))
    say(ctx, tr("Unable to open %1.").arg(QString::fromStdWString(path.str())));
}

void setActiveDocument(OdEdCommandContext* ctx)
{
  // The shell sends the option "_NU" before the number; a number alone is
  // taken as well.
  int number = 0;
  try {
    number = io(ctx).getInt(od(tr("\nDocument number or [NUmber]: ")), OdEd::kInpDefault, 0,
                            od(tr("NUmber")) + OdString(L" _NUmber"));
  } catch (const OdEdKeyword&) {
    number = io(ctx).getInt(od(tr("\nDocument number: ")));
  }
  CJxDocument* document = documents().GetDocumentByJxNumber(OdUInt16(number));
  if (!document)
    throw OdError(eInvalidInput);
  documents().SetActiveDocument(document);
}

void loadScript(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  OdString path;
  {
    CJxFileDialog::InitialDirScope kind(CJxSystemServices::kInitialDirScript);
    path = io(ctx).getFilePath(od(tr("\nScript file")), OdEd::kInpDefault, od(tr("Select Script File")), L"scr",
                               OdString(), L"Script (*.scr)");
  }
  if (path.isEmpty())
    throw OdEdCancel();
  CJxScriptEngine* engine = document ? document->GetJxScriptEngine() : nullptr;
  const QString file = QString::fromStdWString(path.str());
  // Only a regular file is a script: a folder, a device or a named pipe is
  // refused before anything reads it (a pipe would block the reading).
  if (QFileInfo::exists(file) && !CJxFile::IsRegularFile(CJxString(file)))
    say(ctx, tr("%1 is not a script file: only a regular file can be run as a script.").arg(file));
  else if (!engine || !engine->LoadScript(CJxString(path)))
    say(ctx, tr("Cannot find script %1").arg(file));
}

// The drop of geometry dragged out of another drawing view: the temporary
// drawing, the drop point, the action word and the drag's token. Only a
// token of a drag under way in this process, for that very file, is taken;
// anything else (typed, forged, or of a drag that has ended) is refused and
// changes nothing.
void dropGeometry(OdEdCommandContext* ctx)
{
  const OdString file = io(ctx).getString(od(tr("\nDrawing file")), OdEd::kInpDefault);
  const OdGePoint3d at = io(ctx).getPoint(od(tr("\nDrop point")));
  const QString action = QString::fromStdWString(io(ctx).getString(od(tr("\nAction"))).c_str()).trimmed();
  const QString token = QString::fromStdWString(io(ctx).getString(od(tr("\nDrag"))).str()).trimmed();
  QString dragged;
  if (!JxFindActiveDrag(token, &dragged) || dragged != QString::fromStdWString(file.str())) {
    say(ctx, tr("The dropped geometry is refused: it comes from no drag under way."));
    return;
  }
  CJxDocument* document = documentOf(ctx);
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  OdDbHostAppServices* host = db ? odDbHostServicesOf(db) : nullptr;
  if (!host)
    throw OdError(eNoDatabase);
  // The drawing written for the drag holds the geometry about its INSBASE,
  // which lands on the drop point.
  // Read as the kit reads: a file that is no drawing is refused, with no
  // recovery offered for the drawing of a drag.
  OdDbDatabasePtr source;
  try {
    source = host->OdDbHostAppServices::readFile(file);
  } catch (const OdError&) {
  }
  if (source.isNull()) {
    say(ctx, tr("The dropped geometry cannot be read."));
    return;
  }
  OdArray<OdDbObjectId> copies;
  db->insert(OdGeMatrix3d::translation(at - source->getINSBASE()), source.get(), true, &copies);
  // Moved within its own drawing: the dragged entities go.
  const void* from = nullptr;
  QStringList handles;
  if (action.compare(QStringLiteral("MOVE"), Qt::CaseInsensitive) == 0 &&
      JxFindActiveDragSource(token, &from, &handles) && from == db) {
    for (const QString& h : handles) {
      const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(h.toLatin1().constData()));
      if (id.isNull() || copies.contains(id))
        continue;
      OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
      if (!object.isNull() && !object->isErased())
        object->erase();
    }
  }
}

std::vector<std::unique_ptr<CJxDocumentCommand>>& commands()
{
  static std::vector<std::unique_ptr<CJxDocumentCommand>> list;
  return list;
}

} // namespace

// The selection keywords a deleting command offers (every kind of
// selection, ALL among them).
const int kSelectionKeywords = 0x7F1FF;

// Erases the objects the user selects; the drawing keeps them as its
// recently erased list.
void deleteSelection(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  if (!document || !document->GetJxDatabase())
    throw OdError(eNoDatabase);
  CJxUserIO* io = dynamic_cast<CJxUserIO*>(ctx->userIO());
  if (!io)
    throw OdError(eNotApplicable);
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(dynamic_cast<CJxCommandContext*>(ctx)));
  const int picked = io->DoSSGet(CJxUserIO::eSelectAuto, set.get(), kSelectionKeywords, od(tr("Select objects: ")),
                                 CJxString(), nullptr, nullptr, false, CJxSelectionSet::kRemoveErased, nullptr);
  if (picked == -5002)
    throw OdEdCancel();
  if (picked != 5100)
    return;
  for (const OdDbObjectId& id : set->GetIdArray()) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull())
      object->erase(true);
  }
}

// Brings back what the last deleting command of the drawing erased.
void undeleteErased(OdEdCommandContext* ctx)
{
  CJxDocument* document = documentOf(ctx);
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!db)
    throw OdError(eNoDatabase);
  CJxRecentlyErased* erased = db->GetRecentlyErased();
  const OdArray<OdDbObjectId> ids = erased ? erased->GetObjects() : OdArray<OdDbObjectId>();
  int restored = 0;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite, true);
    if (!object.isNull() && object->isErased()) {
      object->erase(false);
      ++restored;
    }
  }
  if (!restored)
    ctx->userIO()->putString(od(tr("\nNothing to restore.")));
}

void JxRegisterDocumentCommands()
{
  auto& list = commands();
  list.clear();
  // The start command runs without an undo step of its own; the highest
  // flag bit asks the command parser to run the drawing's start-up after it.
  list.emplace_back(new CJxDocumentCommand(
    L"_DOCINIT", OdInt32(OdEdCommand::kNoUndoMarker | OdEdCommand::kNoHistory | 0x80000000u), docInit));
  // Making, opening and leaving drawings needs no drawing: these run while
  // none is open too.
  const OdInt32 sessionWithout = OdInt32(OdEdCommand::kSession | kRunsWithoutDrawing);
  list.emplace_back(new CJxDocumentCommand(L"_NEW", sessionWithout, newDrawing));
  list.emplace_back(new CJxDocumentCommand(L"_SMARTNEW", sessionWithout, smartNew));
  list.emplace_back(new CJxDocumentCommand(L"_OPEN", sessionWithout, open));
  // Saving changes nothing that an undo could take back: it is no undo
  // step, and Ctrl+Z after it takes back the change before it.
  const OdInt32 saving = OdInt32(OdEdCommand::kModal | OdEdCommand::kNoUndoMarker);
  list.emplace_back(new CJxDocumentCommand(L"_QSAVE", saving, qsave));
  list.emplace_back(new CJxDocumentCommand(L"_SAVEAS", saving, [](OdEdCommandContext* ctx) {
    CJxDocument* document = documentOf(ctx);
    if (!document || !document->GetJxDatabase())
      throw OdError(eNoDatabase);
    saveAs(ctx, document->GetJxDatabase());
  }));
  list.emplace_back(new CJxDocumentCommand(L"_CLOSE", OdEdCommand::kSession, close));
  list.emplace_back(new CJxDocumentCommand(L"_EXIT", sessionWithout, exitApplication));
  list.emplace_back(new CJxDocumentCommand(L"_QUIT", sessionWithout, exitApplication));
  list.emplace_back(new CJxDocumentCommand(L"_SETACTIVEDOCUMENT", OdEdCommand::kSession, setActiveDocument));
  // The properties palette on and off.
  for (bool show : {true, false})
    list.emplace_back(new CJxDocumentCommand(show ? L"_PROPERTIES" : L"_PROPERTIESCLOSE",
                                             OdInt32(OdEdCommand::kModal | OdEdCommand::kUsePickSet),
                                             [show](OdEdCommandContext*) {
                                               if (CJxSystemServices* services = GetJxSystemServices())
                                                 services->ShowPropertiesWindow(show);
                                             }));
  // The lock of the toolbars' places (LOCKUI), set inside any command.
  list.emplace_back(new CJxDocumentCommand(L"_LOCKINTERFACE", OdEdCommand::kTransparent, [](OdEdCommandContext* ctx) {
    const int value = io(ctx).getInt(od(tr("\nEnter new value for LOCKUI")));
    if (OdSysVarDictionary* dictionary = odSysVarDictionary())
      dictionary->setValue(L"LOCKUI", dynamic_cast<OdDbDatabase*>(ctx->baseDatabase()),
                           OdResBuf::newRb(5003, value).get());
  }));
  // ERASE is the name drafters type for the same command; it deletes the
  // pick-first selection when there is one. What ERASE erases is not kept
  // for UNDELETE, which brings back only DELETE's.
  for (const wchar_t* name : {L"_DELETE", L"_ERASE"})
    list.emplace_back(
      new CJxDocumentCommand(name, OdInt32(OdEdCommand::kModal | OdEdCommand::kUsePickSet), deleteSelection));
  list.emplace_back(new CJxDocumentCommand(L"_UNDELETE", OdEdCommand::kModal, undeleteErased));
  // Loading a script changes nothing of the drawing: the script's own
  // commands open their steps.
  list.emplace_back(
    new CJxDocumentCommand(L"_LOADSCRIPT", OdInt32(OdEdCommand::kModal | OdEdCommand::kNoUndoMarker), loadScript));
  list.emplace_back(new CJxDocumentCommand(L"_DROPGEOMETRY", OdEdCommand::kModal, dropGeometry));
  for (auto& c : list)
    odedRegCmds()->addCommand(c.get());
}

void JxUnregisterDocumentCommands()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeGroup(kGroup);
  commands().clear();
}
