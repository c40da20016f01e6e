# find_package(kavcheck): the imported target kavcheck::kavcheck (the shared
# library and its header <kavcheck/kavcheck.h>).
include("${CMAKE_CURRENT_LIST_DIR}/kavcheckTargets.cmake")
