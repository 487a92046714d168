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

# The command on PATH, a relative link so that the tree works wherever it lies.
file(RELATIVE_PATH CORVANE_LINK_TARGET /usr/bin /${CORVANE_INSTALL_FOLDER}/${CORVANE_PROGRAM})
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(CREATE_LINK ${CORVANE_LINK_TARGET} ${CMAKE_CURRENT_BINARY_DIR}/packaging/${CORVANE_PROGRAM} SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${CORVANE_PROGRAM} DESTINATION usr/bin)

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
set(CPACK_PACKAGE_VENDOR "Corvanex Ring Systems")
set(CPACK_PACKAGE_CONTACT "Corvanex Ring Systems <support@corvanex.example>")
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
include(CPack)
