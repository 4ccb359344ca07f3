// The translation unit that compiles the shared precompiled header
// (cmake/precompiled_headers.cmake).
