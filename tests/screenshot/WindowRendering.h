// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three windows in the states the README shows, rendered offscreen:
// the main window at start, the rectangular loop after " n = ?" and the
// round loop after "L = ?". Needs a QApplication on the offscreen platform.

#include <QImage>
#include <QString>

#include <vector>

struct WindowPicture {
    QString file;  // its name in docs/
    QImage bild;
};

std::vector<WindowPicture> renderWindows();
