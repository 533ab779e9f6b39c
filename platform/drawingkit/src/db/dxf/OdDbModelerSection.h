#pragma once
// The ACDSDATA section of files of R2013 and later, where the modeller
// bodies of entities (OdDbModelerData) are kept in binary form, each as a
// record linked to its entity by the entity's handle.
#include "OdDb.h"
#include <cstdint>
#include <string>
#include <vector>

class OdDbDatabase;
class OdDbDxfFiler;
class OdDbDxfWriteFiler;
class OdDbObject;
struct OdDbRawSection;

// An entity's body in the binary form, or why it has none.
struct OdDbModelerSectionBody {
  bool binary = false;
  std::vector<std::uint8_t> bytes;
  std::string why;
};

// Hands each body of the kept ACDSDATA section of a file just read to its
// entity and takes it out of the kept section; a body that cannot be
// turned into text stays in the section as read, with a warning.
void odDbReadModelerSection(OdDbDatabase* db);
// Writes the ACDSDATA section: the kept section's own content (without the
// bodies of entities written now, or of objects gone) and a record for the
// body of each entity of the drawing. Writes nothing when there is neither.
void odDbWriteModelerSection(OdDbDatabase* db, OdDbDxfWriteFiler* filer, const OdDbRawSection* kept);
// Whether the entity's body (its modeller text lines) goes to the ACDSDATA
// section, that is, has a binary form. Asked by the entity's filing: the
// binary form is kept with the file's filer, where the section's writer
// takes it, so that each body is converted once a file.
bool odDbModelerBodyGoesToSection(OdDbDxfFiler* filer, const OdDbObject* entity, const std::vector<std::string>& lines);
