// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tamrix {

// Opening a document with the program its type is associated with, and starting a program.
// Neither goes through a shell command line: names and arguments reach the platform as they
// are, so no character in them can start anything else.
class Shell {
public:
    virtual ~Shell() = default;

    // Results follow the platform launcher's convention: above 32 the file was opened or
    // started; a failure is one of the codes below.
    static constexpr int Launched = 42;
    enum Failure : int {
        OutOfResources = 0,
        FileNotFound = 2,
        PathNotFound = 3,
        AccessDenied = 5,
        NoAssociation = 31,
    };

    // A relative path is taken from the working folder.
    virtual int openDocument(const QString& path) = 0;
    // Starts `program` (a path, or a name looked up on the search path) with `arguments`, in
    // `folder` when it is not empty, and does not wait for it.
    virtual int startProgram(const QString& program, const QStringList& arguments,
                             const QString& folder) = 0;
    // Opens a web address (http or https only) in the desktop's browser; any other scheme is
    // refused with AccessDenied.
    virtual int openUrl(const QUrl& url) = 0;
};

} // namespace tamrix
