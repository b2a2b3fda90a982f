# Debian packages through CPack (`make package`): one package per install component, each with its
# copyright file and changelog, stripped, its shared-library dependencies found by dpkg-shlibdeps.
#   core        libzelbran-core1        libzelbran-core.so.1 (the engine)
#   runtime     libzelbran1             libzelbran.so.1 (the ui layer and TZelbran)
#   widgets     libzelbran-widgets1     libzelbran-widgets.so.1 (ZelbranEdit)
#   development libzelbran-dev          headers, link-time names, CMake package, pkg-config files
#   designer    zelbran-designer-plugin the Qt Designer plugin
#   tools       zelbran-split           zelbran-split, its word lists and its manual page
#   quick       qml6-module-zelbran     the QML module Zelbran (when src/quick is built)
# The demo is not packaged. Configure with -DCMAKE_INSTALL_PREFIX=/usr, as the packages install there.
set(zelbran_packages
  "core|libzelbran-core1|libs|Name splitting and formatting engine of Zelbran|The engine under the Zelbran controls, with no Qt: the split of a full name into greeting, first, middle and last name and suffix, the word lists, the casing of names and the formatting of a name as it is typed."
  "runtime|libzelbran1|libs|TZelbran name-entry control and its ui layer over Qt 6|TZelbran, a single-line edit control for a person's full name that formats the name as the user types and splits it into its parts, on a small layer of forms, edit boxes, labels and buttons over Qt 6 Widgets."
  "widgets|libzelbran-widgets1|libs|ZelbranEdit, a Qt 6 line edit for a person's full name|ZelbranEdit is a QLineEdit that formats a person's full name as the user types and splits it into greeting, first, middle and last name and suffix, for programs built with Qt 6 Widgets, Qt Designer and .ui files."
  "development|libzelbran-dev|libdevel|Development files of the Zelbran libraries|Headers, link-time libraries, the CMake package (find_package(Zelbran): Zelbran::Core, Zelbran::Zelbran, Zelbran::Widgets) and pkg-config files of the Zelbran name-entry libraries."
  "designer|zelbran-designer-plugin|devel|Qt Designer plugin for the ZelbranEdit name entry|Puts ZelbranEdit in the widget box of Qt Designer, under Input Widgets, with its properties editable, and lets QUiLoader make it from a .ui file."
  "tools|zelbran-split|utils|Splits full names into their parts, in bulk|zelbran-split reads names, one a line, and writes a tab-separated or CSV row for each: greeting, first, middle and last name and suffix, as the Zelbran name-entry control splits them.")
if(TARGET zelbran_quick OR EXISTS ${PROJECT_SOURCE_DIR}/src/quick/CMakeLists.txt)
  list(APPEND zelbran_packages
    "quick|qml6-module-zelbran|libs|QML module of the Zelbran name entry|The QML module Zelbran with NameField, a text field for a person's full name that formats the name as the user types and splits it into its parts, for Qt Quick programs.")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelbran)
set(CPACK_PACKAGE_VENDOR "Zelbran developers")
set(CPACK_PACKAGE_CONTACT "Zelbran developers <zelbran@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our libraries, not yet installed when dpkg-shlibdeps runs, are found in the package staging folders;
# the dependencies on their packages are the components' own (below).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_COMPONENTS_ALL)
set(zelbran_changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog OUTPUT_FILE ${zelbran_changelog_gz})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
foreach(entry IN LISTS zelbran_packages)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 component)
  list(GET entry 1 package)
  list(GET entry 2 section)
  list(GET entry 3 summary)
  list(GET entry 4 description)
  string(TOUPPER ${component} upper)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section})
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n${description}")
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${zelbran_changelog_gz}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  if(section STREQUAL "libs" AND NOT component STREQUAL "quick")
    # Shared libraries: their shlibs file, and ldconfig run by trigger after they are unpacked.
    set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
  endif()
endforeach()
set(CPACK_COMPONENT_RUNTIME_DEPENDS core)
set(CPACK_COMPONENT_WIDGETS_DEPENDS core runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS core runtime widgets)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_COMPONENT_DESIGNER_DEPENDS widgets)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES "designer-qt6")
set(CPACK_COMPONENT_QUICK_DEPENDS core)

# The manual page of zelbran-split, compressed as Debian keeps manual pages.
set(zelbran_man_gz ${PROJECT_BINARY_DIR}/packaging/zelbran-split.1.gz)
execute_process(COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/zelbran-split.1 OUTPUT_FILE ${zelbran_man_gz})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/zelbran-split.1)
install(FILES ${zelbran_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)

include(CPack)
