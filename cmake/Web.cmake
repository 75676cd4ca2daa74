# The web page: the core compiled to WebAssembly with emscripten and put together with the page's
# script and style, the bundled word list and the sources into one HTML file that works opened from
# disk (lerutapho.html in the build folder), and a folder for a static web host (hosted/: the page,
# its manifest, a service worker and the icons), installed to <datadir>/lerutapho/web.
option(LERUTAPHO_WEB "Build the web page (needs Debian's emscripten and LERUTAPHO_PYTHON)" OFF)
if(NOT LERUTAPHO_WEB)
    return()
endif()

find_program(LERUTAPHO_EMXX em++ REQUIRED)

# Debian's emscripten runs its JavaScript optimiser with node; a node from elsewhere finds Debian's
# modules (acorn) only through NODE_PATH.
set(LERUTAPHO_WEB_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where node finds the modules emscripten needs")

set(webSources "${PROJECT_SOURCE_DIR}/web")
set(webBuild "${PROJECT_BINARY_DIR}/web-core")
set(LERUTAPHO_WEB_PAGE "${PROJECT_BINARY_DIR}/lerutapho.html")
set(LERUTAPHO_WEB_HOSTED "${PROJECT_BINARY_DIR}/hosted")

# The same sources as the desktop's core library, built with em++ in one step.
get_target_property(coreSources lerutapho_core SOURCES)
get_target_property(coreFolder lerutapho_core SOURCE_DIR)
list(TRANSFORM coreSources PREPEND "${coreFolder}/")
file(GLOB_RECURSE coreHeaders CONFIGURE_DEPENDS "${coreFolder}/*.h")

set(webExports _lerutapho_load _lerutapho_size_error _lerutapho_read_error _lerutapho_error_text
    _lerutapho_caption_heading _lerutapho_caption_count _lerutapho_search _lerutapho_clear _lerutapho_status
    _lerutapho_message _lerutapho_row_is_line _lerutapho_row_line _lerutapho_lines _lerutapho_hit
    _lerutapho_hit_line _lerutapho_copy_line _lerutapho_noun_class_rows _lerutapho_noun_class_columns
    _lerutapho_noun_class _lerutapho_text_size _malloc _free)
list(JOIN webExports "," webExportList)

add_custom_command(OUTPUT "${webBuild}/lerutapho-core.js"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${webBuild}"
    COMMAND ${CMAKE_COMMAND} -E env "NODE_PATH=${LERUTAPHO_WEB_NODE_PATH}"
        ${LERUTAPHO_EMXX} -std=c++20 -O3 -Wall -Wextra -Wpedantic -fwasm-exceptions -I "${coreFolder}"
        ${coreSources} "${webSources}/Bindings.cpp"
        -o "${webBuild}/lerutapho-core.js"
        -sMODULARIZE=1 -sEXPORT_NAME=createLerutaphoCore -sSINGLE_FILE=1 -sENVIRONMENT=web
        -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB -sIMPORTED_MEMORY=1
        "-sEXPORTED_FUNCTIONS=${webExportList}" -sEXPORTED_RUNTIME_METHODS=HEAPU8
    DEPENDS ${coreSources} ${coreHeaders} "${webSources}/Bindings.cpp"
    COMMENT "Compiling the core to WebAssembly"
    VERBATIM)

# The texts the page shares with the window, printed by a native program from the core's table.
add_executable(lerutapho_page_texts "${webSources}/PageTexts.cpp")
target_link_libraries(lerutapho_page_texts PRIVATE lerutapho_core lerutapho_warnings)
add_custom_command(OUTPUT "${webBuild}/texts.json"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${webBuild}"
    COMMAND lerutapho_page_texts "${webBuild}/texts.json"
    DEPENDS lerutapho_page_texts
    COMMENT "Writing the texts the page shares with the window"
    VERBATIM)

set(webInputs page.html page.css page.js sw.js manifest.webmanifest assemble.py)
list(TRANSFORM webInputs PREPEND "${webSources}/")
add_custom_command(OUTPUT "${LERUTAPHO_WEB_PAGE}" "${LERUTAPHO_WEB_HOSTED}/index.html"
    COMMAND ${LERUTAPHO_PYTHON} "${webSources}/assemble.py"
        --core "${webBuild}/lerutapho-core.js" --web "${webSources}" --texts "${webBuild}/texts.json"
        --word-list "${PROJECT_SOURCE_DIR}/data/mantswe.tlo" --sources "${PROJECT_SOURCE_DIR}/data/sources.txt"
        --resources "${PROJECT_SOURCE_DIR}/resources" --icon-name "${LERUTAPHO_APP_ID}.png"
        --credit "${LERUTAPHO_CREDIT_LINE}" --address "${LERUTAPHO_WEB_ADDRESS}"
        --page "${LERUTAPHO_WEB_PAGE}" --hosted "${LERUTAPHO_WEB_HOSTED}"
    DEPENDS "${webBuild}/lerutapho-core.js" "${webBuild}/texts.json" ${webInputs} "${PROJECT_SOURCE_DIR}/data/mantswe.tlo"
        "${PROJECT_SOURCE_DIR}/data/sources.txt" "${PROJECT_SOURCE_DIR}/resources/logo.png"
        "${PROJECT_SOURCE_DIR}/resources/icon.svg"
    COMMENT "Putting the web page together"
    VERBATIM)
add_custom_target(lerutapho_web ALL DEPENDS "${LERUTAPHO_WEB_PAGE}" "${LERUTAPHO_WEB_HOSTED}/index.html")

install(DIRECTORY "${LERUTAPHO_WEB_HOSTED}/" DESTINATION "${LERUTAPHO_DATA_DESTINATION}/web")

if(BUILD_TESTING)
    add_subdirectory(tests/web)
endif()
