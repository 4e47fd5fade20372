# Fails when a file of a lower layer includes a file of a higher one, naming each such include.
# From the bottom: core, the resource types, resources, the windowing layer, its backends, the
# form, the program. A backend includes no other backend.
#
# Usage: cmake -DROOT=<source tree> -P IncludeLayers.cmake

if(NOT ROOT)
    message(FATAL_ERROR "IncludeLayers.cmake: ROOT is not set")
endif()

# Sets `rank` to the layer of a path from the root (-1: no layer), `backend` to its backend.
macro(layer_of path)
    set(backend "")
    if("${path}" MATCHES "^core/")
        set(rank 0)
    elseif("${path}" MATCHES "^platform/(ResourceTypes\\.h|ResourceModule\\.cpp|LayerTexts\\.h)$")
        set(rank 1)
    elseif("${path}" MATCHES "^resources/")
        set(rank 2)
    elseif("${path}" MATCHES "^platform/(qt|win32|web)/")
        set(rank 4)
        set(backend "${CMAKE_MATCH_1}")
    elseif("${path}" MATCHES "^platform/")
        set(rank 3)
    elseif("${path}" MATCHES "^form/")
        set(rank 5)
    elseif("${path}" MATCHES "^app/")
        set(rank 6)
    else()
        set(rank -1)
    endif()
endmacro()

set(layer_names core "resource types" resources platform backend form app)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/core/*" "${ROOT}/resources/*"
     "${ROOT}/platform/*" "${ROOT}/form/*" "${ROOT}/app/*")
list(FILTER files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")
list(SORT files)

set(wrong 0)
foreach(file IN LISTS files)
    layer_of("${file}")
    set(file_rank ${rank})
    set(file_backend "${backend}")
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
        # Beside the file first, as the compiler looks; else from the root.
        cmake_path(GET file PARENT_PATH folder)
        cmake_path(APPEND folder "${included}" OUTPUT_VARIABLE beside)
        cmake_path(NORMAL_PATH beside)
        if(EXISTS "${ROOT}/${beside}")
            set(included "${beside}")
        endif()
        layer_of("${included}")
        if(rank LESS 0)
            continue()
        endif()
        if(rank GREATER file_rank OR (file_rank EQUAL 4 AND rank EQUAL 4
                                      AND NOT backend STREQUAL file_backend))
            list(GET layer_names ${file_rank} below)
            list(GET layer_names ${rank} above)
            message(SEND_ERROR "${file} (${below}) includes ${included} (${above})")
            math(EXPR wrong "${wrong} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH files count)
if(wrong EQUAL 0)
    message(STATUS "${count} files, no include that climbs a layer")
endif()
