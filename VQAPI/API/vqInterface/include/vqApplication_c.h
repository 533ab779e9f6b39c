// vqApplication_c: the client wrapper of the application that an add-in
// receives when it is connected. Qt-free. Copies share one private part,
// which holds the link to the application's interface object; once that
// object is gone (the interface library disconnected) every operation
// answers 2. The application's remaining operations and its event hooks
// come with the rest of the client layer.
#ifndef VQAPPLICATION_C_H
#define VQAPPLICATION_C_H

#include "vqInterfaceExport.h"

#include <vqObject.h>

class vqApplication_p;

class VQINTERFACE_API vqApplication_c : public vqObject
{
public:
  // A wrapper over the application's interface object, with a new private
  // part linked to it.
  explicit vqApplication_c(vqObject* face);
  // A copy sharing other's private part.
  explicit vqApplication_c(vqApplication_c* other);
  // Leaves the private part; the last wrapper deletes it.
  ~vqApplication_c() override;

  vqApplication_p* getPIMPL() const { return m_pImpl; }
  vqApplication_p* getVqObjectP() const { return m_pImpl; }

  // 1 when both stand for the application, 0 for null or another class, 2
  // when this wrapper's link is broken.
  int IsSame(vqApplication_c* other);
  int get_Visible(bool* visible);
  int put_Visible(bool visible);

private:
  vqApplication_p* m_pImpl;
};

#endif
