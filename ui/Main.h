// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the choice of the loop shape.

#include <QWidget>

class QLabel;
class QPushButton;

namespace tarvel {

class PictureControl;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    QLabel* LMDLabel1;
    PictureControl* LMDLImage1;  // rectangular loop: opens Rechteck
    PictureControl* LMDLImage2;  // round loop: opens Rund
    QPushButton* Exit_Button;

    void LMDLImage1Click();
    void LMDLImage2Click();
    void Exit_ButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The two pictures, worked by the keyboard and by screen readers too.
    void makePicturesButtons();
};

extern TMainForm* MainForm;

} // namespace tarvel
