// A file system as the tests of file writing need it, put in front of the C
// library with LD_PRELOAD. Each behaviour is off unless its variable is set:
//   VISTAREL_TEST_NO_TMPFILE=1       open(O_TMPFILE) fails with EOPNOTSUPP, as
//                                    on vfat, exFAT or some network file systems
//   VISTAREL_TEST_SIGNAL_AT_FSYNC=N  fsync raises signal N first (the moment a
//                                    written file waits for the disk)
//   VISTAREL_TEST_FSYNC_ERRNO=N      fsync fails with errno N (28: a full disk
//                                    found when the data reach it)
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

namespace {

// Reads an environment variable as an integer. An unset variable gives 0, and so does text that
// atoi cannot read, so either one leaves that behaviour off.
int setting(const char* name)
{
    const char* value = getenv(name);
    return value ? atoi(value) : 0;
}

int refusesTmpfile(int flags)
{
    // O_TMPFILE shares bits with O_DIRECTORY, so the whole mask must match. Testing any single bit
    // would also refuse plain directory opens.
    if ((flags & O_TMPFILE) == O_TMPFILE && setting("VISTAREL_TEST_NO_TMPFILE")) {
        // errno is set here so that the caller sees -1 from open with EOPNOTSUPP, just as the real
        // call would report it.
        errno = EOPNOTSUPP;
        return 1;
    }
    return 0;
}

mode_t modeOf(int flags, va_list arguments)
{
    // The mode argument exists only when O_CREAT or O_TMPFILE is given, and reading it otherwise
    // would read an argument never passed. In that case 0 is forwarded, and open ignores it.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

// Defines a function under the C library's own name, so that once preloaded, calls resolve here
// first. dlsym with RTLD_NEXT then finds the next definition in load order, the library's. The
// pointer is cached in a static on the first call that is not refused.
#define OPEN_SHIM(name)                                                                                                \
    int name(const char* path, int flags, ...)                                                                         \
    {                                                                                                                  \
        static int (*real)(const char*, int, ...);                                                                     \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = modeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        if (refusesTmpfile(flags))                                                                                     \
            return -1;                                                                                                 \
        if (!real)                                                                                                     \
            real = reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, #name));                          \
        return real(path, flags, mode);                                                                                \
    }

// Same as OPEN_SHIM, but for the form that takes a directory descriptor, which is passed through
// unchanged.
#define OPENAT_SHIM(name)                                                                                              \
    int name(int folder, const char* path, int flags, ...)                                                             \
    {                                                                                                                  \
        static int (*real)(int, const char*, int, ...);                                                                \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = modeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        if (refusesTmpfile(flags))                                                                                     \
            return -1;                                                                                                 \
        if (!real)                                                                                                     \
            real = reinterpret_cast<int (*)(int, const char*, int, ...)>(dlsym(RTLD_NEXT, #name));                     \
        return real(folder, path, flags, mode);                                                                        \
    }

// The 64 variants are shimmed too, because large-file builds call those names instead of open and
// openat.
OPEN_SHIM(open)
OPEN_SHIM(open64)
OPENAT_SHIM(openat)
OPENAT_SHIM(openat64)

int fsync(int fd)
{
    static int (*real)(int);
    // Settings are read on every call, so a test that changes the environment during a run takes
    // effect at the next fsync.
    const int signal = setting("VISTAREL_TEST_SIGNAL_AT_FSYNC");
    // The signal comes before the error check. If its handler returns, fsync goes on to fail with
    // the set errno or to sync for real.
    if (signal)
        raise(signal);
    const int error = setting("VISTAREL_TEST_FSYNC_ERRNO");
    if (error) {
        // The failure returns without ever reaching the real fsync, so no data is flushed.
        errno = error;
        return -1;
    }
    // The lookup is lazy, so a failing fsync never needs the real one.
    if (!real)
        real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

} // extern "C"
