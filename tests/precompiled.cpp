// Owner of the tests' shared precompiled header: the header is compiled with
// this target's flags and reused by every test executable.
