// What the browser's C library declares but leaves out, given the page's own meaning.
#include <errno.h>
#include <spawn.h>
#include <sys/random.h>
#include <unistd.h>

// Random bytes from the browser's own generator (crypto.getRandomValues, through getentropy,
// which gives at most 256 bytes at a time).
ssize_t getrandom(void* buffer, size_t length, unsigned flags) {
    (void)flags;
    size_t filled = 0;
    while (filled < length) {
        size_t part = length - filled < 256 ? length - filled : 256;
        if (getentropy((char*)buffer + filled, part) != 0) return -1;
        filled += part;
    }
    return (ssize_t)filled;
}

// A page starts no programs.
int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    (void)pid, (void)file, (void)actions, (void)attributes, (void)argv, (void)envp;
    return ENOSYS;
}
