#pragma once
// The command line while no drawing is open. A command that runs without a
// drawing (one that opens a drawing, say) asks its question here: the
// command window shows the prompt and hands over the line the user types,
// and any other input (Escape, a menu's macro, a quit request) ends the
// question first. One question waits at a time. Without a command window
// that takes typed lines (headless, or before the window is made) no
// question waits: the asker hears at once that no one can answer.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <functional>

class JXKERNEL_API CJxSessionInput {
public:
  // Shows the prompt and waits for the answer: 5100 with the typed line (its
  // trailing blanks and line end taken off), -5002 when the question was
  // ended, -5001 when no one can answer or another question waits.
  static int GetString(const CJxString& prompt, CJxString& answer);

  static bool IsWaiting();
  // The prompt of the question that waits; empty when none does.
  static CJxString GetPrompt();
  // The typed line answers the waiting question; the prompt and the line go
  // into the history as one line. False when no question waits.
  static bool Answer(const CJxString& text);
  // Ends the waiting question unanswered ("*Cancel*" after its prompt).
  // False when no question waits.
  static bool Cancel();

  // The command window that shows the prompt and takes typed lines; it is
  // called whenever a question begins or ends. Null: no one can answer.
  static void SetListener(std::function<void()> promptChanged);
  static bool HasListener();
};
