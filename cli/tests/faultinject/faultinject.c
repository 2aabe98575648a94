/* A fault-injection library for tests, loaded with LD_PRELOAD: the Nth call
 * of one kind on a file under a given folder fails with a chosen errno (or,
 * for write, writes only half). Only files under QUVEX_FAULT_DIR count, so
 * the program's other files (its libraries, the terminal) are left alone.
 *
 *   QUVEX_FAULT_DIR     the folder whose files count
 *   QUVEX_FAULT_CALL    open | write | fsync | close | rename | dirsync | unlink
 *   QUVEX_FAULT_AT      the call of that kind to fail, from 1
 *   QUVEX_FAULT_ERRNO   EIO | ENOSPC | EDQUOT | EACCES | EINTR | SHORT
 *   QUVEX_FAULT_COUNTS  a file the calls of each kind are counted into at exit
 *
 * Streams of the C library (fopen, fwrite, fflush, fclose) write through its
 * own calls, which a preloaded library cannot see: they are counted and failed
 * here at the stream. A failed fwrite leaves the stream failed, as the
 * library's own does: what is written to it after (fwrite, fputs, fputc,
 * fprintf) is lost, and its fflush and fclose report the failure. A
 * short write and EINTR are taken up inside the C library (a short write is
 * written on, EINTR is not raised by a regular file), so those pass.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { kOpen, kWrite, kFsync, kClose, kRename, kDirsync, kUnlink, kKinds };
static const char* const kNames[kKinds] = {"open",   "write",   "fsync", "close",
                                           "rename", "dirsync", "unlink"};

#define MAX_FD 4096
static char tracked[MAX_FD];    /* 1 a file under the folder, 2 the folder or one below */
static long counts[kKinds];
static char failedStream[MAX_FD]; /* a stream whose fwrite was failed */
static int faultKind = -1;
static long faultAt = 0;
static int faultErrno = 0;
static int shortWrite = 0;
static const char* folder = NULL;
static size_t folderLength = 0;

static void setUp(void) __attribute__((constructor));
static void setUp(void) {
    folder = getenv("QUVEX_FAULT_DIR");
    if (folder) folderLength = strlen(folder);
    const char* call = getenv("QUVEX_FAULT_CALL");
    const char* at = getenv("QUVEX_FAULT_AT");
    const char* err = getenv("QUVEX_FAULT_ERRNO");
    for (int k = 0; call && k < kKinds; ++k)
        if (strcmp(call, kNames[k]) == 0) faultKind = k;
    if (at) faultAt = atol(at);
    if (err) {
        if (strcmp(err, "EIO") == 0) faultErrno = EIO;
        else if (strcmp(err, "ENOSPC") == 0) faultErrno = ENOSPC;
        else if (strcmp(err, "EDQUOT") == 0) faultErrno = EDQUOT;
        else if (strcmp(err, "EACCES") == 0) faultErrno = EACCES;
        else if (strcmp(err, "EINTR") == 0) faultErrno = EINTR;
        else if (strcmp(err, "SHORT") == 0) shortWrite = 1;
    }
}

static void tearDown(void) __attribute__((destructor));
static void tearDown(void) {
    const char* path = getenv("QUVEX_FAULT_COUNTS");
    if (!path) return;
    FILE* f = fopen(path, "a");
    if (!f) return;
    for (int k = 0; k < kKinds; ++k) fprintf(f, "%s %ld\n", kNames[k], counts[k]);
    fclose(f);
}

/* Whether a path (relative ones from the current folder) lies under the folder. */
static int under(int dirfd, const char* path) {
    if (!folder || !path) return 0;
    char full[PATH_MAX];
    if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
    } else if (dirfd == AT_FDCWD) {
        if (!getcwd(full, sizeof full)) return 0;
        size_t n = strlen(full);
        snprintf(full + n, sizeof full - n, "/%s", path);
    } else {
        return dirfd >= 0 && dirfd < MAX_FD && tracked[dirfd] != 0;
    }
    return strncmp(full, folder, folderLength) == 0 &&
           (full[folderLength] == '/' || full[folderLength] == '\0');
}

/* Counts a call of `kind` and says whether it is the one to fail. */
static int failing(int kind) {
    ++counts[kind];
    return kind == faultKind && counts[kind] == faultAt;
}

static int failWith(void) {
    errno = faultErrno ? faultErrno : EIO;
    return -1;
}

/* The next definition of a function: libc's. */
#define NEXT(name)                                                                           \
    static __typeof__(&name) real_##name;                                                    \
    if (!real_##name) {                                                                      \
        void* found = dlsym(RTLD_NEXT, #name);                                               \
        memcpy(&real_##name, &found, sizeof found);                                          \
    }

static int track(int fd, int dirfd, const char* path) {
    if (fd >= 0 && fd < MAX_FD) {
        tracked[fd] = 0;
        if (under(dirfd, path)) {
            struct stat st;
            tracked[fd] = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? 2 : 1;
        }
    }
    return fd;
}

static int openCommon(int dirfd, const char* path, int flags, mode_t mode, int at) {
    if (under(dirfd, path) && (flags & (O_WRONLY | O_RDWR | O_CREAT)) && failing(kOpen))
        return failWith();
    int fd;
    if (at) {
        NEXT(openat);
        fd = real_openat(dirfd, path, flags, mode);
    } else {
        NEXT(open);
        fd = real_open(path, flags, mode);
    }
    return track(fd, dirfd, path);
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, flags);
        mode = va_arg(a, mode_t);
        va_end(a);
    }
    return openCommon(AT_FDCWD, path, flags, mode, 0);
}
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, flags);
        mode = va_arg(a, mode_t);
        va_end(a);
    }
    return openCommon(dirfd, path, flags, mode, 1);
}
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

static int isTracked(int fd, int kind) {
    return fd >= 0 && fd < MAX_FD && tracked[fd] == kind;
}

ssize_t write(int fd, const void* data, size_t size) {
    NEXT(write);
    if (isTracked(fd, 1) && failing(kWrite)) {
        if (shortWrite && size > 1) return real_write(fd, data, size / 2);
        if (!shortWrite) return failWith();
    }
    return real_write(fd, data, size);
}

static int syncCommon(int fd, int (*real)(int)) {
    if (isTracked(fd, 1) && failing(kFsync)) return failWith();
    if (isTracked(fd, 2) && failing(kDirsync)) return failWith();
    return real(fd);
}
int fsync(int fd) {
    NEXT(fsync);
    return syncCommon(fd, real_fsync);
}
int fdatasync(int fd) {
    NEXT(fdatasync);
    return syncCommon(fd, real_fdatasync);
}

int close(int fd) {
    NEXT(close);
    const int wasFile = isTracked(fd, 1);
    if (fd >= 0 && fd < MAX_FD) tracked[fd] = 0;
    if (wasFile && failing(kClose)) {
        real_close(fd); /* the descriptor is gone whatever close reports */
        return failWith();
    }
    return real_close(fd);
}

static FILE* fopenCommon(const char* path, const char* mode, FILE* (*real)(const char*, const char*)) {
    if (under(AT_FDCWD, path) && strpbrk(mode, "wa+") && failing(kOpen)) {
        failWith();
        return NULL;
    }
    FILE* stream = real(path, mode);
    if (stream) track(fileno(stream), AT_FDCWD, path);
    return stream;
}
FILE* fopen(const char* path, const char* mode) {
    NEXT(fopen);
    return fopenCommon(path, mode, real_fopen);
}
FILE* fopen64(const char* path, const char* mode) {
    NEXT(fopen64);
    return fopenCommon(path, mode, real_fopen64);
}

static int streamFailed(int fd) {
    return fd >= 0 && fd < MAX_FD && failedStream[fd];
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    NEXT(fwrite);
    const int fd = fileno(stream);
    if (size > 0 && count > 0 && isTracked(fd, 1) && failing(kWrite) && !shortWrite &&
        faultErrno != EINTR) {
        failedStream[fd] = 1;
        failWith();
        return 0;
    }
    if (streamFailed(fd)) return 0;
    return real_fwrite(data, size, count, stream);
}

int fputs(const char* text, FILE* stream) {
    NEXT(fputs);
    if (streamFailed(fileno(stream))) return failWith();
    return real_fputs(text, stream);
}

int fputc(int c, FILE* stream) {
    NEXT(fputc);
    if (streamFailed(fileno(stream))) return failWith();
    return real_fputc(c, stream);
}

int fprintf(FILE* stream, const char* format, ...) {
    if (streamFailed(fileno(stream))) return failWith();
    va_list a;
    va_start(a, format);
    const int n = vfprintf(stream, format, a);
    va_end(a);
    return n;
}

/* What fprintf becomes with _FORTIFY_SOURCE. */
int __vfprintf_chk(FILE* stream, int flag, const char* format, va_list a);
int __fprintf_chk(FILE* stream, int flag, const char* format, ...) {
    if (streamFailed(fileno(stream))) return failWith();
    va_list a;
    va_start(a, format);
    const int n = __vfprintf_chk(stream, flag, format, a);
    va_end(a);
    return n;
}

int fflush(FILE* stream) {
    NEXT(fflush);
    if (stream && streamFailed(fileno(stream))) {
        failWith();
        return EOF;
    }
    return real_fflush(stream);
}

int fclose(FILE* stream) {
    NEXT(fclose);
    const int fd = fileno(stream);
    const int failed = streamFailed(fd), wasFile = isTracked(fd, 1);
    if (fd >= 0 && fd < MAX_FD) tracked[fd] = failedStream[fd] = 0;
    const int closed = real_fclose(stream); /* the stream is gone whatever fclose reports */
    if (failed || (wasFile && failing(kClose))) {
        failWith();
        return EOF;
    }
    return closed;
}

int rename(const char* from, const char* to) {
    NEXT(rename);
    if (under(AT_FDCWD, to) && failing(kRename)) return failWith();
    return real_rename(from, to);
}

int renameat(int fromdir, const char* from, int todir, const char* to) {
    NEXT(renameat);
    if (under(todir, to) && failing(kRename)) return failWith();
    return real_renameat(fromdir, from, todir, to);
}

int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags) {
    NEXT(renameat2);
    if (under(todir, to) && failing(kRename)) return failWith();
    return real_renameat2(fromdir, from, todir, to, flags);
}

int unlink(const char* path) {
    NEXT(unlink);
    if (under(AT_FDCWD, path) && failing(kUnlink)) return failWith();
    return real_unlink(path);
}

/* The exchange of a report with its old file goes through the raw system
 * call; its rename is counted and failed like the others. */
long syscall(long number, ...) {
    va_list a;
    va_start(a, number);
    long args[6];
    for (int i = 0; i < 6; ++i) args[i] = va_arg(a, long);
    va_end(a);
    NEXT(syscall);
#ifdef SYS_renameat2
    if (number == SYS_renameat2 && under((int)args[2], (const char*)args[3]) && failing(kRename))
        return failWith();
#endif
    return real_syscall(number, args[0], args[1], args[2], args[3], args[4], args[5]);
}
