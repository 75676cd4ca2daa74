# The window: our small control layer on Qt Widgets, the main window TForm1, and the program entry.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(lerutapho_window STATIC
    controls/CodePage.cpp
    controls/Label.cpp
    controls/Panel.cpp
    controls/StringGrid.cpp
    controls/StringGridModel.cpp
    controls/WindowAccessibility.cpp
    controls/WordStoreModel.cpp
    Unit1.cpp)
target_include_directories(lerutapho_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lerutapho_window PUBLIC lerutapho_core Qt6::Widgets PRIVATE lerutapho_build_info)
target_compile_options(lerutapho_window PRIVATE -Wall -Wextra -Wpedantic)
set_target_properties(lerutapho_window PROPERTIES AUTOMOC ON)

# Pictures and the sources text are built into the program. Each is taken only when present, so the
# window builds while they are still being made; the sources page then shows a placeholder.
set(window_resources)
foreach(picture icon-40.png logo.png)
    set(path ${PROJECT_SOURCE_DIR}/resources/${picture})
    if(EXISTS ${path})
        set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS ${picture})
        list(APPEND window_resources ${path})
    endif()
endforeach()
set(sources_text ${PROJECT_SOURCE_DIR}/data/sources.txt)
if(NOT EXISTS ${sources_text})
    set(sources_text ${CMAKE_CURRENT_BINARY_DIR}/sources-placeholder.txt)
    file(WRITE ${sources_text} "The list of sources is not available in this build.\n")
endif()
set_source_files_properties(${sources_text} PROPERTIES QT_RESOURCE_ALIAS sources.txt)
list(APPEND window_resources ${sources_text})
qt_add_resources(lerutapho_window lerutapho_window_resources PREFIX /lerutapho FILES ${window_resources})
# Pick up pictures or the sources text that arrive after the first configure.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources ${PROJECT_SOURCE_DIR}/data)

qt_add_executable(lerutapho WIN32 Project1.cpp)
target_link_libraries(lerutapho PRIVATE lerutapho_window lerutapho_build_info)
target_compile_options(lerutapho PRIVATE -Wall -Wextra -Wpedantic)
