// The recorder's side of the prompts: each value prompt becomes an
// interaction record, each selection prompt a selection record, with how
// it ended and what answered it.
#include "CJxActionRecorderImpl.h"
#include "JxRecorderQuestion.h"
#include <CJxDocument.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxKeywordsResolver.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <JxResBufCodes.h>
#include <OdDbHostAppServices.h>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxActionRecordImpl", text); }

CJxActionRecorderImpl::DefaultValueQuestion g_question = nullptr;

QString programName()
{
  if (CJxSystemServices* services = GetJxSystemServices())
    if (OdDbHostAppServices* host = services->GetHostAppServices())
      return CJxString(host->program()).toQString();
  return QCoreApplication::applicationName();
}

// The question itself: true when the first button ("the value that is
// current at playback") was pressed.
bool askUser(QWidget* parent)
{
  CJxMessageBox box(parent);
  box.setIcon(QMessageBox::Warning);
  box.setWindowTitle(programName());
  box.setText(tr("No value was recorded when you pressed the Enter key. \nWhat do you want to do?"));
  QPushButton* atPlayback = box.addButton(tr("Use the value that is current at playback"), QMessageBox::ActionRole);
  box.addButton(tr("Use the current default value"), QMessageBox::ActionRole);
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
    buttons->setOrientation(Qt::Vertical);
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  box.exec();
  // Without a display the box only tells, and takes its first button.
  return CJxMessageBox::isHeadless() || box.clickedButton() == atPlayback;
}

// Enter alone replays as an empty answer, so that the default of the
// moment of playback applies.
void answerWithEnter(CJxUserInteractionImpl* record)
{
  record->SetResult(OdResBuf::newRb(5005, OdString()), 5100);
  record->SetRawInput(CJxString());
}
}

void CJxActionRecorderImpl::SetDefaultValueQuestion(DefaultValueQuestion question) { g_question = question; }

CJxInputPointManagerImpl* CJxActionRecorderImpl::inputPoints() const
{
  // The document's user-input object is its input point manager too.
  return m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr;
}

void CJxActionRecorderImpl::beginInteraction(CJxUserInteraction::_Mode mode)
{
  PushUserInteraction(new CJxUserInteractionImpl(mode));
}

// Headless (or with a test's answer) the question is answered at once;
// with a window it is asked once the prompt has ended and its record is
// placed, never in a nested event loop inside the prompt's end notice:
// the record keeps the value given now until the user chooses otherwise.
// Input typed ahead waits for the answer (JxRecorderQuestion).
bool CJxActionRecorderImpl::askForCurrentValue(CJxUserInteractionImpl* record)
{
  if (g_question)
    return g_question(*this);
  QPointer<QWidget> parent = m_document ? m_document->GetDocumentWindow() : nullptr;
  if (CJxMessageBox::isHeadless())
    return askUser(parent.data());
  OdSmartPtr<CJxUserInteraction> held(static_cast<CJxUserInteraction*>(record));
  // Open from now on: what was typed after this prompt's answer waits.
  auto asking = std::make_shared<JxRecorderQuestion::Asking>();
  QTimer::singleShot(0, [held, parent, asking]() mutable {
    if (askUser(parent.data()))
      answerWithEnter(static_cast<CJxUserInteractionImpl*>(held.get()));
    asking.reset();
  });
  return false;
}

void CJxActionRecorderImpl::endInteraction(CJxUserIO* io, int status, OdResBufPtr value, bool keywordPrompt)
{
  CJxUserInteractionImpl* record = GetActiveUserInteraction();
  if (!record)
    return;
  // What was typed, as the input loop saw it (the user-input object keeps
  // a keyword in its global form).
  CJxString typed = m_typedInput;
  if (typed.empty() && io)
    typed = io->GetUserInput();
  // The name asked for after a group step of an open selection belongs to
  // that step: kept apart, it would be played before the selection.
  CJxUserSelectionImpl* selection = GetActiveSelection();
  const int steps = selection ? selection->GetSelectionCount() : 0;
  if (steps > 0 && selection->GetSelectionMethod(steps - 1) == CJxUserSelection::kGroup &&
      record->GetMode() == CJxUserInteraction::kString) {
    if (status == kRtNormal)
      selection->SetStepText(steps - 1, !value.isNull() && value->kind() == OdResBuf::kString
                                          ? CJxString(value->getString())
                                          : typed);
    m_interactions.pop_back();
    record->release();
    m_primaryResult = 5100;
    m_typedInput = CJxString();
    return;
  }
  const CJxString prompt = io ? io->GetActivePrompt() : CJxString();
  CJxKeywordsResolver* resolver = io ? io->GetKeywordsResolver() : nullptr;
  // The user-input layer ends a prompt without a default that was answered
  // by Enter alone as an empty keyword: it is recorded as no value, which
  // replays as Enter.
  if (status == kRtKeyword && typed.toQString().trimmed().isEmpty())
    status = 5000;
  record->SetReturnStatus(status);
  auto keepKeywords = [&]() {
    if (!resolver)
      return;
    std::vector<CJxString> local = resolver->GetKeywordsLocal();
    std::vector<CJxString> global = resolver->GetKeywords();
    record->SetKeywordArrays(local, global);
  };
  if (status == kRtKeyword) {
    keepKeywords();
    // The keyword as typed: this resolver keeps no list of abbreviations
    // that a matched keyword could be given by instead.
    const CJxString keyword = typed;
    record->SetResult(OdResBuf::newRb(5005, keyword.toOdString()), kRtKeyword);
  } else if (status == kRtNormal) {
    // Enter alone that took the prompt's default value.
    const bool atPlayback = typed.empty() && m_primaryResult == 5005 && askForCurrentValue(record);
    if (atPlayback) {
      answerWithEnter(record);
    } else {
      record->SetResult(value, kRtNormal);
      record->SetRawInput(typed);
    }
    if (keywordPrompt)
      keepKeywords();
  }
  record->SetActivePrompt(prompt);
  m_interactions.pop_back();
  AddAction(record);
  m_primaryResult = 5100;
  m_typedInput = CJxString();
}

void CJxActionRecorderImpl::beginSelection(CJxUserIO* io, CJxUserSelection::Type type)
{
  PushSelection(new CJxUserSelectionImpl(type, io ? io->GetJxCurrentSelectionSet() : nullptr));
}

void CJxActionRecorderImpl::endSelection()
{
  CJxUserSelectionImpl* record = GetActiveSelection();
  if (!record)
    return;
  record->SelectionEnded();
  m_selections.pop_back();
  AddAction(record);
}

void CJxActionRecorderImpl::OnSelection(CJxSelectionSet* set, int method, const OdArray<OdGePoint3d>& points,
                                        const OdDbObjectId& id)
{
  CJxUserSelectionImpl* record = GetActiveSelection();
  if (!record || (set != record->GetSelectionSet() && method != CJxUserSelection::kPick))
    return;
  if (method < CJxUserSelection::kPick || method > CJxUserSelection::kRemove)
    return;
  record->AddData(CJxUserSelection::SelectionMethod(method), points, id);
}

void CJxActionRecorderImpl::OnGetPointInternal(int status, CJxUserIO* io, const OdGePoint3d&)
{
  CJxUserSelectionImpl* record = GetActiveSelection();
  if (!record || status == kRtNormal)
    return;
  if (status != kRtKeyword) {
    record->SetReturnStatus(status);
    return;
  }
  CJxString typed = m_typedInput;
  if (typed.empty() && io)
    typed = io->GetUserInput();
  if (CJxUserSelectionImpl::IsSelectionKeyword(typed.toOdString())) {
    const CJxString upper(typed.toQString().toUpper());
    if (upper == CJxString(L"_ADD"))
      record->AddData(CJxUserSelection::kAdd, OdArray<OdGePoint3d>(), OdDbObjectId());
    else if (upper == CJxString(L"_REMOVE"))
      record->AddData(CJxUserSelection::kRemove, OdArray<OdGePoint3d>(), OdDbObjectId());
    return;
  }
  record->SetResult(OdResBuf::newRb(5005, typed.toOdString()));
  record->SetReturnStatus(kRtKeyword);
}
