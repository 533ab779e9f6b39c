// entmake through the host interface: one list per call to the entity
// maker of this interface object, which keeps the state of sequences.
#include "CJxAPIImpl.h"
#include "CJxEntityMaker.h"

int CJxAPIImpl::krt_entmakexW(const krt_resbufW* list, krt_name out)
{
  ResetVUDUZEZ();
  if (out)
    out[0] = out[1] = 0;
  if (!GetJxDatabase())
    return kRtError;
  CJxEntityMaker& maker = m_entityMaker;
  maker.SetMakeResBufW(list);
  maker.SetMakeEntity(OdDbObjectId());
  CJxEntityMaker::_MakeMode mode = 0;
  int rc = maker.GetMakeModeW(list, &mode);
  if (rc != kRtNormal) {
    maker.SetMakeResBufW(nullptr);
    return rc;
  }
  // A table record may come in the middle of any sequence.
  if ((mode & CJxEntityMaker::kKindMask) == 2)
    rc = krt_tblmakeW(list);
  else
    rc = maker.SetMakeMode(mode);
  maker.SetMakeResBufW(nullptr);
  if (rc == kRtNormal && out)
    rc = CJxAPI::GetADSName(maker.GetMakeEntity(), out);
  maker.SetMakeEntity(OdDbObjectId());
  return rc;
}

int CJxAPIImpl::krt_entmakeW(const krt_resbufW* list)
{
  ResetVUDUZEZ();
  krt_name made = {0, 0};
  return krt_entmakexW(list, made);
}

int CJxAPIImpl::krt_entmakexA(const krt_resbufA* list, krt_name out)
{
  ResetVUDUZEZ();
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  const int rc = krt_entmakexW(wide, out);
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_entmakeA(const krt_resbufA* list)
{
  ResetVUDUZEZ();
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  const int rc = krt_entmakeW(wide);
  krt_relrbW(wide);
  return rc;
}
