// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace tamrix {

void* openSharedLibrary(const char* soname, std::string& why) {
    // Never closed: the functions stay valid for the process, whoever holds them.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        why = error ? error : std::string(soname) + ": cannot be opened";
    }
    return library;
}

void* sharedLibraryFunction(void* library, const char* name, std::string& why) {
    ::dlerror();
    void* function = ::dlsym(library, name);
    if (!function) {
        const char* error = ::dlerror();
        why = error ? error : std::string(name) + ": not found";
    }
    return function;
}

} // namespace tamrix
