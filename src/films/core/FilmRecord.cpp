// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/core/FilmRecord.h"

namespace tamrix {

// Maps a slot number to its record. The bounds check comes before the cast, so a negative slot
// throws as well.
FilmRecord& FilmTable::operator[](int slot) {
    if (slot < 0 || slot >= Slots) throw std::out_of_range("film slot out of range");
    return m_slots[size_t(slot)];
}

const FilmRecord& FilmTable::operator[](int slot) const {
    if (slot < 0 || slot >= Slots) throw std::out_of_range("film slot out of range");
    return m_slots[size_t(slot)];
}

} // namespace tamrix
