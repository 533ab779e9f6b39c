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
#include <QBackingStore>
#include <QPaintDevice>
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

// Whether the window is being painted now: no box may run its loop there.
static bool paintingNow(QWidget* window)
{
  QBackingStore* store = window ? window->window()->backingStore() : nullptr;
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  return device && device->paintingActive();
}

// The question runs modally inside the prompt's end notice, while the
// record still waits on the interaction stack; input typed ahead waits for
// the answer (JxRecorderQuestion). Prompts end inside command runs, which
// the event loop starts (requests of sockets are run from it too); only
// a prompt ended while the window paints has its question put off until
// the paint is over, the record keeping the value given now meanwhile.
bool CJxActionRecorderImpl::askForCurrentValue(CJxUserInteractionImpl* record)
{
  if (g_question)
    return g_question(*this);
  QPointer<QWidget> parent = m_document ? m_document->GetDocumentWindow() : nullptr;
  if (CJxMessageBox::isHeadless())
    return askUser(parent.data());
  if (!paintingNow(parent.data())) {
    // The input typed ahead goes on from the event loop once the prompt
    // has ended, not from inside its end.
    auto asking = std::make_shared<JxRecorderQuestion::Asking>();
    const bool atPlayback = askUser(parent.data());
    QTimer::singleShot(0, [asking]() {});
    return atPlayback;
  }
  OdSmartPtr<CJxUserInteraction> held(static_cast<CJxUserInteraction*>(record));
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
  const bool madeUp = m_madeUp;
  m_madeUp = false;
  CJxUserInteractionImpl* record = GetActiveUserInteraction();
  if (!record)
    return;
  // What was typed for this prompt, as the input loop saw it: empty when
  // nothing was (the user-input object's own text holds a keyword in its
  // global form, also the default keyword that Enter alone took). An
  // answer the recorder makes up itself was typed by no one.
  const CJxString typed = madeUp ? CJxString() : m_typedInput;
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
  // The keyword lists are those of the document's user-input object.
  CJxUserIO* documentIO = m_document ? m_document->GetJxUserIO() : io;
  CJxKeywordsResolver* resolver = documentIO ? documentIO->GetKeywordsResolver() : nullptr;
  // The user-input layer ends a prompt without a default that was answered
  // by Enter alone as an empty keyword: it is recorded as no value, which
  // replays as Enter. A keyword end the recorder makes itself (the layer
  // control's) is kept as the keyword it names, empty or not.
  if (!madeUp && status == kRtKeyword && typed.toQString().trimmed().isEmpty())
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
    // Enter alone that took the prompt's default value. The record is held
    // while the question is open: what runs meanwhile may end the
    // recording, and then nothing is placed.
    bool atPlayback = false;
    if (typed.empty() && m_primaryResult == 5005) {
      const OdSmartPtr<CJxUserInteraction> held(static_cast<CJxUserInteraction*>(record));
      atPlayback = askForCurrentValue(record);
      if (GetActiveUserInteraction() != record) {
        m_primaryResult = 5100;
        m_typedInput = CJxString();
        return;
      }
    }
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
