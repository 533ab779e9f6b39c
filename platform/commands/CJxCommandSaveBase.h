#pragma once
// The formats the save commands write a drawing in: the filters of the
// save dialog, in their order (SAVEFILTERINDEX counts from 0), and the
// file data a save under a new name uses.
#include <QString>

class CJxDatabase;
class CJxFileData;

class CJxCommandSaveBase {
public:
  struct Format {
    int fileType;       // CJxFileData::FileType
    const wchar_t* filter;
    const char* suffix; // without the dot
  };
  // The dialog's filters; an index out of range is the first (DXF).
  static int FormatCount();
  static const Format& FormatAt(int filterIndex);
  // The filter text of the save dialog ("name (*.x)|*.x|..."), in order.
  static QString FilterText();
  // The setting SAVEFILTERINDEX of the application (0 without services).
  static int CurrentFilterIndex();

  // Fills the file data's type and version as a save under a new name of
  // the database's drawing (null: a new drawing) in the format of the
  // filter writes it: the drawing's own version, a version the kit does
  // not write raised as the save raises it; a version of 0 or above
  // replaces the drawing's. False for a null file data.
  static bool GetFileData(CJxDatabase* database, CJxFileData* data, int filterIndex, int version);
};
