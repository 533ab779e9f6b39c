#pragma once
// The ACDSDATA section of files of R2013 and later, where the modeller
// bodies of entities (OdDbModelerData) are kept in binary form, each as a
// record linked to its entity by the entity's handle.
#include "OdDb.h"

class OdDbDatabase;
class OdDbDxfWriteFiler;
struct OdDbRawSection;

// Hands each body of the kept ACDSDATA section of a file just read to its
// entity and takes it out of the kept section; a body that cannot be
// turned into text stays in the section as read, with a warning.
void odDbReadModelerSection(OdDbDatabase* db);
// Writes the ACDSDATA section: the kept section's own content (without the
// bodies of entities written now, or of objects gone) and a record for the
// body of each entity of the drawing. Writes nothing when there is neither.
void odDbWriteModelerSection(OdDbDatabase* db, OdDbDxfWriteFiler* filer, const OdDbRawSection* kept);
