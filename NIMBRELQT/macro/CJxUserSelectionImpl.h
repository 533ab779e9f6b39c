#pragma once
// The record of one object selection at a selection prompt, as the steps
// the user made (a pick, a window, a fence, a keyword ...) with their
// points. It replays the steps, not the objects; the handles and classes
// of what was selected are kept for inspection only.
#include "CJxActionSaver.h"
#include <OdDbObjectId.h>

class CJxSelectionSet;

class CJxUserSelectionImpl : public OdRxObjectImpl<CJxUserSelection, CJxUserSelection>, public CJxActionSaver {
public:
  explicit CJxUserSelectionImpl(CJxUserSelection::Type type = kEntsel, CJxSelectionSet* selection = nullptr)
    : m_type(type), m_selectionSet(selection) {}

  OdRxObjectPtr clone() const override;
  bool IsExecutable() const override { return true; }
  // Raises eInvalidIndex for a pick step without a point.
  OdSmartPtr<OdResBuf> GetExecutableData() const override;
  Type GetSelectionType() const override { return m_type; }
  int GetSelectionCount() const override { return int(m_methods.size()); }
  SelectionMethod GetSelectionMethod(int step) const override;
  CJxString GetSelectionKeyword(int step) const override;
  const OdArray<OdGePoint3d>& GetSelectionPoints(int step) const override;
  const std::vector<OdDbHandle>& GetHandles() const override { return m_handles; }
  const std::vector<const OdRxClass*>& GetClasses() const override { return m_classes; }
  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

  void AddData(SelectionMethod method, const OdArray<OdGePoint3d>& points, const OdDbObjectId& id);
  // The text a step was answered with: the name given after a group step.
  // A group step replays its keyword followed by this text, so that the
  // name answers the prompt the keyword opens.
  void SetStepText(int step, const CJxString& text);
  CJxString GetStepText(int step) const;
  void SetResult(OdSmartPtr<OdResBuf> result) { m_result = result; }
  OdSmartPtr<OdResBuf> GetResult() const { return m_result; }
  void SetReturnStatus(int status) { m_returnStatus = status; }
  CJxSelectionSet* GetSelectionSet() const { return m_selectionSet; }
  // Notes the handle and class of each object of the selection set (an
  // erased one keeps a null class); nothing without a set.
  void SelectionEnded();
  int GetReturnStatus() const { return m_returnStatus; }

  // The keyword of a method ("_WINDOW"); empty for a pick and for a value
  // outside the methods.
  static CJxString EnumToKeyword(SelectionMethod method);
  // Whether the text, in any case, is one of the methods' keywords.
  static bool IsSelectionKeyword(const OdString& text);

private:
  void checkStep(int step) const;

  Type m_type;
  std::vector<OdDbHandle> m_handles;
  std::vector<const OdRxClass*> m_classes;
  OdArray<OdArray<OdGePoint3d>> m_points;
  OdArray<SelectionMethod> m_methods;
  std::vector<CJxString> m_texts;
  CJxSelectionSet* m_selectionSet;
  int m_returnStatus = 5100;
  OdSmartPtr<OdResBuf> m_result;
};
