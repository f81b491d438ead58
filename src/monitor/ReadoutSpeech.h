// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleEvent;

namespace tamrix {

// What screen readers hear of the read-outs. A line edit reports every new text, and with the
// shutter open each read-out gets one four times a second: a screen reader would speak nothing
// else. The filter drops those reports of read-outs; a read-out speaks for itself instead
// (ReadoutBox: only while it has the focus, at most once a second). Every other event passes
// on unchanged.
namespace ReadoutSpeech {

// Puts the filter before the update handler in place (Qt's own, or one installed since); each
// read-out calls it as it is made.
void install();

// The filter as installed.
void filter(QAccessibleEvent* event);

// Passes a read-out's own event on past the filter.
void speak(QAccessibleEvent* event);

} // namespace ReadoutSpeech

} // namespace tamrix
