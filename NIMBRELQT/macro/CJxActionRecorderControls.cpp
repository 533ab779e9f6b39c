// Changes made outside any command: a value picked in one of the toolbars'
// property lists is recorded as the command that makes the same change
// when typed (the variable itself with nothing selected, the property
// change of the selection otherwise); the layer control's own operations
// and the custom actions other parts report.
#include "CJxActionRecorderImpl.h"
#include "CJxCustomActionImpl.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <JxResBufCodes.h>
#include <OdDbDatabase.h>
#include <OdDbDimension.h>
#include <OdDbEntity.h>
#include <OdDbMline.h>
#include <OdDbTable.h>
#include <OdDbText.h>
#include <OdRxDictionary.h>
#include <OdSysVarInfo.h>
#include <QStringList>

namespace {
// One toolbar list and what a pick in it is recorded as. The command and keyword serve when
// objects are selected; with nothing selected the variable's name is the command and there is no
// keyword.
struct ControlRow {
  const wchar_t* control;
  const wchar_t* variable;
  const wchar_t* command;
  const wchar_t* keyword;
  // The kind of input the picked value is recorded as.
  CJxUserInteraction::_Mode mode;
};

// GetControlOperationResult compares the variable names of this table as text. A new row needs a
// branch there too, or its value comes back null whenever something is selected and the pick is
// dropped from the recording.
const ControlRow kControls[] = {
  {L"LINEWEIGHT", L"CELWEIGHT", L"_CHPROP", L"_LINEWEIGHT", CJxUserInteraction::kInteger},
  {L"COLOR", L"CECOLOR", L"_CHPROP", L"_COLOR", CJxUserInteraction::kString},
  {L"DIMSTYLE", L"DIMSTYLE", L"_OPTCHPROP", L"_DIMSTYLE", CJxUserInteraction::kString},
  {L"LAYER", L"CLAYER", L"_CHPROP", L"_LAYER", CJxUserInteraction::kString},
  {L"LINETYPE", L"CELTYPE", L"_CHPROP", L"_LTYPE", CJxUserInteraction::kString},
  {L"PLOTSTYLE", L"CPLOTSTYLE", L"_CHPROP", L"_PLOTSTYLE", CJxUserInteraction::kString},
  {L"RICHLINESTYLE", L"CMLSTYLE", L"_OPTCHPROP", L"_RICHLINESTYLE", CJxUserInteraction::kString},
  {L"TABLESTYLE", L"CTABLESTYLE", L"_OPTCHPROP", L"_TABLESTYLE", CJxUserInteraction::kString},
  {L"TEXTSTYLE", L"TEXTSTYLE", L"_OPTCHPROP", L"_TEXTSTYLE", CJxUserInteraction::kString},
};

// Wraps an object id in a buffer of type 330. The variable's map function, where there is one,
// later turns it into the external form.
OdResBufPtr idValue(const OdDbObjectId& id)
{
  OdResBufPtr value = OdResBuf::newRb(330);
  value->setObjectId(id);
  return value;
}

// The parts of a modeless operation's context text: a control name and
// "VALUE"; false for any other text.
bool controlOf(const OdString& context, CJxString& control)
{
  // Exactly two parts are accepted: "LAYER_VALUE" gives "LAYER", while "LAYER" alone or
  // "A_B_VALUE" is refused and leaves control untouched. The comparison heeds letter case.
  const QStringList parts = CJxString(context).toQString().split(QLatin1Char('_'));
  if (parts.size() != 2 || parts[1] != QLatin1String("VALUE"))
    return false;
  control = CJxString(parts[0]);
  return true;
}
}

// The answers the recorder makes up itself were typed by no one: no
// user-input object, no typed text, and no question about a default.
CJxUserIO* CJxActionRecorderImpl::syntheticAnswer()
{
  m_primaryResult = 5100;
  m_typedInput = CJxString();
  m_madeUp = true;
  // The null is handed on as the io argument of the Begin and End calls that record the answer.
  return nullptr;
}

CJxSelectionSet* CJxActionRecorderImpl::mainSelection() const
{
  CJxUserIO* io = m_document ? m_document->GetJxUserIO() : nullptr;
  return io ? io->GetJxMainSelection() : nullptr;
}

// A missing document or selection set counts as empty. Once this has returned false, mainSelection
// can therefore be used without a test for null.
bool CJxActionRecorderImpl::selectionEmpty() const
{
  CJxSelectionSet* set = mainSelection();
  return !set || set->IsEmpty();
}

bool CJxActionRecorderImpl::commandActive() const
{
  // A null document passes through the cast as null, so the answer is then false.
  const auto* context = dynamic_cast<const CJxCommandContext*>(m_document);
  return context && context->IsCommandActive();
}

bool CJxActionRecorderImpl::GetControlProperties(const CJxString& control, CJxString& variable, CJxString& command,
                                                 CJxString& keyword, CJxUserInteraction::_Mode& mode) const
{
  // The selection is looked at anew on each call, and it decides the form of the record: "LAYER"
  // gives the command "CLAYER" with an empty keyword when nothing is selected, otherwise "_CHPROP"
  // with "_LAYER". Callers test the keyword to tell the two apart. For an unknown control the
  // outputs stay unset.
  const bool empty = selectionEmpty();
  for (const ControlRow& row : kControls) {
    if (control != CJxString(row.control))
      continue;
    variable = CJxString(row.variable);
    command = empty ? variable : CJxString(row.command);
    keyword = empty ? CJxString() : CJxString(row.keyword);
    mode = row.mode;
    return true;
  }
  return false;
}

// The value now in force: the variable's own with nothing selected, otherwise the matching
// property of the first selected object. Null when there is none to be had, as for DIMSTYLE when
// that object is no dimension, and after any exception.
OdSmartPtr<OdResBuf> CJxActionRecorderImpl::GetControlOperationResult(const CJxString& variable) const
{
  OdSysVarInfo* entry = variableEntry(variable);
  OdDbDatabase* db = m_document ? static_cast<OdDbDatabase*>(m_document->GetJxDatabase()) : nullptr;
  OdResBufPtr value;
  try {
    if (selectionEmpty()) {
      if (entry)
        value = entry->get(db);
    } else {
      OdDbObjectPtr object;
      // Only the first object is asked; it stands for the whole selection.
      if (mainSelection()->GetId(0).openObject(object, OdDb::kForRead, false) != eOk || object.isNull())
        return OdResBufPtr();
      auto* entity = dynamic_cast<OdDbEntity*>(object.get());
      const QString name = variable.toQString();
      if (name == QLatin1String("DIMSTYLE")) {
        if (auto* dimension = dynamic_cast<OdDbDimension*>(object.get()))
          value = idValue(dimension->dimensionStyle());
      } else if (name == QLatin1String("CLAYER")) {
        if (entity)
          value = idValue(entity->layerId());
      } else if (name == QLatin1String("CELTYPE")) {
        if (entity)
          value = idValue(entity->linetypeId());
      } else if (name == QLatin1String("TEXTSTYLE")) {
        if (auto* text = dynamic_cast<OdDbText*>(object.get()))
          value = idValue(text->textStyle());
      } else if (name == QLatin1String("CELWEIGHT")) {
        if (entity)
          value = OdResBuf::newRb(5003, int(entity->lineWeight()));
      } else if (name == QLatin1String("CECOLOR")) {
        if (entity) {
          value = OdResBuf::newRb(kRtColor);
          value->setColor(entity->color());
        }
      } else if (name == QLatin1String("CPLOTSTYLE")) {
        if (entity)
          value = OdResBuf::newRb(5005, entity->plotStyleName());
      } else if (name == QLatin1String("CMLSTYLE")) {
        if (auto* mline = dynamic_cast<OdDbMline*>(object.get()))
          value = idValue(mline->style());
      } else if (name == QLatin1String("CTABLESTYLE")) {
        if (auto* table = dynamic_cast<OdDbTable*>(object.get()))
          value = idValue(table->tableStyle());
      }
    }
    // Both paths end here, so a value read from an object gets the same external form as one read
    // from the variable. Without an entry or a map function it stays as it was read.
    if (!value.isNull() && entry && entry->mapTypeFn())
      entry->mapTypeFn()(db, value.get(), OdSysVarInfo::kToExternal);
  } catch (...) {
    return OdResBufPtr();
  }
  return value;
}

// Judges by the type of the value after mapping: 5003 gives kInteger and 5005 kString. A null
// value or a type not listed falls back to kPoint.
CJxUserInteraction::_Mode CJxActionRecorderImpl::GetSysVarInteraction(const CJxString& variable) const
{
  const OdResBufPtr value = GetControlOperationResult(variable);
  if (value.isNull())
    return CJxUserInteraction::kPoint;
  switch (value->restype()) {
  case 280: case 290: case 5003: case 5010: return CJxUserInteraction::kInteger;
  case 5001: return CJxUserInteraction::kReal;
  case 5004: return CJxUserInteraction::kAngle;
  case 5005: return CJxUserInteraction::kString;
  case 5008: return CJxUserInteraction::kOrientation;
  default: return CJxUserInteraction::kPoint;
  }
}

void CJxActionRecorderImpl::modelessOperationWillStart(const OdString& context)
{
  // Changes made while a command is running are not recorded from here; the end of the operation
  // makes the same test.
  if (commandActive())
    return;
  CJxString control, variable, command, keyword;
  CJxUserInteraction::_Mode mode;
  if (!controlOf(context, control) || !GetControlProperties(control, variable, command, keyword, mode))
    return;
  // Opens the records that modelessOperationEnded completes. For "LAYER_VALUE" with objects
  // selected, "_CHPROP" is pushed, the finished keyword "_LAYER" is added, and a string input is
  // left open.
  PushUserCommand(new CJxUserCommandImpl(command, command, false));
  if (!keyword.empty()) {
    auto* option = new CJxUserInteractionImpl(CJxUserInteraction::kKeyword);
    option->SetReturnStatus(kRtNormal);
    option->SetResult(OdResBuf::newRb(5005, keyword.toOdString()), kRtNormal);
    AddAction(option);
  }
  // Pushed without a result, because the new value can be read only once the operation has ended.
  PushUserInteraction(new CJxUserInteractionImpl(mode));
}

void CJxActionRecorderImpl::modelessOperationEnded(const OdString& context)
{
  const bool empty = selectionEmpty();
  if (commandActive())
    return;
  CJxString control, variable, command, keyword;
  CJxUserInteraction::_Mode mode;
  if (!controlOf(context, control) || !GetControlProperties(control, variable, command, keyword, mode))
    return;
  CJxUserCommandImpl* record = GetActiveUserCommand();
  CJxUserInteractionImpl* input = GetActiveUserInteraction();
  // Without both records there is nothing open to complete.
  if (!record || !input)
    return;
  record->SetRestoreSelection(!empty);
  const OdResBufPtr value = GetControlOperationResult(variable);
  if (value.isNull()) {
    // No value could be read, so the whole operation is dropped. Neither record is handed to
    // AddAction, so both references are given up here.
    PopUserInteraction();
    PopUserCommand();
    input->release();
    record->release();
    return;
  }
  input->SetReturnStatus(kRtNormal);
  input->SetResult(value, kRtNormal);
  // The input was pushed last and is popped first, then added while the command record is still
  // open. The command itself is added only after all its answers.
  PopUserInteraction();
  AddAction(input);
  CJxUserIO* io = syntheticAnswer();
  // A property command asks for further properties after the value, and this empty answer ends it.
  // A variable takes the value alone and needs none.
  if (!keyword.empty()) {
    BeginGetKeyword(io);
    EndGetKeyword(kRtNormal, io, CJxString());
  }
  PopUserCommand();
  AddAction(record);
}

// Records a layer list operation as if "_-LAYER" had been typed, by calling the recorder's own
// command and input handlers. With the keyword "_OFF" and the value "Walls", the answers are
// "_OFF" and then "Walls". OnLayerControlEnded has to follow to close the command.
void CJxActionRecorderImpl::OnLayerControlWillStart(const CJxString& value, const CJxString& keyword)
{
  OdEdCommandStack* commands = odedRegCmds();
  OdEdCommandPtr layer = commands ? commands->lookupCmd(OdString(L"_-LAYER"), 1, OdString::kEmpty) : OdEdCommandPtr();
  if (layer.isNull())
    return;
  commandWillStart(layer.get(), dynamic_cast<OdEdCommandContext*>(m_document));
  CJxUserIO* io = syntheticAnswer();
  BeginGetKeyword(io);
  EndGetKeyword(kRtNormal, io, keyword);
  // Set up afresh before the second answer, so that it too counts as made up.
  io = syntheticAnswer();
  BeginGetString(io);
  EndGetString(kRtNormal, io, value);
}

// The arguments go unused, as the start has recorded them already. An empty keyword answer leaves
// the command's prompt, and then the command is reported as ended.
void CJxActionRecorderImpl::OnLayerControlEnded(const CJxString&, const CJxString&)
{
  CJxUserIO* io = syntheticAnswer();
  BeginGetKeyword(io);
  EndGetKeyword(kRtKeyword, io, CJxString());
  OdEdCommandStack* commands = odedRegCmds();
  OdEdCommandPtr layer = commands ? commands->lookupCmd(OdString(L"_-LAYER"), 1, OdString::kEmpty) : OdEdCommandPtr();
  if (!layer.isNull())
    commandEnded(layer.get(), dynamic_cast<OdEdCommandContext*>(m_document));
}

void CJxActionRecorderImpl::OnCustomAction(int type, const std::vector<CJxCustomActionData>& data)
{
  // Added directly, without opening a command record around it or testing whether a command is
  // active.
  AddAction(new CJxCustomActionImpl(type, data));
}
