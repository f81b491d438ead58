// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimCommands.h"
#include "SimInstrument.h"

#include <gtest/gtest.h>

namespace tamrix::sim {

// The instrument on a clock the test moves, spoken to in command texts.
struct SimModelFixture {
    double now = 0;
    SimInstrument instrument;
    SimCommands commands{instrument};

    explicit SimModelFixture(SimConfig config = {})
        : instrument(std::move(config), [this] { return now; }) {}

    SimReply run(QByteArrayView command) { return commands.execute(command); }
    // The data of an accepted command; a refusal fails the test.
    QByteArray data(QByteArrayView command) {
        const SimReply r = run(command);
        EXPECT_EQ(r.status, 'A') << command.toByteArray().constData();
        return r.data;
    }
    double value(QByteArrayView command) { return data(command).toDouble(); }
    void wait(double seconds) { now += seconds; }
};

} // namespace tamrix::sim
