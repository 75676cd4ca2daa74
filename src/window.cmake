# The main window TForm1 on our control layer, and the program entry.
add_library(lerutapho_window STATIC Unit1.cpp)
target_link_libraries(lerutapho_window PUBLIC lerutapho_controls PRIVATE lerutapho_build_info lerutapho_warnings)

# The pictures and the sources text are built into the program.
set(window_resources
    ${PROJECT_SOURCE_DIR}/resources/icon-40.png
    ${PROJECT_SOURCE_DIR}/resources/logo.png
    ${PROJECT_SOURCE_DIR}/data/sources.txt)
foreach(path ${window_resources})
    get_filename_component(name ${path} NAME)
    set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()
qt_add_resources(lerutapho_window lerutapho_window_resources PREFIX /lerutapho FILES ${window_resources})

qt_add_executable(lerutapho WIN32 Project1.cpp)
target_link_libraries(lerutapho PRIVATE lerutapho_window lerutapho_build_info lerutapho_warnings)
