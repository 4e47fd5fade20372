# The resource types and their lookup: plain data, needed by the layer, by the program's
# resources and by the host tools, none of which needs a window. Included by each project that
# builds them.
include_guard(GLOBAL)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH merniks_resource_types_root)
add_library(merniks_resource_types STATIC ${CMAKE_CURRENT_LIST_DIR}/ResourceModule.cpp)
target_include_directories(merniks_resource_types PUBLIC ${merniks_resource_types_root})
target_compile_features(merniks_resource_types PUBLIC cxx_std_20)
target_link_libraries(merniks_resource_types PRIVATE merniks_warnings)
