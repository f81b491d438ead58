// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkReason.h"

#include "link/LinkStatus.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace tamrix {

namespace {

// In the order of LinkReasonId. A pattern that another one would also match comes first.
const char* const Patterns[] = {
    QT_TRANSLATE_NOOP("LinkReason", "connection refused by %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no host called %1"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot connect to %1: %2"),
    QT_TRANSLATE_NOOP("LinkReason", "no answer from %1 within a second"),
    QT_TRANSLATE_NOOP("LinkReason",
                      "cannot open %1: permission denied — is the user in the dialout group?"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot open %1: %2"),
    QT_TRANSLATE_NOOP("LinkReason", "there is no serial port %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no instrument found on USB"),
    QT_TRANSLATE_NOOP("LinkReason", "no instrument %1 on USB (found: %2)"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot open the USB instrument %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no reply from %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no usable reply from %1 (%2)"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot reach %1"),
    QT_TRANSLATE_NOOP("LinkReason", "Reply Of Another Command"),
};

struct Matcher {
    const char* pattern;
    QRegularExpression re;
};

// Each pattern as an expression that gives its arguments back, in the order of %1, %2, ….
const std::vector<Matcher>& matchers() {
    static const std::vector<Matcher> all = [] {
        std::vector<Matcher> out;
        static const QRegularExpression marker(QStringLiteral("%\\d"));
        for (const char* p : Patterns) {
            const QString source = QString::fromUtf8(p);
            QString re = QStringLiteral("^");
            qsizetype at = 0;
            for (auto it = marker.globalMatch(source); it.hasNext();) {
                const auto m = it.next();
                re += QRegularExpression::escape(source.mid(at, m.capturedStart() - at));
                re += QStringLiteral("(.*?)");
                at = m.capturedEnd();
            }
            re += QRegularExpression::escape(source.mid(at)) + QStringLiteral("$");
            out.push_back(
                {p, QRegularExpression(re, QRegularExpression::DotMatchesEverythingOption)});
        }
        return out;
    }();
    return all;
}

} // namespace

QString linkReason(LinkReasonId id) {
    return QString::fromUtf8(Patterns[int(id)]);
}

QString translatedLinkReason(const QString& text) {
    const QString status = translatedStatusText(text);
    if (status != text) return status;
    for (const Matcher& m : matchers()) {
        const QRegularExpressionMatch found = m.re.match(text);
        if (!found.hasMatch()) continue;
        const QString out = QCoreApplication::translate("LinkReason", m.pattern);
        // A status text inside ("no usable reply from … (Bad Data)") is translated too. All
        // arguments at once, so that one holding "%1" is not taken for a marker.
        QStringList args;
        for (int i = 1; i <= found.lastCapturedIndex(); ++i)
            args << translatedStatusText(found.captured(i));
        switch (args.size()) {
        case 0: return out;
        case 1: return out.arg(args[0]);
        default: return out.arg(args[0], args[1]);
        }
    }
    return text;
}

} // namespace tamrix
