#pragma once
// The functions of libgsf (and GLib's) that reading an OLE frame's compound
// document calls. Only the small library libodolefunctions.so links libgsf;
// the kit loads it on the first link path it reads (OdLibraryOnDemand.h).
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

struct OdDbOleFunctions {
  decltype(&gsf_input_memory_new) inputMemoryNew;
  decltype(&gsf_infile_msole_new) infileMsoleNew;
  decltype(&gsf_infile_child_by_name) infileChildByName;
  decltype(&gsf_input_size) inputSize;
  decltype(&gsf_input_read) inputRead;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_error_free) errorFree;
};

// The library's file name and its one entry, which returns the table.
#define OD_DB_OLE_FUNCTIONS_LIBRARY "libodolefunctions.so"
extern "C" const OdDbOleFunctions* odDbOleFunctions();
