// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tamrix {

// A system library opened when it is first needed instead of by the loader at every start:
// a program that never uses it never maps it, nor the libraries it depends on. Its functions
// are listed once as an X-macro of names, which declares their pointers (with the types of
// the library's own header) and binds them.

// Opens soname for the rest of the process; nullptr, with the loader's words in why, when it
// cannot be.
void* openSharedLibrary(const char* soname, std::string& why);
// The function called name in the opened library; nullptr, with why, when it has none.
void* sharedLibraryFunction(void* library, const char* name, std::string& why);

template <class Function>
bool bindSharedLibraryFunction(void* library, const char* name, Function& function,
                               std::string& why) {
    function = reinterpret_cast<Function>(sharedLibraryFunction(library, name, why));
    return function != nullptr;
}

// The library's functions, loaded by the first call and kept; nullptr, with why, when the
// library or one of its functions is missing (every later call says the same). bind(library,
// functions, why) binds each pointer.
template <class Functions, class Bind>
const Functions* loadSharedLibrary(const char* soname, Bind bind, std::string& why) {
    struct Loaded {
        Functions functions{};
        bool complete = false;
        std::string failure;
    };
    static const Loaded loaded = [&] {
        Loaded l;
        if (void* library = openSharedLibrary(soname, l.failure))
            l.complete = bind(library, l.functions, l.failure);
        return l;
    }();
    why = loaded.failure;
    return loaded.complete ? &loaded.functions : nullptr;
}

} // namespace tamrix

// For the X-macro: a member holding the function's pointer, and the binding of it inside a bind
// function whose parameters are named library, functions and why (`return true LIST(BIND);`).
#define TAMRIX_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define TAMRIX_LIBRARY_BIND(name)                                                                  \
    &&::tamrix::bindSharedLibraryFunction(library, #name, functions.name, why)
