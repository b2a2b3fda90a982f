# How our libraries are built: shared unless BUILD_SHARED_LIBS is set off (ZELBRAN_LIBRARY_TYPE), every
# symbol hidden unless its header exports it, and installed programs and plugins finding the installed
# libraries through a relative RPATH wherever the prefix is (none when the library folder is the system's).
if(NOT DEFINED BUILD_SHARED_LIBS OR BUILD_SHARED_LIBS)
  set(ZELBRAN_LIBRARY_TYPE SHARED)
else()
  set(ZELBRAN_LIBRARY_TYPE STATIC)
endif()
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# zelbran_install_rpath(target folder): the installed target, in `folder` below the prefix, finds the
# libraries of the install's library folder.
function(zelbran_install_rpath target folder)
  if(NOT ZELBRAN_LIBRARY_TYPE STREQUAL "SHARED")
    return()
  endif()
  list(FIND CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES "${CMAKE_INSTALL_FULL_LIBDIR}" system)
  if(system GREATER -1)
    return()
  endif()
  if(IS_ABSOLUTE "${folder}")
    file(RELATIVE_PATH up "${folder}" "${CMAKE_INSTALL_FULL_LIBDIR}")
  else()
    file(RELATIVE_PATH up "${CMAKE_INSTALL_PREFIX}/${folder}" "${CMAKE_INSTALL_FULL_LIBDIR}")
  endif()
  if(up STREQUAL "")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  else()
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${up}")
  endif()
endfunction()

# zelbran_pkg_config(name DESCRIPTION text LIBRARY lib [REQUIRES pkgs...] [REQUIRES_PRIVATE pkgs...]
#                    [LIBS_PRIVATE flags...] [CFLAGS flags]): writes and installs the pkg-config file name.pc for one of our libraries.
function(zelbran_pkg_config name)
  cmake_parse_arguments(ZELBRAN_PC "" "DESCRIPTION;LIBRARY;CFLAGS" "REQUIRES;REQUIRES_PRIVATE;LIBS_PRIVATE" ${ARGN})
  set(ZELBRAN_PC_NAME ${name})
  set(ZELBRAN_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  list(JOIN ZELBRAN_PC_REQUIRES " " ZELBRAN_PC_REQUIRES)
  list(JOIN ZELBRAN_PC_REQUIRES_PRIVATE " " ZELBRAN_PC_REQUIRES_PRIVATE)
  list(JOIN ZELBRAN_PC_LIBS_PRIVATE " " ZELBRAN_PC_LIBS_PRIVATE)
  if(ZELBRAN_PC_CFLAGS)
    set(ZELBRAN_PC_CFLAGS " ${ZELBRAN_PC_CFLAGS}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zelbran.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT development)
endfunction()
