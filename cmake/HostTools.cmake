# What a build of the tools that run on the build machine starts with: C++20, the warnings, and
# the resource data with only the types it needs, not the windowing layer. Sets merniks_root.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH merniks_root)

include(${merniks_root}/cmake/Warnings.cmake)
include(${merniks_root}/platform/ResourceTypes.cmake)
add_subdirectory(${merniks_root}/resources resources)
