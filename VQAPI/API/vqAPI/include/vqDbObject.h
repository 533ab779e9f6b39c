#pragma once
// vqDbObject: what every API object over a drawing object offers besides its
// interface: its document, database and host document, the kit object's id
// and the opening of it, its handle, its erased flag, its custom data and
// its extension dictionary.
#include <OdDbObject.h>
#include <OdDbObjectId.h>
#include <QString>

class CJxDatabase;
class CJxDocument;
class vqCustomData;
class vqDictionary;
class vqDocument_o;

class vqDbObject
{
public:
  virtual vqDocument_o* GetvqDoc() = 0;
  virtual CJxDocument* GetJxDocument() = 0;
  virtual CJxDatabase* GetJxDatabase() = 0;
  virtual OdDbObjectId const& GetObjectId() const = 0;
  virtual void SetObjectId(OdDbObjectId const& id) = 0;
  // The kit object opened for write or read, erased objects included when
  // asked; null when it does not open.
  virtual OdDbObjectPtr GetObjectPtr(bool forWrite, bool openErased) = 0;
  virtual int GetCustomData(QString const& application, vqCustomData** data) = 0;
  virtual int SetCustomData(QString const& application, vqCustomData* data) = 0;
  virtual int DeleteCustomData(QString const& application) = 0;
  virtual int get_Handle(QString* handle) = 0;
  virtual int get_Erased(bool* erased) = 0;
  virtual int put_Erased(bool erased) = 0;
  virtual int CreateExtensionDictionary(vqDictionary** dictionary) = 0;
  virtual int GetExtensionDictionary(vqDictionary** dictionary) = 0;
  virtual int ReleaseExtensionDictionary(bool* released) = 0;
  // Binds the kit object to this API object through a new reactor of the
  // API object's own, replacing the one it had; false when the object does
  // not open.
  virtual bool AttachReactor() { return false; }
  virtual ~vqDbObject() = default;

  // The kit deletes the object from memory (its reactor's goodbye): the API
  // object forgets it and never opens it again.
  void ForgetKitObject() { m_bKitObjectGone = true; }
  bool IsKitObjectGone() const { return m_bKitObjectGone; }

private:
  bool m_bKitObjectGone = false;
};
