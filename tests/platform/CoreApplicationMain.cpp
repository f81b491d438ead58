// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the tests of the Qt seams: sockets, ports and the event pump need an application.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
