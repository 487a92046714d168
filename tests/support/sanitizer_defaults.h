#pragma once

// The sanitizer build's settings, compiled into every test binary through its
// test main (include this in one file per binary). They live here rather than
// in the environment because ctest, and gtest_discover_tests at build time,
// run the binaries with none. In a build without sanitizers nothing calls them.
// The tests need no leak suppressions.

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:"
           "strict_string_checks=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

} // extern "C"
