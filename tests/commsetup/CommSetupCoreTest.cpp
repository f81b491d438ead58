// SPDX-License-Identifier: GPL-3.0-or-later
// The communications window's rules without the window: the command history of its console and
// the serial ports as its list shows them.
#include "ScratchDir.h"
#include "commsetup/core/CommandHistory.h"
#include "commsetup/core/PortDevices.h"
#include "link/SerialDeviceMap.h"

#include <QFile>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

using namespace tamrix;

TEST(CommandHistory, UpAndDownWalkTheCommandsAndBringBackWhatWasBeingTyped) {
    CommandHistory h;
    EXPECT_EQ(h.older("typed"), std::nullopt); // nothing sent yet: the box stays
    for (const char* c : {"U?", "", "J", "J", "X"}) h.add(QString::fromLatin1(c));
    EXPECT_EQ(h.entries(), (QStringList{"U?", "J", "X"})); // no empty one, no repeat

    EXPECT_EQ(h.newer(), std::nullopt); // not looking back
    EXPECT_EQ(h.older("P"), "X");
    EXPECT_EQ(h.older("X"), "J");
    EXPECT_EQ(h.older("J"), "U?");
    EXPECT_EQ(h.older("U?"), std::nullopt); // the oldest stays
    EXPECT_EQ(h.newer(), "J");
    EXPECT_EQ(h.newer(), "X");
    EXPECT_EQ(h.newer(), "P"); // what was typed before looking back
    EXPECT_EQ(h.newer(), std::nullopt);

    // Sending starts again below the newest, as does rewinding.
    EXPECT_EQ(h.older(""), "X");
    h.add("M");
    EXPECT_EQ(h.older(""), "M");
    h.rewind();
    EXPECT_EQ(h.older("draft"), "M");
    h.rewind();
    EXPECT_EQ(h.newer(), std::nullopt);
}

TEST(CommandHistory, KeepsTheNewestUpToItsLimit) {
    CommandHistory h;
    for (int i = 0; i < CommandHistory::Limit + 5; ++i) h.add(QStringLiteral("P%1").arg(i));
    ASSERT_EQ(h.entries().size(), CommandHistory::Limit);
    EXPECT_EQ(h.entries().front(), "P5");
    EXPECT_EQ(h.entries().back(), QStringLiteral("P%1").arg(CommandHistory::Limit + 4));
}

TEST(PortDevices, TellWhetherEachDeviceIsThereNow) {
    fakes::ScratchDir dir;
    const QString listed = dir.write("ttyUSB0", "");  // stands for a port the system lists
    const QString plainFile = dir.write("ttyS3", ""); // a device file without a port behind it
    ASSERT_TRUE(QFile::link(listed, dir.path("by-id")));
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const QString pty = QString::fromLocal8Bit(name);
    ASSERT_TRUE(QFile::link(pty, dir.path("sim-pty")));

    const PortDevices devices({listed, QStringLiteral("COM7")});
    using P = PortDevices::Presence;
    const std::pair<QString, P> cases[] = {
        {listed, P::Present},
        {dir.path("by-id"), P::Present},      // a link to a listed port
        {QStringLiteral("COM7"), P::Present}, // listed by name
        {pty, P::Present},                    // ptys are not listed, yet they are lines
        {dir.path("sim-pty"), P::Present},
        {plainFile, P::NoPort},
        {dir.path("gone"), P::Missing},
        {QString(), P::Missing},
    };
    for (const auto& [device, presence] : cases)
        EXPECT_EQ(devices.presence(device), presence) << device.toStdString();

    EXPECT_EQ(devices.entryText(1, listed), "COM1: " + listed + " (present)");
    EXPECT_EQ(devices.entryText(4, plainFile), "COM4: " + plainFile + " (no port found)");
    EXPECT_EQ(devices.entryText(9, dir.path("gone")), "COM9: " + dir.path("gone") + " (missing)");
    ::close(master);
    ::close(slave);
}

TEST(PortDevices, AChosenDeviceReplacesTheDefaultUntilTheDefaultIsChosenAgain) {
    SerialDeviceMap map;
    const QString ttyS1 = SerialDeviceMap::defaultDevice(2);
    // The default (or nothing) chosen for a port without a device of its own changes nothing.
    EXPECT_FALSE(PortDevices::choose(map, 2, ttyS1));
    EXPECT_FALSE(PortDevices::choose(map, 2, QStringLiteral("  ")));
    EXPECT_FALSE(map.hasOverride(2));

    EXPECT_TRUE(PortDevices::choose(map, 2, QStringLiteral(" /dev/ttyUSB0 ")));
    EXPECT_EQ(map.device(2), "/dev/ttyUSB0");
    EXPECT_FALSE(PortDevices::choose(map, 2, QStringLiteral("/dev/ttyUSB0")));

    // Back to the default: kept as the port's own choice, so that a save writes it over the
    // device the settings named.
    EXPECT_TRUE(PortDevices::choose(map, 2, QString()));
    EXPECT_EQ(map.device(2), ttyS1);
    EXPECT_TRUE(map.hasOverride(2));
    EXPECT_FALSE(map.hasOverride(1));
}
