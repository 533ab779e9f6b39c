#pragma once
// Run-time class descriptor: name, parent, creator and protocol extensions.
#include "OdRxObject.h"
#include "OdString.h"
#include "OdError.h"
#include <map>

typedef OdRxObjectPtr (*OdPseudoConstructorType)();

// Filing names of a class that drawings store (empty for others).
struct OdRxClassInfo {
  const OdChar* dxfName = nullptr;
  const OdChar* appName = nullptr;
};

class ODKIT_API OdRxClass : public OdRxObject {
public:
  OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType creator, const OdRxClassInfo& info);
  ~OdRxClass() override;

  const OdString& name() const { return m_name; }
  OdRxClass* myParent() const { return m_parent; }
  const OdString& dxfName() const { return m_dxfName; }
  const OdString& appName() const { return m_appName; }
  bool isDerivedFrom(const OdRxClass* other) const;
  OdRxObjectPtr create() const { return m_creator ? m_creator() : OdRxObjectPtr(); }
  void setConstructor(OdPseudoConstructorType creator) { m_creator = creator; }
  OdPseudoConstructorType constructor() const { return m_creator; }

  // Protocol extensions: one object per protocol class; addX answers the one
  // it replaced.
  OdRxObjectPtr addX(const OdRxClass* protocolClass, OdRxObject* extension);
  // The extension of the protocol class for this class or its nearest parent.
  OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
  OdRxObjectPtr delX(const OdRxClass* protocolClass);

  OdRxClass* isA() const override;
  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }
  static OdRxClass* desc();

private:
  OdString m_name, m_dxfName, m_appName;
  OdRxClass* m_parent;
  OdPseudoConstructorType m_creator;
  std::map<const OdRxClass*, OdRxObjectPtr> m_extensions;
  std::atomic<long> m_nRefs{1};
};
typedef OdSmartPtr<OdRxClass> OdRxClassPtr;

// Registers a class in the class dictionary; raises eExtendedError (313)
// when the name is registered already.
ODKIT_API OdRxClass* odrxRegisterClass(const OdString& name, OdRxClass* parent,
                                       OdPseudoConstructorType creator, const OdRxClassInfo& info);
// Removes it; raises eNotInitializedYet (254) when it is not registered.
ODKIT_API void odrxUnregisterClass(const OdString& name);

// A class description outside the dictionary, for a host that enters it
// itself (in the place of a kit class, say); deleteOdRxClass lets go of it.
ODKIT_API OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType creator,
                                  const OdRxClassInfo& info = OdRxClassInfo());
ODKIT_API void deleteOdRxClass(OdRxClass* pClass);
