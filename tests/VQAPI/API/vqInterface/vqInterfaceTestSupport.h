// The fixture of the interface library's tests: a QCoreApplication for the
// translator, and the singleton connected to a test application
// implementation object for the length of one test.
#ifndef VQINTERFACETESTSUPPORT_H
#define VQINTERFACETESTSUPPORT_H

#include "vqTestImplementations.h"

#include <vqObjectPtrArray.h>
#include <vqinterface.h>

#include <gtest/gtest.h>

class QCoreApplication;

// The process's QCoreApplication, made on the first call.
QCoreApplication* vqTestCoreApplication();

// The newest journal entry, or "" for an empty journal.
QString vqNewestJournalEntry();

// The interface object (through the I registry) of a new test implementation
// object of the type made under owner; implementation receives that object.
template <class T>
T* vqTestFaceOf(vqObject* owner, vqObject** implementation = nullptr)
{
  vqObject* made = vqMakeTestImplementation(vqTestTypeOf<T>::value);
  made->setVqParent(owner);
  if (implementation)
    *implementation = made;
  return static_cast<T*>(vqGetVqObjectI(vqTestTypeOf<T>::value, made));
}

class vqConnectedTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  vqApplication_t* application = nullptr; // the application implementation object
  vqApplication* face = nullptr;           // the application's interface object
  vqObject* root = nullptr;                // owns what a test makes
};

#endif
