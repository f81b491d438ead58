// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorFixture.h"
#include "TransferFixture.h"

#include <QMap>
#include <QSet>
#include <functional>

namespace tamrix::fakes {

// A 9-film instrument that keeps what is written and answers reads from it; `broken` replies
// replace the answer to a read. Under the editor or under a transfer of its own.
template <class Fixture> struct FilmInstrumentOn : Fixture {
    using Fixture::boxes;
    using Fixture::instrument;
    QMap<int, QByteArray> stored;
    QMap<int, FakeReply> broken;
    QSet<int> lostWrites; // written films the instrument never answers
    std::function<void()> duringRead = [] {};

    FilmInstrumentOn() : Fixture("TAMRIX 4.08", 6) {
        for (int n = 1; n <= 9; ++n)
            stored[n] =
                QStringLiteral("FILM_%1__ 1.000 100 1.000 1.000 0.000 0 63").arg(n).toLatin1();
        instrument.handler = [this](const QByteArray& c) -> std::optional<FakeReply> {
            FakeReply ok = FakeReply::ok({});
            if (c == "U?") return FakeReply::ok("0");
            if (c.size() < 2 || c[0] != 'A') return std::nullopt;
            const int n = quint8(c[1]) - 48;
            if (c.size() == 3 && c[2] == '?') {
                duringRead();
                if (broken.contains(n)) return broken[n];
                return FakeReply::ok(stored.value(n));
            }
            if (lostWrites.contains(n)) return FakeReply::none();
            stored[n] = c.mid(2);
            return ok;
        };
        EXPECT_TRUE(this->connect());
    }

    QStringList transferTexts() const { return fakes::transferTexts(boxes); }
};

using FilmInstrument = FilmInstrumentOn<EditorFixture>;
using TransferInstrument = FilmInstrumentOn<TransferFixture>;

} // namespace tamrix::fakes
