// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file the program keeps its own data in, given a FIFO, a device, a symbolic link
// to a FIFO, a folder or (for files read whole) a huge sparse file in its place: each case ends
// at once with a message naming the path, and the node is left as it was. Each case runs in a
// child process whose time and memory are bounded, so a case that would hang or read without
// end fails instead of holding up the suite.
#include "EditorFixture.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "charts/core/ChartFiles.h"
#include "charts/core/GraphKind.h"
#include "films/store/FilmConnection.h"
#include "films/store/FilmStore.h"
#include "monitor/core/SettingsStore.h"
#include "publish/core/MqttSettings.h"
#include "publish/core/PasswordFile.h"
#include "support/CErrHandler.h"
#include "support/FileUtil.h"
#include "support/cFile.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

enum class Node { Fifo, Device, DevNull, DevZero, LinkToFifo, Folder, Huge };

const char* nameOf(Node n) {
    switch (n) {
    case Node::Fifo: return "FIFO";
    case Node::Device: return "character device";
    case Node::DevNull: return "/dev/null";
    case Node::DevZero: return "/dev/zero";
    case Node::LinkToFifo: return "symbolic link to a FIFO";
    case Node::Folder: return "folder";
    case Node::Huge: return "5 GB sparse file";
    }
    return "?";
}

// Makes the node at dir/name; the real /dev/null and /dev/zero are only ever read. An empty
// path when this machine cannot make it.
QString make(const ScratchDir& dir, const QString& name, Node n) {
    const QString path = dir.path(name);
    const QByteArray p = QFile::encodeName(path);
    switch (n) {
    case Node::Fifo: return ::mkfifo(p.constData(), 0600) == 0 ? path : QString();
    case Node::Device: // a null device of our own, which a write or delete cannot harm
        return ::mknod(p.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? path : QString();
    case Node::DevNull: return QStringLiteral("/dev/null");
    case Node::DevZero: return QStringLiteral("/dev/zero");
    case Node::LinkToFifo: {
        const QByteArray target = QFile::encodeName(dir.path(name + QStringLiteral(".fifo")));
        if (::mkfifo(target.constData(), 0600) != 0) return {};
        return ::symlink(target.constData(), p.constData()) == 0 ? path : QString();
    }
    case Node::Folder: return QDir().mkpath(path) ? path : QString();
    case Node::Huge: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(5LL << 30) ? path : QString();
    }
    }
    return {};
}

// What a node is, to see that a case left it as it was.
std::string stateOf(const QString& path) {
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    if (::lstat(p.constData(), &st) != 0) return "gone";
    std::string s = std::to_string(st.st_mode) + "/" + std::to_string(st.st_rdev) + "/";
    if (S_ISREG(st.st_mode)) s += std::to_string(st.st_size);
    if (S_ISLNK(st.st_mode) && ::stat(p.constData(), &st) == 0) s += std::to_string(st.st_mode);
    return s;
}

// Runs `check` in a child bounded to a few seconds and 1 GB of memory; "" when it passed.
std::string inChild(const std::function<std::string()>& check) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(out[0]);
        ::alarm(5);
#ifndef __SANITIZE_ADDRESS__
        // AddressSanitizer reserves terabytes of address space for its shadow memory.
        const rlimit memory{1ULL << 30, 1ULL << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        const std::string problem = check();
        [[maybe_unused]] auto n = ::write(out[1], problem.data(), problem.size());
        ::_exit(problem.empty() ? 0 : 1);
    }
    ::close(out[1]);
    std::string problem;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            problem.append(buf, size_t(n));
        else if (errno != EINTR)
            break;
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "did not end within 5 s" : "died of a signal";
    if (WEXITSTATUS(status) != 0 && problem.empty()) return "failed without a word";
    return problem;
}

std::string need(bool ok, const std::string& what) {
    return ok ? std::string() : what + "\n";
}
std::string names(const QString& text, const QString& path) {
    return need(text.contains(QDir::toNativeSeparators(path)),
                "the message does not name the file: " + text.toStdString());
}

struct Surface {
    const char* name;
    const char* file; // the name it has in the scratch folder
    bool readWhole;   // loaded whole, so a huge file is a case
    // Which nodes: Writes never gets the real /dev/null and /dev/zero, RealDevices only those
    // and the huge file (for the reading half of a surface that also writes), Reads every node.
    enum { Writes, RealDevices, Reads } nodes;
    std::function<std::string(const QString& path, const ScratchDir& dir)> check;
};

const std::vector<Surface>& surfaces() {
    static const std::vector<Surface> all = {
        {"settings", "Monitor.ini", true, Surface::Writes,
         [](const QString& path, const ScratchDir&) {
             MqttSettings m;
             const std::string p = names(LoadMqttSettings(path, m), path);
             cFile f;
             f.setFileName(path);
             f.setValue(QStringLiteral("View"), QStringLiteral("Display"), QStringLiteral("1"));
             return p + need(!f.save(), "the settings were saved into it");
         }},
        {"settings", "Monitor.ini", false, Surface::RealDevices,
         [](const QString& path, const ScratchDir&) {
             MqttSettings m;
             return names(LoadMqttSettings(path, m), path);
         }},
        {"data log", "tamrix.txt", false, Surface::Writes,
         [](const QString& path, const ScratchDir&) {
             const auto e = appendLine(path, "0.25\t0.100");
             std::string p = need(e.has_value(), "a line was written into it");
             if (e) p += names(e->description, path);
             p += need(GetFileSize(path) == -1, "it has a size");
             FakeDialogs boxes;
             p += need(!KillFile(boxes, path), "it was deleted");
             return p;
         }},
        {"password file", "broker.pw", true, Surface::Reads,
         [](const QString& path, const ScratchDir&) {
             QString problem;
             const bool read = PasswordFile::read(path, &problem).has_value();
             return need(!read, "a password was read") + names(problem, path);
         }},
        {"film database", "Monitor.mdb", false, Surface::Writes,
         [](const QString& path, const ScratchDir&) {
             const auto found = FilmStore::inspect(path);
             std::string p = need(found.kind == FilmStore::Kind::Foreign,
                                  "it was not refused as no database of ours");
             FilmConnection db(path);
             return p + need(!db.isOpen(), "the driver opened it") + names(db.error(), path);
         }},
        // Saving over a huge settings file of its own replaces it, as it should.
        {"chart files", "avg_dep.oc2", false, Surface::Writes,
         [](const QString& path, const ScratchDir&) {
             const ChartSettings& base = graphKind(1).Initial;
             std::string p = need(!ChartFiles::readSettings(path, base), "settings were read");
             p += need(!ChartFiles::readData(path, int(base.Series.size())), "data were read");
             return p + need(!ChartFiles::writeSettings(path, base), "settings were written");
         }},
        {"chart files", "avg_dep.dat", true, Surface::RealDevices,
         [](const QString& path, const ScratchDir&) {
             const ChartSettings& base = graphKind(1).Initial;
             std::string p = need(!ChartFiles::readSettings(path, base), "settings were read");
             return p +
                    need(!ChartFiles::readData(path, int(base.Series.size())), "data were read");
         }},
        {"CSV import", "films.csv", true, Surface::Reads,
         [](const QString& path, const ScratchDir&) {
             EditorFixture f;
             f.standardDatabase();
             f.editor.Form_Load();
             f.boxes.files = {path};
             f.editor.mnuFileImport_Click();
             return need(f.boxes.texts().size() == 1, "not one message") +
                    names(f.boxes.texts().join('\n'), path);
         }},
        {"CSV export", "films.csv", false, Surface::Writes,
         [](const QString& path, const ScratchDir&) {
             EditorFixture f;
             f.standardDatabase();
             f.editor.Form_Load();
             f.boxes.files = {path};
             f.editor.mnuFileExport_Click();
             return need(f.boxes.texts().size() == 1, "not one message") +
                    names(f.boxes.texts().join('\n'), path);
         }},
        {"error log", "errors.txt", false, Surface::Writes,
         [](const QString& path, const ScratchDir&) {
             FakeDialogs boxes;
             FakeClock clock;
             {
                 CErrHandler h(boxes, clock, ProgramInfo{}, path);
                 h.Push(QStringLiteral("SearchDevices"));
                 h.HandleError(5, QStringLiteral("device gone"));
                 h.Pop();
             }
             // The report is lost, as any report that cannot be written; the operator still
             // gets the message.
             return need(boxes.messages.size() == 1, "the error was not shown");
         }},
    };
    return all;
}

} // namespace

TEST(HostileFiles, EveryKindOfFileRefusesWhatIsNoFileAtOnceAndKeepsIt) {
    const Node nodes[] = {Node::Fifo,       Node::Device, Node::DevNull, Node::DevZero,
                          Node::LinkToFifo, Node::Folder, Node::Huge};
    std::map<std::string, std::pair<int, int>> tally; // surface: cases, failed
    for (const Surface& s : surfaces())
        for (const Node n : nodes) {
            const bool real = n == Node::DevNull || n == Node::DevZero;
            if (n == Node::Huge && !s.readWhole) continue;
            if (real ? s.nodes == Surface::Writes
                     : s.nodes == Surface::RealDevices && n != Node::Huge)
                continue;
            ScratchDir dir;
            const QString path = make(dir, QString::fromLatin1(s.file), n);
            if (path.isEmpty()) {
                ADD_FAILURE() << nameOf(n) << " cannot be made here";
                continue;
            }
            const std::string before = stateOf(path);
            std::string problem = inChild([&] { return s.check(path, dir); });
            if (stateOf(path) != before) problem += "the node was changed\n";
            auto& [cases, failed] = tally[s.name];
            ++cases;
            failed += !problem.empty();
            EXPECT_EQ(problem, "") << s.name << ", " << nameOf(n);
        }
    for (const auto& [surface, counts] : tally)
        std::printf("%-14s | %2d cases | %2d failed\n", surface.c_str(), counts.first,
                    counts.second);
}
