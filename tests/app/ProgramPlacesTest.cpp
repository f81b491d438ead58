// SPDX-License-Identifier: GPL-3.0-or-later
// The built program under a real window manager: the main window comes back where it was, the
// windows it opens are centred on it, and its keys reach what they name.
#include "ProgramOnDesktop.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>

using namespace tamrix;
using fakes::DesktopSession;

namespace {

class Places : public fakes::ProgramOnDesktop {
protected:
    // The window's own area (without the frame) on the screen.
    QRect geometry(quint64 id) const {
        const auto out = m_desktop.run(
            QStringLiteral("xdotool"),
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(id)});
        if (!out) return {};
        QMap<QByteArray, int> v;
        for (const QByteArray& line : out->split('\n'))
            if (const int eq = int(line.indexOf('=')); eq > 0)
                v[line.left(eq)] = line.mid(eq + 1).toInt();
        return {v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT")};
    }
    QByteArray settings() const { return m_dir.read(QStringLiteral("Monitor.ini")); }
    // The manual the build puts beside the program, beside the copy of it.
    bool copyManual() const {
        const QDir from(QFileInfo(fakes::executablePath("tamrix-comm")).dir().filePath("help"));
        if (!QDir().mkpath(m_dir.path(QStringLiteral("help")))) return false;
        for (const QString& f : from.entryList(QDir::Files))
            if (!QFile::copy(from.filePath(f), m_dir.path(QStringLiteral("help/") + f)))
                return false;
        return !from.isEmpty();
    }
};

// Centres within what the frames may shift them by.
void expectCentredOn(const QRect& window, const QRect& owner) {
    EXPECT_LE(std::abs(window.center().x() - owner.center().x()), 30)
        << window.x() << "," << window.y() << " on " << owner.x() << "," << owner.y();
    EXPECT_LE(std::abs(window.center().y() - owner.center().y()), 30)
        << window.x() << "," << window.y() << " on " << owner.x() << "," << owner.y();
}

} // namespace

TEST_F(Places, TheWindowComesBackWhereItWasAndOpensItsWindowsCentredOnIt) {
    ASSERT_TRUE(copyManual());
    startSim();
    startProgram("[Window]\r\nLeft=200\r\nTop=120\r\nWidth=900\r\nHeight=690\r\n");
    const auto main = mainWindowOnline();
    ASSERT_TRUE(main) << shot("main");
    const QRect at = geometry(main->id);
    EXPECT_EQ(at.size(), QSize(900, 690)) << shot("size");
    // The frame's top left is where it was; the window lies within the frame's border.
    EXPECT_GE(at.x(), 200);
    EXPECT_LE(at.x(), 200 + 20);
    EXPECT_GE(at.y(), 120);
    EXPECT_LE(at.y(), 120 + 50);

    // Edit, System: centred on the main window, Escape closes it.
    ASSERT_TRUE(m_desktop.activate(main->id));
    const auto system = fromMenu("e", "s", QStringLiteral("System Parameters"));
    ASSERT_TRUE(system) << shot("system");
    expectCentredOn(geometry(system->id), at);
    ASSERT_TRUE(m_desktop.keys({"Escape"}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.stackIndex(system->id) < 0; }))
        << shot("system-open");

    // F1: the manual, centred too; Escape closes it.
    ASSERT_TRUE(m_desktop.activate(main->id));
    ASSERT_TRUE(m_desktop.keys({"F1"}));
    const auto help = named(QStringLiteral("Tamrix Comm Help - Contents"));
    ASSERT_TRUE(help) << shot("help");
    expectCentredOn(geometry(help->id), at);
    ASSERT_TRUE(m_desktop.keys({"Escape"}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.stackIndex(help->id) < 0; }))
        << shot("help-open");

    // Moved and made larger, then Ctrl+Q: the file keeps the new place.
    ASSERT_TRUE(m_desktop.run(QStringLiteral("xdotool"),
                              {QStringLiteral("windowsize"), QString::number(main->id),
                               QStringLiteral("1000"), QStringLiteral("720")}));
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        return geometry(main->id).size() == QSize(1000, 720);
    })) << shot("resized");
    ASSERT_TRUE(m_desktop.activate(main->id));
    ASSERT_TRUE(m_desktop.keys({"ctrl+q"}));
    ASSERT_TRUE(m_comm.waitForFinished(10000)) << shot("exit");
    EXPECT_EQ(m_comm.exitCode(), 0);
    const QByteArray file = settings();
    EXPECT_TRUE(file.contains("Width=1000\r\nHeight=720\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("Maximized=0\r\n")) << file.constData();

    // A place no screen has any more (a screen unplugged since) comes back on this one.
    m_dir.write(QStringLiteral("Monitor.ini"), QByteArray(file).replace("Left=", "Left=5"));
    ASSERT_TRUE(m_desktop.launch(m_comm, m_dir.path("tamrix-comm"), {}, m_dir.path(QString())));
    const auto again = mainWindowOnline();
    ASSERT_TRUE(again) << shot("again");
    const QRect back = geometry(again->id);
    // On the screen, give or take the frame's border, which is not known before it shows.
    EXPECT_GE(back.left(), 0);
    EXPECT_LE(back.right(), 1280 + 8) << back.x();
    EXPECT_EQ(back.size(), QSize(1000, 720));
}
