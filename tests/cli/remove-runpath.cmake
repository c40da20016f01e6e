# Removes the RUNPATH (or RPATH) of an ELF file in place:
#   cmake -DFILE=<file> -P remove-runpath.cmake
file(RPATH_REMOVE FILE "${FILE}")
