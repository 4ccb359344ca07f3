# The code is built in layers, one library per layer, and a layer's files see only the folders
# of the layers it links. Every layer gets an include root in the build tree,
# include/<layer>/, holding a link to each of its own source folders and nothing else; a
# library passes its root on to whatever links it. An #include across an edge that is not
# drawn below (docs/ARCHITECTURE.md) names a file no root holds, and does not compile. Quoted
# includes of a file's own folder resolve beside the file as always.

# Makes include/<name>/ with a link per folder (paths under src/) and sets <name>_root.
function(seabed_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  # A folder that left the layer since the last configure must not stay visible.
  set(wanted)
  foreach(folder IN LISTS ARGN)
    list(APPEND wanted ${root}/${folder})
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES true ${root}/*)
  foreach(entry IN LISTS present)
    if(IS_SYMLINK ${entry} AND NOT entry IN_LIST wanted)
      file(REMOVE ${entry})
    endif()
  endforeach()
  foreach(folder IN LISTS ARGN)
    set(link ${root}/${folder})
    cmake_path(GET link PARENT_PATH parent)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
  set(${name}_root ${root} PARENT_SCOPE)
endfunction()

# seabed_layer(<name> FOLDERS <folder>... [LINKS <target>...] [SOURCES <file>...]
#              [EXCLUDE <regex>...])
# The library seabed_<name>, built from every .cpp under its folders (and SOURCES) but those
# matching an EXCLUDE pattern; it sees its own folders and those of the targets it LINKS.
function(seabed_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS;SOURCES;EXCLUDE")
  seabed_include_root(${name} ${arg_FOLDERS})
  set(sources ${arg_SOURCES})
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(seabed_${name} STATIC ${sources})
  target_include_directories(seabed_${name} PUBLIC ${${name}_root})
  target_link_libraries(seabed_${name} PUBLIC ${arg_LINKS})
  seabed_precompiled_headers(seabed_${name})
endfunction()
