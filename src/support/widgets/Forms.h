// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tamrix {

// Keeps the window above all others (or no longer), without moving or resizing it.
void FormOnTop(QWidget* window, bool onTop);

// Closes every open window of the program other than `main`, then `main`.
void CloseForms(QWidget* main);

} // namespace tamrix
