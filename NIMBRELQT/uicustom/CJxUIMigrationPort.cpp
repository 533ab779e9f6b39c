// Porting one interface file during a migration: the user's file set
// against its base copy gives a patch of the user's changes, which is laid
// onto the running version's file of that name and saved there.
#include "CJxUIMigrationPort.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include <QFile>
#include <memory>

bool JxPortUIGroupFile(const QString& base, const QString& user, const QString& target, const QString& patch,
                       QString& failed)
{
  {
    std::unique_ptr<CJxUIGroupImpl> mine(new CJxUIGroupImpl(CJxString(), CJxString(user)));
    if (!mine->LoadXML(CJxString(user))) {
      failed = user;
      return false;
    }
    std::unique_ptr<CJxUIGroupImpl> was(new CJxUIGroupImpl(CJxString(), CJxString(base)));
    if (!was->LoadXML(CJxString(base))) {
      failed = base;
      return false;
    }
    mine->CreatePatchFile(was.get(), CJxString(patch));
  }
  std::unique_ptr<CJxUIGroupImpl> now(new CJxUIGroupImpl(CJxString(), CJxString(target)));
  if (!now->LoadXML(CJxString(target))) {
    failed = target;
    QFile::remove(patch);
    return false;
  }
  now->ApplyPatchFile(CJxString(patch));
  now->SaveXML(CJxString(target));
  QFile::remove(patch);
  return true;
}

bool JxPortUIWorkspaceFile(const QString& base, const QString& user, const QString& target, const QString& patch,
                           QString& failed)
{
  {
    CJxUIWorkspaceImpl mine;
    if (!mine.LoadXML(CJxString(user))) {
      failed = user;
      return false;
    }
    CJxUIWorkspaceImpl was;
    if (!was.LoadXML(CJxString(base))) {
      failed = base;
      return false;
    }
    mine.CreatePatchFile(&was, CJxString(patch));
  }
  CJxUIWorkspaceImpl now;
  if (!now.LoadXML(CJxString(target))) {
    failed = target;
    QFile::remove(patch);
    return false;
  }
  now.ApplyPatchFile(CJxString(patch));
  now.SaveXML(CJxString(target));
  QFile::remove(patch);
  return true;
}
