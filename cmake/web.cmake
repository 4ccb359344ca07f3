# The libraries of the web build, compiled for WebAssembly by scripts/web-deps into
# build/web-deps/prefix, as the same target names the desktop build finds on the system.
# Header-only libraries (GLM, nlohmann-json, stb) are the Debian packages' headers, reached
# through links in that prefix so the host's /usr/include never joins the include path.
set(SEABED_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps put the web build's libraries")
set(web_include "${SEABED_WEB_DEPS}/include")
set(web_lib "${SEABED_WEB_DEPS}/lib")
if(NOT EXISTS "${web_lib}/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${SEABED_WEB_DEPS}: run scripts/web-deps first")
endif()

function(seabed_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
endfunction()

seabed_web_library(SQLite::SQLite3 INCLUDE "${web_include}" LIBS "${web_lib}/libsqlite3.a")
seabed_web_library(SDL2::SDL2 INCLUDE "${web_include}/SDL2" LIBS "${web_lib}/libSDL2.a")
seabed_web_library(glm::glm INCLUDE "${web_include}")
seabed_web_library(nlohmann_json::nlohmann_json INCLUDE "${web_include}")
# WebGL 2 is reached through emscripten's own GL ES library; there is no loader to link.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set(BULLET_INCLUDE_DIRS "${web_include}/bullet")
set(STB_INCLUDE_DIR "${web_include}/stb")
# The toolchain keeps find_file inside emscripten's sysroot: name the host's fonts directly.
set(SEABED_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "")
set(SEABED_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "")
set(BULLET_LIBRARIES
  "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")

# Coroutines live under <experimental/coroutine> in emscripten's standard library; the
# compatibility header makes <coroutine> find them.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# The game reports bad content with exceptions, so they must be catchable in the browser too.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Assets and the fonts are packed into one data file the page downloads before the game
# starts; they appear in the browser's file system where the desktop build finds them.
set(SEABED_WEB_ASSETS_DIR "/assets")
set(SEABED_WEB_FONTS_DIR "/fonts")

function(seabed_web_page target)
  # SHELL: keeps each repeated --preload-file with its argument (options are de-duplicated).
  set(pack_args "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${SEABED_WEB_ASSETS_DIR}")
  list(APPEND pack_args "SHELL:--preload-file ${SEABED_FONTS_BUILD_DIR}@${SEABED_WEB_FONTS_DIR}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    ${pack_args}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency]
    -sENVIRONMENT=web
    # SDL's audio calls these library helpers from its JavaScript (a file: their names
    # begin with a dollar sign, which the build's shell would expand).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/storage.js")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/storage.js" ${asset_files})
endfunction()
