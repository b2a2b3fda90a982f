# The steps of the package tests, one a run (STEP):
#   install    configures Zelbran for the prefix /usr, builds it and installs it into the scratch root
#              WORK/root (DESTDIR), then checks that every part is there;
#   consumers  builds and runs, against the tree in ROOT (default WORK/root), the consumers through
#              find_package (the layer's, and the widget's as C++17 with a .ui form and QUiLoader) and through
#              pkg-config (the widget's as C++17, the layer's);
#   designer   starts Qt Designer on a virtual X screen with the plugin of ROOT, which it must load;
#   subdir     builds and runs the same consumers with Zelbran as their add_subdirectory.
# The install folders below /usr come from the configured build of the install step (WORK/layout.cmake).
cmake_minimum_required(VERSION 3.20)
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(NOT ROOT)
  set(ROOT ${WORK}/root)
endif()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${WORK}/lib ${ROOT})
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/lib -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
      -DZELBRAN_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr)
  run(${CMAKE_COMMAND} --build ${WORK}/lib -j${jobs})
  run(${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${WORK}/lib)
  load_cache(${WORK}/lib READ_WITH_PREFIX "" CMAKE_INSTALL_LIBDIR ZELBRAN_DESIGNER_PLUGIN_DIR)
  file(WRITE ${WORK}/layout.cmake "set(LIBDIR ${CMAKE_INSTALL_LIBDIR})\nset(PLUGINDIR ${ZELBRAN_DESIGNER_PLUGIN_DIR})\n")
  set(lib ${CMAKE_INSTALL_LIBDIR})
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
elseif(STEP STREQUAL "subdir")
  file(REMOVE_RECURSE ${WORK}/subdir)
  run(${CMAKE_COMMAND} -S ${HERE}/subdir -B ${WORK}/subdir -G ${GENERATOR} -DZELBRAN_SOURCE=${SOURCE})
  run(${CMAKE_COMMAND} --build ${WORK}/subdir -j${jobs} --target consumer widgets_consumer)
  run(${WORK}/subdir/consumer)
  message(STATUS "add_subdirectory consumer: ${last_output}")
  run(${WORK}/subdir/widgets_consumer)
  message(STATUS "add_subdirectory widgets consumer:\n${last_output}")
else()
  message(FATAL_ERROR "Unknown STEP '${STEP}'")
endif()
