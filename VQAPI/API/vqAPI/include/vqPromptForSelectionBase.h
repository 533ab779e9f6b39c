#pragma once
// vqPromptForSelectionBase: asks the user to select entities into a
// selection set of its own, restricted by a filter chain (and, when given,
// by the kit classes of the API's selection filter, which tell apart kinds
// of entity sharing a DXF name). A failed selection is reported with the
// prompt's error message and asked again; one the host refuses without
// asking the user (no drawing, a filter it cannot test) ends instead.
#include "vqPrompt.h"
#include <CJxString.h>
#include <OdResBuf.h>
#include <memory>

class CJxSelectionSet;
class vqSelectionFilter_o;
struct krt_resbufW;

class vqPromptForSelectionBase : public virtual vqPrompt
{
public:
  vqPromptForSelectionBase();
  ~vqPromptForSelectionBase() override;

  virtual void SetSelectPaperSpace(bool on) { m_selectPaperSpace = on; }
  // One selection by the host into the set; its result code.
  virtual int DoSelection() = 0;
  int DoUserInput() override;

  CJxString MakeJxPrompt() const;
  // The filter as the host's chain (the caller frees it with the host's
  // krt_relrbW); null without a filter. ok is false when a filter could
  // not be converted.
  krt_resbufW* GetKrtFilter(bool* ok) const;

  CJxSelectionSet* selectionSet() const { return m_pSelectionSet.get(); }
  bool selectPaperSpace() const { return m_selectPaperSpace; }

  // The filter chain; null selects without a filter.
  OdResBufPtr m_filter;
  // The API filter whose classes a selected object must belong to; null
  // for none. Not owned.
  vqSelectionFilter_o* m_pClassFilter = nullptr;

protected:
  // The host's chain of the filter while a selection runs.
  krt_resbufW const* hostFilter() const { return m_pKrtFilter; }
  // The owning pointer of the set, for a host selection that takes it.
  std::unique_ptr<CJxSelectionSet>& ownedSelectionSet() { return m_pSelectionSet; }

private:
  // One selection, then the objects outside the filter's classes dropped.
  int selectOnce();
  void writeError() const;

  std::unique_ptr<CJxSelectionSet> m_pSelectionSet;
  bool m_selectPaperSpace = false;
  krt_resbufW* m_pKrtFilter = nullptr;
};
