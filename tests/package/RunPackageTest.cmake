# The steps of the package tests, one a run (STEP):
#   install    configures Zelbran for the prefix /usr, builds it and installs it into the scratch root
#              WORK/root (DESTDIR), then checks that every part is there;
#   consumers  builds and runs, against the tree in ROOT (default WORK/root), the consumers through
#              find_package (the layer's, and the widget's as C++17 with a .ui form and QUiLoader) and through
#              pkg-config (the widget's as C++17, the layer's);
#   designer   starts Qt Designer on a virtual X screen with the plugin of ROOT, which it must load;
#   qml        runs the QML test of the installed module (tests/quick/installed) with ROOT's QML folder alone,
#              where the build has the QML module;
#   deb        makes the Debian packages of the build BUILD (default the install step's) with CPack, unpacks
#              them into ROOT (default WORK/debroot) with dpkg-deb -x, and checks what each holds;
#   lintian    runs lintian on the packages of BUILD, which must report no error (its other tags are printed);
#   subdir     builds and runs the same consumers with Zelbran as their add_subdirectory.
# The install folders below /usr come from the configured build of the install or deb step (WORK/layout.cmake).
cmake_minimum_required(VERSION 3.20)
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(NOT ROOT AND STEP STREQUAL "deb")
  set(ROOT ${WORK}/debroot)
elseif(NOT ROOT)
  set(ROOT ${WORK}/root)
endif()

# The install folders of a configured build, for the steps after it.
function(write_layout build)
  load_cache(${build} READ_WITH_PREFIX "" CMAKE_INSTALL_LIBDIR ZELBRAN_DESIGNER_PLUGIN_DIR ZELBRAN_QML_INSTALL_DIR)
  file(WRITE ${WORK}/layout.cmake "set(LIBDIR ${CMAKE_INSTALL_LIBDIR})\nset(PLUGINDIR ${ZELBRAN_DESIGNER_PLUGIN_DIR})\n"
                                  "set(QMLDIR \"${ZELBRAN_QML_INSTALL_DIR}\")\n")
endfunction()

if(STEP STREQUAL "deb")
  if(NOT BUILD)
    set(BUILD ${WORK}/lib)
  endif()
  file(GLOB old ${BUILD}/*.deb)
  if(old)
    file(REMOVE ${old})
  endif()
  run(cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${BUILD})
  file(GLOB debs ${BUILD}/*.deb)
  write_layout(${BUILD})
  include(${WORK}/layout.cmake)
  file(REMOVE_RECURSE ${ROOT})
  foreach(deb IN LISTS debs)
    run(dpkg-deb -x ${deb} ${ROOT})
    run(dpkg-deb -f ${deb} Package Depends)
    message(STATUS "${last_output}")
  endforeach()
  foreach(f bin/zelbran-split share/man/man1/zelbran-split.1.gz ${LIBDIR}/libzelbran-core.so.1
            ${LIBDIR}/libzelbran.so.1 ${LIBDIR}/libzelbran-widgets.so.1 ${LIBDIR}/libzelbran-widgets.so
            ${LIBDIR}/cmake/Zelbran/ZelbranConfig.cmake ${LIBDIR}/pkgconfig/zelbran-widgets.pc
            include/zelbran/ZelbranEdit.h ${PLUGINDIR}/libzelbran_designer.so
            share/doc/libzelbran1/copyright share/doc/zelbran-split/changelog.gz)
    if(NOT EXISTS ${ROOT}/usr/${f})
      message(FATAL_ERROR "The packages lack /usr/${f}")
    endif()
  endforeach()
  if(NOT QMLDIR STREQUAL "" AND NOT EXISTS ${ROOT}/usr/${QMLDIR}/Zelbran/qmldir)
    message(FATAL_ERROR "The packages lack the QML module in /usr/${QMLDIR}/Zelbran")
  endif()
  # Each runtime library package names its library in shlibs and has ldconfig run by trigger.
  foreach(package libzelbran-core1 libzelbran1 libzelbran-widgets1)
    file(GLOB deb ${BUILD}/${package}_*.deb)
    run(dpkg-deb -I ${deb} shlibs triggers)
    if(NOT last_output MATCHES "${package} \\(>= " OR NOT last_output MATCHES "activate-noawait ldconfig")
      message(FATAL_ERROR "${package} lacks its shlibs or its ldconfig trigger:\n${last_output}")
    endif()
  endforeach()
  return()
endif()

if(STEP STREQUAL "install")
  # The build folder stays from one run to the next, which then only rebuilds what changed.
  file(REMOVE_RECURSE ${ROOT})
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/lib -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
      -DZELBRAN_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr)
  run(${CMAKE_COMMAND} --build ${WORK}/lib -j${jobs})
  run(${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${WORK}/lib)
  write_layout(${WORK}/lib)
  include(${WORK}/layout.cmake)
  set(lib ${LIBDIR})
  set(ZELBRAN_DESIGNER_PLUGIN_DIR ${PLUGINDIR})
  foreach(f bin/zelbran-demo bin/zelbran-split
            ${lib}/libzelbran-core.so.1 ${lib}/libzelbran.so.1 ${lib}/libzelbran-widgets.so.1
            ${lib}/libzelbran-core.so ${lib}/libzelbran.so ${lib}/libzelbran-widgets.so
            ${lib}/cmake/Zelbran/ZelbranConfig.cmake ${lib}/pkgconfig/zelbran.pc ${lib}/pkgconfig/zelbran-core.pc
            ${lib}/pkgconfig/zelbran-widgets.pc include/zelbran/Zelbran.h include/zelbran/ZelbranEdit.h
            include/zelbran/ZelbranCoreExport.h include/zelbran/ZelbranExport.h include/zelbran/ZelbranWidgetsExport.h
            ${ZELBRAN_DESIGNER_PLUGIN_DIR}/libzelbran_designer.so)
    if(NOT EXISTS ${ROOT}/usr/${f})
      message(FATAL_ERROR "The install lacks /usr/${f}")
    endif()
  endforeach()
  # The SONAME carries the major version, and nothing of the build tree stays in what is installed.
  run(objdump -p ${ROOT}/usr/${lib}/libzelbran-widgets.so.1)
  if(NOT last_output MATCHES "SONAME +libzelbran-widgets\\.so\\.1\n")
    message(FATAL_ERROR "libzelbran-widgets.so.1 has no SONAME libzelbran-widgets.so.1:\n${last_output}")
  endif()
  if(last_output MATCHES "R(UN)?PATH")
    message(FATAL_ERROR "An RPATH stays in the library installed in /usr:\n${last_output}")
  endif()
  return()
endif()

if(NOT STEP STREQUAL "subdir")
  include(${WORK}/layout.cmake)
  # The libraries' own dependencies are found as in /usr, where the loader looks without being told.
  set(libs ${ROOT}/usr/${LIBDIR})
  set(ENV{LD_LIBRARY_PATH} ${libs})
endif()

if(STEP STREQUAL "consumers")
  set(build ${WORK}/consumer-${NAME})
  file(REMOVE_RECURSE ${build})
  run(${CMAKE_COMMAND} -S ${HERE}/consumer -B ${build} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${ROOT}/usr
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${build} -j${jobs})
  run(${build}/consumer)
  message(STATUS "find_package consumer: ${last_output}")
  run(${build}/widgets_consumer)
  message(STATUS "find_package widgets consumer:\n${last_output}")

  # pkg-config, with our files pointed at the scratch root (Qt's stay where they are).
  file(GLOB pcs ${libs}/pkgconfig/zelbran*.pc)
  file(MAKE_DIRECTORY ${build}/pkgconfig)
  foreach(pc IN LISTS pcs)
    file(READ ${pc} text)
    string(REGEX REPLACE "(^|\n)prefix=[^\n]*" "\\1prefix=${ROOT}/usr" text "${text}")
    get_filename_component(name ${pc} NAME)
    file(WRITE ${build}/pkgconfig/${name} "${text}")
  endforeach()
  set(ENV{PKG_CONFIG_PATH} ${build}/pkgconfig)
  foreach(pair "pkgconfig_consumer.cpp;zelbran-widgets Qt6Test;-std=c++17" "consumer.cpp;zelbran;")
    list(GET pair 0 source)
    list(GET pair 1 packages)
    list(GET pair 2 standard)
    separate_arguments(packages)
    run(pkg-config --cflags --libs ${packages})
    separate_arguments(flags UNIX_COMMAND "${last_output}")
    get_filename_component(exe ${source} NAME_WE)
    run(c++ ${standard} -fPIC -o ${build}/pc_${exe} ${HERE}/${source} ${flags} -Wl,-rpath,${libs})
    run(${build}/pc_${exe} -platform offscreen)
    message(STATUS "pkg-config ${exe}: ${last_output}")
  endforeach()
elseif(STEP STREQUAL "designer")
  get_filename_component(plugins ${PLUGINDIR} DIRECTORY)
  run(${HERE}/designer-loads-plugin.sh ${ROOT} usr/${plugins} usr/${LIBDIR} ${WORK}/designer-${NAME}.log)
  message(STATUS "${last_output}")
elseif(STEP STREQUAL "lintian")
  if(NOT BUILD)
    set(BUILD ${WORK}/lib)
  endif()
  file(GLOB debs ${BUILD}/*.deb)
  if(NOT debs)
    message(FATAL_ERROR "No packages in ${BUILD}")
  endif()
  find_program(lintian lintian)
  if(NOT lintian)
    message(FATAL_ERROR "lintian is not installed (Debian package lintian)")
  endif()
  execute_process(COMMAND ${lintian} --display-info --pedantic --fail-on error ${debs}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "lintian:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian reports errors (${rc})")
  endif()
elseif(STEP STREQUAL "qml")
  if(QMLDIR STREQUAL "")
    message(STATUS "The build has no QML module")
    return()
  endif()
  find_program(runner qmltestrunner PATHS /usr/lib/qt6/bin NO_DEFAULT_PATH)
  if(NOT runner)
    message(FATAL_ERROR "No qmltestrunner (Debian package qt6-declarative-dev-tools)")
  endif()
  set(ENV{QT_QUICK_BACKEND} software)
  run(${runner} -import ${ROOT}/usr/${QMLDIR} -input ${HERE}/../quick/installed/tst_installed.qml)
  message(STATUS "${last_output}")
elseif(STEP STREQUAL "subdir")
  run(${CMAKE_COMMAND} -S ${HERE}/subdir -B ${WORK}/subdir -G ${GENERATOR} -DZELBRAN_SOURCE=${SOURCE})
  run(${CMAKE_COMMAND} --build ${WORK}/subdir -j${jobs} --target consumer widgets_consumer)
  run(${WORK}/subdir/consumer)
  message(STATUS "add_subdirectory consumer: ${last_output}")
  run(${WORK}/subdir/widgets_consumer)
  message(STATUS "add_subdirectory widgets consumer:\n${last_output}")
else()
  message(FATAL_ERROR "Unknown STEP '${STEP}'")
endif()
