// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries opened when first needed: the functions once found, and why not when not.
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tamrix;

namespace {

#define TEST_LIBC_FUNCTIONS(X) X(getpid) X(getppid)

struct Libc {
    TEST_LIBC_FUNCTIONS(TAMRIX_LIBRARY_POINTER)
};

struct Missing {
    int (*function)() = nullptr;
};

} // namespace

TEST(SharedLibrary, FunctionsOnceLoadedAndWhyNot) {
    std::string why;
    const auto bindLibc = [](void* library, Libc& functions, std::string& why) {
        return true TEST_LIBC_FUNCTIONS(TAMRIX_LIBRARY_BIND);
    };
    const Libc* libc = loadSharedLibrary<Libc>("libc.so.6", bindLibc, why);
    ASSERT_NE(libc, nullptr) << why;
    EXPECT_EQ(libc->getpid(), ::getpid());
    EXPECT_EQ(libc->getppid(), ::getppid());
    EXPECT_EQ(loadSharedLibrary<Libc>("libc.so.6", bindLibc, why), libc);

    why.clear();
    EXPECT_EQ(openSharedLibrary("libtamrix-no-such-library.so.1", why), nullptr);
    EXPECT_NE(why.find("libtamrix-no-such-library.so.1"), std::string::npos) << why;

    // A library without one of the functions is as good as missing, at every call.
    const auto bindMissing = [](void* library, Missing& functions, std::string& why) {
        return bindSharedLibraryFunction(library, "tamrix_no_such_function", functions.function,
                                         why);
    };
    for (int call = 0; call < 2; ++call) {
        why.clear();
        EXPECT_EQ(loadSharedLibrary<Missing>("libc.so.6", bindMissing, why), nullptr);
        EXPECT_NE(why.find("tamrix_no_such_function"), std::string::npos) << why;
    }
}
