#include "JxRecorderQuestion.h"
#include <vector>

namespace {
int g_open = 0;
std::vector<std::function<void()>> g_waiting;
}

bool JxRecorderQuestion::IsOpen() { return g_open > 0; }

void JxRecorderQuestion::WhenAnswered(std::function<void()> run)
{
  if (!run)
    return;
  if (g_open > 0)
    g_waiting.push_back(std::move(run));
  else
    run();
}

JxRecorderQuestion::Asking::Asking() { ++g_open; }

JxRecorderQuestion::Asking::~Asking()
{
  if (--g_open > 0)
    return;
  // A function may wait again (a question asked by the input it lets go):
  // it is kept for that question's answer.
  std::vector<std::function<void()>> ready;
  ready.swap(g_waiting);
  for (auto& run : ready)
    WhenAnswered(std::move(run));
}
