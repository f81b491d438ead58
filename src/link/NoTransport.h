// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Transport.h"
#include "platform/EventPump.h"

namespace tamrix {

// Stands in for a transport the program has not been given (no USB adapter, no control
// handed over, an unknown CommType): it never opens, so a connect ends as "Lost
// Communications" without a message.
class NoTransport : public Transport {
public:
    explicit NoTransport(EventPump& pump) : m_pump(pump) {}

    bool open(CommSettings&) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
    void discardInput() override {}
    bool write(const QByteArray&) override { return false; }
    QByteArrayView read() override { return {}; }
    void waitForInput(int msLeft) override { m_pump.waitForEvents(msLeft); }
    QString openFailure() const override {
        return QStringLiteral("this kind of connection is not available here");
    }

private:
    EventPump& m_pump;
};

} // namespace tamrix
