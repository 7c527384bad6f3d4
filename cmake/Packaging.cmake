# Installed documentation and the Debian package of a build: `scripts/package` runs cpack in the
# Release build. Files that carry the version are made from templates here, so the metainfo, the
# manual page and the package changelog always name the version in project().

# Debian's changelog wants the release date in RFC 2822 form.
execute_process(COMMAND env LC_ALL=C date -u -R -d "${TOLLO_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE TOLLO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

set(tollo_generated ${PROJECT_BINARY_DIR}/resources)
configure_file(${PROJECT_SOURCE_DIR}/resources/app.tollo.Tollo.metainfo.xml.in
  ${tollo_generated}/app.tollo.Tollo.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/tollo.1.in ${tollo_generated}/tollo.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in
  ${tollo_generated}/changelog @ONLY)

# Debian ships manual pages and changelogs compressed, without a time stamp in the gzip header.
set(tollo_compressed)
foreach(doc tollo.1 changelog)
  add_custom_command(OUTPUT ${tollo_generated}/${doc}.gz
    COMMAND gzip -9n -c ${tollo_generated}/${doc} > ${tollo_generated}/${doc}.gz
    DEPENDS ${tollo_generated}/${doc}
    VERBATIM)
  list(APPEND tollo_compressed ${tollo_generated}/${doc}.gz)
endforeach()
add_custom_target(tollo_docs ALL DEPENDS ${tollo_compressed})

install(FILES ${tollo_generated}/app.tollo.Tollo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo PERMISSIONS ${TOLLO_FILE_MODE})
install(FILES ${tollo_generated}/tollo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 PERMISSIONS ${TOLLO_FILE_MODE})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${tollo_generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tollo PERMISSIONS ${TOLLO_FILE_MODE})

# The package: whatever the install() rules install, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tollo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tollo developers")
set(CPACK_PACKAGE_CONTACT "Tollo developers <maintainers@tollo.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop reminder application")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Type what to be reminded of, pick a time and keep it: at that time the\n"
  "desktop's notification server shows a notification with the reminder's\n"
  "text, whether or not Tollo is still open. The window shows a large clock,\n"
  "the upcoming reminders with a live countdown and the ones already sent.\n"
  "Reminders stay on this computer unless a CalDAV account is connected,\n"
  "which keeps them in step with phones and other computers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolderModes.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by dpkg-shlibdeps: the Wayland platform plugin is loaded at run time, and the
# notification server and the user manager are talked to over D-Bus.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
# Qt's own translations give its standard texts (key names, context menus) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "notification-daemon, systemd, qt6-translations-l10n")

include(CPack)
