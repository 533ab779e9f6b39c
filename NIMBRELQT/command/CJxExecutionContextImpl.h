#pragma once
// One level of command execution: the stack of parsers that read tokens.
class CJxExecutionContextImpl {
public:
  virtual ~CJxExecutionContextImpl() = default;
};
