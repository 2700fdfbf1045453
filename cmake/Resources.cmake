# The resource collection: skin pictures drawn at build time from the text
# tables under resources/Theme/<skin>/, the application's icon, compiled
# translations, and any .qrc of resources/. Everything ends in the object
# library tonalyxresources, linked by the application and every test.
find_package(Qt5 5.15 REQUIRED COMPONENTS Svg)

add_executable(skingen ${CMAKE_SOURCE_DIR}/tools/skingen/main.cpp)
target_link_libraries(skingen PRIVATE Qt5::Gui Qt5::Svg)

file(GLOB_RECURSE SKIN_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/resources/Theme/*.skin ${CMAKE_SOURCE_DIR}/resources/Theme/*.svg)
set(SKIN_OUT ${CMAKE_BINARY_DIR}/skins)
add_custom_command(
    OUTPUT ${SKIN_OUT}/skins.qrc
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${SKIN_OUT}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:skingen> ${CMAKE_SOURCE_DIR}/resources/Theme ${SKIN_OUT}
    DEPENDS skingen ${SKIN_SOURCES}
    COMMENT "Drawing skin pictures")
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/qrc_skins.cpp
    COMMAND Qt5::rcc -name skins -o ${CMAKE_BINARY_DIR}/qrc_skins.cpp ${SKIN_OUT}/skins.qrc
    DEPENDS ${SKIN_OUT}/skins.qrc)

# The icon at the hicolor sizes, for the install and for the window where no
# installed theme has it (TONALYX_ICON_PNGS, under TONALYX_ICON_OUT).
add_executable(icongen ${CMAKE_SOURCE_DIR}/tools/icongen/main.cpp)
target_link_libraries(icongen PRIVATE Qt5::Gui Qt5::Svg)
set(TONALYX_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/linux/${TONALYX_DESKTOP_ID}.svg)
set(TONALYX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TONALYX_ICON_OUT ${CMAKE_BINARY_DIR}/icons)
set(TONALYX_ICON_PNGS)
foreach(size ${TONALYX_ICON_SIZES})
    list(APPEND TONALYX_ICON_PNGS ${TONALYX_ICON_OUT}/${size}x${size}/apps/${TONALYX_DESKTOP_ID}.png)
endforeach()
add_custom_command(
    OUTPUT ${TONALYX_ICON_OUT}/icons.qrc ${TONALYX_ICON_PNGS}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:icongen> ${TONALYX_ICON_SVG} ${TONALYX_ICON_OUT} ${TONALYX_ICON_SIZES}
    DEPENDS icongen ${TONALYX_ICON_SVG}
    COMMENT "Drawing the application icon")
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/qrc_icons.cpp
    COMMAND Qt5::rcc -name icons -o ${CMAKE_BINARY_DIR}/qrc_icons.cpp ${TONALYX_ICON_OUT}/icons.qrc
    DEPENDS ${TONALYX_ICON_OUT}/icons.qrc ${TONALYX_ICON_PNGS})

set(TONALYX_RESOURCE_INPUTS ${CMAKE_BINARY_DIR}/qrc_skins.cpp ${CMAKE_BINARY_DIR}/qrc_icons.cpp)

file(GLOB TONALYX_TS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Language/*.ts)
if(TONALYX_TS)
    set_source_files_properties(${TONALYX_TS} PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/Language)
    qt5_add_translation(TONALYX_QM ${TONALYX_TS})
    set(qm_body "<RCC>\n  <qresource prefix=\"/Language\">\n")
    foreach(qm ${TONALYX_QM})
        get_filename_component(qm_name ${qm} NAME)
        string(APPEND qm_body "    <file alias=\"${qm_name}\">${qm}</file>\n")
    endforeach()
    string(APPEND qm_body "  </qresource>\n</RCC>\n")
    # Written only when it changes, so that configuring again rebuilds nothing.
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/language.qrc CONTENT "${qm_body}")
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/qrc_language.cpp
        COMMAND Qt5::rcc -name language -o ${CMAKE_BINARY_DIR}/qrc_language.cpp ${CMAKE_BINARY_DIR}/language.qrc
        DEPENDS ${TONALYX_QM} ${CMAKE_BINARY_DIR}/language.qrc)
    list(APPEND TONALYX_RESOURCE_INPUTS ${CMAKE_BINARY_DIR}/qrc_language.cpp)
endif()

add_library(tonalyxresources OBJECT ${TONALYX_QRC} ${TONALYX_RESOURCE_INPUTS})
set_target_properties(tonalyxresources PROPERTIES AUTOMOC OFF AUTOUIC OFF)
target_link_libraries(tonalyxresources PUBLIC Qt5::Core)
