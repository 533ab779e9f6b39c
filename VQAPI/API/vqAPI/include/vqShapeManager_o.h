#pragma once
// vqShapeManager_o: the shapes of one document (type id 103), a child of the
// document object, made once per document. A loaded compiled shape file
// becomes a text style record marked as a shape file, named after the file.
#include <vqShapeManager_d.h>

class vqDocument_o;

class vqShapeManager_o : public vqShapeManager_d
{
public:
  explicit vqShapeManager_o(vqDocument_o* document);

  int IsSame(vqShapeManager* other) override;
  // False for a file the search does not find or that is no compiled
  // shape file; nothing is added then.
  int Load(QString const& pathName) override;
  // The names of every shape of every loaded shape file; the caller owns
  // the strings.
  int GetAvailableShapes(QList<QString*>* names) override;
};
