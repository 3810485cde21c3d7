// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps a window within the free area of its screen: on a small screen at
// a large scale (a field tablet of 1024 x 600 at 1.5) a window would lose
// its lower and right controls.

class QWidget;

namespace tarvel {

// Checked each time the window is shown. A window larger than the free
// area shrinks to it; its controls then move, at their places, into a
// scroll area that fills the window and scrolls the focused control into
// view. A window with a layout only shrinks. At ordinary sizes nothing
// changes.
void keepOnScreen(QWidget& fenster);

// For a window that sizes itself to its content: when it grows beyond the
// screen's edge, or is placed so, it moves back onto the free area whole,
// as far as it fits. Checked when it is shown, activated and resized.
void keepWhollyOnScreen(QWidget& fenster);

} // namespace tarvel
