#include "vqUnknownCommandWatch.h"

OdEdCommandPtr vqUnknownCommandWatch::Reactor::unknownCommand(const OdString&, OdEdCommandContext*)
{
  // Names asked inside a command the run started belong to that command.
  if (depth == 0)
    unknown = true;
  return OdEdCommandPtr();
}

vqUnknownCommandWatch::vqUnknownCommandWatch()
  : m_stack(odedRegCmds())
{
  if (!m_stack.isNull())
    m_stack->addReactor(&m_reactor);
}

vqUnknownCommandWatch::~vqUnknownCommandWatch()
{
  if (!m_stack.isNull())
    m_stack->removeReactor(&m_reactor);
}
