// Stand-ins for a rule library that is found but cannot serve: each is built
// as libkavrel.so.1 in a folder of its own (<build>/brokenlib/<case>), which
// a kavrun test puts on LD_LIBRARY_PATH.
//   KAV_UNRESOLVED     needs a function no library defines
//   KAV_NO_VERSION     exports no kavrelLoadString
//   KAV_OTHER_VERSION  string 1 is another version, whose entry points it lacks
//   KAV_MISSING_DEPENDENCY  the same function, from libkavmissing.so.1,
//                      which no folder holds
//                      (built as missing-version too: the function in
//                      version KAV_2 of libkavversion.so.1, which the one
//                      found lacks)
//   KAV_MISSING_STUB   what it is linked against: the function, under that
//                      soname but in a file of another name (or in
//                      version KAV_1 of libkavversion.so.1 only)
#include <cstring>

extern "C" {

#if defined(KAV_UNRESOLVED) || defined(KAV_MISSING_DEPENDENCY)
void kavrelGibtEsNicht();
__attribute__((visibility("default"))) int kavrelLoadString(unsigned int, char* buffer, int)
{
    kavrelGibtEsNicht();
    buffer[0] = '\0';
    return 0;
}
#elif defined(KAV_NO_VERSION)
__attribute__((visibility("default"))) int kavrelKeineVersion()
{
    return 0;
}
#elif defined(KAV_OTHER_VERSION)
__attribute__((visibility("default"))) int kavrelLoadString(unsigned int id, char* buffer, int bufferSize)
{
    const char version[] = "23_1_01";
    if (id != 1 || bufferSize < static_cast<int>(sizeof version))
        return 0;
    std::memcpy(buffer, version, sizeof version);
    return static_cast<int>(sizeof version) - 1;
}
#elif defined(KAV_MISSING_STUB)
__attribute__((visibility("default"))) void kavrelGibtEsNicht() {}
#endif

}  // extern "C"
