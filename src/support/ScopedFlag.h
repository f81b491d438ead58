// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrix {

// Sets a flag for as long as it lives, then gives it back the value it had, so that such
// sections nest (a loading flag, a section that ticks must not enter).
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = m_was; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace tamrix
