#pragma once
// The value adapter of the list diffs: the value and the position of one
// entry ("added" or "removed") of a diff element, in its attributes "value"
// and "index".
#include <CJxString.h>

class CJxUIXmlElement;

class StringController {
public:
  explicit StringController(CJxUIXmlElement& element) : m_element(element) {}
  // "value"; empty when absent.
  CJxString Read() const;
  void Write(const CJxString& value);
  // "index" as a decimal number; 0 when absent or not a number.
  int ReadIndex() const;
  void WriteIndex(int index);

private:
  CJxUIXmlElement& m_element;
};
