// Porting one interface file during a migration: the user's file set
// against its base copy gives a patch of the user's changes, which is laid
// onto the running version's file of that name and saved there.
#include "CJxUIMigrationPort.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "CJxUIXmlDocument.h"
#include <future>
#include <QFile>
#include <memory>

bool JxPortUIGroupFile(const QString& base, const QString& user, const QString& target, const QString& patch,
                       QString& failed)
{
  // The three files are read at once; the groups are made from them here,
  // one after the other.
  struct Read {
    CJxUIXmlDocument document;
    bool ok = false;
  };
  Read files[3];
  const QString paths[3] = {user, base, target};
  std::future<void> reading[2];
  for (int i = 0; i < 2; ++i)
    reading[i] = std::async(std::launch::async, [&files, &paths, i]() { files[i].ok = files[i].document.ReadFile(paths[i]); });
  files[2].ok = files[2].document.ReadFile(paths[2]);
  for (std::future<void>& f : reading)
    f.get();
  {
    std::unique_ptr<CJxUIGroupImpl> mine(new CJxUIGroupImpl(CJxString(), CJxString(user)));
    if (!mine->LoadReadXML(CJxString(user), files[0].document, files[0].ok)) {
      failed = user;
      return false;
    }
    std::unique_ptr<CJxUIGroupImpl> was(new CJxUIGroupImpl(CJxString(), CJxString(base)));
    if (!was->LoadReadXML(CJxString(base), files[1].document, files[1].ok)) {
      failed = base;
      return false;
    }
    mine->CreatePatchFile(was.get(), CJxString(patch));
  }
  std::unique_ptr<CJxUIGroupImpl> now(new CJxUIGroupImpl(CJxString(), CJxString(target)));
  if (!now->LoadReadXML(CJxString(target), files[2].document, files[2].ok)) {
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
