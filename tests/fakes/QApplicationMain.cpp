// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the widget tests: they need a QApplication before the first widget.
#include "support/language/Language.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen also when CTest lists the cases, which it does without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // --lang CODE: the windows in that language, as the program's --lang gives them; a
    // language whose translation does not load fails the run rather than test English again.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--lang") == 0 &&
            tamrix::installTranslations(app, QString::fromLatin1(argv[i + 1])) !=
                QString::fromLatin1(argv[i + 1])) {
            std::fprintf(stderr, "the translation into %s does not load\n", argv[i + 1]);
            return 1;
        }
    return RUN_ALL_TESTS();
}
