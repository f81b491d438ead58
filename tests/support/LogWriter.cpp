// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix_log_writer FILE: appends writerLine(1), writerLine(2), ... to FILE through
// AppendToTextFile, and prints each line's number once the call has returned, until killed.
#include "LogWriter.h"
#include "FakeDialogs.h"
#include "support/FileUtil.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    tamrix::fakes::FakeDialogs dialogs;
    const QString file = QString::fromLocal8Bit(argv[1]);
    for (int k = 1;; ++k) {
        if (!tamrix::AppendToTextFile(dialogs, file,
                                      QString::fromLatin1(tamrix::fakes::writerLine(k)))) {
            std::fprintf(stderr, "%s\n", qPrintable(dialogs.texts().join(' ')));
            return 1;
        }
        std::printf("%d\n", k);
        std::fflush(stdout);
    }
}
