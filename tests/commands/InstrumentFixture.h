// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LinkFixture.h"
#include "commands/Instrument.h"

#include <gtest/gtest.h>

namespace tamrix::fakes {

// An Instrument over a connected fake link; the connect's own commands are forgotten.
struct InstrumentFixture : LinkFixture {
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};

    explicit InstrumentFixture(int sensors = 6) : LinkFixture("TAMRIX 4.10", sensors) { connect(); }
};

// Exactly one box was shown: this text, OK, no icon, the application title.
inline void expectAppMessage(const FakeDialogs& dialogs, const QString& text) {
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const ShownMessage& m = dialogs.messages[0];
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.title, QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(m.icon, MsgIcon::None);
}

} // namespace tamrix::fakes
