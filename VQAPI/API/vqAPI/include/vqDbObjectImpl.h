#pragma once
// vqDbObjectImpl: the common layer of the API objects over drawing objects.
// The object holds the id of its kit object (or, for an object that belongs
// to no drawing yet, the object itself) and opens it anew for every call.
// Made under a document, it binds itself to the kit object through its own
// vqEntityReactor, so that the document's lookups find it again and the kit
// deletes it with the object; its destructor removes that reactor.
//
// I is the interface, D its default base, K the kit class opened and B the
// mixin (vqDbObject here; the entity layers bring their own).
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include "vqEntityReactor.h"
#include "vqApplication_o.h"
#include "vqCustomData_o.h"
#include "vqUtility.h"
#include <vqObjectBlocks.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <CJxDatabase.h>
#include <CJxSystemServices.h>
#include <NimbrelAssert.h>
#include <OdDbEntity.h>
#include <OdError.h>
#include <QRegularExpression>
#include <cinttypes>
#include <cstdio>

template <class I, class D, class K, class B = vqDbObject>
class vqDbObjectImplInternal : public D, public B
{
public:
  vqDbObjectImplInternal(vqObject* parent, OdDbObjectId const& id)
    : m_id(id)
  {
    if (m_id.isNull())
      NimbrelAssertFuncW(L"!m_id.isNull()", L"vqDbObjectImpl", __LINE__);
    if (parent)
      init(parent);
  }
  vqDbObjectImplInternal(vqObject* parent, OdDbObjectPtr const& object)
    : m_ptr(K::cast(object.get()))
  {
    if (m_ptr.isNull())
      NimbrelAssertFuncW(L"!m_ptr.isNull()", L"vqDbObjectImpl", __LINE__);
    if (parent)
      init(parent);
  }
  ~vqDbObjectImplInternal() override
  {
    // Only this object's own reactor is removed, found by its back-pointer:
    // another API object bound to the same kit object keeps its own. The
    // kit object holds the reactor while it lives, so the back-pointer is
    // cleared even when the object no longer opens.
    if (m_pReactor && !this->IsKitObjectGone()) {
      m_pReactor->SetVqObject(nullptr);
      OdDbObjectPtr object = openObject(false, true);
      if (!object.isNull())
        object->removeReactor(m_pReactor);
    }
    m_ptr.release();
  }
  vqDbObjectImplInternal(vqDbObjectImplInternal const&) = delete;
  vqDbObjectImplInternal& operator=(vqDbObjectImplInternal const&) = delete;
  // An insert makes the object and its record in one block: freed whole,
  // unsized. The blocks are kept for the next drawing's objects.
  static void* operator new(std::size_t size) { return vqObjectBlocks::take(size); }
  static void operator delete(void* p) { vqObjectBlocks::give(p); }

  // The kit object of the class K, opened as asked; null when it does not
  // open or is of another class.
  OdSmartPtr<K> getObjectPtr(bool forWrite, bool openErased)
  {
    if (m_id.isNull())
      return m_ptr;
    return K::cast(openObject(forWrite, openErased).get());
  }

  // vqDbObject
  vqDocument_o* GetvqDoc() override
  {
    if (vqDocument_o* doc = dynamic_cast<vqDocument_o*>(this->getVqParent()))
      return doc;
    vqApplication_o* app = vqApplication_o::GetVqApplication();
    return app ? app->getDocument(ACTIVE_DOCUMENT()) : nullptr;
  }
  CJxDocument* GetJxDocument() override
  {
    vqDocument_o* doc = GetvqDoc();
    return doc ? doc->GetJXDocument() : nullptr;
  }
  // The document's drawing, also of a document over a drawing alone.
  CJxDatabase* GetJxDatabase() override
  {
    vqDocument_o* doc = GetvqDoc();
    return doc ? doc->GetJxDatabase() : nullptr;
  }
  OdDbObjectId const& GetObjectId() const override { return m_id; }
  void SetObjectId(OdDbObjectId const& id) override
  {
    if (id.isNull())
      NimbrelAssertFuncW(L"!id.isNull()", L"vqDbObjectImpl", __LINE__);
    m_ptr.release();
    m_id = id;
  }
  OdDbObjectPtr GetObjectPtr(bool forWrite, bool openErased) override
  {
    return OdDbObjectPtr(getObjectPtr(forWrite, openErased).get());
  }
  bool AttachReactor() override
  {
    OdDbObjectPtr object = getObjectPtr(false, true);
    if (object.isNull())
      return false;
    if (m_pReactor) {
      m_pReactor->SetVqObject(nullptr);
      object->removeReactor(m_pReactor);
    }
    vqEntityReactorPtr reactor = vqEntityReactor::Make(this);
    object->addReactor(reactor.get());
    m_pReactor = reactor.get();
    return true;
  }

  int IsSame(I* other) override
  {
    vqObject* parent = this->getVqParent();
    if (!other || !parent || !other->getVqParent())
      return 0;
    vqDocument_o* mine = dynamic_cast<vqDocument_o*>(parent);
    vqDocument_o* theirs = dynamic_cast<vqDocument_o*>(other->getVqParent());
    if (mine ? !theirs || !mine->IsSame(theirs) : parent != other->getVqParent())
      return 0;
    vqDbObject* db = dynamic_cast<vqDbObject*>(static_cast<vqObject*>(other));
    if (!db)
      return 0;
    // Objects that do not open are never the same.
    OdDbObjectPtr a = GetObjectPtr(false, true), b = db->GetObjectPtr(false, true);
    return !a.isNull() && a.get() == b.get();
  }

  int get_Handle(QString* handle) override
  {
    if (!handle)
      return 0;
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIx64, static_cast<uint64_t>(m_id.getHandle()));
    *handle = QString::fromLatin1(text);
    return 1;
  }

  int get_Erased(bool* erased) override
  {
    if (!erased)
      return 0;
    OdSmartPtr<K> object = getObjectPtr(false, true);
    if (!object.isNull()) {
      *erased = object->isErased();
      return 1;
    }
    if (m_id.isNull())
      return 0;
    *erased = true;
    return 1;
  }

  int put_Erased(bool erase) override
  {
    if (erase && m_id.isNull() && !this->getVqParent())
      return 0;
    // Opened here directly, erased objects allowed both ways, so that an
    // erased entity can be brought back; the locked layer is tested below.
    try {
      OdDbObjectPtr object(getObjectPtr(false, true).get());
      if (object.isNull())
        return 0;
      vqDocument_o* doc = GetvqDoc();
      OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
      if (entity && doc && doc->IsLayerLocked(entity->layer()))
        return 0;
      if (!GetJxDatabase())
        return 0;
      if (doc)
        doc->StartUndoRecord(CJxString());
      object.release();
      object = OdDbObjectPtr(getObjectPtr(true, true).get());
      if (object.isNull())
        return 0;
      // An object already in the asked state is done too: the kit answers
      // "was erased" for erasing an erased one.
      const OdResult done = object->erase(erase);
      return done == eOk || done == eWasErased;
    } catch (const OdError&) {
      return 0;
    }
  }

  // Custom data: the extended data of one registered application, as an
  // editable value of its own. A change of it opens no undo record of its
  // own: it joins the step being recorded.
  int GetCustomData(QString const& application, vqCustomData** data) override
  {
    if (!data)
      return 0;
    *data = nullptr;
    // Letters of every script count as word characters.
    static const QRegularExpression nonWord(QStringLiteral("\\W+"), QRegularExpression::CaseInsensitiveOption |
                                                                        QRegularExpression::UseUnicodePropertiesOption);
    if (application.contains(nonWord))
      return 0;
    OdDbObjectPtr object = GetObjectPtr(false, true);
    if (object.isNull())
      return 0;
    *data = vqUtility::CreateTreeFromResBuf(object->xData(vqUtility::ConvertQStringToOdString(application)), true);
    return 1;
  }
  int SetCustomData(QString const& application, vqCustomData* data) override
  {
    vqCustomData_o* tree = dynamic_cast<vqCustomData_o*>(data);
    CJxDatabase* db = GetJxDatabase();
    if (!tree || !db || application.isEmpty() || refusesChange())
      return 0;
    const OdString name = vqUtility::ConvertQStringToOdString(application);
    // An item named as an application would write another one's data.
    for (OdResBufPtr rb = vqUtility::CreateResBufFromTree(tree->tree()); !rb.isNull(); rb = rb->next())
      if (rb->restype() == 1001)
        return 0;
    try {
      OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject(OdDb::kForWrite).get());
      if (apps.isNull())
        return 0;
      if (!apps->has(name)) {
        OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
        app->setName(name);
        apps->add(app.get());
      }
      apps.release();
      OdDbObjectPtr object = GetObjectPtr(true, false);
      if (object.isNull())
        return 0;
      OdResBufPtr items = vqUtility::CreateResBufFromTree(tree->tree());
      OdResBufPtr chain = OdResBuf::newRb(1001, name);
      chain->setNext(items.get());
      object->setXData(chain.get());
      return 1;
    } catch (const OdError&) {
      return 0;
    }
  }
  int DeleteCustomData(QString const& application) override
  {
    CJxDatabase* db = GetJxDatabase();
    if (!db || refusesChange())
      return 0;
    const OdString name = vqUtility::ConvertQStringToOdString(application);
    try {
      OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject(OdDb::kForRead).get());
      if (apps.isNull() || !apps->has(name))
        return 1;
      apps.release();
      OdDbObjectPtr object = GetObjectPtr(true, false);
      if (object.isNull())
        return 0;
      object->setXData(OdResBuf::newRb(1001, name).get());
      return 1;
    } catch (const OdError&) {
      return 0;
    }
  }

  // The extension dictionary: made (or the one there kept) for an object
  // of a drawing, read, and released when it is empty. An entity on a
  // locked layer refuses the changes, which, like those of the custom
  // data, join the undo step being recorded.
  int CreateExtensionDictionary(vqDictionary** dictionary) override
  {
    if (!dictionary)
      return 0;
    *dictionary = nullptr;
    try {
      OdDbObjectPtr current = GetObjectPtr(false, false);
      if (current.isNull() || !current->isDBRO())
        return 0;
      vqDocument_o* doc = GetvqDoc();
      if (!doc || lockedFor(doc, current))
        return 0;
      current.release();
      OdDbObjectPtr object = GetObjectPtr(true, false);
      if (object.isNull())
        return 0;
      object->createExtensionDictionary();
      const OdDbObjectId id = object->extensionDictionary();
      object.release();
      *dictionary = vqDocument_o::getVqDictionary(id, doc);
      return *dictionary != nullptr;
    } catch (const OdError&) {
      return 0;
    }
  }
  int GetExtensionDictionary(vqDictionary** dictionary) override
  {
    if (!dictionary)
      return 0;
    *dictionary = nullptr;
    try {
      OdDbObjectPtr object = GetObjectPtr(false, false);
      if (object.isNull())
        return 0;
      const OdDbObjectId id = object->extensionDictionary();
      object.release();
      *dictionary = vqDocument_o::getVqDictionary(id, GetvqDoc());
      return id.isNull() || *dictionary;
    } catch (const OdError&) {
      return 0;
    }
  }
  int ReleaseExtensionDictionary(bool* released) override
  {
    if (!released)
      return 0;
    *released = false;
    try {
      OdDbObjectPtr current = GetObjectPtr(false, false);
      vqDocument_o* doc = GetvqDoc();
      if (current.isNull() || lockedFor(doc, current))
        return 0;
      current.release();
      OdDbObjectPtr object = GetObjectPtr(true, false);
      if (object.isNull())
        return 0;
      *released = object->releaseExtensionDictionary();
      return 1;
    } catch (const OdError&) {
      return 0;
    }
  }

protected:
  // Whether the object is an entity on a layer the document has locked.
  static bool lockedFor(vqDocument_o* doc, OdDbObjectPtr const& object)
  {
    OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
    return entity && doc && doc->IsLayerLocked(entity->layer());
  }
  // Whether a change must be refused before anything is recorded: the
  // object does not open, or it is an entity on a locked layer.
  bool refusesChange()
  {
    OdDbObjectPtr current = GetObjectPtr(false, false);
    return current.isNull() || lockedFor(GetvqDoc(), current);
  }

  void init(vqObject* parent)
  {
    if (!parent || parent == static_cast<vqObject*>(this)) {
      NimbrelAssertFuncW(L"parent != NULL && parent != this", L"vqDbObjectImpl", __LINE__);
      return;
    }
    this->setVqParent(parent);
    vqDocument_o* document = vqDocument_o::asClass<vqDocument_o>(parent);
    if (!document)
      return;
    OdDbObject* inHand = document->GetObjectInHand();
    OdDbObjectPtr object;
    if (inHand && !m_id.isNull() && inHand->objectId() == m_id && inHand->isKindOf(K::desc()))
      object = inHand;
    else
      object = GetObjectPtr(false, true);
    if (object.isNull()) {
      NimbrelAssertFuncW(L"0", L"vqDbObjectImpl", __LINE__);
      return;
    }
    vqEntityReactorPtr reactor = vqEntityReactor::Make(this);
    object->addReactor(reactor.get());
    m_pReactor = reactor.get();
  }

private:
  OdDbObjectPtr openObject(bool forWrite, bool openErased) const
  {
    OdDbObjectPtr object;
    if (m_id.isNull())
      return object;
    try {
      if (m_id.openObject(object, forWrite ? OdDb::kForWrite : OdDb::kForRead, openErased) != eOk)
        object.release();
    } catch (const OdError&) {
      object.release();
    }
    return object;
  }

  OdDbObjectId m_id;
  OdSmartPtr<K> m_ptr;
  // This object's reactor, which its kit object holds; null when unbound.
  vqEntityReactor* m_pReactor = nullptr;
};

template <class I, class D, class K>
class vqDbObjectImpl : public vqDbObjectImplInternal<I, D, K, vqDbObject>
{
public:
  using vqDbObjectImplInternal<I, D, K, vqDbObject>::vqDbObjectImplInternal;
};
