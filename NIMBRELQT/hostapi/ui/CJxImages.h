#pragma once
// The image libraries of a document's host interface (slides and images of
// the dialog functions). The interface keeps one; its libraries come with
// the image functions, which answer -5001 until then.
class CJxImages {
public:
  CJxImages() = default;
  CJxImages(const CJxImages&) = delete;
  CJxImages& operator=(const CJxImages&) = delete;
};
