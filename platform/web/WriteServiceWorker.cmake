# Writes the site's service worker: the list of the site's files and a hash of their contents.
#   cmake -DSITE=DIR -DTEMPLATE=service-worker.js.in -DFILES=index.html,merniks.js,... -P WriteServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(contents "")
set(quoted "")
foreach(file IN LISTS FILES)
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND contents "${file} ${hash}\n")
    # The page is asked for by its folder's address as often as by its name.
    if(file STREQUAL "index.html")
        list(APPEND quoted "'./'")
    endif()
    list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 MERNIKS_SITE_HASH "${contents}")
string(SUBSTRING "${MERNIKS_SITE_HASH}" 0 16 MERNIKS_SITE_HASH)
list(JOIN quoted ", " MERNIKS_SITE_FILES)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
