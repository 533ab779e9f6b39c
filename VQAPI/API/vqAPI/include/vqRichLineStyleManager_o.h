#pragma once
// vqRichLineStyleManager_o: the multiline styles of one document (type id 41), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqRichLineStyleManager_d.h>

class vqDocument_o;

class vqRichLineStyleManager_o : public vqRichLineStyleManager_d
{
public:
  explicit vqRichLineStyleManager_o(vqDocument_o* document);
};
