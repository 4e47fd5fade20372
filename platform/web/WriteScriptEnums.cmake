# Writes enums the page's scripts use, read from the C++ headers that define them, as one
# frozen JavaScript object (OUT_JS), and a C++ file of static_asserts (OUT_CHECK) that fails to
# compile where a value read here differs from the compiler's.
#   ROOT    the source tree the headers are named from
#   ENUMS   header=qualified::Name pairs, separated by commas
#   OBJECT  the script's name for the object
# An enumerator's value is its predecessor's plus one, or a constant expression of integer
# literals; anything else (another enumerator, a cast) stops the build rather than be guessed.

string(REPLACE "," ";" enums "${ENUMS}")
set(js "// Written by WriteScriptEnums.cmake from C++ headers; not to be edited.\n")
string(APPEND js "'use strict';\n\nconst ${OBJECT} = Object.freeze({\n")
set(check "")
set(includes "")

foreach(entry IN LISTS enums)
    string(REGEX MATCH "^([^=]+)=(.+)$" matched "${entry}")
    if(NOT matched)
        message(FATAL_ERROR "not header=Name: ${entry}")
    endif()
    set(header "${CMAKE_MATCH_1}")
    set(qualified "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "^.*::" "" name "${qualified}")
    # The script's name: the C++ name without its namespaces, an enclosing class's name kept.
    string(REGEX REPLACE "^merniks::(web::)?" "" page_name "${qualified}")
    string(REPLACE "::" "" page_name "${page_name}")

    file(READ "${ROOT}/${header}" text)
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    set(s "[ \t\n]")
    string(REGEX MATCHALL "enum${s}+(class${s}+|struct${s}+)?${name}${s}*(:[^{;]*)?{[^}]*}" found
           "${text}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${header}: ${count} definitions of enum ${name}, not one")
    endif()
    string(REGEX REPLACE "^[^{]*{(.*)}$" "\\1" body "${found}")
    string(REPLACE "," ";" items "${body}")

    string(APPEND js "  ${page_name}: Object.freeze({")
    list(APPEND includes "${header}")
    set(next 0)
    set(separator "")
    foreach(item IN LISTS items)
        string(STRIP "${item}" item)
        if(item STREQUAL "")
            continue()
        endif()
        if(NOT item MATCHES "^([A-Za-z_][A-Za-z0-9_]*)([ \t\n]*=(.*))?$")
            message(FATAL_ERROR "${header}: enum ${name}: cannot read \"${item}\"")
        endif()
        set(enumerator "${CMAKE_MATCH_1}")
        set(value ${next})
        if(CMAKE_MATCH_2)
            set(written "${CMAKE_MATCH_3}")
            string(STRIP "${written}" expression)
            # Integer literals lose their suffixes; a name left in is not a constant read here.
            string(REGEX REPLACE "([0-9a-fA-F])[uUlL]+" "\\1" expression "${expression}")
            string(REGEX REPLACE "0[xX][0-9a-fA-F]+" "" names "${expression}")
            if(names MATCHES "[A-Za-z_]" OR NOT expression MATCHES "^[0-9a-fA-FxX \t\n()<>|+*-]+$")
                message(FATAL_ERROR "${header}: ${name}::${enumerator}: cannot read \"${written}\"")
            endif()
            math(EXPR value "${expression}")
        endif()
        string(APPEND js "${separator} ${enumerator}: ${value}")
        string(APPEND check
               "static_assert(static_cast<long long>(${qualified}::${enumerator}) == ${value});\n")
        math(EXPR next "${value} + 1")
        set(separator ",")
    endforeach()
    string(APPEND js " }),\n")
endforeach()
string(APPEND js "});\n")

list(REMOVE_DUPLICATES includes)
set(include_lines "")
foreach(header IN LISTS includes)
    string(APPEND include_lines "#include \"${header}\"\n")
endforeach()

# Written only when changed, so that an unchanged result relinks nothing.
file(CONFIGURE OUTPUT "${OUT_JS}" CONTENT "${js}" @ONLY)
set(heading "// Written by WriteScriptEnums.cmake: the values the scripts were given, checked.\n")
file(CONFIGURE OUTPUT "${OUT_CHECK}" CONTENT "${heading}\n${include_lines}\n${check}" @ONLY)
