// Ctrl+C, Ctrl+Break and the console closing remove the guarded files. The
// console control handler runs on a thread of its own; the files are opened
// with FILE_SHARE_DELETE, so DeleteFileW succeeds while they are open and
// they go when the process ends.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "console/guarded_paths.hpp"

namespace toggle_solver {

namespace {

BOOL WINAPI remove_guarded_files(DWORD) {
    for (auto& slot : guarded_paths::slots()) {
        if (guarded_paths::take_armed(slot)) {
            DeleteFileW(slot.path.data());
        }
    }
    return FALSE;  // the default handler then ends the process as it would have
}

}  // namespace

void guarded_paths::install_handlers() { SetConsoleCtrlHandler(remove_guarded_files, TRUE); }

}  // namespace toggle_solver
