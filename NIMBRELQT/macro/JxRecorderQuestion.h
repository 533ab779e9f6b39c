#pragma once
// The recorder's question about Enter alone, asked once the prompt it is
// about has ended. While it is open, input typed ahead (pasted lines still
// to be typed, queued expressions) waits for its answer, so that each line
// answers the prompt it was typed for and none runs under the question.
#include <functional>

namespace JxRecorderQuestion {
bool IsOpen();
// Runs the function once the question is answered; at once when none is
// open. Functions run in the order given.
void WhenAnswered(std::function<void()> run);

// Brackets the question from the moment it is put off to its answer.
class Asking {
public:
  Asking();
  ~Asking();
  Asking(const Asking&) = delete;
  Asking& operator=(const Asking&) = delete;
};
} // namespace JxRecorderQuestion
