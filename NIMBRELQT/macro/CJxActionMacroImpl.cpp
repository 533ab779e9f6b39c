#include "CJxActionMacroImpl.h"
#include "CJxActionRecorderImpl.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxPropertyBase.h>
#include <CJxReplacingFile.h>
#include <OdDbObject.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <CJxXmlReader.h>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

namespace {
QString tr(const char* text)
{
  return QCoreApplication::translate("CJxActionMacroImpl", text);
}

// Writes an element with its children. The DOM keeps attributes in no
// fixed order; written "type" first and the others by name, the same macro
// gives the same bytes in every run.
void writeElement(QXmlStreamWriter& out, const QDomElement& element)
{
  out.writeStartElement(element.tagName());
  const QDomNamedNodeMap attributes = element.attributes();
  QStringList names;
  for (int i = 0; i < attributes.count(); ++i)
    names << attributes.item(i).nodeName();
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const bool aType = a == QLatin1String("type"), bType = b == QLatin1String("type");
    return aType != bType ? aType : a < b;
  });
  for (const QString& name : names)
    out.writeAttribute(name, element.attribute(name));
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    writeElement(out, child);
  out.writeEndElement();
}
}

bool CJxActionMacroImpl::Save(const CJxString& path)
{
  m_error.clear();
  const QString file = path.toQString();
  const QString folder = QFileInfo(file).absolutePath();
  if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
    m_error = tr("The folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("macro"));
  document.appendChild(root);
  SaveXML(root);

  // A link at the name is replaced by the macro, never written through.
  CJxReplacingFile out(file);
  if (!out.Open()) {
    m_error = tr("The file \"%1\" could not be opened for writing: %2")
                .arg(QDir::toNativeSeparators(file), out.ErrorString());
    return false;
  }
  QXmlStreamWriter writer(&out.Device());
  writer.setCodec("UTF-8");
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(4);
  writer.writeStartDocument();
  writeElement(writer, root);
  writer.writeEndDocument();
  if (writer.hasError() || !out.Commit()) {
    m_error = tr("The file \"%1\" could not be written: %2")
                .arg(QDir::toNativeSeparators(file), writer.hasError() ? out.Device().errorString() : out.ErrorString());
    return false;
  }
  return true;
}

bool CJxActionMacroImpl::SaveXML(QDomElement& root)
{
  root.setAttribute(QStringLiteral("name"), m_globalName.toQString());
  CJxActionSaver::SaveList(m_records, root);
  return true;
}

bool CJxActionMacroImpl::Load(const CJxString& path)
{
  m_error.clear();
  const QString file = path.toQString();
  const QFileInfo info(file);
  if (info.isFile() && info.size() > kMaxFileSize) {
    m_error = tr("The macro file \"%1\" is larger than %2 MB and was not read.")
                .arg(QDir::toNativeSeparators(file))
                .arg(kMaxFileSize / (1024 * 1024));
    return false;
  }
  QDomDocument document;
  QString reason;
  if (!CJxXmlReader::ReadFile(file, document, &reason, CJxXmlReader::kMaxDepth, kMaxFileSize)) {
    m_error = tr("The macro file \"%1\" could not be read: %2").arg(QDir::toNativeSeparators(file), reason);
    return false;
  }
  // Read into a macro of its own first, so that a file refused halfway
  // leaves this one as it was.
  CJxActionMacroImpl read;
  QDomElement root = document.documentElement();
  read.m_globalName = read.m_localName = CJxString(root.attribute(QStringLiteral("name")));
  int budget = CJxActionSaver::kMaxRecords;
  if (!CJxActionSaver::LoadList(root, read.m_records, budget)) {
    m_error = tr("The macro file \"%1\" holds more than %2 actions and was not read.")
                .arg(QDir::toNativeSeparators(file))
                .arg(CJxActionSaver::kMaxRecords);
    return false;
  }
  SetName(read.m_globalName);
  for (const OdSmartPtr<CJxActionRecord>& record : read.m_records)
    m_records.append(record);
  return true;
}

bool CJxActionMacroImpl::LoadXML(QDomElement& root)
{
  SetName(CJxString(root.attribute(QStringLiteral("name"))));
  int budget = CJxActionSaver::kMaxRecords;
  CJxActionSaver::LoadList(root, m_records, budget);
  return true;
}

CJxActionMacroImpl::CJxActionMacroImpl()
{
  SetGroupName(CJxString(CJxActionMacro::GroupName()));
  // The objects selected when the macro is started outlive its start, for
  // the property changes it recorded on a selection (see Execute).
  AddFlags(OdEdCommand::kUsePickSet);
}

CJxActionMacroImpl::CJxActionMacroImpl(const CJxString& name, const CJxActionList& records) : CJxActionMacroImpl()
{
  SetName(name, name);
  Initialize(records);
}

CJxActionMacroImpl::~CJxActionMacroImpl()
{
  while (!m_records.isEmpty())
    m_records.removeLast();
}

CJxActionRecord* CJxActionMacroImpl::GetAt(int index)
{
  if (index < 0 || index >= GetActionCount())
    throw OdError(eInvalidIndex);
  return m_records[unsigned(index)].get();
}

const CJxActionRecord* CJxActionMacroImpl::GetAt(int index) const
{
  if (index < 0 || index >= GetActionCount())
    throw OdError(eInvalidIndex);
  return m_records[unsigned(index)].get();
}

void CJxActionMacroImpl::AddAction(CJxActionRecord* record)
{
  m_records.append(OdSmartPtr<CJxActionRecord>(record, kOdRxObjAttach));
}

void CJxActionMacroImpl::CopyActions(const CJxActionList& source, CJxActionList& target)
{
  for (const OdSmartPtr<CJxActionRecord>& record : source) {
    if (record.isNull())
      continue;
    const bool command = record->isKindOf(CJxUserCommand::desc());
    if (!command && !record->isKindOf(CJxUserInteraction::desc()) && !record->isKindOf(CJxUserSelection::desc()) &&
        !record->isKindOf(CJxPropertyChanged::desc()))
      continue;
    const OdRxObjectPtr copy = record->clone();
    CJxActionRecord* clone = copy.isNull() ? nullptr : dynamic_cast<CJxActionRecord*>(copy.get());
    if (!clone)
      throw OdError(eNotThatKindOfClass);
    target.append(OdSmartPtr<CJxActionRecord>(clone));
    if (command)
      CopyActions(static_cast<const CJxUserCommand*>(record.get())->GetNestedActions(),
                  static_cast<CJxUserCommand*>(clone)->GetNestedActions());
  }
}

namespace {
// The prompt text of the moment, as CMDLNTEXT holds it (empty included).
QString commandLineText(CJxSystemServices* services)
{
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? CJxString(host->getCMDLNTEXT()).toQString() : QString();
}

// The application's name, the title of the questions asked here.
QString programName(CJxSystemServices* services)
{
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? CJxString(host->program()).toQString() : QCoreApplication::applicationName();
}

// A colour as its prompt takes it typed: "BYLAYER", "BYBLOCK", an index
// or "r,g,b".
OdString colorText(const OdCmColor& color)
{
  if (color.isByLayer())
    return OdString(L"BYLAYER");
  if (color.isByBlock())
    return OdString(L"BYBLOCK");
  if (color.isByColor())
    return CJxString(QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue())).toOdString();
  return CJxString(QString::number(color.colorIndex())).toOdString();
}

// A step answered with Enter is kept as "no value"; the parser reads an
// Enter as an empty string. A colour (a property list's value) is given as
// the text its prompt reads.
OdResBufPtr asInput(OdResBufPtr chain)
{
  OdResBufPtr head, tail;
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) {
    OdResBufPtr item = rb;
    if (rb->restype() == kRtNone) {
      item = OdResBuf::newRb(kRtString, OdString());
      item->setNext(rb->next().get());
    } else if (rb->restype() == kRtColor && rb->kind() == OdResBuf::kColor) {
      item = OdResBuf::newRb(kRtString, colorText(rb->getColor()));
      item->setNext(rb->next().get());
    }
    if (head.isNull())
      head = item;
    else
      tail->setNext(item.get());
    tail = item;
  }
  return head;
}

// Ends the playing state and the undo block however Execute is left.
class PlaybackScope {
public:
  // The database is held: a played command may close the drawing, and the
  // undo block is still lifted on it afterwards.
  PlaybackScope(CJxActionRecorderImpl* recorder, OdDbDatabase* database) : m_recorder(recorder), m_database(database)
  {
    if (m_database)
      m_database->blockUndoRecording(true);
    if (m_recorder)
      m_recorder->StartPlaying();
  }
  ~PlaybackScope()
  {
    if (m_recorder)
      m_recorder->StopPlaying();
    if (m_database) {
      try {
        m_database->startUndoRecord();
      } catch (...) {
      }
      m_database->blockUndoRecording(false);
    }
  }

private:
  CJxActionRecorderImpl* m_recorder;
  OdDbDatabasePtr m_database;
};
}

OdSmartPtr<OdResBuf> CJxActionMacroImpl::PlaybackPropertyAction(CJxCommandContext* context,
                                                                OdSmartPtr<CJxPropertyChanged> record)
{
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  CJxSelectionSet* selection = io ? io->GetJxMainSelection() : nullptr;
  if (!selection || record.isNull())
    return OdResBuf::newRb(kRtNormal);
  const CJxVariant value = record->GetValue(document);
  const CJxVariant tag = record->GetTag(document);
  // The ids first: a change may make the set forget an object.
  const OdArray<OdDbObjectId> ids = selection->GetIdArray();
  int code = kRtNormal;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForWrite, false) != eOk || object.isNull())
      continue;
    const CJxPropertyBase* properties = CJxPropertyBase::GetPropertyPE(object.get());
    if (!properties)
      continue;
    code = properties->SetPropertyValue(value, object.get(), record->GetName(), record->GetCategory(), tag,
                                        OdDbObjectId());
    if (code != kRtNormal)
      break;
  }
  return OdResBuf::newRb(code);
}

int CJxActionMacroImpl::Execute(CJxCommandContext* context)
{
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  CJxSystemServices* services = GetJxSystemServices();
  if (!document || !services)
    return kError;
  // Held for the whole playback: a played command may close the drawing,
  // and its recorder lives in it.
  const CJxDocumentPtr keep(document);
  auto* recorder = dynamic_cast<CJxActionRecorderImpl*>(document->GetActionRecorder());
  PlaybackScope scope(recorder, document->GetJxDatabase());

  // The records play without a selection made beforehand, as commands
  // typed start without one; the objects selected when the macro started
  // are what a change recorded on a selection is played on, unless an
  // earlier record left a selection of its own.
  OdArray<OdDbObjectId> picked;
  if (CJxSelectionSet* main = document->GetJxUserIO() ? document->GetJxUserIO()->GetJxMainSelection() : nullptr) {
    picked = main->GetIdArray();
    if (!picked.isEmpty())
      main->SetIdArray(OdArray<OdDbObjectId>(), false);
  }

  int result = kRtNormal;
  bool played = false;
  for (int i = 0; i < int(m_records.size()); ++i) {
    const OdSmartPtr<CJxActionRecord> record = m_records[i];
    if (record.isNull())
      continue;
    int code = kRtNormal;
    try {
      if (!record->IsExecutable()) {
        auto* change = dynamic_cast<CJxPropertyChanged*>(record.get());
        if (!change)
          continue;
        played = true;
        // The change goes to the objects selected when the macro started,
        // unless an earlier record left a selection of its own; the
        // selection is the same afterwards as before.
        CJxSelectionSet* selection = document->GetJxUserIO() ? document->GetJxUserIO()->GetJxMainSelection() : nullptr;
        const bool lend = selection && selection->IsEmpty() && !picked.isEmpty();
        if (lend)
          selection->SetIdArray(picked, false);
        OdResBufPtr answer = PlaybackPropertyAction(context, OdSmartPtr<CJxPropertyChanged>(change));
        if (lend && keep->IsValid()) {
          CJxUserIO* io = document->GetJxUserIO();
          if (CJxSelectionSet* now = io ? io->GetJxMainSelection() : nullptr)
            now->SetIdArray(OdArray<OdDbObjectId>(), false);
        }
        code = answer.isNull() ? kRtNormal : answer->restype();
        // A value that could not be set (refused, or a property the object
        // does not have) is an error of the step, asked about as one.
        if (code != kRtNormal)
          code = kRtError;
      } else {
        played = true;
        // A command named at another one's prompt is played there as a
        // transparent command.
        const auto* command = dynamic_cast<const CJxUserCommandImpl*>(record.get());
        OdResBufPtr data = command ? command->GetPlaybackData() : record->GetExecutableData();
        // Input a record holds beyond the end of its command runs on as
        // the next command, as typed input would.
        CJxSystemServices::CJxExpressionParserData options;
        options.m_bUseCommandParser = true;
        options.m_bAllowHiddenCommands = true;
        // A step recorded with the selection kept (a property change made
        // on the selected objects) gives the selection back after it.
        CJxSelectionSet* selection = document->GetJxUserIO() ? document->GetJxUserIO()->GetJxMainSelection() : nullptr;
        const bool restore = command && command->GetRestoreSelection() && selection;
        if (restore && selection->IsEmpty() && !picked.isEmpty())
          selection->SetIdArray(picked, false);
        const OdArray<OdDbObjectId> kept = restore ? selection->GetIdArray() : OdArray<OdDbObjectId>();
        // A fresh prompt before every record sent, one that has nothing to
        // send as well.
        services->Write(CJxString(QStringLiteral("\n%1: ").arg(commandLineText(services))).htmlEncoded(), document);
        // A record that yields no input sends none: it answers 5000.
        OdResBufPtr answer = services->SendStringToExecute(document, &options, asInput(data));
        if (restore && keep->IsValid()) {
          // The command may have changed the drawing's parts: read the set anew.
          CJxUserIO* io = document->GetJxUserIO();
          if (CJxSelectionSet* now = io ? io->GetJxMainSelection() : nullptr)
            now->SetIdArray(kept, false);
        }
        code = answer.isNull() ? kRtNormal : answer->restype();
      }
    } catch (...) {
      // No fault of one step leaves the program playing: it is asked about
      // as an error.
      code = kRtError;
    }
    // A played command closed the drawing: the steps left were recorded
    // for it, and nothing of it is used any more.
    if (!keep->IsValid())
      break;
    if (code == kRtCancel) {
      if (recorder && !recorder->IsPlaying()) {
        result = kRtCancel;
        played = false;
        break;
      }
    } else if (code == kRtError) {
      const QString text = tr("En error occured with '%1' action during playing.\n Would you like to continue playing anyway?")
                             .arg(m_globalName.toQString());
      // Headless the box answers its default, Yes, and the playback goes on.
      const int answer = services->MessageBox(CJxString(text), CJxString(programName(services)), 0x44);
      // No ends the playback; what was played stays, and the completion
      // line says so.
      if (answer == 7)
        break;
    }
  }
  if (played)
    services->Write(CJxString(QStringLiteral("\n** Play of \"%1\" macro completed. **").arg(m_globalName.toQString())).htmlEncoded(),
                    keep->IsValid() ? document : nullptr);
  return result == kRtCancel ? kRtCancel : kRtNormal;
}
