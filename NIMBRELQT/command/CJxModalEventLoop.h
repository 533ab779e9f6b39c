#pragma once
// The nested event loop in which a prompt waits. It sees every event of the
// application through the application's filter while it is the innermost
// loop of its document, and ends when a pick in the drawing window or a
// token of typed input (event 1264) answers the prompt.
#include <OdResBuf.h>
#include <QEventLoop>

class CJxDocument;
class CJxNoteEditorTracker;

class CJxModalEventLoop : public QEventLoop {
  Q_OBJECT
public:
  // Registers with the application's filter as the innermost loop.
  CJxModalEventLoop();
  ~CJxModalEventLoop() override;

  // Called by the application's filter; true when the event is used up.
  bool eventFilter(QObject* watched, QEvent* event) override;

  CJxDocument* GetDocument() const { return m_document; }
  void SetDocument(CJxDocument* document) { m_document = document; }
  // A left-button press in the drawing window answers (in touch-screen
  // mode the release does).
  void SetPickOnPress(bool on) { m_pickOnPress = on; }
  // A left-button release in the drawing window answers.
  void SetPickOnRelease(bool on) { m_pickOnRelease = on; }
  OdResBufPtr GetResult() const { return m_result; }
  bool IsDone() const { return m_done; }
  // Events go to the in-place text editor's tracker instead.
  void SetNoteEditor(CJxNoteEditorTracker* tracker);

private:
  bool NoteEditorFilter(QObject* watched, QEvent* event);
  bool NormalFilter(QObject* watched, QEvent* event);

  CJxDocument* m_document = nullptr;
  bool m_pickOnPress = false;
  bool m_pickOnRelease = false;
  OdResBufPtr m_result;
  bool m_done = false;
  bool m_noteEditor = false;
  CJxNoteEditorTracker* m_noteEditorTracker = nullptr;
};
