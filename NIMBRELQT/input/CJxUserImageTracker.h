#pragma once
// Measures a rectangle of the drawing in screen pixels, for pictures made
// of a part of a view: the rectangle must lie square to the screen, each
// side at least 10 pixels; a side longer than 2048 pixels counts as 2048.
// It follows its document and forgets it when the document goes.
#include <CJxDocumentManagerReactor.h>
#include <CJxTracker.h>
#include <OdRxObject.h>

class CJxDocument;
class CJxView;

class CJxUserImageTracker : public CJxTracker, public OdStaticRxObject<CJxDocumentManagerReactor> {
public:
  explicit CJxUserImageTracker(CJxDocument* document);
  ~CJxUserImageTracker() override;
  void Update(CJxInputPointManager*) override {}
  void DrawTracker(std::vector<OdGePoint3d>&) const override {}
  CJxString GetName() const override { return CJxString(L"CJxUserImageTracker"); }
  void DocumentToBeDestroyed(CJxDocument* document) override;

  CJxDocument* GetDocument() const { return m_document; }
  void SetCorners(const OdGePoint3d& first, const OdGePoint3d& second)
  {
    m_first = first;
    m_second = second;
  }
  // Width and height in pixels of the rectangle as the view shows it, or
  // both -1 when it lies askew or is too small.
  void CalculateImageSize(const CJxView* view);
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  void CreateOwnerDrawDC() {}
  void DestroyOwnerDrawDC() {}

private:
  CJxDocument* m_document;
  int m_documentValue = 0;
  OdGePoint3d m_first, m_second;
  int m_width = 0, m_height = 0;
};
