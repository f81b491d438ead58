// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PatternText.h"

#include <QCoreApplication>
#include <QStringList>

namespace tamrix {

PatternTexts::PatternTexts(const char* context, std::vector<const char*> patterns)
    : m_context(context) {
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    for (const char* p : patterns) {
        // The pattern as an expression that gives its arguments back, in the order of %1, %2.
        const QString source = QString::fromUtf8(p);
        std::vector<int> markers;
        QString re = QStringLiteral("^");
        qsizetype at = 0;
        for (auto it = marker.globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            re += QRegularExpression::escape(source.mid(at, m.capturedStart() - at));
            re += QStringLiteral("(.*?)");
            markers.push_back(m.captured().mid(1).toInt());
            at = m.capturedEnd();
        }
        re += QRegularExpression::escape(source.mid(at)) + QStringLiteral("$");
        m_matchers.push_back(
            {p, QRegularExpression(re, QRegularExpression::DotMatchesEverythingOption), markers});
    }
}

std::optional<QString>
PatternTexts::translated(const QString& text,
                         const std::function<QString(const QString&)>& argument) const {
    for (const Matcher& m : m_matchers) {
        const QRegularExpressionMatch found = m.re.match(text);
        if (!found.hasMatch()) continue;
        const QString out = QCoreApplication::translate(m_context, m.pattern);
        // By the marker's number: a pattern may name one twice, or out of order.
        QStringList args;
        for (size_t i = 0; i < m.markers.size(); ++i) {
            const int n = m.markers[i];
            while (args.size() < n) args << QString();
            const QString said = found.captured(int(i) + 1);
            args[n - 1] = argument ? argument(said) : said;
        }
        // All arguments at once, so that one holding "%1" is not taken for a marker.
        switch (args.size()) {
        case 0: return out;
        case 1: return out.arg(args[0]);
        case 2: return out.arg(args[0], args[1]);
        case 3: return out.arg(args[0], args[1], args[2]);
        default: return out.arg(args[0], args[1], args[2], args[3]);
        }
    }
    return std::nullopt;
}

} // namespace tamrix
