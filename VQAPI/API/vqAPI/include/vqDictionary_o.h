#pragma once
// vqDictionary_o: a dictionary of a document (type id 98), over a kit
// dictionary: the named-objects dictionary, the extension dictionary of a
// drawing object, or one made inside another dictionary. Its handle, erased
// flag, custom data and own extension dictionary are the drawing-object
// layer's; it keeps named entries (sub-dictionaries, records and other
// drawing objects), looks them up by name and names up by object, renames,
// removes and lists them. Every call opens the dictionary anew. A change
// of the entries starts no undo record of its own (it joins the one the
// running command or the last change started); erasing the dictionary
// starts one in the dictionary's own document.
#include "vqDbObjectImpl.h"
#include <OdDbDictionary.h>
#include <vqDictionary_d.h>

class vqDictionary_o : public vqDbObjectImpl<vqDictionary, vqDictionary_d, OdDbDictionary>
{
public:
  vqDictionary_o(vqObject* parent, OdDbObjectId const& id);

  // Only the parent: a dictionary belongs to the document that made it.
  vqDocument_o* GetvqDoc() override;

  int CreateDictionary(QString const& name, vqDictionary** dictionary) override;
  int GetEntry(QString const& name, vqObjectType_e* type, vqObject** object) override;
  int SetEntry(QString const& name, vqObject* object) override;
  int HasEntry(QString const& name, bool* has) override;
  int RemoveEntry(QString const& name) override;
  int GetNameOf(vqObject* object, QString* name) override;
  int RenameEntry(QString const& oldName, QString const& newName, bool* renamed) override;
  int GetEntries(QList<long>* types, QList<vqObject*>* objects) override;
  int CreateXRecord(QString const& name, vqXRecord** record) override;
  int put_Erased(bool erase) override;

private:
  // The dictionary open for write (erased not allowed) or for read (erased
  // allowed); null when it does not open.
  OdDbDictionaryPtr forWrite();
  OdDbDictionaryPtr forRead();
  // Whether it opens for a change: there and not erased. Tested on a read
  // open, so that a refused change records nothing.
  bool writable();
};
