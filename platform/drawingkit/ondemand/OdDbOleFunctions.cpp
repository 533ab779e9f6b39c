// The one library of the kit that links libgsf: it hands the kit the
// functions its OLE frames' compound documents are read with.
#include "OdDbOleFunctions.h"

extern "C" __attribute__((visibility("default"))) const OdDbOleFunctions* odDbOleFunctions()
{
  static const OdDbOleFunctions functions = {&gsf_input_memory_new, &gsf_infile_msole_new, &gsf_infile_child_by_name,
                                             &gsf_input_size,       &gsf_input_read,       &g_object_unref,
                                             &g_error_free};
  return &functions;
}
