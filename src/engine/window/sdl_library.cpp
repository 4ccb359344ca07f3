#include "engine/window/sdl_library.hpp"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace seabed::sdl {
namespace {

struct Loading {
    Library library;
    std::string error;  // empty once loaded
};

Loading LoadOnce() {
    Loading out;
#ifdef __EMSCRIPTEN__
#define SEABED_SDL_TAKE(name) out.library.name = &::SDL_##name;
    SEABED_SDL_FUNCTIONS(SEABED_SDL_TAKE)
#undef SEABED_SDL_TAKE
#else
    // The soname the development package links against; the game's package depends on it.
    constexpr const char* kSoname = "libSDL2-2.0.so.0";
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = std::string(kSoname) + " cannot be loaded: " + (why ? why : "?");
        return out;
    }
    // Never closed: SDL's own threads and handlers live as long as the run.
#define SEABED_SDL_FIND(name)                                                                     \
    out.library.name = reinterpret_cast<decltype(out.library.name)>(dlsym(handle, "SDL_" #name)); \
    if (!out.library.name && out.error.empty())                                                   \
        out.error = std::string(kSoname) + " has no SDL_" #name;
    SEABED_SDL_FUNCTIONS(SEABED_SDL_FIND)
#undef SEABED_SDL_FIND
#endif
    return out;
}

const Loading& TheLibrary() {
    static const Loading loading = LoadOnce();
    return loading;
}

}  // namespace

const Library* Load(std::string& error) {
    const Loading& loading = TheLibrary();
    error = loading.error;
    return loading.error.empty() ? &loading.library : nullptr;
}

const Library& Loaded() { return TheLibrary().library; }

}  // namespace seabed::sdl
