// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// Converts a film database of the older layout: an index named PRIMARYKEY on Film and no
// FilmNum column. The films in that index's order come first in stored order, the first 99
// numbered 1..99 (names cut and padded to 8 characters as a film record holds them); the rest
// stay, unnumbered, in their stored order after them; the index is dropped. The whole change is
// one transaction, so a step that fails leaves the file as it was. Files without that index are
// not touched. True when the file was converted.
bool DBUpgrade(const QString& path);

} // namespace tamrix
