# Precompiled headers: the standard and GLM headers that nearly every file includes are parsed
# once per build instead of once per source file (a clean build takes about a third less CPU
# time). Every target reuses one header compiled by `seabed_pch`, so the list is written once.
#
# A compiler launcher such as ccache cannot cache a compile that reads a precompiled header
# unless it is configured for it, and would then compile every file every time: the option
# is off by default when a launcher is set, on otherwise (CI and a plain build use it). A build
# without it also shows a file that forgets an include the precompiled header would hide.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(seabed_pch_default OFF)
else()
  set(seabed_pch_default ON)
endif()
option(SEABED_PCH "Precompile the common standard and GLM headers" ${seabed_pch_default})

# Only headers that need no macro set before them and that most files use anyway: a header
# here is seen by every file, so project headers and the heavy single-purpose libraries (JSON,
# Bullet, SDL) stay out.
set(SEABED_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat3x3.hpp> <glm/mat4x4.hpp>
  <glm/geometric.hpp> <glm/common.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)

if(SEABED_PCH)
  add_library(seabed_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled_headers.cpp)
  target_link_libraries(seabed_pch PRIVATE glm::glm)
  target_precompile_headers(seabed_pch PRIVATE ${SEABED_PCH_HEADERS})
endif()

# Gives `target` the shared precompiled header (nothing when the option is off).
function(seabed_precompiled_headers target)
  if(SEABED_PCH)
    target_precompile_headers(${target} REUSE_FROM seabed_pch)
  endif()
endfunction()
