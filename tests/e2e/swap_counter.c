/* Preloaded into the game: counts the frames it shows (its buffer swaps)
   and keeps the count in the file TT_SWAP_COUNT names, rewritten in place. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    static int fd = -2;
    static unsigned long long count;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (fd == -2) {
        const char* path = getenv("TT_SWAP_COUNT");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    if (fd < 0) return;
    char line[24];
    const int n = snprintf(line, sizeof line, "%20llu\n", ++count);
    if (n > 0 && pwrite(fd, line, (size_t)n, 0) < 0) fd = -1;
}
