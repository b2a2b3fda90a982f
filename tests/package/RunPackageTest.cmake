# Installs Zelbran into a scratch prefix, then builds and runs the consumers (the layer's and the Qt
# widget's) through find_package and through add_subdirectory.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/lib -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
    -DZELBRAN_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/lib -j${jobs})
run(${CMAKE_COMMAND} --install ${WORK}/lib)
foreach(f bin/zelbran-demo bin/zelbran-split lib/cmake/Zelbran/ZelbranConfig.cmake include/zelbran/Zelbran.h
          include/zelbran/ZelbranEdit.h ${DESIGNER_PLUGIN_DIR}/libzelbran_designer.so)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "The install lacks ${f}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${HERE}/consumer -B ${WORK}/consumer -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/consumer -j${jobs})
run(${WORK}/consumer/consumer)
message(STATUS "find_package consumer: ${last_output}")
run(${WORK}/consumer/widgets_consumer)
message(STATUS "find_package widgets consumer:\n${last_output}")

run(${CMAKE_COMMAND} -S ${HERE}/subdir -B ${WORK}/subdir -G ${GENERATOR} -DZELBRAN_SOURCE=${SOURCE})
run(${CMAKE_COMMAND} --build ${WORK}/subdir -j${jobs} --target consumer widgets_consumer)
run(${WORK}/subdir/consumer)
message(STATUS "add_subdirectory consumer: ${last_output}")
run(${WORK}/subdir/widgets_consumer)
message(STATUS "add_subdirectory widgets consumer:\n${last_output}")
