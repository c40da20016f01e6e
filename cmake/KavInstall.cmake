# cmake --install: the programs, the three libraries with their soname
# versions, the one public header of kavcheck, the example files with a
# kavrel.ini for them, and the package files for programs that call kavcheck.
#
# The installed tree names no absolute path, so it works from any prefix and
# after being moved: the programs find the libraries through RUNPATH
# $ORIGIN/<bin to lib>, the libraries each other and the rule library through
# $ORIGIN (kept from the build), the CMake package locates itself, and the
# pkg-config file is read relative to its own folder (${pcfiledir}). Only a
# system install (the prefix /usr) names its folders in the pkg-config file
# as they are, so that pkg-config knows them for the system's own.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

foreach(dir BINDIR LIBDIR INCLUDEDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the prefix: the installed tree "
                        "refers to its parts by relative paths")
  endif()
endforeach()

# One version for the libraries' ABI; the rule-set version (22_2_01) is data
# that kavcheck reads from the rule library at run time, not part of the ABI.
set_target_properties(rulecore kavcheck kavrel PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
# The libraries' RUNPATH is $ORIGIN in both trees, so they are linked with it
# once: a RUNPATH rewritten at install time gets an empty entry in the build
# tree, and the dynamic linker searches an empty entry as the current directory.
# A packager's CMAKE_SKIP_INSTALL_RPATH drops it from the installed copies
# only; the build tree's libraries keep finding each other through the same
# RUNPATH, given to the compiler driver in a file so that no shell and no
# make expands the "$" of $ORIGIN.
if(CMAKE_SKIP_INSTALL_RPATH)
  set(kav_origin_runpath ${CMAKE_BINARY_DIR}/origin-runpath.rsp)
  file(WRITE ${kav_origin_runpath} "-Wl,-rpath,$ORIGIN\n")
  set_target_properties(rulecore kavcheck kavrel PROPERTIES SKIP_BUILD_RPATH ON)
  foreach(library rulecore kavcheck kavrel)
    target_link_options(${library} PRIVATE "@${kav_origin_runpath}")
  endforeach()
else()
  set_target_properties(rulecore kavcheck kavrel PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
endif()

# The installed programs are linked on their own, from the objects of the
# build tree's programs, with RUNPATH $ORIGIN/<bin to lib>: rewriting the
# build tree's binary at install time would pad its RUNPATH with empty
# entries to make room for the longer one.
file(RELATIVE_PATH kav_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
function(kav_install_program program objects)
  add_executable(${program}-installed)
  target_link_libraries(${program}-installed PRIVATE ${objects})
  set_target_properties(${program}-installed PROPERTIES
    OUTPUT_NAME ${program}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/installed-bin
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN/${kav_bin_to_lib}")
  install(TARGETS ${program}-installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
kav_install_program(kavrun kavrunmain)
if(TARGET kavsetup)
  kav_install_program(kavsetup kavsetupmain)
endif()

# kavcheck dlopens the rule library by its soname (libkavrel.so.1), so a tree
# without the development links of lib*.so still checks. Nothing outside
# links against the plug-in or the runtime (whose headers are not installed),
# so neither has such a link nor a target in the package: they are
# libkavcheck's run-time dependencies, which the dynamic linker finds beside
# it (RUNPATH $ORIGIN) or in the system's folders.
install(TARGETS kavrel rulecore LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
# The include folder is a plain property of the imported target, which every
# CMake that reads the package understands (a file set needs 3.23).
install(TARGETS kavcheck EXPORT kavcheckTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/check/include/kavcheck/kavcheck.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kavcheck)
if(CMAKE_SKIP_INSTALL_RPATH)
  foreach(library rulecore kavcheck kavrel)
    install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${library}>\")")
  endforeach()
endif()

# The package is named after the one library a caller links (kavcheck, target
# kavcheck::kavcheck, pkg-config kavcheck); rulecore and kavrel come along as
# its run-time dependencies.
set(kav_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kavcheck)
install(EXPORT kavcheckTargets NAMESPACE kavcheck:: DESTINATION ${kav_package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/kavcheckConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cmake/kavcheckConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/kavcheckConfigVersion.cmake
        DESTINATION ${kav_package_dir})

# pkg-config leaves out the -I and -L of the system's folders (/usr/include,
# /usr/lib/<multiarch>) only when it sees them spelled so: a tree installed
# to /usr names its prefix as it is, and "pkg-config --cflags --libs
# kavcheck" gives -lkavcheck alone. A tree installed anywhere else is found
# from the file's own folder. The prefix counts as the install gets it
# (cmake --install --prefix), not as the build was configured, so both files
# are made here and the install picks one.
set(kav_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH kav_pkgconfig_to_prefix /${kav_pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" kav_pkgconfig_to_prefix "${kav_pkgconfig_to_prefix}")
set(kav_pkgconfig_prefix /usr)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/kavcheck.pc.in
               ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig-system/kavcheck.pc @ONLY)
set(kav_pkgconfig_prefix "\${pcfiledir}/${kav_pkgconfig_to_prefix}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/kavcheck.pc.in
               ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig-relative/kavcheck.pc @ONLY)
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(kav_pkgconfig_kind system)
  else()
    set(kav_pkgconfig_kind relative)
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${kav_pkgconfig_dir}\" TYPE FILE
       FILES \"${CMAKE_CURRENT_BINARY_DIR}/pkgconfig-\${kav_pkgconfig_kind}/kavcheck.pc\")
")

# The repository's kavrel.ini names folders of the repository; the installed
# one names the current folder for the data files, the error files and the
# log, so "kavrun <file> -ini <prefix>/share/kavrel" checks a file in the
# folder it is started in.
file(GLOB kav_examples ${CMAKE_CURRENT_SOURCE_DIR}/examples/*-beispiel.xml)
install(FILES ${kav_examples} DESTINATION ${CMAKE_INSTALL_DATADIR}/kavrel/examples)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/examples/kavrel-installed.ini
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kavrel RENAME kavrel.ini)
