// SPDX-License-Identifier: GPL-3.0-or-later
// The USB transport over a scripted library: the search, the connect, and transactions.
#include "link/UsbTransport.h"
#include "FakeUsbXpress.h"
#include "LinkFixture.h"
#include "ScratchDir.h"
#include "support/CErrHandler.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Drives the USB transport against a fake library whose device list, status codes and call log the
// tests set and read. It is a plain struct, not a gtest fixture, so one test can hold several
// independent setups. The link owns the transport, and the raw pointer lets tests search or write
// directly and read its state. The fake's hook runs ahead of library calls with the call as text,
// such as "pid 1" or "count", and may throw, move the fake clock or supply input. Searches come
// first, then connects and the transactions that need them.
struct UsbLink {
    LinkFixture f;
    FakeUsbXpress usb;
    ScratchDir dir;
    CErrHandler errors{f.dialogs, f.clock,
                       ProgramInfo{"Tamrix Comm", "", "Tamrix Comm", 0, 1, 0, ""},
                       dir.path("ERRORS.TXT")};
    UsbTransport* transport = nullptr;

    UsbLink() {
        f.link.comm.CommType = CommUsb;
        auto t = std::make_unique<UsbTransport>(usb, errors, f.pump, f.clock);
        transport = t.get();
        f.link.setUsbTransport(std::move(t));
    }
    // A Tamrix answering as the fixture's instrument.
    void attach(QByteArray serial) {
        usb.devices.push_back(FakeUsbXpress::tamrix(serial, &f.instrument));
    }
    const UsbState& state() const { return transport->state(); }
    // Only the first USBCount entries belong to the last search, so the rest of the array is left
    // out.
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < state().USBCount; ++i) out << state().USBSerList[size_t(i)];
        return out;
    }
};

// The index counts all attached devices from 0, not just the listed ones. It is 0 both for a match
// on the first device and for no match, so only the search's result tells the two apart.
struct SearchCase {
    const char* what;
    std::vector<std::pair<QByteArray, QByteArray>> devices; // product ID, serial
    QString serial;
    bool found;
    QStringList listed;
    qint32 devIndex;
};

} // namespace

TEST(UsbSearch, FindsInstrumentsByProductIdAndSerialNumber) {
    const SearchCase cases[] = {
        {"two, stored serial matches the second",
         {{"83F5", "TX-1"}, {"83F5", "TX-2"}},
         "TX-2",
         true,
         {"TX-1", "TX-2"},
         1},
        {"product ID in lower case",
         {{"EA61", "OTHER"}, {"83f5", "TX-3"}},
         "TX-3",
         true,
         {"TX-3"},
         1},
        {"serial number compared without case", {{"83F5", "Tx-aB"}}, "tX-Ab", true, {"Tx-aB"}, 0},
        {"two, stored serial matches neither",
         {{"83F5", "TX-1"}, {"83F5", "TX-2"}},
         "TX-9",
         false,
         {"TX-1", "TX-2"},
         0},
        {"no device", {}, "TX-1", false, {}, 0},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        UsbLink u;
        for (const auto& [pid, serial] : c.devices) {
            // Made without an instrument behind it, as a search sends no command; the product ID
            // is then replaced by the case's own.
            FakeUsbDevice d = FakeUsbXpress::tamrix(serial);
            d.productId = pid;
            u.usb.devices.push_back(d);
        }
        EXPECT_EQ(u.transport->Comm_FindUSBTamrix(c.serial), c.found);
        EXPECT_EQ(u.listed(), c.listed);
        EXPECT_EQ(u.state().USBDevIndex, c.devIndex);
        EXPECT_EQ(u.usb.openCount(), 0u); // probes are closed
        for (size_t i = 0; i < c.devices.size(); ++i) {
            // Upper-cased first because "83f5" is the right product too and does get opened.
            if (c.devices[i].first.toUpper() != "83F5") { // another product is never opened
                EXPECT_FALSE(u.usb.calls.contains(QStringLiteral("open %1").arg(i)));
            }
        }
        EXPECT_TRUE(u.f.dialogs.messages.empty());
        EXPECT_EQ(u.errors.level(), 0);
    }
}

TEST(UsbSearch, ListsAtMostEightAndSkipsThoseInUse) {
    UsbLink u;
    for (int i = 0; i < 10; ++i) u.attach("TX-" + QByteArray::number(i));
    u.usb.devices[2].openable = false; // held by another program: not listed
    EXPECT_TRUE(u.transport->Comm_FindUSBTamrix("tx-8"));
    // Device 2 takes no place in the list, so devices 0, 1 and 3 to 8 make up the eight. TX-8 is
    // the eighth entry but keeps device index 8.
    EXPECT_EQ(u.listed(),
              (QStringList{"TX-0", "TX-1", "TX-3", "TX-4", "TX-5", "TX-6", "TX-7", "TX-8"}));
    EXPECT_EQ(u.state().USBDevIndex, 8);
    EXPECT_FALSE(u.usb.calls.contains("pid 9")); // the tenth is not looked at

    UsbLink nine;
    for (int i = 0; i < 9; ++i) nine.attach("TX-" + QByteArray::number(i));
    // Devices 0 to 7 fill the list, so the ninth is not found although it is attached and could be
    // opened.
    EXPECT_FALSE(nine.transport->Comm_FindUSBTamrix("TX-8"));
    EXPECT_EQ(nine.state().USBCount, 8);
    EXPECT_FALSE(nine.usb.calls.contains("open 8"));
}

TEST(UsbSearch, LooksAtNoMoreThan32DevicesAndForNoMoreThanFiveSeconds) {
    // A library that counts 2^31 - 1 devices, none of them there when asked about.
    UsbLink absurd;
    absurd.usb.toldCount = std::numeric_limits<qint32>::max();
    int asked = 0;
    // Counts the product ID requests, the first thing asked of a device, and so how many devices
    // the search looked at.
    absurd.usb.before = [&](const QString& call) {
        // Well beyond the cap: the search ran away (a bound for the test, not the program).
        if (call.startsWith("pid") && ++asked > 1000)
            throw UsbXpressError(UsbXpressError::LibraryFailed, "runaway search");
    };
    EXPECT_FALSE(absurd.transport->Comm_FindUSBTamrix("TX-1"));
    EXPECT_EQ(asked, UsbTransport::MaxDevices);
    EXPECT_TRUE(absurd.f.dialogs.messages.empty());

    // Devices that answer slowly: the search ends after its time, with what it found so far.
    UsbLink slow;
    for (int i = 0; i < 20; ++i) slow.attach("TX-" + QByteArray::number(i));
    slow.usb.before = [&](const QString& call) {
        // Each request costs one second on the fake clock. The sixth starts at 5 s, which is still
        // allowed; at 6 s the search stops, with that sixth device listed as well.
        if (call.startsWith("pid")) slow.f.clock.advance(1.0);
    };
    EXPECT_FALSE(slow.transport->Comm_FindUSBTamrix("TX-19"));
    EXPECT_EQ(slow.usb.calls.filter("pid").size(), 6); // at 0 s (when it began) to 5 s
    EXPECT_EQ(slow.state().USBCount, 6);
    EXPECT_EQ(slow.usb.openCount(), 0u);
}

TEST(UsbConnect, ALibraryThatKeepsFailingIsShownOncePerLossAndLoggedEveryTime) {
    UsbLink u;
    u.attach("TX-1");
    u.f.link.comm.USBSerNum = QStringLiteral("TX-1");
    ASSERT_TRUE(u.f.connect());
    // A peer behind the library that answers garbage to every request.
    bool garbage = true;
    // Reads the flag by reference, so the test can break and mend the library between connects
    // without replacing the hook.
    u.usb.before = [&](const QString& call) {
        if (garbage && call == "count")
            throw UsbXpressError(UsbXpressError::LibraryFailed, "a reply that is not ours");
    };
    const auto reports = [&] { return u.dir.read("ERRORS.TXT").count("Error Number   : 57\r\n"); };
    // Four failed connects in a row are one loss: one message, but four entries in the log.
    for (int attempt = 0; attempt < 4; ++attempt) EXPECT_FALSE(u.f.link.Comm_Connect());
    EXPECT_EQ(u.f.dialogs.messages.size(), 1u);
    EXPECT_EQ(reports(), 4);
    // Keeping repeats quiet must not leave the handler's messages switched off for other errors.
    EXPECT_TRUE(u.errors.DisplayMsgOnError);

    // The operator's own Find tells again; the next loss after a good connect is told too.
    u.f.link.reportNextFailure();
    EXPECT_FALSE(u.f.link.Comm_Connect());
    EXPECT_EQ(u.f.dialogs.messages.size(), 2u);
    garbage = false;
    // A good connect ends the loss, so of the two failures that follow the first is shown and the
    // second only logged: two messages become three.
    ASSERT_TRUE(u.f.connect());
    garbage = true;
    EXPECT_FALSE(u.f.link.Comm_Connect());
    EXPECT_FALSE(u.f.link.Comm_Connect());
    EXPECT_EQ(u.f.dialogs.messages.size(), 3u);
    // A search of its own (the communications window's list) always tells.
    EXPECT_FALSE(u.transport->Comm_FindUSBTamrix("TX-1"));
    EXPECT_EQ(u.f.dialogs.messages.size(), 4u);
    EXPECT_EQ(u.errors.level(), 0);
}

TEST(UsbSearch, BytesToTextEndsAtTheFirstZeroAndAfter255Characters) {
    UsbXpress::StringBuffer b;
    b.fill('A');
    // With no zero in the buffer the text stops at 255 characters, so the conversion does not rely
    // on a terminator.
    EXPECT_EQ(UsbTransport::USB_BytesToText(b), QString(255, QLatin1Char('A')));
    b[3] = '\0';
    EXPECT_EQ(UsbTransport::USB_BytesToText(b), QStringLiteral("AAA"));
    b[0] = '\0';
    EXPECT_EQ(UsbTransport::USB_BytesToText(b), QString());
    // The zero set at position 3 is still there, so the text is three characters long. The byte C4
    // becomes the one character U+00C4, as in Latin-1, where a UTF-8 reading would find a broken
    // sequence.
    b[0] = char(0xC4); // 8-bit text
    EXPECT_EQ(UsbTransport::USB_BytesToText(b), QStringLiteral("\u00C4AA"));
}

TEST(UsbConnect, OpensTheStoredInstrumentAt115200AndClosesItBeforeTheNextSearch) {
    UsbLink u;
    u.attach("TX-1");
    u.attach("TX-2");
    u.f.link.comm.USBSerNum = QStringLiteral("TX-2");
    ASSERT_TRUE(u.f.connect());
    EXPECT_EQ(u.f.link.Comm_GetSensorCount(), 6);
    EXPECT_EQ(u.f.link.comm.USBSerNum, QStringLiteral("TX-2"));
    const qint32 handle = u.state().USBHandle;
    EXPECT_TRUE(u.usb.isOpen(handle));
    EXPECT_EQ(u.usb.openCount(), 1u);
    EXPECT_TRUE(u.usb.calls.contains(QStringLiteral("baud %1 115200").arg(handle)));

    EXPECT_EQ(u.f.link.Comm_Send("M"), QByteArray());
    EXPECT_EQ(u.f.link.Comm_GetStatus(), StatusBadCommand); // the fake refuses it: it went out
    // The buffers are flushed ahead of a command, so leftovers of an earlier exchange are not read
    // as its reply.
    EXPECT_TRUE(u.usb.calls.contains(QStringLiteral("flush %1 1 1").arg(handle)));

    ASSERT_TRUE(u.f.connect());
    // The old handle has to be closed before the search, because the probe opens the devices again
    // and one in use would not be listed. The open device now has a different handle.
    EXPECT_FALSE(u.usb.isOpen(handle));
    EXPECT_EQ(u.usb.openCount(), 1u);
}

TEST(UsbConnect, TakesTheOneInstrumentAttachedButNotOneOfSeveral) {
    UsbLink one;
    one.attach("TX-7");
    // "0" matches no attached serial number. As exactly one instrument is there, it is taken and
    // its number stored.
    one.f.link.comm.USBSerNum = QStringLiteral("0");
    ASSERT_TRUE(one.f.connect());
    EXPECT_EQ(one.f.link.comm.USBSerNum, QStringLiteral("TX-7"));
    EXPECT_EQ(one.usb.openCount(), 1u);

    UsbLink two;
    two.attach("TX-1");
    two.attach("TX-2");
    two.f.link.comm.USBSerNum = QStringLiteral("TX-9");
    EXPECT_FALSE(two.f.link.Comm_Connect());
    EXPECT_EQ(two.f.link.Comm_GetStatus(), StatusLost);
    EXPECT_FALSE(two.f.link.Comm_IsOnline());
    // With two to choose from neither is taken, and the stored number stays so that a later
    // connect still looks for TX-9. Not finding it is no library error, hence no message box.
    EXPECT_EQ(two.f.link.comm.USBSerNum, QStringLiteral("TX-9"));
    EXPECT_TRUE(two.f.dialogs.messages.empty());
    EXPECT_EQ(two.usb.openCount(), 0u);
    EXPECT_EQ(two.listed(), (QStringList{"TX-1", "TX-2"}));
    // What the status bar says of it.
    EXPECT_EQ(two.f.link.connectFailure(), "no instrument TX-9 on USB (found: TX-1, TX-2)");
    UsbLink none;
    EXPECT_FALSE(none.f.link.Comm_Connect());
    EXPECT_EQ(none.f.link.connectFailure(), "no instrument found on USB");
}

TEST(UsbConnect, AnInstrumentWhoseRateCannotBeSetIsNotListedNorLeftOpen) {
    UsbLink u;
    u.attach("TX-1");
    // The rate is already set while the search probes a device, so a failure there keeps the
    // instrument off the list instead of failing later in the connect.
    u.usb.baudStatus = UsbTransferFailed;
    EXPECT_FALSE(u.f.link.Comm_Connect());
    EXPECT_EQ(u.state().USBCount, 0);
    EXPECT_EQ(u.usb.openCount(), 0u);
}

TEST(UsbSearch, AFailingLibraryIsReportedAndTheResultSoFarKept) {
    UsbLink u;
    u.attach("TX-1");
    u.attach("TX-2");
    u.f.link.comm.USBSerNum = QStringLiteral("TX-1");
    u.usb.before = [](const QString& call) {
        // Strikes at the second device, after TX-1 has been matched and listed. The error ends the
        // search but does not undo the match.
        if (call == "pid 1") throw UsbXpressError(UsbXpressError::LibraryFailed, "bus reset");
    };
    ASSERT_TRUE(u.f.connect()); // the match was found before the error
    EXPECT_EQ(u.listed(), QStringList{"TX-1"});
    EXPECT_EQ(u.errors.level(), 0);
    ASSERT_EQ(u.f.dialogs.messages.size(), 1u);
    const ShownMessage& m = u.f.dialogs.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("The following error has occurred in procedure: \n"
                                     "Comm_FindUSBTamrix on line 0\nError (57) bus reset"));
    EXPECT_EQ(m.title, QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    // The search runs in the update cycle's reconnect: the box does not wait.
    EXPECT_TRUE(m.notice);
    EXPECT_EQ(m.about, QStringLiteral("USB TX-1"));
    const QByteArray log = u.dir.read("ERRORS.TXT");
    EXPECT_TRUE(log.contains("Error Procedure: Comm_FindUSBTamrix\r\n"));
    EXPECT_TRUE(log.contains("\r\n01  Comm_FindUSBTamrix\r\n"));

    // Before any match, the search fails and so does the connect, with only that message.
    UsbLink early;
    early.attach("TX-1");
    early.usb.before = [](const QString& call) {
        // An ordinary exception is reported as error 51, where the library's own failure above
        // gives 57.
        if (call == "count") throw std::runtime_error("cannot load");
    };
    EXPECT_FALSE(early.f.link.Comm_Connect());
    EXPECT_EQ(early.f.link.Comm_GetStatus(), StatusLost);
    ASSERT_EQ(early.f.dialogs.messages.size(), 1u);
    EXPECT_TRUE(early.f.dialogs.messages[0].text.endsWith("Error (51) cannot load"));
    EXPECT_EQ(early.errors.level(), 0);

    // An instrument being probed when the error came is not left open.
    UsbLink probing;
    probing.attach("TX-1");
    probing.usb.before = [](const QString& call) {
        if (call == "serial 0") throw UsbXpressError(UsbXpressError::LibraryFailed, "gone");
    };
    probing.f.link.comm.USBSerNum = QStringLiteral("0");
    EXPECT_FALSE(probing.f.link.Comm_Connect());
    EXPECT_EQ(probing.usb.openCount(), 0u);
    EXPECT_EQ(probing.state().USBCount, 0);
    // The serial number was never read, so there is nothing to replace the "0" with.
    EXPECT_EQ(probing.f.link.comm.USBSerNum, QStringLiteral("0"));
    probing.usb.before = nullptr;
    // With the hook gone the same transport finds the instrument: the aborted probe left nothing
    // behind that stops a later search.
    EXPECT_TRUE(probing.transport->Comm_FindUSBTamrix("TX-1"));
}

TEST(UsbTransaction, AFailedFlushOrWriteEndsTheTransactionAndClosesTheDevice) {
    for (const bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flush fails" : "write fails");
        UsbLink u;
        u.attach("TX-1");
        u.f.link.comm.USBSerNum = QStringLiteral("TX-1");
        ASSERT_TRUE(u.f.connect());
        const qint32 handle = u.state().USBHandle;
        (flush ? u.usb.flushStatus : u.usb.writeStatus) = UsbDeviceGone;
        // Drops the calls of the connect, so the checks below see this transaction alone.
        u.usb.calls.clear();

        EXPECT_EQ(u.f.link.Comm_Send("P1"), QByteArray());
        EXPECT_EQ(u.f.link.Comm_GetStatus(), StatusTimeout);
        // The 6 is the number of bytes: a two-character command goes out in a frame of six, like
        // "!%P1ab" below. After a failed flush it must not be tried.
        EXPECT_EQ(u.usb.calls.contains(QStringLiteral("write %1 6").arg(handle)), !flush);
        EXPECT_TRUE(u.usb.calls.contains(QStringLiteral("close %1").arg(handle)));
        EXPECT_FALSE(u.usb.isOpen(handle));
        // The handle's value therefore does not tell whether the device is open; the transport
        // keeps that apart.
        EXPECT_EQ(u.state().USBHandle, handle); // keeps its value
        EXPECT_TRUE(u.f.instrument.commands.isEmpty());

        // Closed, nothing more goes to the library until the next connect reopens it.
        u.usb.calls.clear();
        u.f.link.Comm_Send("P1");
        EXPECT_EQ(u.f.link.Comm_GetStatus(), StatusTimeout);
        EXPECT_TRUE(u.usb.calls.isEmpty());
        (flush ? u.usb.flushStatus : u.usb.writeStatus) = UsbSuccess;
        EXPECT_TRUE(u.f.connect());
    }

    // The flush failure has a status of its own, and nothing is written after it.
    UsbLink u;
    u.attach("TX-1");
    qint32 handle = 0;
    ASSERT_EQ(u.transport->USB_Open(0, handle), UsbSuccess);
    u.usb.flushStatus = UsbTransferFailed;
    // The library's flush status, UsbTransferFailed, is replaced by 255. The failed write further
    // down passes the same code through unchanged, so a caller can tell which step failed.
    EXPECT_EQ(u.transport->USB_Write(handle, "!%P1ab"), 255);
    EXPECT_EQ(u.state().USBStatus, 255);
    EXPECT_FALSE(u.usb.calls.contains(QStringLiteral("write %1 6").arg(handle)));
    u.usb.flushStatus = UsbSuccess;
    u.usb.writeStatus = UsbTransferFailed;
    EXPECT_EQ(u.transport->USB_Write(handle, "!%P1ab"), UsbTransferFailed);
    EXPECT_TRUE(u.usb.calls.contains(QStringLiteral("write %1 6").arg(handle)));
}

TEST(UsbTransaction, RepliesComeInBlocksOfAtMost252AndWhatFollowsTheReplyIsDropped) {
    UsbLink u;
    u.attach("TX-1");
    u.f.link.comm.USBSerNum = QStringLiteral("TX-1");
    ASSERT_TRUE(u.f.connect());
    // Noise that needs two blocks, zero bytes, the reply, then a byte that would spoil it.
    const QByteArray frame = buildReplyFrame('A', " 5.25 ");
    const QByteArray noise(300, 'n');
    u.f.instrument.handler = [&](const QByteArray&) -> std::optional<FakeReply> {
        FakeReply r;
        // The last byte is picked to differ from the frame's own end, so a receiver that ran one
        // byte too far could not come out right by chance.
        r.raw = noise + QByteArray(3, '\0') + frame + (frame.back() == 'z' ? "y" : "z");
        return r;
    };
    const int readsBefore = u.usb.reads;
    EXPECT_EQ(u.f.link.Comm_Send("L1"), QByteArray("5.25"));
    EXPECT_EQ(u.f.link.Comm_GetStatus(), StatusOk);
    // The first block of 252 holds noise only. The other 48 noise bytes, the zeros and the reply
    // need at least one more read.
    EXPECT_GE(u.usb.reads - readsBefore, 2);

    // An error raised inside a read ends that read quietly; the wait goes on to its limit.
    u.f.instrument.handler = nullptr;
    u.usb.before = [](const QString& call) {
        // Unlike an error in the search, this one shows no message: the transaction just runs into
        // its timeout.
        if (call.startsWith("read")) throw UsbXpressError(UsbXpressError::LibraryFailed, "x");
    };
    EXPECT_EQ(u.f.link.Comm_Send("J"), QByteArray());
    EXPECT_EQ(u.f.link.Comm_GetStatus(), StatusTimeout);
    EXPECT_TRUE(u.f.dialogs.messages.empty());
}

TEST(UsbTransaction, AReplyInAFullBlockAShortPieceAndTheRestReadsAsOneReply) {
    UsbLink u;
    u.attach("TX-1");
    u.f.link.comm.USBSerNum = QStringLiteral("TX-1");
    ASSERT_TRUE(u.f.connect());
    const QByteArray frame = buildReplyFrame('A', " 5.25" + QByteArray(30, ' '));
    const int head = 10;
    // The pieces are 242 bytes of noise with the first 10 of the frame, 252 in all, then 3 bytes,
    // then the remainder. The padding in the reply makes the frame long enough to be cut twice.
    const QByteArrayList pieces = {QByteArray(UsbTransport::ReadSize - head, 'n') +
                                       frame.left(head),
                                   frame.mid(head, 3), frame.mid(head + 3)};
    ASSERT_EQ(pieces[0].size(), UsbTransport::ReadSize);
    // The instrument stays silent, so the reply can only come from the pieces the hook puts in.
    u.f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    qsizetype next = 0;
    u.usb.before = [&](const QString& call) {
        if (call.startsWith("read") && next < pieces.size())
            u.usb.devices[0].inbox += pieces[next++];
    };
    EXPECT_EQ(u.f.link.Comm_Send("L1"), QByteArray("5.25"));
    EXPECT_EQ(u.f.link.Comm_GetStatus(), StatusOk);
    // All three pieces were fetched, so the reply was not accepted before its last part came.
    EXPECT_EQ(next, pieces.size());
}
