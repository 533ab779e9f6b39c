#include "OdDbResBufFiling.h"
#include "OdDbDatabase.h"
#include "OdDbDxfPairs.h"
#include "OdMemoryStream.h"
#include "OdError.h"
#include "OdDbObjectExtra.h"
#include "dxf/OdDbDxfCodec.h"
#include "dxf/OdDbDxfReadFiler.h"
#include "dxf/OdDbDxfTokenizer.h"
#include "dxf/OdDbDxfWriteFiler.h"

OdResBufPtr OdDbResBufFiling::dxfOut(const OdDbObject* pObject, OdDb::DwgVersion version)
{
  if (!pObject)
    throw OdError(eNullObjectPointer);
  pObject->assertReadEnabled();
  OdDbDatabase* db = pObject->database();
  // Written as in a file of the version (UTF-8 text), then taken apart.
  OdMemoryStreamPtr text = OdMemoryStream::createNew(4096);
  {
    OdDbDxfCodec codec;
    codec.setUtf8(true);
    OdDbDxfWriteFiler filer(db, text, codec, version < OdDb::vAC21 ? OdDb::vAC21 : version, 16);
    filer.wrText(0, pObject->dxfTypeName().toUtf8());
    pObject->dxfOut(&filer);
    filer.flush();
  }
  const std::vector<OdUInt8>& bytes = text->bytes();
  OdDbDxfTokenizer tok(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  OdDbDxfPairs pairs;
  OdDbDxfPair p;
  while (tok.next(p))
    pairs.append(p.code, p.text, p.length);
  return pairs.toResBuf();
}

OdResult OdDbResBufFiling::dxfIn(OdDbObject* pObject, const OdResBuf* pChain)
{
  if (!pObject)
    return eNullObjectPointer;
  pObject->assertWriteEnabled();
  if (pChain && pChain->restype() == 0)
    pChain = pChain->next().get();
  OdDbDxfPairs pairs;
  pairs.fromResBuf(pChain);
  std::vector<OdDbDxfPair> items;
  items.reserve(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i)
    items.push_back(OdDbDxfPair{pairs.code(i), OdUInt32(i), pairs.textData(i), OdUInt32(pairs.textLength(i))});

  // The chain makes a new object of the class, whose state the object
  // takes: nothing of the former state lingers in lists the chain fills.
  OdDbObjectPtr fresh = OdDbObject::cast(pObject->isA()->create().get());
  if (fresh.isNull())
    return eNotApplicable;
  OdDbDxfCodec codec;
  codec.setUtf8(true);
  OdDbDxfReadFiler filer(pObject->database(), codec, nullptr, nullptr);
  filer.setVersion(OdDb::kDHL_CURRENT);
  filer.setItems(items.data(), items.size());
  try {
    const OdResult res = fresh->dxfIn(&filer);
    if (res != eOk)
      return res;
    // What the chain leaves out stays as it was: the extension dictionary,
    // the persistent reactors and the extended data.
    OdDbObjectExtra before;
    if (const OdDbObjectExtra* x = pObject->extra()) {
      before.extensionDictionary = x->extensionDictionary;
      before.persistentReactors = x->persistentReactors;
      before.xdata = x->xdata;
    }
    pObject->copyFrom(fresh);
    const OdDbObjectExtra* now = fresh->extra();
    if (before.extensionDictionary && (!now || !now->extensionDictionary))
      pObject->ensureExtra()->extensionDictionary = before.extensionDictionary;
    if (!before.persistentReactors.empty() && (!now || now->persistentReactors.empty()))
      pObject->ensureExtra()->persistentReactors = before.persistentReactors;
    if (!before.xdata.isEmpty() && (!now || now->xdata.isEmpty()))
      pObject->ensureExtra()->xdata = before.xdata;
    return eOk;
  } catch (const OdError& e) {
    return e.code();
  }
}
