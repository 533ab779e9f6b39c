// What the client tests share: wrappers over new recording implementation
// objects, texts between the value types and Qt, and a fixture that deletes
// every wrapper a test hands it.
#ifndef VQCLIENTTESTSUPPORT_H
#define VQCLIENTTESTSUPPORT_H

#include "vqInterfaceTestSupport.h"

#include <vqInterfaceClient.h>

#include <QString>
#include <QVector>

#include <vector>

inline vqString vqTestVq(QString const& s)
{
  QVector<uint> u = s.toUcs4();
  u.append(0);
  return vqString(reinterpret_cast<const wchar_t*>(u.constData()));
}

inline QString vqTestQt(vqString const& s)
{
  const wchar_t* chars = s;
  return QString::fromUcs4(reinterpret_cast<const uint*>(chars), -1);
}

// The address of out-argument n of the last recorded call, as T*.
template <class T>
T* vqTestOutArg(vqTestCall const& call, int n)
{
  return static_cast<T*>(const_cast<void*>(call.args.at(n).address));
}

// A const object pointer array is read through its buffer's array.
inline vqArray<vqObject*> const& cells(vqObjectPtrArray const& a)
{
  return *a.getPImpl();
}

class vqClientTest : public vqConnectedTest
{
protected:
  void TearDown() override
  {
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
      delete *it;
    m_owned.clear();
    vqConnectedTest::TearDown();
  }

  // A new wrapper of class C over a new recording implementation object of
  // its type under root; implementation receives that object.
  template <class C>
  C* wrap(vqObjectType_e type, vqObject** implementation = nullptr)
  {
    vqObject* made = vqMakeTestImplementation(type);
    made->setVqParent(root);
    if (implementation)
      *implementation = made;
    return own(static_cast<C*>(vqGetVqObjectC(type, vqGetVqObjectI(type, made))));
  }
  // The application's wrapper over the connected application.
  vqApplication_c* applicationWrapper() { return own(vqInterface::getVqApplicationC(face)); }

  // Deleted when the test ends (the newest first).
  template <class T>
  T* own(T* wrapper)
  {
    if (wrapper)
      m_owned.push_back(wrapper);
    return wrapper;
  }
  void ownAll(vqObjectPtrArray const& a)
  {
    for (unsigned int i = 0; i < cells(a).getSize(); ++i)
      own(cells(a).at(i));
  }
  // Deletes a wrapper the test owns before the end.
  void release(vqObject* wrapper)
  {
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it)
      if (*it == wrapper) {
        m_owned.erase(it);
        break;
      }
    delete wrapper;
  }

private:
  std::vector<vqObject*> m_owned;
};

#endif
