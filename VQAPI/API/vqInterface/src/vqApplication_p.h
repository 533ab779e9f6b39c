// vqApplication_p: the private part shared by copies of one application
// client wrapper. It embeds the client end of the link to the application's
// interface object and tests that link before every call it forwards.
#ifndef VQAPPLICATION_P_H
#define VQAPPLICATION_P_H

#include "vqConnection.h"

#include <vqObject.h>

#include <QList>

class vqApplication;
class vqApplication_c;
class vqApplication_i;

class vqApplication_p final : public vqObject, public vqConnection
{
public:
  // Linked to face's connection manager.
  explicit vqApplication_p(vqApplication_i* face);
  // Breaks the link if it still holds.
  ~vqApplication_p() override;

  // The registries' entries for type id 1.
  static vqObject* getVqObjectBase(vqObject* face);
  static vqObject* getVqObjectI(vqConnection* end);
  static vqConnection* getVqObjectPbyC(vqObject* wrapper);

  // The linked interface object, or null once the link is broken.
  vqApplication* face() const;

  int IsSame(vqApplication_p* other);
  int get_Visible(bool* visible);
  int put_Visible(bool visible);

  QList<vqApplication_c*> wrappers;
};

#endif
