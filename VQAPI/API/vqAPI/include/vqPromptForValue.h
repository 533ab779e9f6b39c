#pragma once
// vqPromptForValue<T>: the part of a value prompt that holds the default
// and the host's answer (zero until the host delivers a value).
#include "vqPrompt.h"

template <class T>
class vqPromptForValue : public virtual vqPrompt
{
public:
  explicit vqPromptForValue(T const& defaultValue = T())
    : m_default(defaultValue)
  {
  }

  T m_result = T();
  T m_default;
};
