#pragma once
// The LISP functions of the automation interface that every document gets:
// (vqapiload "library") adds or loads an add-in from its library file, and
// (vqapiaddins) lists the library paths of the listed add-ins, the last
// listed first. They work on the active document's host C interface.
class CJxDocument;

class vqLisp
{
public:
  static int vqapiload();
  static int vqapiaddins();
  // Registers both functions with the document's host C interface; false
  // when the document has none.
  static bool RegisterFunctions(CJxDocument* document);
};
