# merniks_fast_float: the fast_float headers (Debian's libfast-float-dev, header-only). They come
# in through a folder that holds only fast_float/, so that the cross and web builds see none of
# the build machine's other headers, the way they see Boost.
if(NOT TARGET merniks_fast_float)
    find_path(merniks_fast_float_root fast_float/fast_float.h
        PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(merniks_fast_float_headers ${CMAKE_BINARY_DIR}/fast-float-headers)
    if(NOT EXISTS ${merniks_fast_float_headers}/fast_float)
        file(MAKE_DIRECTORY ${merniks_fast_float_headers})
        file(CREATE_LINK ${merniks_fast_float_root}/fast_float
            ${merniks_fast_float_headers}/fast_float SYMBOLIC)
    endif()
    add_library(merniks_fast_float INTERFACE)
    target_include_directories(merniks_fast_float SYSTEM INTERFACE ${merniks_fast_float_headers})
endif()
