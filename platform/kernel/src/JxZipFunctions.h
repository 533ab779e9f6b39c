#pragma once
// The functions of libzip that the archive reader (CJxZipReader) calls.
// Only the small library libjxzipfunctions.so links libzip; the reader loads
// it with the first archive it opens (OdLibraryOnDemand.h).
#include <zip.h>

struct JxZipFunctions {
  decltype(&zip_error_init) errorInit;
  decltype(&zip_error_fini) errorFini;
  decltype(&zip_source_buffer_create) sourceBufferCreate;
  decltype(&zip_source_free) sourceFree;
  decltype(&zip_open_from_source) openFromSource;
  decltype(&zip_get_num_entries) getNumEntries;
  decltype(&zip_stat_init) statInit;
  decltype(&zip_stat_index) statIndex;
  decltype(&zip_file_get_external_attributes) fileGetExternalAttributes;
  decltype(&zip_name_locate) nameLocate;
  decltype(&zip_fopen_index) fopenIndex;
  decltype(&zip_fread) fileRead;
  decltype(&zip_fclose) fileClose;
  decltype(&zip_discard) discard;
};

// The library's file name and its one entry, which returns the table.
#define JX_ZIP_FUNCTIONS_LIBRARY "libjxzipfunctions.so"
extern "C" const JxZipFunctions* jxZipFunctions();
