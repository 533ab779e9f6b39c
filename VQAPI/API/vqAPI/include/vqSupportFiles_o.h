#pragma once
// The file locations of the current profile for add-ins: system files,
// files that drawings use, and user-interface files. Each object holds the
// file locations of the profile current when it was made.
#include <vqDrawingSupportFiles_d.h>
#include <vqInterfaceFiles_d.h>
#include <vqSystemFiles_d.h>

class CJxSystemFiles;

class vqSystemFiles_o : public vqSystemFiles_d
{
public:
  explicit vqSystemFiles_o(vqObject* parent);
  CJxSystemFiles* GetSystemFiles() const { return m_pFiles; }

  int IsSame(vqSystemFiles* other) override;
  int get_CustomDictionaryFile(QString* out) override;
  int put_CustomDictionaryFile(QString const& value) override;
  int get_MainDictionaryFile(QString* out) override;
  int put_MainDictionaryFile(QString const& value) override;
  int get_HelpFile(QString* out) override;
  int put_HelpFile(QString const& value) override;
  int get_LogFilePath(QString* out) override;
  int put_LogFilePath(QString const& value) override;
  int get_TempPath(QString* out) override;
  int put_TempPath(QString const& value) override;
  int get_FontsPaths(QList<QString*>* out) override;
  int put_FontsPaths(QList<QString*> const& values) override;
  int get_SupportPaths(QList<QString*>* out) override;
  int put_SupportPaths(QList<QString*> const& values) override;
  int GetUserDataPath(QString* out) override;

private:
  CJxSystemFiles* m_pFiles = nullptr;
};

class vqDrawingSupportFiles_o : public vqDrawingSupportFiles_d
{
public:
  explicit vqDrawingSupportFiles_o(vqObject* parent);
  CJxSystemFiles* GetSystemFiles() const { return m_pFiles; }

  int IsSame(vqDrawingSupportFiles* other) override;
  int get_AlternateShxFontFile(QString* out) override;
  int put_AlternateShxFontFile(QString const& value) override;
  int get_AlternateBigFontFile(QString* out) override;
  int put_AlternateBigFontFile(QString const& value) override;
  int get_AlternateShapeFile(QString* out) override;
  int put_AlternateShapeFile(QString const& value) override;
  int get_DrawingFilesPath(QList<QString*>* out) override;
  int put_DrawingFilesPath(QList<QString*> const& values) override;
  int get_DrawingTemplateFilesPath(QString* out) override;
  int put_DrawingTemplateFilesPath(QString const& value) override;
  int get_ExternalReferencesFilesPath(QString* out) override;
  int put_ExternalReferencesFilesPath(QString const& value) override;
  int get_FontMappingFile(QString* out) override;
  int put_FontMappingFile(QString const& value) override;
  int get_LibraryFilesPath(QString* out) override;
  int put_LibraryFilesPath(QString const& value) override;
  int get_LineStyleFilePath(QString* out) override;
  int put_LineStyleFilePath(QString const& value) override;
  int get_PrintSettingsPath(QString* out) override;
  int put_PrintSettingsPath(QString const& value) override;
  int get_RichLineStyleFilePath(QString* out) override;
  int put_RichLineStyleFilePath(QString const& value) override;

private:
  CJxSystemFiles* m_pFiles = nullptr;
};

class vqInterfaceFiles_o : public vqInterfaceFiles_d
{
public:
  explicit vqInterfaceFiles_o(vqObject* parent);
  CJxSystemFiles* GetSystemFiles() const { return m_pFiles; }

  int IsSame(vqInterfaceFiles* other) override;
  int get_AliasFilePath(QString* out) override;
  int put_AliasFilePath(QString const& value) override;
  int get_CustomIconPath(QString* out) override;
  int put_CustomIconPath(QString const& value) override;
  int get_CustomizationFilePath(QString* out) override;
  int put_CustomizationFilePath(QString const& value) override;
  int get_MenuFilesPath(QList<QString*>* out) override;
  int put_MenuFilesPath(QList<QString*> const& values) override;

private:
  CJxSystemFiles* m_pFiles = nullptr;
};
