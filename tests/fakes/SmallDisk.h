// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace tamrix::fakes {

// A small tmpfs of its own at `folder` (root only), unmounted with this.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes) : m_folder(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData()) == 0;
        if (!m_mounted) m_why = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    const QString& why() const { return m_why; }

    // Fills the disk with the file `filler` until only `left` bytes (whole pages) are free.
    static bool fillLeaving(const QString& filler, qint64 left) {
        QFile fill(filler);
        if (!fill.open(QIODevice::WriteOnly)) return false;
        while (fill.write(QByteArray(1024, 'x')) == 1024 && fill.flush()) {
        }
        fill.close();
        return fill.size() > left && fill.resize(fill.size() - left);
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_why;
};

} // namespace tamrix::fakes
