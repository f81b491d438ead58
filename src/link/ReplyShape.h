// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace tamrix {

// Whether a good reply's data (blanks around removed) may be the command's own, or has the shape
// of another command's reply: a late reply to an earlier command, which came after that command
// gave up. The shapes the instrument gives:
//   "@"                      a version text: not empty, not numbers only, not a film
//   "J"                      a sensor count, one digit 1 to 9 at the end, no point
//   "P" "L" "N" + sensor, "M", "O", "U?"
//                            one reading; another's when it begins with a word that is no
//                            number (a version text, a film) or holds two numbers or more
//                            (a film, a parameter group). Empty or not a number it is the
//                            command's own and reads as 0; a unit after the number is allowed.
//   "A" + film + "?"         a film; another's when it is numbers only in other than a film's
//                            8 words (a reading, a count, a shutter state, a parameter group).
//                            A name alone or too few values are the film's own error.
//   "B?", "C?"               11 or 7 numbers; another's when it is one number alone (a reading),
//                            the other group's count of numbers only, or begins with a word that
//                            is no number (a version text, a film). Too few values or one that is
//                            not a number are the group's own error.
// Any command but "@" whose reply is the identity text the link holds (`identity`, when not
// empty) got the late reply of "@". The replies of writes and operating commands are not used
// and not looked at.
bool replyFits(QByteArrayView command, QByteArrayView data, QByteArrayView identity = {});

} // namespace tamrix
