#pragma once
// The record of one answer to one prompt: the kind of prompt, how it
// ended, the value that answered it and the text typed. It replays as the
// one element that answers the same prompt again.
#include "CJxActionSaver.h"

class CJxUserInteractionImpl : public OdRxObjectImpl<CJxUserInteraction, CJxUserInteraction>,
                               public CJxActionSaver {
public:
  CJxUserInteractionImpl() = default;
  explicit CJxUserInteractionImpl(CJxUserInteraction::_Mode mode) : m_mode(mode) {}

  OdRxObjectPtr clone() const override;
  bool IsExecutable() const override { return true; }
  OdSmartPtr<OdResBuf> GetExecutableData() const override;
  _Mode GetMode() override { return m_mode; }
  int GetReturnStatus() const override { return m_returnStatus; }
  OdSmartPtr<OdResBuf> GetResult() const override { return m_result; }
  void GetKeyWordArrays(std::vector<CJxString>& local, std::vector<CJxString>& global) const override;
  CJxString GetActivePrompt() const override { return m_activePrompt; }
  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

  void SetMode(_Mode mode) { m_mode = mode; }
  void SetReturnStatus(int status) { m_returnStatus = status; }
  void SetRawInput(const CJxString& text) { m_rawInput = text; }
  const CJxString& GetRawInput() const { return m_rawInput; }
  // Keeps the buffer itself (shared); a keyword status makes the record a
  // keyword answer. The status is not stored.
  void SetResult(OdSmartPtr<OdResBuf> result, int status);
  void SetKeywordArrays(std::vector<CJxString>& local, std::vector<CJxString>& global);
  void SetActivePrompt(const CJxString& prompt) { m_activePrompt = prompt; }

private:
  _Mode m_mode = kPoint;
  int m_returnStatus = 0;
  OdSmartPtr<OdResBuf> m_result;
  CJxString m_rawInput;
  std::vector<CJxString> m_localKeywords;
  std::vector<CJxString> m_globalKeywords;
  CJxString m_activePrompt;
};
