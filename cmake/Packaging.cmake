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
# Each entry: component|package|section|summary|description (a paragraph, wrapped below).
set(zelbran_packages
  "core|libzelbran-core1|libs|name splitting and formatting engine of Zelbran|The engine under the Zelbran \
name-entry controls, with no Qt: the split of a person's full name into greeting, first, middle and last name \
and suffix, the word lists it reads, the casing of names and the formatting of a name as it is typed. This \
package holds the shared library, whose development files are in libzelbran-dev."
  "runtime|libzelbran1|libs|TZelbran name-entry control and its ui layer over Qt 6|TZelbran is a single-line \
edit control for a person's full name: it formats the name as the user types (capitals, particles, a surname \
typed first, suffixes) and splits it into greeting, first, middle and last name and suffix. It sits on a \
small layer of forms, edit boxes, labels and buttons over Qt 6 Widgets. This package holds the shared library."
  "widgets|libzelbran-widgets1|libs|ZelbranEdit, a Qt 6 line edit for a person's full name|ZelbranEdit \
formats a person's full name as the user types and splits it into greeting, first, middle and last name and \
suffix, for programs built with Qt 6 Widgets, Qt Designer and .ui files. This package holds the shared \
library."
  "development|libzelbran-dev|libdevel|development files of the Zelbran name-entry libraries|Headers, \
link-time libraries, the CMake package (find_package(Zelbran) gives Zelbran::Core, Zelbran::Zelbran and \
Zelbran::Widgets) and pkg-config files (zelbran-core, zelbran, zelbran-widgets) of the Zelbran libraries. \
The widget's headers need only Qt and C++17, the engine's and the layer's C++20."
  "designer|zelbran-designer-plugin|devel|Qt Designer plugin for the ZelbranEdit name entry|Puts \
ZelbranEdit in the widget box of Qt Designer, under Input Widgets, with its properties editable, and lets \
QUiLoader make it when a program loads a .ui file at run time. The widget made is the class of the shared \
library, so a program may cast to it."
  "tools|zelbran-split|utils|split full names into their parts, in bulk|zelbran-split reads names, one a \
line, from files or standard input, and writes a tab-separated or CSV row for each: greeting, first, middle \
and last name and suffix, as the Zelbran name-entry control splits them. It works on several threads and \
repairs text that is not UTF-8.")
if(TARGET zelbranplugin)
  list(APPEND zelbran_packages
    "quick|qml6-module-zelbran|libs|QML module of the Zelbran name entry|The QML module Zelbran (import \
Zelbran) with NameField, a text field for a person's full name that formats the name as the user types and \
splits it into greeting, first, middle and last name and suffix, for Qt Quick programs.")
endif()

# zelbran_wrap(text out): the text as lines of at most 79 characters, for a package description.
function(zelbran_wrap text out)
  string(REGEX REPLACE " +" ";" words "${text}")
  set(result "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 79)
      string(APPEND result "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${result}${line}" PARENT_SCOPE)
endfunction()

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
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackagingPostBuild.cmake)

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
  zelbran_wrap("${description}" description)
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
# NameField is a Qt Quick Controls TextField; QML imports are no shared-library dependencies.
set(CPACK_DEBIAN_QUICK_PACKAGE_DEPENDS "qml6-module-qtquick, qml6-module-qtquick-controls")

# The manual page of zelbran-split, compressed as Debian keeps manual pages.
set(zelbran_man_gz ${PROJECT_BINARY_DIR}/packaging/zelbran-split.1.gz)
execute_process(COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/zelbran-split.1 OUTPUT_FILE ${zelbran_man_gz})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/zelbran-split.1)
install(FILES ${zelbran_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)

include(CPack)
