// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

namespace tamrix {

// Where a console session gets its lines: a terminal (with editing) or a pipe or file.
class LineInput {
public:
    virtual ~LineInput() = default;
    // The next line without its line break, in the bytes it was typed in; nullopt at the end.
    virtual std::optional<QByteArray> readLine() = 0;
};

} // namespace tamrix
