# find_package(kavcheck): the imported target kavcheck::kavcheck (the shared
# library and its header <kavcheck/kavcheck.h>). The package asks for no CMake
# feature newer than what its generated files check for (2.8.12): the include
# folder is a plain property of the target.
include("${CMAKE_CURRENT_LIST_DIR}/kavcheckTargets.cmake")
