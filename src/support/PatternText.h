// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tamrix {

// English texts made from a table of patterns ("cannot open %1: %2") and kept so where they
// are stored or sent, turned into the installed language where they are shown: the text is
// matched against each pattern, and the translated pattern takes the arguments back.
class PatternTexts {
public:
    // `patterns` are QT_TRANSLATE_NOOP'd in `context` and outlive this; of two patterns that
    // both match a text, the first listed wins.
    PatternTexts(const char* context, std::vector<const char*> patterns);

    // `text` in the installed language, each argument passed through `argument` (a text
    // inside another, say); none when no pattern made it.
    std::optional<QString>
    translated(const QString& text,
               const std::function<QString(const QString&)>& argument = {}) const;

private:
    struct Matcher {
        const char* pattern;
        QRegularExpression re;
        std::vector<int> markers; // the number of each capture's marker, in order
    };
    const char* m_context;
    std::vector<Matcher> m_matchers;
};

} // namespace tamrix
