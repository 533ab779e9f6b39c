#pragma once
// Where recorded macros go, how detailed and in which language they are
// (the host's APIPATH, APILEVEL and APILANGUAGE), and the recorder's start
// and stop, run as its commands in the active document.
#include <vqMacroManager_d.h>

class vqMacroManager_o : public vqMacroManager_d
{
public:
  explicit vqMacroManager_o(vqObject* parent);

  int IsSame(vqMacroManager* other) override;
  int get_SavePath(QString* path) override;
  int put_SavePath(QString const& path) override;
  int get_LevelOfDetail(vqMacroLevelOfDetail_e* level) override;
  int put_LevelOfDetail(vqMacroLevelOfDetail_e level) override;
  int get_Language(vqMacroLanguage_e* language) override;
  int put_Language(vqMacroLanguage_e language) override;
  int StartMacroRecording() override;
  int StopMacroRecording(QString const& name) override;
};
