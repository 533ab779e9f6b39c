/*
 * Creates application links through one process-wide factory; until setFactory has stored one,
 * create gives null.
 */
#include "jsApplicationLink.h"

namespace {
jsApplicationLink::Factory g_factory = nullptr;
}

jsApplicationLink::~jsApplicationLink() = default;

void jsApplicationLink::setFactory(Factory factory)
{
  g_factory = factory;
}

jsApplicationLink* jsApplicationLink::create(vqApplication_c* application)
{
  return g_factory ? g_factory(application) : nullptr;
}
