// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help: the German user guide and what Tarvel is, opened by F1 in any
// of the program's windows.

#include <QDialog>

#include <memory>

class QTextBrowser;

namespace tarvel {

class HilfeFenster : public QDialog {
    Q_OBJECT
public:
    explicit HilfeFenster(QWidget* parent = nullptr);

    QTextBrowser* Text;
};

// The help as Markdown: the guide (resources/Bedienung.md, the same text as
// the README's German guide), then "Über Tarvel".
QString hilfeMarkdown();

// Watches the whole application for F1, so every window, also one made
// later, opens the help; owns the one help window.
class HelpKey : public QObject {
public:
    HelpKey();
    ~HelpKey() override;
    HelpKey(const HelpKey&) = delete;
    HelpKey& operator=(const HelpKey&) = delete;

    void oeffneHilfe();
    HilfeFenster* window() const { return m_fenster.get(); }  // nullptr until first opened

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<HilfeFenster> m_fenster;
};

} // namespace tarvel
