// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <utility>
#include <vector>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tamrix::fakes {

// Makes the mode bits of files and folders bind this test as they bind an ordinary user, and
// puts them back afterwards. Tests here often run as root, whom the kernel lets write into a
// read-only folder or file all the same; so while this lives, the calling thread sets aside
// root's power to pass the bits by (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, from its
// effective set only, so that they can be taken up again). For any other user it changes
// nothing but the bits.
class ModeBits {
public:
    ModeBits() {
        m_ok = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok) return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~ModeBits() {
        if (m_ok) syscall(SYS_capset, &m_header, m_saved);
        for (auto it = m_changed.rbegin(); it != m_changed.rend(); ++it)
            QFile::setPermissions(it->first, it->second);
    }
    ModeBits(const ModeBits&) = delete;
    ModeBits& operator=(const ModeBits&) = delete;

    // Sets the bits of `path` until this ends; false when they could not be set.
    bool set(const QString& path, QFile::Permissions bits) {
        m_changed.emplace_back(path, QFile::permissions(path));
        return QFile::setPermissions(path, bits);
    }

    static constexpr QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::ExeGroup |
                                                   QFile::ReadOther | QFile::ExeOther;
    static constexpr QFile::Permissions Writable = ReadOnly | QFile::WriteOwner;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
    std::vector<std::pair<QString, QFile::Permissions>> m_changed;
};

} // namespace tamrix::fakes
