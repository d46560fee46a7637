// SPDX-License-Identifier: GPL-3.0-or-later
// q5config itself, linked to nothing but the C library: a window start goes on as the window's
// executable before any other library is loaded (loading QtCore first would cost the window a few
// milliseconds); any other command line is run by libq5actions.so, which it loads for that.
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

// Options that only start the window, each at most once: with these alone, nothing here needs
// reading the command line properly. The window reads it again, and the module decides the rest.
bool onlyStartsTheWindow(int argc, char *argv[])
{
    static const char *const windowOptions[] = { "--virtual-keyboard", "--in-tray" };
    bool seen[2] = { false, false };
    for (int i = 1; i < argc; ++i) {
        int known = -1;
        for (int k = 0; k < 2; ++k) {
            if (std::strcmp(argv[i], windowOptions[k]) == 0)
                known = k;
        }
        if (known < 0 || seen[known])
            return false;
        seen[known] = true;
    }
    return true;
}

// Beside the program (a build tree, a portable copy) or with its private files when installed.
bool privateFile(const char *programDir, const char *name, int mode, char (&path)[PATH_MAX])
{
    const int beside = std::snprintf(path, sizeof path, "%s/%s", programDir, name);
    if (beside > 0 && beside < int(sizeof path) && ::access(path, mode) == 0)
        return true;
    const int installed
        = std::snprintf(path, sizeof path, "%s/" Q5_WINDOW_FROM_PROGRAM "/%s", programDir, name);
    return installed > 0 && installed < int(sizeof path) && ::access(path, mode) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    char programDir[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", programDir, sizeof programDir - 1);
    if (length <= 0) {
        std::perror("q5config: where it runs from cannot be read: /proc/self/exe");
        return 1;
    }
    programDir[length] = '\0';
    if (char *slash = std::strrchr(programDir, '/'))
        *slash = '\0';

    char path[PATH_MAX];
    // A window that cannot be started is reported by the module, as any other failure to start it.
    if (onlyStartsTheWindow(argc, argv) && privateFile(programDir, "q5config-window", X_OK, path))
        ::execv(path, argv);
    if (!privateFile(programDir, "libq5actions.so", R_OK, path)) {
        std::fprintf(stderr,
            "q5config: libq5actions.so is missing beside %s and in %s/" Q5_WINDOW_FROM_PROGRAM "\n",
            programDir, programDir);
        return 1;
    }
    void *module = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    using Run = int (*)(int, char *[]);
    const auto run = module ? reinterpret_cast<Run>(::dlsym(module, "q5RunCommandLine")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "q5config: %s cannot be loaded: %s\n", path, ::dlerror());
        return 1;
    }
    return run(argc, argv);
}
