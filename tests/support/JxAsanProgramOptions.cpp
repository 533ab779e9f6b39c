// AddressSanitizer's settings for tessarine_asan, the program as the tests
// run it under the sanitizer. Leaks at exit are not what the runs look for;
// freed memory is kept for a while and filled, so that a read through a
// freed object in code built without the sanitizer (Qt's, the kit's) fails
// at once as well. A report ends the run with status 86.
extern "C" const char* __asan_default_options()
{
  return "detect_leaks=0:max_free_fill_size=1048576:free_fill_byte=85:exitcode=86:"
         "quarantine_size_mb=64:halt_on_error=1";
}
