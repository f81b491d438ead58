// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimOptions.h"

#include <gtest/gtest.h>

using namespace tamrix::sim;

namespace {

// Splits at every space and drops empty pieces, so double spaces do no harm, but there is no
// quoting: a value that itself contains a space cannot be tested through this helper.
std::optional<SimOptions> parse(const QString& line, QString* error) {
    return SimOptions::parse(line.split(' ', Qt::SkipEmptyParts), error);
}

} // namespace

TEST(SimOptions, ReadsEveryOption) {
    QString error;
    // The eight fault values all differ, so an option stored in a neighbour's field fails the
    // tuple comparison below.
    const auto o = parse("--tcp 127.0.0.1:0 --pty /tmp/x --seconds 1.5 --version ACME_4.08 "
                         "--sensors 2 --rate 4 --state s.json --log l.txt --drop-every 1 "
                         "--corrupt-every 2 --garbage-every 3 --delay-ms 4 --disconnect-after 5 "
                         "--late-every 6 --late-ms 1800 "
                         "--baud 9600 --log-replies --control",
                         &error);
    // Stops the test here on a refusal, because every line after it dereferences the optional.
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->tcpAddress, QHostAddress(QHostAddress::LocalHost));
    // Port 0 is a valid value: it leaves the choice of a free port to the system when the socket
    // is bound.
    EXPECT_EQ(o->tcpPort, 0);
    EXPECT_EQ(o->ptyPath, "/tmp/x");
    EXPECT_EQ(o->seconds, 1.5);
    EXPECT_EQ(o->instrument.version, "ACME_4.08");
    EXPECT_EQ(o->instrument.sensors, 2);
    EXPECT_EQ(o->instrument.targetRate, 4);
    EXPECT_EQ(o->statePath, "s.json");
    EXPECT_EQ(o->logPath, "l.txt");
    EXPECT_TRUE(o->logReplies);
    EXPECT_TRUE(o->control);
    const FaultSettings& x = o->faults;
    // std::tie compares by position, so both lists must keep the same order; baud stands before
    // the two late values in each.
    EXPECT_EQ(std::tie(x.dropEvery, x.corruptEvery, x.garbageEvery, x.delayMs, x.disconnectAfter,
                       x.baud, x.lateEvery, x.lateMs),
              std::make_tuple(1, 2, 3, 4, 5, 9600, 6, 1800));

    for (const char* host : {"localhost:2101", "127.0.0.2:2101", "[::1]:2101"}) {
        const auto h = parse(QStringLiteral("--tcp %1").arg(host), &error);
        ASSERT_TRUE(h) << host << ": " << error.toStdString();
        EXPECT_TRUE(h->tcpAddress->isLoopback()) << host;
        EXPECT_EQ(h->tcpPort, 2101);
    }
}

TEST(SimOptions, ReadsTheSimulatedUsbDevices) {
    QString error;
    // The part after the colon is the product ID, kept in the case it was typed in (ea61). TX-A
    // names none and gets the default 83F5.
    const auto o = parse("--usb /tmp/u --usb-device TX-A --usb-device gadget:ea61", &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->usbPath, "/tmp/u");
    ASSERT_EQ(o->usbDevices.size(), 2u);
    EXPECT_EQ(o->usbDevices[0].serial, "TX-A");
    EXPECT_EQ(o->usbDevices[0].productId, "83F5");
    EXPECT_EQ(o->usbDevices[1].serial, "gadget");
    EXPECT_EQ(o->usbDevices[1].productId, "ea61");

    // Without any --usb-device there is still one device, with a default serial.
    const auto one = parse("--usb /tmp/u", &error);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->usbDevices.size(), 1u);
    EXPECT_EQ(one->usbDevices[0].serial, "TX0001");

    QString many = "--usb u";
    // The bound is inclusive, so the loop adds one device more than allowed: with a limit of 16,
    // D0 to D16 are 17. The number is also spelled out in the expected message, so a new limit has
    // to be changed there too.
    for (int i = 0; i <= int(SimOptions::MaxUsbDevices); ++i)
        many += QStringLiteral(" --usb-device D%1").arg(i);
    EXPECT_FALSE(parse(many, &error));
    EXPECT_TRUE(error.contains("at most 16")) << error.toStdString();
}

TEST(SimOptions, RefusesWhatItCannotServe) {
    // Each row pairs a command line with a piece of the error it must give. Rows about another
    // option carry --pty p or --usb u, so that a missing transport cannot be the reason for the
    // refusal. Port 70000 lies above the highest possible port, 65535, and the product IDs 83F and
    // 83F5X are one character too short and one too long.
    const std::pair<const char*, const char*> cases[] = {
        {"--tcp 0.0.0.0:0", "0.0.0.0 is not a loopback address"},
        {"--tcp 192.0.2.1:2101", "192.0.2.1 is not a loopback address"},
        {"--tcp instrument.example:2101", "is not a loopback address"},
        {"--tcp 127.0.0.1", "--tcp wants HOST:PORT"},
        {"--tcp 127.0.0.1:70000", "--tcp wants HOST:PORT"},
        {"--pty", "--pty needs a value"},
        {"--sensors 7 --pty p", "--sensors wants a whole number from 1 to 6"},
        {"--drop-every -1 --pty p", "--drop-every wants a whole number"},
        {"--baud fast --pty p", "--baud wants a whole number"},
        {"--seconds 0 --pty p", "--seconds wants a number above 0"},
        {"--version HI! --pty p", "without \"!\""},
        {"--frobnicate 1 --pty p", "unknown option --frobnicate"},
        {"stray", "unexpected argument"},
        {"--pty p --log-replies", "--log-replies needs --log FILE"},
        {"--sensors 2", "give --tcp HOST:PORT, --pty PATH or --usb PATH"},
        {"--tcp 127.0.0.1:0 --usb-device TX-1", "--usb-device needs --usb PATH"},
        {"--usb u --usb-device TX-1:83F", "--usb-device wants SERIAL or SERIAL:PID"},
        {"--usb u --usb-device TX-1:83F5X", "--usb-device wants SERIAL or SERIAL:PID"},
        {"--usb u --usb-device :83F5", "--usb-device wants SERIAL or SERIAL:PID"},
    };
    for (const auto& [line, message] : cases) {
        // A new string for each row, so a message left from the row before cannot satisfy the
        // check.
        QString error;
        EXPECT_FALSE(parse(line, &error)) << line;
        EXPECT_TRUE(error.contains(message)) << line << ": " << error.toStdString();
    }
}
