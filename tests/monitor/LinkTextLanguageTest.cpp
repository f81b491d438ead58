// SPDX-License-Identifier: GPL-3.0-or-later
// The link's state and reasons are kept in English (archive, broker, logs) and shown in the
// window's language; texts stored by older programs are shown as they were stored.
#include "link/CommSettings.h"
#include "link/LinkReason.h"
#include "monitor/core/LinkStateText.h"
#include "support/language/Language.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Sends a table of link states through three calls and compares the texts: linkStateSourceText
// gives the English form, linkStateText the form in the installed language, and
// translatedLinkStateText has to get from the first to the second with only the string to go on.
// The translation belongs to the whole application, so a test installs its language before it
// builds the table, and TearDown puts English back so that the next test does not inherit German
// or Japanese.
struct LinkTextLanguage : ::testing::Test {
    void TearDown() override { installTranslations(*qApp, QStringLiteral("en")); }
};

// The texts hold umlauts and dashes as UTF-8, which is also what toStdString gives, so both
// columns compare byte for byte.
struct Case {
    LinkStateView view;
    const char* english;
    const char* german;
};

// Built anew on each call, after the test has installed its language. The English column therefore
// also proves that linkReason and statusSourceText do not hand out translated words.
std::vector<Case> cases() {
    const QDateTime at(QDate(2026, 3, 14), QTime(14, 3, 12));
    LinkStateView serial;
    serial.online = true;
    serial.commType = CommSerial;
    serial.where = QStringLiteral("/dev/ttyUSB0");
    serial.baud = 19200;
    serial.version = QStringLiteral("4.10");
    serial.lastError = {QStringLiteral("Checksum Error"), "U?", at};
    // The copy keeps baud 19200 and version 4.10. The version shows in the expected TCP text and
    // the baud does not, so a leftover baud must not leak into an Ethernet link's text.
    LinkStateView other = serial;
    other.commType = CommEthernet;
    other.where = QStringLiteral("127.0.0.1:2101");
    other.lastError = {linkReason(LinkReasonId::ReplyOfAnother), "S1", at};
    LinkStateView refused;
    refused.offLineReason = linkReason(LinkReasonId::TcpRefused).arg("127.0.0.1:2101");
    // A wait of 8 ends the text with "reconnecting in 8 s"; the reconnecting flag of the next
    // state gives "connecting again…" instead.
    refused.reconnectIn = 8;
    LinkStateView spoilt;
    spoilt.offLineReason =
        linkReason(LinkReasonId::NoUsableReply).arg("127.0.0.1:2101", statusSourceText(5));
    spoilt.reconnecting = true;
    LinkStateView denied;
    denied.offLineReason = linkReason(LinkReasonId::SerialDenied).arg("/dev/ttyS0");
    return {
        {serial,
         "Connected: RS-232 /dev/ttyUSB0, 19200 baud, Ver. 4.10 — last error: Checksum "
         "Error (U?) at 14:03:12",
         "Verbunden: RS-232 /dev/ttyUSB0, 19200 Baud, Ver. 4.10 — letzter Fehler: "
         "Prüfsummenfehler (U?) um 14:03:12"},
        {other,
         "Connected: TCP 127.0.0.1:2101, Ver. 4.10 — last error: Reply Of Another "
         "Command (S1) at 14:03:12",
         "Verbunden: TCP 127.0.0.1:2101, Ver. 4.10 — letzter Fehler: Antwort auf einen anderen "
         "Befehl (S1) um 14:03:12"},
        {refused, "Off line: connection refused by 127.0.0.1:2101 — reconnecting in 8 s",
         "Offline: Verbindung von 127.0.0.1:2101 abgelehnt — neue Verbindung in 8 s"},
        {spoilt, "Off line: no usable reply from 127.0.0.1:2101 (Bad Data) — connecting again…",
         "Offline: keine brauchbare Antwort von 127.0.0.1:2101 (Ungültige Daten) — "
         "verbindet erneut…"},
        {denied,
         "Off line: cannot open /dev/ttyS0: permission denied — is the user in the "
         "dialout group?",
         "Offline: /dev/ttyS0 lässt sich nicht öffnen: Zugriff verweigert — ist der Benutzer "
         "in der Gruppe dialout?"},
        {LinkStateView{}, "Off line", "Offline"},
    };
}

} // namespace

TEST_F(LinkTextLanguage, KeptInEnglishShownInGermanAndAStoredTextShownTheSame) {
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("de")), QStringLiteral("de"));
    for (const Case& c : cases()) {
        const QString source = linkStateSourceText(c.view);
        EXPECT_EQ(source.toStdString(), c.english);
        EXPECT_EQ(linkStateText(c.view).toStdString(), c.german);
        // What the archive keeps is shown as the status bar showed it.
        EXPECT_EQ(translatedLinkStateText(source).toStdString(), c.german);
    }
}

// Text that cannot be taken apart has to come back whole. Only the third row is mixed: its known
// opening turns into "Offline" while the unknown reason stays as it was.
TEST_F(LinkTextLanguage, WhatItDoesNotKnowIsShownAsStored) {
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("de")), QStringLiteral("de"));
    const std::pair<const char*, const char*> cases[] = {
        // stored translated by an older program
        {"Verbunden: TCP 127.0.0.1:2101, Ver. 4.10", "Verbunden: TCP 127.0.0.1:2101, Ver. 4.10"},
        {"Offline: Verbindung von 127.0.0.1:2101 abgelehnt",
         "Offline: Verbindung von 127.0.0.1:2101 abgelehnt"},
        // a reason no pattern made keeps its words
        {"Off line: the cat sat on the cable", "Offline: the cat sat on the cable"},
        // a last error not of the usual shape leaves the whole text alone
        {"Connected: TCP 127.0.0.1:2101 — last error: garbled",
         "Connected: TCP 127.0.0.1:2101 — last error: garbled"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(translatedLinkStateText(QString::fromUtf8(stored)).toStdString(), shown);
}

TEST_F(LinkTextLanguage, JapaneseToo) {
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("ja")), QStringLiteral("ja"));
    for (const Case& c : cases()) {
        const QString shown = linkStateText(c.view);
        // There is no Japanese column; the two ways to the shown text are held against each other.
        // If both fell back to English they would still agree, which is why the next check looks
        // for "Off line".
        EXPECT_EQ(translatedLinkStateText(linkStateSourceText(c.view)), shown);
        EXPECT_FALSE(shown.contains(QStringLiteral("Off line"))) << shown.toStdString();
    }
}
