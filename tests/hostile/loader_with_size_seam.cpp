// The loader built once more for the changing-file tests, with the call that measures the open
// file routed through the test (HostileFstat in changing_file_test.cpp). The test can then change
// the file at the one moment that matters, after its size was taken and before it is read,
// deterministically, with the loader's own code otherwise unchanged.
#define fstat HostileFstat
#include "load_log_file.cpp"  // NOLINT(bugprone-suspicious-include)
