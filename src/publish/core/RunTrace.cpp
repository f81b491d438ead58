// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/RunTrace.h"

#include <algorithm>
#include <utility>

namespace tamrix {

RunTrace::RunTrace(int limit) : m_limit(std::max(limit, 2)) {
    m_points.reserve(std::size_t(m_limit));
}

void RunTrace::start(const QDateTime& started) {
    m_started = started;
    m_points.clear();
    m_stride = 1;
    m_seen = 0;
    m_changed = true;
}

void RunTrace::add(const TracePoint& p) {
    const long long n = m_seen++;
    if (n % m_stride != 0) return;
    if (int(m_points.size()) >= m_limit) {
        // Keep the points at even places; they are the ones the doubled stride would have kept.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_points.size(); i += 2) m_points[kept++] = m_points[i];
        m_points.resize(kept);
        m_stride *= 2;
        if (n % m_stride != 0) {
            m_changed = true;
            return;
        }
    }
    m_points.push_back(p);
    m_changed = true;
}

bool RunTrace::takeChanged() {
    return std::exchange(m_changed, false);
}

} // namespace tamrix
