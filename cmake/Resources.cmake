# The resource collection: skin pictures drawn at build time from the text
# tables under resources/Theme/<skin>/, compiled translations, and any .qrc of
# resources/. Everything ends in the object library tonalyxresources, linked by
# the application and every test.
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

set(TONALYX_RESOURCE_INPUTS ${CMAKE_BINARY_DIR}/qrc_skins.cpp)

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
    file(WRITE ${CMAKE_BINARY_DIR}/language.qrc "${qm_body}")
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/qrc_language.cpp
        COMMAND Qt5::rcc -name language -o ${CMAKE_BINARY_DIR}/qrc_language.cpp ${CMAKE_BINARY_DIR}/language.qrc
        DEPENDS ${TONALYX_QM} ${CMAKE_BINARY_DIR}/language.qrc)
    list(APPEND TONALYX_RESOURCE_INPUTS ${CMAKE_BINARY_DIR}/qrc_language.cpp)
endif()

add_library(tonalyxresources OBJECT ${TONALYX_QRC} ${TONALYX_RESOURCE_INPUTS})
set_target_properties(tonalyxresources PROPERTIES AUTOMOC OFF AUTOUIC OFF)
target_link_libraries(tonalyxresources PUBLIC Qt5::Core)
