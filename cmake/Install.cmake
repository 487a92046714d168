# Installing and packaging. The program folder is laid out as in build/app/;
# the desktop entry, the icon and the command on PATH come beside it:
#   cmake --install build --prefix <dir>    <dir>/opt/corvane-rings-calculator/ and <dir>/usr/...
#   (cd build && cpack)                     a .deb that installs the same under /
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX / CACHE PATH "Root of the installed tree" FORCE)
endif()
set(CORVANE_INSTALL_FOLDER opt/corvane-rings-calculator)
set(CORVANE_PROGRAM corvane-rings-calculator)
# The group of the people who run the program (see packaging/postinst).
set(CORVANE_GROUP corvane)
# Who makes the package, for its control file, copyright and changelog.
set(CPACK_PACKAGE_VENDOR "Corvanex Ring Systems")
set(CPACK_PACKAGE_CONTACT "Corvanex Ring Systems <support@corvanex.example>")

# The build folder keeps the debug information; the installed program has none.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")

# The program folder: one line per file or folder of build/app/ that goes with
# the program (config.ini and data_exchange/ are made by the program itself).
install(TARGETS ${CORVANE_PROGRAM} RUNTIME DESTINATION ${CORVANE_INSTALL_FOLDER})
install(DIRECTORY ${CORVANE_APP_DIR}/Resources DESTINATION ${CORVANE_INSTALL_FOLDER})
install(DIRECTORY ${CORVANE_APP_DIR}/eyes DESTINATION ${CORVANE_INSTALL_FOLDER})
install(DIRECTORY ${CORVANE_APP_DIR}/fonts DESTINATION ${CORVANE_INSTALL_FOLDER})
get_filename_component(CORVANE_MODULE_FOLDER ${CORVANE_WEBENGINE_MODULE} DIRECTORY)
install(TARGETS corvane_webengine LIBRARY DESTINATION ${CORVANE_INSTALL_FOLDER}/${CORVANE_MODULE_FOLDER})

# The command on PATH. Installed at the root (the package) it names the
# program's own place, as Debian's policy asks of a link between top-level
# folders; a tree installed elsewhere keeps a relative link, so that it works
# wherever it lies.
file(RELATIVE_PATH CORVANE_LINK_TARGET /usr/bin /${CORVANE_INSTALL_FOLDER}/${CORVANE_PROGRAM})
set(CORVANE_LINKS ${CMAKE_CURRENT_BINARY_DIR}/packaging/links)
file(MAKE_DIRECTORY ${CORVANE_LINKS}/relative ${CORVANE_LINKS}/absolute)
file(CREATE_LINK ${CORVANE_LINK_TARGET} ${CORVANE_LINKS}/relative/${CORVANE_PROGRAM} SYMBOLIC)
file(CREATE_LINK /${CORVANE_INSTALL_FOLDER}/${CORVANE_PROGRAM} ${CORVANE_LINKS}/absolute/${CORVANE_PROGRAM} SYMBOLIC)
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/\" OR CMAKE_INSTALL_PREFIX STREQUAL \"\")
    set(corvane_link ${CORVANE_LINKS}/absolute/${CORVANE_PROGRAM})
  else()
    set(corvane_link ${CORVANE_LINKS}/relative/${CORVANE_PROGRAM})
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/usr/bin\" TYPE FILE FILES \${corvane_link})
")

# Debian's copyright file, in its machine-readable format: the program's own
# terms, then the bundled font's as the font's own package states them.
file(READ ${CORVANE_FONT_LICENCE} CORVANE_FONT_TERMS)
string(FIND "${CORVANE_FONT_TERMS}" "\nFiles: *\n" CORVANE_FONT_STANZA)
if(CORVANE_FONT_STANZA LESS 0)
  message(FATAL_ERROR "${CORVANE_FONT_LICENCE} has no \"Files: *\" stanza of Debian's copyright format")
endif()
math(EXPR CORVANE_FONT_STANZA "${CORVANE_FONT_STANZA} + 1")
string(SUBSTRING "${CORVANE_FONT_TERMS}" ${CORVANE_FONT_STANZA} -1 CORVANE_FONT_TERMS)
string(FIND "${CORVANE_FONT_TERMS}" "\n\n" CORVANE_FONT_STANZA_END)
string(SUBSTRING "${CORVANE_FONT_TERMS}" 0 ${CORVANE_FONT_STANZA_END} CORVANE_FONT_TERMS)
string(REPLACE "Files: *\n" "Files: ${CORVANE_INSTALL_FOLDER}/fonts/*\n" CORVANE_FONT_TERMS "${CORVANE_FONT_TERMS}")
set(CORVANE_DOC_FOLDER usr/share/doc/${CORVANE_PROGRAM})
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright DESTINATION ${CORVANE_DOC_FOLDER})

# The package's changelog: one entry for the version built.
string(TIMESTAMP CORVANE_BUILD_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
                   COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog > ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(corvane_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CORVANE_DOC_FOLDER})

# The menu entry and its icon.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${CORVANE_PROGRAM}.desktop.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/${CORVANE_PROGRAM}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${CORVANE_PROGRAM}.desktop DESTINATION usr/share/applications)
foreach(size 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${CORVANE_PROGRAM}-${size}.png
          DESTINATION usr/share/icons/hicolor/${size}x${size}/apps RENAME ${CORVANE_PROGRAM}.png)
endforeach()

# The Debian package. Its dependencies are worked out from the libraries that
# the installed program and modules link; the font goes with the program.
configure_file(${PROJECT_SOURCE_DIR}/packaging/postinst.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/postinst @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/postrm.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/postrm @ONLY)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${CORVANE_PROGRAM})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Nomogram calculator for intrastromal corneal ring segments")
set(CPACK_PACKAGE_DESCRIPTION "From one keratoconus case (cone type, eye, keratometry, pachymetries,
asphericity) the calculator recommends the ring segments, the incision axis and
depths, and an eye diagram. It imports the corneal topographer's exchange files
and writes its result files beside them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The maintainer scripts make the group (adduser) and the exchange folder's
# default ACL (acl).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, acl")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/packaging/postinst
                                       ${CMAKE_CURRENT_BINARY_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/without-opt.cmake)
include(CPack)
