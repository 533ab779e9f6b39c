// The one library of the kernel that links libzip: it hands the archive
// reader the functions it reads archives with.
#include "JxZipFunctions.h"

extern "C" __attribute__((visibility("default"))) const JxZipFunctions* jxZipFunctions()
{
  static const JxZipFunctions functions = {
    &zip_error_init,  &zip_error_fini,  &zip_source_buffer_create,         &zip_source_free, &zip_open_from_source,
    &zip_get_num_entries, &zip_stat_init, &zip_stat_index, &zip_file_get_external_attributes, &zip_name_locate,
    &zip_fopen_index, &zip_fread,       &zip_fclose,                       &zip_discard};
  return &functions;
}
