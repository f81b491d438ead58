// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Shell.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace tamrix::fakes {

struct StartedProgram {
    QString program;
    QStringList arguments;
    QString folder;
};

// Notes what would have been opened or started and answers with a chosen result.
class FakeShell : public Shell {
public:
    int openDocument(const QString& path) override {
        documents << path;
        return result;
    }
    int startProgram(const QString& program, const QStringList& arguments,
                     const QString& folder) override {
        programs.push_back({program, arguments, folder});
        return result;
    }
    int openUrl(const QUrl& url) override {
        urls << url;
        return result;
    }

    int result = Launched;
    QStringList documents;
    QList<QUrl> urls;
    std::vector<StartedProgram> programs;
};

} // namespace tamrix::fakes
