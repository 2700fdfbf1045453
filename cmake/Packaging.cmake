# What `cmake --install` puts in place, and the Debian package that
# `cpack -G DEB` makes from the same rules (tonalyx_<version>_<arch>.deb).
include(GNUInstallDirs)

set(TONALYX_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(TONALYX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tonalyx)
set(TONALYX_PACKAGE_MAINTAINER "Tonalyx developers <tonalyx@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")

configure_file(${TONALYX_PACKAGING}/linux/${TONALYX_DESKTOP_ID}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/${TONALYX_DESKTOP_ID}.metainfo.xml @ONLY)

# The manual page and the package's change log compressed as Debian wants
# them: at the highest level and without a time stamp.
configure_file(${TONALYX_PACKAGING}/linux/tonalyx.1.in ${CMAKE_BINARY_DIR}/tonalyx.1 @ONLY)
execute_process(COMMAND date -u -R -d ${TONALYX_RELEASE_DATE}
    OUTPUT_VARIABLE TONALYX_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${TONALYX_PACKAGING}/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
foreach(doc tonalyx.1 changelog)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
        COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
        DEPENDS ${CMAKE_BINARY_DIR}/${doc})
endforeach()
add_custom_target(tonalyxdocs ALL DEPENDS ${CMAKE_BINARY_DIR}/tonalyx.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_dependencies(tonalyx tonalyxdocs)

install(TARGETS tonalyx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian's folder of udev rules, /usr/lib/udev/rules.d, with the prefix /usr.
install(FILES ${TONALYX_PACKAGING}/linux/69-tonalyx.rules DESTINATION lib/udev/rules.d)
install(FILES ${TONALYX_PACKAGING}/linux/${TONALYX_DESKTOP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${TONALYX_DESKTOP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TONALYX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${TONALYX_ICON_SIZES})
    install(FILES ${TONALYX_ICON_OUT}/${size}x${size}/apps/${TONALYX_DESKTOP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/tonalyx.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TONALYX_PACKAGING}/linux/copyright ${CMAKE_BINARY_DIR}/changelog.gz
    DESTINATION ${TONALYX_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonalyx)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TONALYX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "tune a car-audio amplifier with a built-in DSP over USB
Tonalyx links to a car-audio amplifier with a built-in digital signal
processor over USB HID and tunes its output channels, sources, presets
and device options live, in Chinese, English or Japanese.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface's Chinese and Japanese texts need the CJK fonts, Qt's own
# dialogs their catalogues, the online check ping.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qttranslations5-l10n, iputils-ping")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${TONALYX_PACKAGING}/debian/postinst ${TONALYX_PACKAGING}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
